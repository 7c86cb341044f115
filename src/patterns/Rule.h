#pragma once

#include "Pattern.h"

#include <cstdint>
#include <string_view>

namespace patterns {

// The plane a rule names: that of its ":Pw,h" suffix, or the field's size without one.
struct RulePlane
{
    int Width = MaxWidth;
    int Height = MaxHeight;
};

// Reads the rule of an RLE header or a Life 1.05 #R line (from Line): B3/S23 spelt B3/S23,
// S23/B3 or 23/3 in either case, with an optional bounded plane of at most 60 x 60. Refuses any
// other rule, and any other topology.
RulePlane ReadRule(std::string_view Rule, int Line);

// Refuses a pattern's box that does not fit the plane its rule named on Line.
void CheckFits(const RulePlane& Plane, int Line, std::int64_t Width, std::int64_t Height);

} // namespace patterns
