#include "FieldGeometry.h"
#include "RunFixture.h"

#include "FormsTestSupport.h"
#include "RefusedTimers.h"

#include <QElapsedTimer>
#include <climits>

namespace {

enum class Event
{
    Start,
    Stop,
    Clear,
    Random,
    PressOnCell,
    SpeedRight,
    RateRight,
    TickWithLiveCells,
    TickWithNoLiveCell
};

// One row of a table: in state From, event On leads to state To. FieldChanges tells whether the
// cells differ afterwards from those Reach left.
struct Transition
{
    // Becomes the last part of the test's name, so it must be unique within its table and hold
    // only letters, digits and underscores.
    const char* Name;
    WindowState From;
    Event On;
    WindowState To;
    bool FieldChanges;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of its raw bytes.
void PrintTo(const Transition& T, std::ostream* Out)
{
    *Out << T.Name;
}

class StateTable : public RunFixture, public testing::WithParamInterface<Transition>
{
  protected:
    // A block: a still life, so a running field stays running and unchanged.
    void PutBlock()
    {
        for (auto [x, y] : {std::pair{30, 30}, {31, 30}, {30, 31}, {31, 31}})
            Life().SetCell(x, y, 1);
    }

    // Goes through the buttons and the tick handler rather than setting values, so each state is
    // one the program really gets into. It relies on the empty field and stopped window of a fresh
    // form.
    void Reach(WindowState State)
    {
        switch (State) {
        case WindowState::Stopped:
            PutBlock();
            break;
        case WindowState::Running:
            PutBlock();
            Click(Form().Button1);
            break;
        case WindowState::DiedOut:
            Click(Form().Button1);
            Tick(); // the empty field dies out at its first generation
            break;
        }
        // Checks the starting state first, so that a failed set-up shows under its own message and
        // isn't taken for a wrong transition.
        ASSERT_EQ(Values(), ValuesOf(State)) << "setting up " << NameOf(State);
    }

