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

// Shown, the panel leaves the field's pixels as they were.
TEST_F(InfoPanel, LeavesTheFieldAsItWas)
{
    Click(Form().Button4);
    const QImage before = WidgetOf(Form().Image1)->grab().toImage();
    Toggle();
    EXPECT_EQ(WidgetOf(Form().Image1)->grab().toImage(), before);
}

} // namespace
