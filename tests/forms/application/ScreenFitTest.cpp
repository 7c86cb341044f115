/*
 * Checks the rule that fits a window rectangle into a screen's usable area, one table row per
 * case. Rectangles are given as left, top, width and height.
 */
#include "ScreenFit.h"

#include <gtest/gtest.h>

namespace {

struct FitCase
{
    const char* name;
    QRect window;
    QRect area;
    QRect expected;
};

// The designed outer rectangle of the main window on a 1280 x 1024 screen seen at scale
// factors 1, 1.5 and 2, and the edges of the rule.
const FitCase kFitCases[] = {
    {"FitsUnchanged", {538, 115, 619, 559}, {0, 0, 1280, 1024}, {538, 115, 619, 559}},
    {"FitsExactlyAtTheEdges", {0, 0, 640, 512}, {0, 0, 640, 512}, {0, 0, 640, 512}},
    {"MovedLeftAndUpJustEnough", {538, 115, 619, 559}, {0, 0, 853, 683}, {234, 115, 619, 559}},
    {"MovedAndCutToTheArea", {538, 115, 619, 559}, {0, 0, 640, 512}, {21, 0, 619, 512}},
    {"CutInBothDirections", {538, 115, 619, 559}, {0, 0, 600, 400}, {0, 0, 600, 400}},
    {"MovedRightAndDownIntoAnOffsetArea",
     {-50, 10, 300, 200},
     {0, 30, 1280, 994},
     {0, 30, 300, 200}},
    {"OnASecondScreenToTheRight", {1300, 900, 619, 559}, {1280, 0, 800, 600}, {1300, 41, 619, 559}},
    {"NoUsableAreaLeavesThePlace", {538, 115, 619, 559}, {}, {538, 115, 619, 559}},
};

void PrintTo(const FitCase& Case, std::ostream* Out)
{
    *Out << Case.name;
}

class ScreenFit : public testing::TestWithParam<FitCase>
{
};

TEST_P(ScreenFit, MovesAsLittleAsNeededAndCutsOnlyWhatCannotFit)
{
    const FitCase& c = GetParam();
    // For the 853 by 683 area, the right edge 538 + 619 = 1157 is too far, so left becomes 853 -
    // 619 = 234; the bottom, 115 + 559 = 674, fits and top stays 115.
    EXPECT_EQ(FitIntoArea(c.window, c.area), c.expected);
}

// Case names become test names, so each must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, ScreenFit, testing::ValuesIn(kFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
