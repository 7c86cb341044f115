// The field is shown whenever any part of it is in view: in a window made smaller than its
// controls, and in one fitted to a screen too small for it at a scale factor of 2. What the
// screen shows is checked against the field the program holds, copied out with Ctrl+C.
#include "AppFixture.h"
#include "FieldGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

using namespace std::chrono_literals;
using e2e::CellList;
using e2e::SeenField;

struct ViewCase
{
    const char* name;
    std::vector<std::string> environment;
    int scale;
    // The client area the window is made, in screen pixels; none: as the program opens it.
    std::optional<std::pair<int, int>> shrunkTo;
    bool windowManager;
};

void PrintTo(const ViewCase& Case, std::ostream* Out)
{
    *Out << Case.name;
}

const ViewCase kViewCases[] = {
    {"ShrunkAtScale1", {}, 1, std::pair(400, 300), false},
    // 1280 x 1024 screen pixels are 640 x 512 of the program's: the window, frame and all, is
    // cut to that height, and the field scrolls.
    {"FittedAtScale2", {"QT_SCALE_FACTOR=2"}, 2, std::nullopt, true},
};

// The cells of `cells` that lie in view.
CellList Within(const CellList& cells, const CellList& seen)
{
    CellList inView;
    std::set_intersection(cells.begin(), cells.end(), seen.begin(), seen.end(),
                          std::back_inserter(inView));
    return inView;
}

class PartlySeen : public testing::TestWithParam<ViewCase>
{
  protected:
    void SetUp() override
    {
        const ViewCase& c = GetParam();
        ASSERT_TRUE(m_app.start({c.environment, c.scale, c.windowManager, {}})) << m_app.error();
        if (c.shrunkTo)
            e2e::ResizeWindow(m_app.display(), m_app.window(), c.shrunkTo->first,
                              c.shrunkTo->second);
        ASSERT_TRUE(m_app.waitForSeenField(
            [](const SeenField& f) {
                return !f.seen.empty() && f.seen.size() < field::kCells * field::kCells;
            },
            10s))
            << "the field is not in view in part";
        // A click on the image's margin, where it changes nothing, gives the window the keys.
        Click(field::kLeft + 3, field::kTop + 3);
    }

    void TearDown() override { ExpectClosedCleanly(m_app); }

    // A click at the client pixel (x, y) of the program's pixels, while the window is not
    // scrolled.
    void Click(int x, int y)
    {
        const int scale = GetParam().scale;
        m_app.clickClient(x * scale, y * scale);
    }

    // Whether the screen comes to show the part in view of the field as the program holds it;
    // `seen` gets the cells in view.
    testing::AssertionResult ShowsTheHeldField(CellList* Seen = nullptr)
    {
        const auto held = m_app.engineCells();
        if (!held)
            return testing::AssertionFailure() << "no field copied out";
        std::optional<SeenField> last;
        const auto shown = m_app.waitForSeenField(
            [&](const SeenField& f) {
                last = f;
                return f.seen.size() >= 100 && f.alive == Within(*held, f.seen);
            },
            10s);
        if (!shown)
            return testing::AssertionFailure()
                   << (last ? std::to_string(last->alive.size()) : std::string("no"))
                   << " live cells shown in view, where the program holds "
                   << (last ? Within(*held, last->seen).size() : held->size());
        if (Seen)
            *Seen = shown->seen;
        return testing::AssertionSuccess() << held->size() << " live cells held";
    }

    void ScrollToTheFarCorner()
    {
        const e2e::WindowRect& client = m_app.client();
        const int x = client.x + client.width / 2;
        const int y = client.y + client.height / 2;
        e2e::TurnWheel(m_app.display(), x, y, 5, 40);
        e2e::TurnWheel(m_app.display(), x, y, 7, 40);
    }

    e2e::RunningApp m_app;
};

TEST_P(PartlySeen, EveryChangeIsShownInView)
{
    ASSERT_TRUE(m_app.clickSeenCell(3, 3));
    EXPECT_TRUE(ShowsTheHeldField()) << "after a click on a cell";

    Click(e2e::kButtonX, e2e::kRandomY);
    EXPECT_TRUE(ShowsTheHeldField()) << "after a random fill";

    Click(e2e::kButtonX, e2e::kStartY); // at 1 ms a generation
    std::this_thread::sleep_for(1s);
    Click(e2e::kButtonX, e2e::kStopY);
    EXPECT_TRUE(ShowsTheHeldField()) << "after a run stopped";

    ScrollToTheFarCorner();
    CellList seen;
    EXPECT_TRUE(ShowsTheHeldField(&seen)) << "scrolled to the far corner";
    EXPECT_TRUE(std::binary_search(seen.begin(), seen.end(), std::pair(59, 59)))
        << "the far corner is not in view";
    ASSERT_TRUE(m_app.clickSeenCell(59, 59));
    EXPECT_TRUE(ShowsTheHeldField()) << "after a click on the far corner";
}

// A glider left running while the window is unmapped, as on minimising, ends as a block in
// the far corner; the window mapped again shows the field as the program holds it then.
TEST_P(PartlySeen, AWindowUnmappedWhileRunningShowsTheHeldFieldWhenMappedAgain)
{
    for (const auto& [x, y] : CellList{{0, 2}, {1, 0}, {1, 2}, {2, 1}, {2, 2}})
        ASSERT_TRUE(m_app.clickSeenCell(x, y));
    ASSERT_TRUE(ShowsTheHeldField()) << "the glider drawn";
    Click(e2e::kButtonX, e2e::kStartY);
    std::this_thread::sleep_for(50ms);
    e2e::SetMapped(m_app.display(), m_app.window(), false);
    std::this_thread::sleep_for(1s);
    e2e::SetMapped(m_app.display(), m_app.window(), true);
    EXPECT_TRUE(ShowsTheHeldField()) << "mapped again";

    ScrollToTheFarCorner();
    const CellList block{{58, 58}, {58, 59}, {59, 58}, {59, 59}};
    EXPECT_TRUE(m_app.waitForSeenField(
        [&](const SeenField& f) { return Within(block, f.seen) == block && f.alive == block; },
        10s))
        << "the block in the far corner is not shown";
    EXPECT_TRUE(ShowsTheHeldField()) << "scrolled to the far corner";
}

INSTANTIATE_TEST_SUITE_P(Windows, PartlySeen, testing::ValuesIn(kViewCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
