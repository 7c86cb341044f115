// The program played as a person plays it: real clicks under Xvfb, checked on the screen.
#include "AppFixture.h"

#include "FieldGeometry.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include <sys/wait.h>

namespace {

using namespace std::chrono_literals;
using e2e::CellList;
using e2e::kButtonX;
using e2e::kRandomY;
using e2e::kStartY;
using e2e::kStopY;

auto countIs(std::size_t n)
{
    return [n](const CellList& cells) { return cells.size() == n; };
}

using PlayTest = AppFixture;

TEST_F(PlayTest, RandomFillsFollowTheSameSequenceInEveryRun)
{
    m_app.clickClient(kButtonX, kRandomY);
    const auto first = m_app.waitForCells([](const CellList& c) { return !c.empty(); }, 10s);
    ASSERT_TRUE(first) << "no random field shown";
    EXPECT_EQ(first->size(), 1106u);
    EXPECT_EQ(first->at(0), std::pair(0, 1));
    EXPECT_EQ(first->at(1), std::pair(0, 4));

    m_app.clickClient(kButtonX, kRandomY);
    EXPECT_TRUE(m_app.waitForCells(countIs(1110), 10s)) << "the second fill has not 1110 cells";
}

// A glider drawn with the mouse runs into the bottom-right corner and ends there as a block.
TEST_F(PlayTest, GliderDrawnWithTheMouseEndsAsABlockInTheCorner)
{
    const CellList glider{{0, 2}, {1, 0}, {1, 2}, {2, 1}, {2, 2}};
    for (auto [x, y] : glider)
        m_app.clickCell(x, y);
    ASSERT_TRUE(m_app.waitForCells([&](const CellList& c) { return c == glider; }, 10s))
        << "the drawn glider is not shown";

    m_app.clickClient(kButtonX, kStartY);
    const CellList block{{58, 58}, {58, 59}, {59, 58}, {59, 59}};
    EXPECT_TRUE(m_app.waitForCells([&](const CellList& c) { return c == block; }, 20s))
        << "the glider did not end as the block";
    m_app.clickClient(kButtonX, kStopY);

    // Stopped, the field can be edited again; a click on a live cell kills it.
    m_app.clickCell(59, 59, 3);
    EXPECT_TRUE(m_app.waitForCells(countIs(3), 10s)) << "editing after stop did not work";
}

// At full speed the generations come faster than the screen shows them; once stopped, the
// screen shows the last of them. A far cell toggled twice redraws the field as it is, and what
// the screen shows must come back to what it showed at stop.
TEST_F(PlayTest, AfterStopTheScreenShowsTheLastGeneration)
{
    m_app.clickClient(kButtonX, kRandomY);
    ASSERT_TRUE(m_app.waitForCells([](const CellList& c) { return !c.empty(); }, 10s));
    m_app.clickClient(kButtonX, kStartY); // at 1 ms a generation
    std::this_thread::sleep_for(1s);
    m_app.clickClient(kButtonX, kStopY);
    std::this_thread::sleep_for(200ms);
    const auto stopped = m_app.waitForCells([](const CellList&) { return true; }, 10s);
    ASSERT_TRUE(stopped) << "no field shown after stop";

    m_app.clickCell(59, 0);
    ASSERT_TRUE(m_app.waitForCells([&](const CellList& c) { return c != *stopped; }, 10s))
        << "the first toggle is not shown";
    std::this_thread::sleep_for(600ms); // not a double click
    m_app.clickCell(59, 0);
    EXPECT_TRUE(m_app.waitForCells([&](const CellList& c) { return c == *stopped; }, 10s))
        << "the field redrawn is not what the screen showed at stop";
}

// Started empty, the field dies out at once and the notice covers part of it.
TEST_F(PlayTest, EmptyFieldStartedDiesOutAndShowsTheNotice)
{
    m_app.clickClient(kButtonX, kStartY);
    ASSERT_TRUE(m_app.waitForNotice(10s)) << "no notice over the field";

    // Presses change nothing while died out; stop hides the notice.
    m_app.clickCell(0, 0);
    m_app.clickClient(kButtonX, kStopY);
    EXPECT_TRUE(m_app.waitForCells([](const CellList& c) { return c.empty(); }, 10s))
        << "the notice is still shown, or the press changed the field";
}

// Strokes of the real pointer draw: a row with moves three and four cells apart and a
// diagonal, each set alive; a stroke from a live cell erases; one Ctrl+Z takes a stroke back.
TEST_F(PlayTest, StrokesOfThePointerDrawAndEraseAndUndoAsOne)
{
    const e2e::WindowRect& client = m_app.client();
    const auto at = [&](int X, int Y) {
        return std::pair(client.x + field::kLeft + field::CellPixel(X, 4),
                         client.y + field::kTop + field::CellPixel(Y, 4));
    };
    e2e::DragAlong(m_app.display(), {at(10, 10), at(13, 10), at(17, 10)});
    e2e::DragAlong(m_app.display(), {at(20, 20), at(24, 24)});
    CellList drawn;
    for (int x = 10; x <= 17; ++x)
        drawn.emplace_back(x, 10);
    for (int k = 0; k <= 4; ++k)
        drawn.emplace_back(20 + k, 20 + k);
    std::sort(drawn.begin(), drawn.end());
    EXPECT_TRUE(m_app.waitForCells([&](const CellList& c) { return c == drawn; }, 10s))
        << "the strokes are not drawn";
    e2e::DragAlong(m_app.display(), {at(17, 10), at(14, 10)}); // erases 14..17
    CellList erased;
    for (const auto& cell : drawn)
        if (!(cell.second == 10 && cell.first >= 14))
            erased.push_back(cell);
    EXPECT_TRUE(m_app.waitForCells([&](const CellList& c) { return c == erased; }, 10s))
        << "the stroke from a live cell does not erase";
    e2e::TypeChord(m_app.display(), {XK_Control_L, XK_z});
    EXPECT_TRUE(m_app.waitForCells([&](const CellList& c) { return c == drawn; }, 10s))
        << "one undo does not take the stroke back";
}

} // namespace
