#include "TLabel.h"
#include "TransferFixture.h"

#include <string>

namespace {

using Cells = std::vector<std::pair<int, int>>;

class InfoPanel : public TransferFixture
{
  protected:
    void SetCells(const Cells& Live)
    {
        Life().Field = {};
        for (auto [x, y] : Live)
            Life().SetCell(x, y, 1);
    }
    void Toggle() { TypeKey(Qt::Key_I, Qt::NoModifier); }
    void Step(int Times = 1)
    {
        for (int i = 0; i < Times; ++i)
            TypeKey(Qt::Key_N, Qt::NoModifier);
    }
    // The panel's line that starts with Name, as the window shows it; "" when none shows.
    std::string Line(const std::string& Name)
    {
        for (int i = 0; i < Form().ComponentCount(); ++i)
            if (auto* label = dynamic_cast<TLabel*>(Form().Components(i)))
                if (label->Caption().starts_with(Name + ": ") && WidgetOf(label)->isVisible())
                    return label->Caption().substr(Name.size() + 2);
        return "";
    }
    // The panel's line that ends with Tail, as the window shows it; "" when none shows.
    std::string LineEndingWith(const std::string& Tail)
    {
        for (int i = 0; i < Form().ComponentCount(); ++i)
            if (auto* label = dynamic_cast<TLabel*>(Form().Components(i)))
                if (label->Caption().ends_with(Tail) && WidgetOf(label)->isVisible())
                    return label->Caption();
        return "";
    }
};

// Hidden at start; I shows the four lines and hides them again.
TEST_F(InfoPanel, IShowsAndHidesIt)
{
    EXPECT_EQ(Line("世代"), "");
    Toggle();
    EXPECT_EQ(Line("世代"), "0");
    EXPECT_EQ(Line("個体数"), "0");
    EXPECT_EQ(Line("間隔"), "1 ms");
    EXPECT_EQ(Line("周期"), "—");
    Toggle();
    EXPECT_EQ(Line("世代"), "");
}

// The generations since the field was set by hand: steps and ticks count on, a click starts
// again, undo and redo bring back the count of the state they restore; the population is
// always the engine's.
TEST_F(InfoPanel, CountsTheGenerationsSinceTheFieldWasSetByHand)
{
    Toggle();
    Click(Form().Button4); // random
    EXPECT_EQ(Line("世代"), "0");
    Step(5);
    EXPECT_EQ(Line("世代"), "5");
    EXPECT_EQ(Line("個体数"), std::to_string(Life().CountPopulation()));

    Click(Form().Button1); // a run of three ticks
    for (int i = 0; i < 3; ++i)
        Tick();
    Click(Form().Button2);
    EXPECT_EQ(Line("世代"), "8");
    EXPECT_EQ(Line("個体数"), std::to_string(Life().CountPopulation()));

    Press(field::CellPixel(3, 4), field::CellPixel(4, 4)); // by hand
    EXPECT_EQ(Line("世代"), "0");
    Undo(); // the click: back where the run ended
    EXPECT_EQ(Line("世代"), "8");
    Undo(); // the run
    EXPECT_EQ(Line("世代"), "5");
    Redo();
    EXPECT_EQ(Line("世代"), "8");
    EXPECT_EQ(Line("個体数"), std::to_string(Life().CountPopulation()));
}

struct PeriodCase
{
    const char* Name;
    Cells Start;
    std::size_t Period;
};
void PrintTo(const PeriodCase& C, std::ostream* Out)
{
    *Out << C.Name;
}

class Periods : public InfoPanel, public testing::WithParamInterface<PeriodCase>
{
};

// The period shows from the first generation that repeats an earlier one, found here by
// comparing every generation with all those before it.
TEST_P(Periods, ShowFromTheFirstRepeat)
{
    SetCells(GetParam().Start);
    TForm1Access::DrawField(Form());
    Toggle();
    std::vector<TLifeEngine::TCells> seen{Life().Field};
    for (int g = 1; g <= 400; ++g) {
        Step();
        std::size_t period = 0;
        for (std::size_t back = 1; back <= seen.size() && !period; ++back)
            if (seen[seen.size() - back] == Life().Field)
                period = back;
        seen.push_back(Life().Field);
        ASSERT_EQ(Line("周期"), period ? std::to_string(period) : "—") << "generation " << g;
        if (period) {
            EXPECT_EQ(period, GetParam().Period);
            return;
        }
    }
    FAIL() << "never repeated";
}

INSTANTIATE_TEST_SUITE_P(
    Fields, Periods,
    testing::Values(PeriodCase{"Block", {{10, 10}, {11, 10}, {10, 11}, {11, 11}}, 1},
                    PeriodCase{"Blinker", {{29, 30}, {30, 30}, {31, 30}}, 2},
                    // Runs into the corner and ends as a block.
                    PeriodCase{"Glider", {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}, 1},
                    PeriodCase{"Empty", {}, 1}));

Cells Pulsar()
{
    Cells cells;
    for (int a : {0, 5, 7, 12})
        for (int b : {2, 3, 4, 8, 9, 10}) {
            cells.emplace_back(24 + a, 24 + b);
            cells.emplace_back(24 + b, 24 + a);
        }
    return cells;
}

// A period once found stays with the field it belongs to: the panel hidden and shown again,
// an undo and a redo, and steps taken while the panel is hidden. A change by hand starts the
// search again, and an undo of it gives the period back.
TEST_F(InfoPanel, ThePeriodStaysWithItsField)
{
    const struct
    {
        const char* Name;
        Cells Start;
        std::string Period;
    } cases[] = {{"blinker", {{29, 30}, {30, 30}, {31, 30}}, "2"}, {"pulsar", Pulsar(), "3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Click(Form().Button3); // clear: the search starts from nothing
        SetCells(c.Start);
        TForm1Access::DrawField(Form());
        if (Line("周期").empty())
            Toggle();
        for (int i = 0; i < 4 && Line("周期") == "—"; ++i)
            Step();
        ASSERT_EQ(Line("周期"), c.Period);
        Toggle();
        Toggle();
        EXPECT_EQ(Line("周期"), c.Period) << "after I I";
        Undo();
        EXPECT_EQ(Line("周期"), c.Period) << "after an undo";
        Redo();
        EXPECT_EQ(Line("周期"), c.Period) << "after a redo";
        Toggle();
        Step();
        Toggle();
        EXPECT_EQ(Line("周期"), c.Period) << "after a step with the panel hidden";
        Press(field::CellPixel(2, 4), field::CellPixel(2, 4)); // a cell far off, by hand
        EXPECT_EQ(Line("周期"), "—") << "after a change by hand";
        Undo();
        EXPECT_EQ(Line("周期"), c.Period) << "after the change is undone";
    }
}

// The pace is the run's: it shows once a second of the run has passed, counting only the
// generations of the run and only those of the last second; I shown again mid-run starts it
// afresh; it goes with the run at its stop, at any speed; no line is shown empty.
TEST_F(InfoPanel, ThePaceGoesWithTheRun)
{
    Toggle();
    Step(300);                            // steps before the run are not the run's pace
    Key(Form().TrackBar2, Qt::Key_Right); // 101 ms: the timer's own ticks are few
    SetCells({{29, 30}, {30, 30}, {31, 30}});
    Click(Form().Button1);
    EXPECT_EQ(LineEndingWith(" 世代/秒"), "") << "a pace before a second of the run";
    for (int i = 0; i < 200; ++i)
        Tick();
    QTest::qWait(1050);
    Tick();
    const std::string first = LineEndingWith(" 世代/秒");
    ASSERT_FALSE(first.empty()) << "no pace after a second of the run";
    // 201 of the test's ticks and some ten of the timer's, in a little over a second.
    EXPECT_GE(std::stoi(first), 100) << first;
    EXPECT_LE(std::stoi(first), 240) << first;
    QTest::qWait(1050);
    Tick();
    const std::string second = LineEndingWith(" 世代/秒");
    EXPECT_LE(std::stoi(second), 30) << "the pace is not the last second's: " << second;
    Toggle();
    Toggle();
    EXPECT_EQ(LineEndingWith(" 世代/秒"), "") << "a pace of before I was pressed";
    Click(Form().Button2);
    EXPECT_EQ(LineEndingWith(" 世代/秒"), "") << "the pace stays after the stop";
    for (int i = 0; i < Form().ComponentCount(); ++i)
        if (auto* label = dynamic_cast<TLabel*>(Form().Components(i))) {
            EXPECT_FALSE(WidgetOf(label)->isVisible() && label->Caption().empty())
                << "an empty line is there for a screen reader";
        }
}

// A key that works only while stopped says so while the field runs: a note in the panel,
// gone after a moment; the field is as it was.
TEST_F(InfoPanel, AKeyRefusedWhileRunningIsToldInThePanel)
{
    Toggle();
    SetCells({{10, 10}, {11, 10}, {10, 11}, {11, 11}});
    Click(Form().Button1);
    const TLifeEngine::TCells before = Life().Field;
    for (Qt::Key key : {Qt::Key_N, Qt::Key_E}) {
        TypeKey(key, Qt::NoModifier);
        EXPECT_EQ(LineEndingWith("停止中のみ"), "停止中のみ") << "no note for key " << key;
    }
    EXPECT_EQ(Life().Field, before);
    QTest::qWait(1700);
    EXPECT_EQ(LineEndingWith("停止中のみ"), "") << "the note stays";
}

// Shown, the panel leaves the field's pixels as they were.
TEST_F(InfoPanel, LeavesTheFieldAsItWas)
{
    Click(Form().Button4);
    const QImage before = WidgetOf(Form().Image1)->grab().toImage();
    Toggle();
    EXPECT_EQ(WidgetOf(Form().Image1)->grab().toImage(), before);
}

} // namespace
