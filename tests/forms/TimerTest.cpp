/*
 * Checks when the timer component ticks and how it reports a system timer it cannot get. Ticks
 * arrive through the Qt event loop, so the tests wait with qWait or qWaitFor rather than sleep. A
 * system timer is sought only when the component is enabled, has a handler and has an interval
 * other than 0, and the tests reach that state by different orders of calls.
 */
#include "Exception.h"
#include "TTimer.h"

#include <QTest>
#include <climits>
#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t TooLong = 0x80000000u; // above INT_MAX: no system timer takes it

class TimerTest : public ::testing::Test
{
  protected:
    TimerTest() { Timer.SetInterval(10); }

    TNotifyEvent Counting()
    {
        // Also checks on each tick that the sender is the timer itself.
        return [this](TObject* Sender) {
            EXPECT_EQ(Sender, &Timer);
            ++Ticks;
        };
    }

    TTimer Timer{nullptr};
    int Ticks = 0;
};

TEST_F(TimerTest, Defaults)
{
    TTimer timer(nullptr);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000u);
    EXPECT_FALSE(timer.OnTimer());
}

TEST_F(TimerTest, EnabledTimerWithHandlerTicks)
{
    Timer.SetOnTimer(Counting());
    EXPECT_TRUE(QTest::qWaitFor([this] { return Ticks >= 3; }, 5000));
}

TEST_F(TimerTest, NoTicksWhileDisabledOrIntervalZero)
{
    Timer.SetOnTimer(Counting());
    Timer.SetEnabled(false);
    // Ten intervals long, so a timer left running would have shown itself.
    QTest::qWait(100);
    EXPECT_EQ(Ticks, 0);
    Timer.SetInterval(0);
    Timer.SetEnabled(true);
    QTest::qWait(100);
    EXPECT_EQ(Ticks, 0);
    Timer.SetInterval(10); // and a real interval starts it
    EXPECT_TRUE(QTest::qWaitFor([this] { return Ticks >= 1; }, 5000));
}

TEST_F(TimerTest, NoSystemTimerIsSoughtUntilAllThreeHold)
{
    // Asking for an impossible interval raises only when a system timer is really sought.
    Timer.SetInterval(TooLong); // enabled, but no handler
    Timer.SetEnabled(false);
    Timer.SetOnTimer(Counting()); // handler, but disabled
    Timer.SetInterval(0);
    Timer.SetEnabled(true); // enabled with a handler, but interval 0
    // The steps before it each lack one condition and must pass without an exception; this call
    // completes all three, so the impossible interval raises.
    EXPECT_THROW(Timer.SetInterval(TooLong), EOutOfResources);
}

TEST_F(TimerTest, UnobtainableTimerRaisesAndStaysEnabled)
{
    Timer.SetEnabled(false);
    Timer.SetOnTimer(Counting());
    Timer.SetInterval(TooLong);
    try {
        Timer.SetEnabled(true);
        FAIL() << "no exception";
    } catch (const EOutOfResources& e) {
        EXPECT_EQ(e.Message(), "タイマーを取得できません");
    }
    // The failed call is not rolled back: both settings keep their new values, though nothing
    // ticks.
    EXPECT_TRUE(Timer.Enabled());
    EXPECT_EQ(Timer.Interval(), TooLong);
    QTest::qWait(50);
    EXPECT_EQ(Ticks, 0);
}

TEST_F(TimerTest, DisablingInsideTheHandlerStopsTicks)
{
    Timer.SetOnTimer([this](TObject*) {
        ++Ticks;
        Timer.SetEnabled(false);
    });
    ASSERT_TRUE(QTest::qWaitFor([this] { return Ticks >= 1; }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(Ticks, 1);
}

TEST_F(TimerTest, TicksDoNotReenterARunningHandler)
{
    int depth = 0;
    int maxDepth = 0;
    Timer.SetOnTimer([&](TObject*) {
        // Depth is raised before it is compared, so a tick arriving inside the wait would record
        // 2.
        maxDepth = std::max(maxDepth, ++depth);
        ++Ticks;
        QTest::qWait(50); // lets further ticks come due meanwhile
        --depth;
    });
    EXPECT_TRUE(QTest::qWaitFor([this] { return Ticks >= 3; }, 5000));
    // The handler refers to locals of this test, so the timer, which outlives them, is stopped
    // before they go.
    Timer.SetEnabled(false);
    EXPECT_EQ(maxDepth, 1);
}

} // namespace
