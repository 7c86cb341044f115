#pragma once

#include "Pattern.h"
#include "TLifeEngine.h"

#include <string>
#include <string_view>

// A pattern placed on the field and the field taken as a pattern, for the paste, the drop, the
// copy and the save.
namespace FieldPattern {

// The bounded plane the field is: the engine's size and rule.
inline constexpr patterns::BoundedPlane Plane{
    TLifeEngine::Size, TLifeEngine::Size, {TLifeEngine::Rule.Birth, TLifeEngine::Rule.Survival}};

// Text read as a pattern for the field (patterns::ReadPattern for Plane).
patterns::Pattern Read(std::string_view Text);

// Makes every cell of Life dead, then places Pattern where its text placed it on this plane,
// or else with its box centred: its top left corner at ((60 - w) div 2, (60 - h) div 2). A
// pattern wider or taller than the field, or whose cells do not fill its box, throws
// std::invalid_argument and leaves Life as it was.
void Place(const patterns::Pattern& Pattern, TLifeEngine& Life);

// Adds the live cells of Pattern to Life, none taken away, its box centred on cell (X, Y) (a
// box of even width one cell to the right of the middle), whatever place its text gives.
// Throws patterns::PatternError, Life as it was, when a live cell would fall off the field.
void Merge(const patterns::Pattern& Pattern, TLifeEngine& Life, int X, int Y);

// The whole field as a 60 x 60 pattern placed at (0, 0), 1 for a live cell, 0 for a dead one.
patterns::Pattern AsPattern(const TLifeEngine& Life);

// The whole field as RLE (patterns::WriteRle of AsPattern).
std::string AsRle(const TLifeEngine& Life);

// The whole field as the text of a file named FileName: plaintext for ".cells", Life 1.06 for
// ".lif" and ".life", in any case, and RLE for any other name; each reads back as this field.
std::string AsFileText(const TLifeEngine& Life, const std::string& FileName);

} // namespace FieldPattern
