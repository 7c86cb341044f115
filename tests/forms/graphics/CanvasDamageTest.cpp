// What a canvas says changed against the plain account: each band of rows, the bounds of every
// pixel added in it.
#include "CanvasDamage.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

constexpr int Band = CanvasDamage::BandRows;

// The band of row Y: the last one takes every row below the others.
int BandOf(int Y)
{
    return std::min(Y / Band, CanvasDamage::Bands - 1);
}

class CanvasDamageRandom : public ::testing::TestWithParam<int>
{
};

// In a bitmap GetParam() rows tall: the pixels said changed are those within each band's
// bounds of the areas added, and the rectangles to show them by hold them all.
TEST_P(CanvasDamageRandom, IsEachBandsBoundsOfWhatWasAdded)
{
    const int width = 70, height = GetParam();
    std::mt19937 random(static_cast<unsigned>(height));
    const auto below = [&](int N) { return std::uniform_int_distribution<int>(0, N - 1)(random); };
    CanvasDamage damage(width, height);
    for (int take = 0; take < 40; ++take) {
        std::vector<TRect> bounds(CanvasDamage::Bands);
        const bool all = below(8) == 0;
        if (all)
            damage.AddAll();
        for (int n = below(6); n > 0; --n) {
            const int left = below(width), top = below(height);
            const TRect area{left, top, left + 1 + below(width - left),
                             top + 1 + below(std::min(height - top, 40))};
            damage.Add(area);
            for (int y = area.Top; y < area.Bottom; ++y) {
                TRect& b = bounds[static_cast<std::size_t>(BandOf(y))];
                b = Bounds(b, {area.Left, y, area.Right, y + 1});
            }
        }
        const CanvasDamage::TTaken taken = damage.Take();
        std::vector<TRect> shown;
        taken.ForEachRectangle([&](const TRect& r) { shown.push_back(r); });
        EXPECT_LE(shown.size(), static_cast<std::size_t>(CanvasDamage::Bands));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const TRect& b = bounds[static_cast<std::size_t>(BandOf(y))];
                const bool added =
                    all || (x >= b.Left && x < b.Right && y >= b.Top && y < b.Bottom);
                ASSERT_EQ(taken.Covers(x, y), added) << x << "," << y << " in take " << take;
                if (added) {
                    ASSERT_TRUE(std::any_of(shown.begin(), shown.end(),
                                            [&](const TRect& r) {
                                                return x >= r.Left && x < r.Right && y >= r.Top &&
                                                       y < r.Bottom;
                                            }))
                        << x << "," << y << " not shown, in take " << take;
                }
            }
    }
}

// Shorter than one band, as tall as the field, and taller than all the bands.
INSTANTIATE_TEST_SUITE_P(Heights, CanvasDamageRandom, ::testing::Values(9, 481, 700));

// The first drawing after a take notifies, and only the first.
TEST(CanvasDamage, NotesTheFirstDrawingSinceItWasTaken)
{
    CanvasDamage damage(10, 10);
    EXPECT_TRUE(damage.NoteDrawn());
    EXPECT_FALSE(damage.NoteDrawn());
    EXPECT_TRUE(damage.Drawn());
    damage.Take();
    EXPECT_FALSE(damage.Drawn());
    EXPECT_TRUE(damage.NoteDrawn());
}

} // namespace
