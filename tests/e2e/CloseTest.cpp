// Closing the window as a person does, while the field runs at full speed and once it has
// died out: the program ends at once with exit code 0. A tick that reached the form after it
// was destroyed would crash it, or in a sanitizer build be reported and fail the exit code.
#include "RunningApp.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

namespace {

using namespace std::chrono_literals;
using e2e::CellList;

#ifdef RAIFU_SANITIZE
// The leak check at exit scans the whole heap first.
constexpr auto kExitLimit = 5s;
#else
constexpr auto kExitLimit = 1s;
#endif

struct TCloseCase
{
    const char* Name;
    // Brings the running program into the state in which it is closed.
    bool (*Prepare)(e2e::RunningApp& App);
};

void PrintTo(const TCloseCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

bool RunAtFullSpeed(e2e::RunningApp& App)
{
    // The speed slider starts at its left end: one generation a millisecond.
    App.clickClient(e2e::kButtonX, e2e::kRandomY);
    const auto fill = App.waitForCells([](const CellList& c) { return !c.empty(); }, 10s);
    if (!fill)
        return false;
    App.clickClient(e2e::kButtonX, e2e::kStartY);
    // Running: the field shown moves on from the fill.
    return App.waitForCells([&](const CellList& c) { return c != *fill; }, 10s).has_value();
}

bool DieOut(e2e::RunningApp& App)
{
    App.clickClient(e2e::kButtonX, e2e::kStartY);
    return App.waitForNotice(10s);
}

class CloseTest : public ::testing::TestWithParam<TCloseCase>
{
};

TEST_P(CloseTest, ClosingEndsTheProgramAtOnceWithStatusZero)
{
    e2e::RunningApp app;
    ASSERT_TRUE(app.start()) << app.error();
    ASSERT_TRUE(GetParam().Prepare(app)) << "the program did not reach the state";

    const auto requested = std::chrono::steady_clock::now();
    const auto status = app.close(10s);
    const auto took = std::chrono::steady_clock::now() - requested;
    ASSERT_TRUE(status) << "the program did not exit within 10 s of the close request (killed)";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        << e2e::describeStatus(*status) << "; stderr:\n"
        << app.process().stderrText();
    EXPECT_LT(took, kExitLimit)
        << "exit took " << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
        << " ms";
}

INSTANTIATE_TEST_SUITE_P(States, CloseTest,
                         ::testing::Values(TCloseCase{"RunningAtOneMillisecond", RunAtFullSpeed},
                                           TCloseCase{"DiedOutWithTheNotice", DieOut}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
