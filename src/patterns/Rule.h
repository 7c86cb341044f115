#pragma once

#include <string_view>

namespace patterns {

// Reads the rule of an RLE header, an RLE "#r" line or a Life 1.05/1.06 #R line (from Line):
// B3/S23 spelt B3/S23, B3S23, S23/B3 or 23/3 in either case, or Life, with an optional
// bounded plane of exactly the field's size (":P60,60"). Refuses any other rule, any other
// plane (saying which one a bounded plane's pattern needs) and any other topology. True when
// the rule names the bounded plane.
bool ReadRule(std::string_view Rule, int Line);

} // namespace patterns
