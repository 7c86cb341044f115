// The cell cursor and the information panel on the screen's pixels, typed with real keys.
#include "AppFixture.h"
#include "FieldGeometry.h"

#include <X11/keysym.h>

#include <set>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Pixels = std::set<std::pair<int, int>>;

class CellCursorScreenTest : public AppFixture
{
  protected:
    std::optional<e2e::Screenshot> Field()
    {
        return m_app.grabClient(field::kLeft, field::kTop, field::kSize, field::kSize);
    }
    void Type(unsigned long Key) { e2e::TypeChord(m_app.display(), {Key}); }
    // The field's pixels that differ from Before, once they are Expected; what differs last
    // when they never are.
    Pixels WaitForDifference(const e2e::Screenshot& Before, const Pixels& Expected)
    {
        Pixels differing;
        for (int i = 0; i < 100; ++i) {
            differing.clear();
            const auto now = Field();
            if (now)
                for (int y = 0; y < now->height; ++y)
                    for (int x = 0; x < now->width; ++x)
                        if (now->at(x, y) != Before.at(x, y))
                            differing.emplace(x, y);
            if (differing == Expected)
                break;
            std::this_thread::sleep_for(20ms);
        }
        return differing;
    }
};

Pixels OutlineOf(int X, int Y)
{
    const auto pixels = field::OutlinePixels(X, Y);
    return {pixels.begin(), pixels.end()};
}

// E outlines the centre cell and nothing else on the screen; Space under it lights the cell;
// the panel (I) leaves the field's pixels as they were; E again leaves the field as before.
TEST_F(CellCursorScreenTest, OnlyTheOutlineDiffersAndSpaceLightsTheCell)
{
    const auto bare = Field();
    ASSERT_TRUE(bare);
    Type(XK_e);
    EXPECT_EQ(WaitForDifference(*bare, OutlineOf(30, 30)), OutlineOf(30, 30));
    Type(XK_space);
    EXPECT_TRUE(m_app.waitForCells(
        [](const e2e::CellList& Cells) {
            return Cells == e2e::CellList{{30, 30}};
        },
        3s));
    const auto lit = Field();
    ASSERT_TRUE(lit);
    Type(XK_i);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(WaitForDifference(*lit, {}), Pixels{}) << "the panel changed the field";
    Type(XK_e);
    Pixels cell;
    for (int y = field::CellPixel(30, 1); y < field::CellPixel(31, 0); ++y)
        for (int x = field::CellPixel(30, 1); x < field::CellPixel(31, 0); ++x)
            cell.emplace(x, y);
    EXPECT_EQ(WaitForDifference(*bare, cell), cell) << "more than the lit cell differs";
}

} // namespace