    void Deliver(Event E)
    {
        TForm1& f = Form();
        switch (E) {
        case Event::Start:
            return Click(f.Button1);
        case Event::Stop:
            return Click(f.Button2);
        case Event::Clear:
            return Click(f.Button3);
        case Event::Random:
            return Click(f.Button4);
        case Event::PressOnCell:
            // Cell 30, 30 is part of the block, so a press that edits meets a live cell; after
            // DiedOut the field is empty there.
            return Press(field::CellPixel(30, 4), field::CellPixel(30, 4));
        case Event::SpeedRight:
            return Key(f.TrackBar2, Qt::Key_Right);
        case Event::RateRight:
            return Key(f.TrackBar1, Qt::Key_Right);
        case Event::TickWithLiveCells:
            return Tick();
        case Event::TickWithNoLiveCell:
            // Emptied behind the running window's back, so the tick finds nothing alive and the
            // window has to go to DiedOut.
            Life().ClearField();
            return Tick();
        }
    }
};

TEST_P(StateTable, EventLeadsToItsStateWithExactlyItsValues)
{
    const Transition& t = GetParam();
    Reach(t.From);
    const TLifeEngine::TCells before = Life().Field;
    const int rate = Form().TrackBar1->Position();

    Deliver(t.On);

    EXPECT_EQ(Values(), ValuesOf(t.To));
    // The focus is never left to the window or to a disabled control: a change of state gives
    // it on once its handler is done.
    QCoreApplication::processEvents();
    const QWidget* focus = WidgetOf(Form())->focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_NE(focus, WidgetOf(Form())) << "the focus went to the window";
    EXPECT_TRUE(focus->isEnabled()) << "the focus is on a disabled control";
    if (t.On != Event::TickWithNoLiveCell) {
        EXPECT_EQ(Life().Field != before, t.FieldChanges);
    }
    // Only the speed slider moves the interval, in every state, and always by its rule.
    EXPECT_EQ(Form().Timer1->Interval(),
              static_cast<std::uint32_t>(Form().TrackBar2->Position() * 100 + 1));
    EXPECT_EQ(Form().TrackBar2->Position(), t.On == Event::SpeedRight ? 1 : 0);
    EXPECT_EQ(Form().TrackBar1->Position(), t.On == Event::RateRight ? rate + 1 : rate);
}

using enum WindowState;
INSTANTIATE_TEST_SUITE_P(
    RunControl, StateTable,
    testing::Values(
        Transition{"StartWhenStopped", Stopped, Event::Start, Running, false},
        Transition{"StopWhenRunning", Running, Event::Stop, Stopped, false},
        Transition{"StopWhenDiedOut", DiedOut, Event::Stop, Stopped, false},
        Transition{"TickWithLiveCells", Running, Event::TickWithLiveCells, Running, false},
        Transition{"TickWithNoLiveCell", Running, Event::TickWithNoLiveCell, DiedOut, true},
        Transition{"ClearWhenStopped", Stopped, Event::Clear, Stopped, true},
        Transition{"RandomWhenStopped", Stopped, Event::Random, Stopped, true},
        Transition{"PressWhenStopped", Stopped, Event::PressOnCell, Stopped, true},
        Transition{"PressWhenRunning", Running, Event::PressOnCell, Running, false},
        Transition{"PressWhenDiedOut", DiedOut, Event::PressOnCell, DiedOut, false},
        Transition{"SpeedWhenStopped", Stopped, Event::SpeedRight, Stopped, false},
        Transition{"SpeedWhenRunning", Running, Event::SpeedRight, Running, false},
        Transition{"SpeedWhenDiedOut", DiedOut, Event::SpeedRight, DiedOut, false},
        Transition{"RateWhenStopped", Stopped, Event::RateRight, Stopped, false},
        // Disabled controls take no input.
        Transition{"StopIgnoredWhenStopped", Stopped, Event::Stop, Stopped, false},
        Transition{"StartIgnoredWhenRunning", Running, Event::Start, Running, false},
        Transition{"ClearIgnoredWhenRunning", Running, Event::Clear, Running, false},
        Transition{"RandomIgnoredWhenRunning", Running, Event::Random, Running, false},
        Transition{"StartIgnoredWhenDiedOut", DiedOut, Event::Start, DiedOut, false},
        Transition{"ClearIgnoredWhenDiedOut", DiedOut, Event::Clear, DiedOut, false},
        Transition{"RandomIgnoredWhenDiedOut", DiedOut, Event::Random, DiedOut, false}),
    [](const testing::TestParamInfo<Transition>& info) { return std::string(info.param.Name); });

using RunControl = RunFixture;

// A person who starts with Space stops with Space: the focus goes from start to stop and back.
TEST_F(RunControl, SpaceSpaceSpaceRunsStopsAndRunsFromTheFocusedStart)
{
    QApplication::setActiveWindow(WidgetOf(Form()));
    WidgetOf(Form().Button1)->setFocus(Qt::TabFocusReason);
    const WindowState states[] = {WindowState::Running, WindowState::Stopped, WindowState::Running};
    TControl* const focused[] = {Form().Button2, Form().Button1, Form().Button2};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCoreApplication::processEvents();
        EXPECT_EQ(Values(), ValuesOf(states[i]));
        EXPECT_EQ(QApplication::focusWidget(), WidgetOf(focused[i]));
    }
}

TEST_F(RunControl, StartOnAnEmptyFieldDiesOutAtTheFirstRealTick)
{
    CountRedraws();
    Click(Form().Button1);
    EXPECT_EQ(Redraws(), 0) << "start itself draws nothing";
    // No Tick here: the wait runs the event loop, and the form's own timer has to bring the
    // generation. The 10 seconds are only an upper limit.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Form().Label5->Visible(); }, 10000));
    EXPECT_EQ(Values(), ValuesOf(DiedOut));
    EXPECT_EQ(Redraws(), 1) << "the empty generation is drawn before the notice";
    EXPECT_TRUE(SameImage(Image(), ExpectedFieldImage(Life())));

    // Stopped again; a start without editing dies out again.
    Click(Form().Button2);
    EXPECT_EQ(Values(), ValuesOf(Stopped));
    Click(Form().Button1);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Form().Label5->Visible(); }, 10000));
}

