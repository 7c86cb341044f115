#include "TTimer.h"
#include "EOutOfResources.h"
#include "Exception.h"
#include "FormsTestSupport.h"
#include "PaintCounter.h"
#include "TControl_p.h"
#include "TImage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <chrono>
#include <climits>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <thread>

namespace {

constexpr std::uint32_t TooLong = 0x80000000u; // above INT_MAX: no system timer takes it

class TimerTest : public ::testing::Test
{
  protected:
    TimerTest() { Timer.SetInterval(10); }

    TNotifyEvent Counting()
    {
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
        maxDepth = std::max(maxDepth, ++depth);
        ++Ticks;
        QTest::qWait(50); // lets further ticks come due meanwhile
        --depth;
    });
    EXPECT_TRUE(QTest::qWaitFor([this] { return Ticks >= 3; }, 5000));
    Timer.SetEnabled(false);
    EXPECT_EQ(maxDepth, 1);
}

// The checks below that wait for ticks leave the event loop blocked while time passes, so a
// slow machine can only make them wait longer: what they test is which ticks come due.
constexpr int Period = 250; // ms

// Lets time pass without handling any event, as a long handler of some other event does.
void Block(int Milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(Milliseconds));
}

// Handles what is pending now, without waiting for more.
void HandlePending()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

struct TChangeCase
{
    void (*Change)(TTimer& Timer);
    std::uint32_t IntervalAfter;
    const char* Name;
};

void PrintTo(const TChangeCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

std::string ChangeName(const ::testing::TestParamInfo<TChangeCase>& Info)
{
    return Info.param.Name;
}

class TimerChangeTest : public TimerTest, public ::testing::WithParamInterface<TChangeCase>
{
};

TEST_P(TimerChangeTest, ChangeToANewValueRestartsAFullInterval)
{
    QElapsedTimer clock;
    qint64 tickedAt = -1;
    Timer.SetInterval(Period);
    Timer.SetOnTimer([&](TObject*) {
        if (++Ticks == 1)
            tickedAt = clock.elapsed();
    });
    clock.start();
    Block(Period * 3 / 2); // the first tick is due, not yet delivered
    const qint64 changedAt = clock.elapsed();
    GetParam().Change(Timer);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Ticks >= 1; }, 10000));
    // A little below the interval, for the platform timer's rounding.
    EXPECT_GE(tickedAt - changedAt, static_cast<qint64>(GetParam().IntervalAfter) - 10);
}

INSTANTIATE_TEST_SUITE_P(Changes, TimerChangeTest,
                         ::testing::Values(TChangeCase{[](TTimer& T) {
                                                           T.SetInterval(Period + 100);
                                                       },
                                                       Period + 100, "Interval"},
                                           TChangeCase{[](TTimer& T) {
                                                           T.SetEnabled(false);
                                                           T.SetEnabled(true);
                                                       },
                                                       Period, "EnabledOffAndOn"}),
                         ChangeName);

class TimerSameValueTest : public TimerTest, public ::testing::WithParamInterface<TChangeCase>
{
};

TEST_P(TimerSameValueTest, SettingTheCurrentValueRestartsNothing)
{
    QElapsedTimer clock;
    Timer.SetInterval(Period);
    Timer.SetOnTimer(Counting());
    clock.start();
    Block(Period * 3 / 5);
    GetParam().Change(Timer);
    // Past the first period but well before a restarted one would end.
    Block(static_cast<int>(Period + Period / 5 - clock.elapsed()));
    HandlePending();
    EXPECT_EQ(Ticks, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TimerSameValueTest,
    ::testing::Values(TChangeCase{[](TTimer& T) { T.SetInterval(Period); }, Period, "Interval"},
                      TChangeCase{[](TTimer& T) { T.SetEnabled(true); }, Period, "Enabled"}),
    ChangeName);

TEST_F(TimerTest, NoTickAfterDisablingEvenWhenOneIsDue)
{
    Timer.SetInterval(Period);
    Timer.SetOnTimer(Counting());
    Block(Period * 2);
    Timer.SetEnabled(false);
    HandlePending();
    QTest::qWait(Period * 2);
    EXPECT_EQ(Ticks, 0);
}

TEST_F(TimerTest, MissedTicksAreNotMadeUp)
{
    Timer.SetInterval(Period);
    Timer.SetOnTimer(Counting());
    Block(Period * 5);
    HandlePending();
    EXPECT_EQ(Ticks, 1);
}

TEST_F(TimerTest, ANewIntervalAfterTheTimerWasRefusedAsksAgainAndTicksBegin)
{
    Timer.SetEnabled(false);
    Timer.SetOnTimer(Counting());
    Timer.SetInterval(TooLong);
    EXPECT_THROW(Timer.SetEnabled(true), EOutOfResources);
    Timer.SetInterval(Period);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Ticks >= 1; }, 10000));

    // Refused while running: the old system timer is gone, so the ticks stop until the next
    // change of the interval.
    EXPECT_THROW(Timer.SetInterval(TooLong), EOutOfResources);
    EXPECT_TRUE(Timer.Enabled());
    const int before = Ticks;
    QTest::qWait(Period * 2);
    EXPECT_EQ(Ticks, before);
    Timer.SetInterval(Period);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Ticks > before; }, 10000));
}

