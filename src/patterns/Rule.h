#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace patterns {

// A rule of birth and survival: the counts of live neighbours, one bit for each from 0 to 8,
// with which a dead cell is born and a live one survives.
struct LifeRule
{
    std::uint16_t Birth;
    std::uint16_t Survival;
    friend bool operator==(const LifeRule&, const LifeRule&) = default;
};

// Birth with 3 neighbours, survival with 2 or 3: the rule "Life" names.
inline constexpr LifeRule B3S23{1 << 3, 1 << 2 | 1 << 3};

// The rule as a header gives it: "B3/S23".
std::string RuleName(const LifeRule& Rule);

struct BoundedPlane;

// Reads the rule of an RLE header, an RLE "#r" line or a Life 1.05/1.06 #R line (from Line):
// Plane's rule spelt B3/S23, B3S23, S23/B3 or 23/3 in either case (and, for B3/S23, Life),
// with an optional bounded plane of exactly Plane's size (":P60,60"). Refuses any other rule,
// any other plane (saying which one a bounded plane's pattern needs) and any other topology.
// True when the rule names the bounded plane.
bool ReadRule(std::string_view Rule, int Line, const BoundedPlane& Plane);

} // namespace patterns
