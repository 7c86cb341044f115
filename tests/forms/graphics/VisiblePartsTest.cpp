// The visible parts of a sequence of areas against the plain way of finding them: fill every
// area in order on a grid of owners, and see which area each pixel ends with.
#include "VisibleParts.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

constexpr int Width = 53;
constexpr int Height = 37;

// The owner of each pixel once the areas are filled in VisibleParts's order from First; -1
// where none reaches.
std::vector<int> Owners(const std::vector<RecordedCall>& Calls, int First)
{
    std::vector<int> owner(Width * Height, -1);
    const int count = static_cast<int>(Calls.size());
    for (int k = 0; k < count; ++k) {
        const int i = (First + k) % count;
        const CallArea& a = Calls[static_cast<std::size_t>(i)].Area;
        for (int y = std::max(a.Top, 0); y < std::min(a.Bottom, Height); ++y)
            for (int x = std::max(a.Left, 0); x < std::min(a.Right, Width); ++x)
                owner[static_cast<std::size_t>(y * Width + x)] = i;
    }
    return owner;
}

// Every pixel an area ends with lies in exactly one of that area's parts, and no part holds
// any other pixel.
::testing::AssertionResult SameAsFillingInOrder(const VisibleParts& Parts,
                                                const std::vector<RecordedCall>& Calls, int First)
{
    const std::vector<int> owner = Owners(Calls, First);
    std::vector<int> found(Width * Height, -1);
    for (int i = 0; i < static_cast<int>(Calls.size()); ++i)
        for (const PixelArea& p : Parts.Of(i)) {
            if (p.Empty() || p.Left < 0 || p.Top < 0 || p.Right > Width || p.Bottom > Height)
                return ::testing::AssertionFailure()
                       << "area " << i << " has a part " << p.Left << "," << p.Top << " - "
                       << p.Right << "," << p.Bottom;
            for (int y = p.Top; y < p.Bottom; ++y)
                for (int x = p.Left; x < p.Right; ++x) {
                    int& f = found[static_cast<std::size_t>(y * Width + x)];
                    if (f >= 0)
                        return ::testing::AssertionFailure()
                               << "pixel " << x << "," << y << " in parts of " << f << " and " << i;
                    f = i;
                }
        }
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (const auto at = static_cast<std::size_t>(y * Width + x); found[at] != owner[at])
                return ::testing::AssertionFailure()
                       << "pixel " << x << "," << y << " is in a part of " << found[at]
                       << ", not of " << owner[at];
    return ::testing::AssertionSuccess();
}

class VisiblePartsRandom : public ::testing::TestWithParam<unsigned>
{
};

// Areas of every shape, some empty, some reaching past the bitmap, in a random filling order.
TEST_P(VisiblePartsRandom, AreThePixelsFillingInOrderLeaves)
{
    std::mt19937 random(GetParam());
    const auto below = [&](int N) { return std::uniform_int_distribution<int>(0, N - 1)(random); };
    VisibleParts parts(Width, Height, 512);
    int computed = 0;
    for (int scene = 0; scene < 20; ++scene) {
        std::vector<RecordedCall> calls(static_cast<std::size_t>(1 + below(below(2) ? 12 : 120)));
        for (RecordedCall& call : calls) {
            const int left = below(Width + 10) - 5, top = below(Height + 10) - 5;
            const int wide = below(4) == 0 ? below(Width) : below(9);
            const int tall = below(4) == 0 ? below(Height) : below(9);
            call = {{left, top, left + wide, top + tall}, 0};
            if (below(10) == 0)
                call.Area = {0, 0, 0, 0}; // as an empty call is recorded
        }
        const int first = below(static_cast<int>(calls.size()));
        if (!parts.Compute(calls.data(), static_cast<int>(calls.size()), first))
            continue; // more parts than the room: the record then draws every call
        ++computed;
        ASSERT_TRUE(SameAsFillingInOrder(parts, calls, first))
            << "scene " << scene << ", " << calls.size() << " areas from " << first;
    }
    EXPECT_GE(computed, 15) << "most scenes fit the room";
}

INSTANTIATE_TEST_SUITE_P(Seeds, VisiblePartsRandom, ::testing::Range(1u, 21u));

// Cells under grid lines, as the field is drawn, fit the room, from any place in the order.
TEST(VisibleParts, FindsTheCellsAndLinesOfAGrid)
{
    std::vector<RecordedCall> calls;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            calls.push_back({{8 * x, 8 * y, 8 * x + 8, 8 * y + 8}, 0});
    for (int k = 0; k <= 6; ++k)
        calls.push_back({{8 * k, 0, 8 * k + 1, 33}, 0});
    for (int k = 0; k <= 4; ++k)
        calls.push_back({{0, 8 * k, 49, 8 * k + 1}, 0});
    VisibleParts parts(Width, Height, 64);
    for (const int first : {0, 1, 23, 24, 30, static_cast<int>(calls.size()) - 1}) {
        ASSERT_TRUE(parts.Compute(calls.data(), static_cast<int>(calls.size()), first));
        EXPECT_TRUE(SameAsFillingInOrder(parts, calls, first)) << "from " << first;
    }
}

// Areas cut into more parts than there is room for are refused, not written past the room.
TEST(VisibleParts, RefusesWhatDoesNotFitItsRoom)
{
    std::vector<RecordedCall> calls;
    for (int k = 0; k < 16; ++k) // wide rows, each cut by every column after it
        calls.push_back({{0, 2 * k, Width, 2 * k + 1}, 0});
    for (int k = 0; k < 16; ++k)
        calls.push_back({{3 * k, 0, 3 * k + 1, Height}, 0});
    VisibleParts parts(Width, Height, 32);
    EXPECT_FALSE(parts.Compute(calls.data(), static_cast<int>(calls.size()), 0));
}

} // namespace