TEST_F(RunControl, StopKeepsTheLastGenerationAndStartGoesOnFromIt)
{
    for (int x = 29; x <= 31; ++x)
        Life().SetCell(x, 30, 1); // a blinker
    Click(Form().Button1);
    Tick();
    Click(Form().Button2);
    const TLifeEngine::TCells stopped = Life().Field;
    // Counting begins after the stop, so the count covers the wait alone. It would also show an
    // even number of ticks, after which a blinker looks as it did.
    CountRedraws();
    QTest::qWait(50);
    EXPECT_EQ(Life().Field, stopped) << "no tick after stop";
    EXPECT_EQ(Redraws(), 0) << "stop does not redraw";
    EXPECT_TRUE(SameImage(Image(), ExpectedFieldImage(Life())));

    Click(Form().Button1);
    Tick();
    // A separate engine works out the generation that must follow the one kept at the stop.
    TLifeEngine expected;
    expected.Field = stopped;
    expected.NextGeneration();
    EXPECT_EQ(Life().Field, expected.Field);
}

// With the slowest speed the next generation comes a full period after the move, not at the
// old pace; setting the position it already has restarts nothing.
TEST_F(RunControl, SpeedChangeRestartsThePeriodAndAnUnchangedOneDoesNot)
{
    for (int x = 29; x <= 31; ++x)
        Life().SetCell(x, 30, 1);
    int ticks = 0;
    QElapsedTimer sinceMove;
    qint64 firstTickAt = -1;
    // The form's own handler is kept and called from the wrapper, so the generations go on as
    // usual while ticks are counted and the first one timed.
    TNotifyEvent step = Form().Timer1->OnTimer();
    Form().Timer1->SetOnTimer([&](TObject* Sender) {
        if (ticks++ == 0)
            firstTickAt = sinceMove.elapsed();
        step(Sender);
    });

    Click(Form().Button1);
    Form().TrackBar2->SetPosition(10);
    sinceMove.start();
    ASSERT_EQ(Form().Timer1->Interval(), 1001u);
    // Long enough for many ticks at the old 1 ms, yet well short of the new 1001 ms. It also sets
    // the repeat below apart from the move: a period begun again there would end near 600 + 1001 =
    // 1601 ms.
    QTest::qWait(600);
    EXPECT_EQ(ticks, 0) << "a tick at the old pace after the move";

    // The end of a drag reports the position again.
    Form().TrackBar2->OnChange()(Form().TrackBar2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 10000));
    // Restarted, the tick would come 1001 ms after the repeat, at 1600 ms or later.
    EXPECT_LT(firstTickAt, 1550) << "the repeated position restarted the period";
    // The clock starts just after the move, so it may read slightly less than the full 1001 ms.
    EXPECT_GE(firstTickAt, 1000);
}

TEST_F(RunControl, SpeedSliderPositionsGiveTheirIntervals)
{
    for (int p = 0; p <= 10; ++p) {
        Form().TrackBar2->SetPosition(p);
        EXPECT_EQ(Form().Timer1->Interval(), static_cast<std::uint32_t>(p * 100 + 1));
    }
    // The loop leaves the slider at 10, so End keeps 1001 ms; Left goes to 9, and 9 * 100 + 1 =
    // 901.
    Key(Form().TrackBar2, Qt::Key_End);
    EXPECT_EQ(Form().Timer1->Interval(), 1001u);
    Key(Form().TrackBar2, Qt::Key_Left);
    EXPECT_EQ(Form().Timer1->Interval(), 901u);
    EXPECT_FALSE(Form().Timer1->Enabled()) << "moving the slider while stopped starts nothing";
}

