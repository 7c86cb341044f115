#pragma once

#include "Pattern.h"

#include <cstdint>
#include <string_view>

// The reader of each format, given the whole text (without its byte-order mark) once
// ReadPattern has told its format from its first lines.
namespace patterns {

// True for an RLE header line: "x", then "=".
bool IsRleHeader(std::string_view Line);
// True for a line of RLE rows, as a text without a header starts: only counts, b, o, ., A, $,
// ! and spaces, and at least one of those symbols.
bool IsRleBody(std::string_view Line);
// True for the first line of a plaintext pattern: a "!" comment, or only ".", "O" and "*".
bool IsPlaintextLine(std::string_view Line);

// Places Pattern with its top-left cell at plane coordinates (X, Y), refusing on Line a place
// that puts any of its box off Plane.
void PlaceOnPlane(Pattern& Pattern, std::int64_t X, std::int64_t Y, int Line,
                  const BoundedPlane& Plane);

Pattern ReadRle(std::string_view Text, const BoundedPlane& Plane);
Pattern ReadPlaintext(std::string_view Text, const BoundedPlane& Plane);
Pattern ReadLife105(std::string_view Text, const BoundedPlane& Plane);
Pattern ReadLife106(std::string_view Text, const BoundedPlane& Plane);

} // namespace patterns