// The lowest descriptor number not in use: with the soft limit there, no new one can open.
int LowestFreeDescriptor()
{
    int fd = 0;
    while (::fcntl(fd, F_GETFD) != -1)
        ++fd;
    return fd;
}

TEST_F(TimerTest, NoDescriptorLeftRaisesAndANewIntervalAsksAgain)
{
    Timer.SetEnabled(false);
    Timer.SetOnTimer(Counting());
    Timer.SetInterval(Period);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit exhausted = saved;
    exhausted.rlim_cur = static_cast<rlim_t>(LowestFreeDescriptor());
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &exhausted), 0);
    std::string raised;
    try {
        Timer.SetEnabled(true);
    } catch (const EOutOfResources& e) {
        // The limit goes back first: a sanitizer build checks the call on e with a pipe.
        ::setrlimit(RLIMIT_NOFILE, &saved);
        raised = e.Message();
    }
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    EXPECT_EQ(raised, "タイマーを取得できません");
    EXPECT_TRUE(Timer.Enabled());
    QTest::qWait(Period * 2);
    EXPECT_EQ(Ticks, 0);
    Timer.SetInterval(Period + 1);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Ticks >= 1; }, 10000));
}

TEST_F(TimerTest, TicksAtTheShortestIntervalLeaveRoomForRepaints)
{
    // Each tick draws and takes longer than the interval, so a tick is always due.
    TTestForm form;
    auto* image = new TImage(&form);
    image->SetParent(&form);
    image->SetBounds(0, 0, 50, 50);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form)));
    PaintCounter counter;
    WidgetOf(image)->installEventFilter(&counter);
    Timer.SetInterval(1);
    Timer.SetOnTimer([&](TObject*) {
        ++Ticks;
        image->Canvas().Brush().SetColor(static_cast<TColor>(Ticks)); // a change to show
        image->Canvas().FillRect({0, 0, 10, 10});
        Block(3);
    });
    ASSERT_TRUE(QTest::qWaitFor([this] { return Ticks >= 60; }, 20000));
    Timer.SetEnabled(false);
    EXPECT_GE(counter.Paints * 3, Ticks); // in practice one repaint a tick
}

TEST_F(TimerTest, AnErrorInATickIsShownAndTheTicksGoOn)
{
    Timer.SetInterval(Period);
    Timer.SetOnTimer([this](TObject*) {
        if (++Ticks == 1)
            throw Exception("tick failed");
    });
    TMessageBoxCloser closer;
    EXPECT_TRUE(QTest::qWaitFor([this] { return Ticks >= 3; }, 10000));
    EXPECT_EQ(closer.Count, 1);
    EXPECT_EQ(closer.Text, "tick failed.");
    EXPECT_TRUE(Timer.Enabled());
}

TEST(TimerLifetimeTest, DestroyingTheTimerStopsIt)
{
    int ticks = 0;
    auto timer = std::make_unique<TTimer>(nullptr);
    timer->SetInterval(Period);
    timer->SetOnTimer([&](TObject*) { ++ticks; });
    Block(Period * 2); // a tick is due
    timer.reset();
    QTest::qWait(Period * 2);
    EXPECT_EQ(ticks, 0);
}

} // namespace