// An interval no system timer takes: start reports the error and leaves the window stopped,
// the timer off. Moving the speed slider then starts nothing, and the next start runs.
TEST_F(RunControl, TimerFailureOnStartLeavesTheWindowStoppedAndTheNextStartRuns)
{
    for (int x = 29; x <= 31; ++x)
        Life().SetCell(x, 30, 1);
    // The cast comes before the addition, which is then unsigned and gives 2147483648 instead of
    // overflowing an int.
    Form().Timer1->SetInterval(static_cast<std::uint32_t>(INT_MAX) + 1); // no system timer
    // Has to be in place before the click, as the message box comes up during it.
    TMessageBoxCloser closer;
    Click(Form().Button1);
    EXPECT_EQ(closer.Count, 1);
    EXPECT_EQ(closer.Text, QString("タイマーを取得できません."));
    EXPECT_EQ(Values(), ValuesOf(Stopped));
    const TLifeEngine::TCells before = Life().Field;

    // Position 1 replaces the impossible interval with 101 ms, which is what lets the second start
    // succeed.
    Key(Form().TrackBar2, Qt::Key_Right);
    EXPECT_EQ(Form().Timer1->Interval(), 101u);
    QTest::qWait(250);
    EXPECT_EQ(Life().Field, before) << "a tick in the stopped window";
    EXPECT_EQ(Values(), ValuesOf(Stopped));

    Click(Form().Button1);
    EXPECT_EQ(Values(), ValuesOf(Running));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Life().Field != before; }, 10000));
    // Still the one message from the first start; the second raised none.
    EXPECT_EQ(closer.Count, 1);
    Click(Form().Button2);
    EXPECT_EQ(Values(), ValuesOf(Stopped));
}

// Refused while running, a speed change leaves the window running without ticks, the old
// timer being released first, and reports the error; the next change asks again, and ticks
// begin.
TEST_F(RunControl, TimerFailureOnASpeedChangeIsReportedAndTheNextChangeRecovers)
{
    for (int x = 29; x <= 31; ++x)
        Life().SetCell(x, 30, 1);
    Click(Form().Button1);
    TMessageBoxCloser closer;
    {
        // Refusal covers only the key press. The start above has already got its timer, and the
        // change further down can get one again.
        const TRefusedTimers refused;
        Key(Form().TrackBar2, Qt::Key_Right);
    }
    EXPECT_EQ(closer.Count, 1);
    EXPECT_EQ(closer.Text, QString("タイマーを取得できません."));
    // These values include Timer1 being enabled: it stays switched on although no ticks come.
    EXPECT_EQ(Values(), ValuesOf(Running));
    // Copied only now, because ticks before the refusal may already have turned the blinker.
    const TLifeEngine::TCells before = Life().Field;
    QTest::qWait(250);
    EXPECT_EQ(Life().Field, before);

    Key(Form().TrackBar2, Qt::Key_Left);
    EXPECT_EQ(Form().Timer1->Interval(), 1u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Life().Field != before; }, 10000));
    EXPECT_EQ(closer.Count, 1);
}

// With no timer to be had at all, start reports the error and leaves the window exactly as
// it was; stop, clear and random ask for no timer and go as always.
class RefusedTimerTable : public StateTable
{
};

TEST_P(RefusedTimerTable, EventLeavesTheWindowInItsStateWithoutATimer)
{
    const Transition& t = GetParam();
    // Must come before the refusal, since reaching Running or DiedOut takes a start that gets its
    // timer.
    Reach(t.From);
    const TLifeEngine::TCells before = Life().Field;
    TMessageBoxCloser closer;
    {
        const TRefusedTimers refused;
        Deliver(t.On);
    }
    EXPECT_EQ(Values(), ValuesOf(t.To));
    EXPECT_EQ(Life().Field != before, t.FieldChanges);
    // Of these events start alone asks for a timer, so it alone raises a message.
    EXPECT_EQ(closer.Count, t.On == Event::Start ? 1 : 0);
    if (closer.Count > 0) {
        EXPECT_EQ(closer.Text, QString("タイマーを取得できません."));
    }
}

// Start leads to Stopped here, not to Running as in the first table. Row names may recur between
// the tables, since the fixture's name is part of the full test name.
INSTANTIATE_TEST_SUITE_P(
    RunControl, RefusedTimerTable,
    testing::Values(Transition{"StartWhenStopped", Stopped, Event::Start, Stopped, false},
                    Transition{"StopWhenRunning", Running, Event::Stop, Stopped, false},
                    Transition{"StopWhenDiedOut", DiedOut, Event::Stop, Stopped, false},
                    Transition{"ClearWhenStopped", Stopped, Event::Clear, Stopped, true},
                    Transition{"RandomWhenStopped", Stopped, Event::Random, Stopped, true}),
    [](const testing::TestParamInfo<Transition>& info) { return std::string(info.param.Name); });

} // namespace
