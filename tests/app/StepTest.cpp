#include "TControl_p.h"
#include "TransferFixture.h"

#include <QKeyEvent>

namespace {

using Cells = std::vector<std::pair<int, int>>;

struct StepCase
{
    const char* Name;
    Cells Before;
    Cells After; // one generation later, by B3/S23 on the bounded field
};
void PrintTo(const StepCase& C, std::ostream* Out)
{
    *Out << C.Name;
}

TLifeEngine::TCells FieldOf(const Cells& Live)
{
    TLifeEngine life;
    for (auto [x, y] : Live)
        life.SetCell(x, y, 1);
    return life.Field;
}

class StepKey : public TransferFixture, public testing::WithParamInterface<StepCase>
{
  protected:
    void Step() { TypeKey(Qt::Key_N, Qt::NoModifier); }
};

// N computes exactly one generation and draws it, and the window stays stopped, also when no
// cell is left; Ctrl+Z takes the step back and Ctrl+Y makes it again.
TEST_P(StepKey, StepsOneGenerationAsOneChange)
{
    Life().Field = FieldOf(GetParam().Before);
    TForm1Access::DrawField(Form());
    CountRedraws();
    Step();
    EXPECT_TRUE(Life().Field == FieldOf(GetParam().After));
    EXPECT_EQ(Redraws(), 1);
    EXPECT_TRUE(SameImage(Image(), ExpectedFieldImage(Life())));
    EXPECT_EQ(Values(), ValuesOf(WindowState::Stopped));

    Undo(); // the step, even one that changed nothing
    EXPECT_TRUE(Life().Field == FieldOf(GetParam().Before));
    EXPECT_EQ(Redraws(), 2);
    Redo();
    EXPECT_TRUE(Life().Field == FieldOf(GetParam().After));
    EXPECT_TRUE(SameImage(Image(), ExpectedFieldImage(Life())));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, StepKey,
    testing::Values(
        StepCase{"Blinker", {{29, 30}, {30, 30}, {31, 30}}, {{30, 29}, {30, 30}, {30, 31}}},
        StepCase{"Glider",
                 {{21, 20}, {22, 21}, {20, 22}, {21, 22}, {22, 22}},
                 {{20, 21}, {22, 21}, {21, 22}, {22, 22}, {21, 23}}},
        StepCase{"BlinkerOnTheEdge", {{0, 0}, {0, 1}, {0, 2}}, {{0, 1}, {1, 1}}},
        StepCase{"DyingCell", {{20, 20}}, {}}, StepCase{"Empty", {}, {}}),
    [](const testing::TestParamInfo<StepCase>& Info) { return std::string(Info.param.Name); });

using Steps = StepKey;

// Held down, the key steps once for each repeat, each step one change and each drawn.
TEST_F(Steps, AutoRepeatStepsOnceARepeat)
{
    TLifeEngine reference;
    for (auto [x, y] : Cells{{21, 20}, {22, 21}, {20, 22}, {21, 22}, {22, 22}})
        reference.SetCell(x, y, 1);
    Life().Field = reference.Field;
    const TLifeEngine::TCells start = reference.Field;
    CountRedraws();
    for (int repeat = 0; repeat < 5; ++repeat) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_N, Qt::NoModifier, "n", repeat > 0);
        QApplication::sendEvent(WidgetOf(Form())->windowHandle(), &press);
        reference.NextGeneration();
        EXPECT_TRUE(Life().Field == reference.Field) << "repeat " << repeat;
    }
    EXPECT_EQ(Redraws(), 5);
    for (int i = 0; i < 5; ++i)
        Undo();
    EXPECT_TRUE(Life().Field == start);
}

// A step on a still life is one change too: the next Ctrl+Z takes back that step, not the
// click before it. N with Shift, Ctrl or Alt is no step.
TEST_F(Steps, AStepThatMovesNothingIsOneChangeAndOnlyPlainNSteps)
{
    for (auto [x, y] : Cells{{10, 10}, {11, 10}, {10, 11}, {11, 11}}) // a block, click by click
        QTest::mouseClick(WidgetOf(Form().Image1), Qt::LeftButton, {},
                          QPoint(field::CellPixel(x, 4), field::CellPixel(y, 4)));
    const TLifeEngine::TCells block = Life().Field;
    Step();
    EXPECT_TRUE(Life().Field == block);
    Undo(); // the step
    EXPECT_TRUE(Life().Field == block);
    Undo(); // the last click
    EXPECT_EQ(Life().Cell(11, 11), 0);
    Redo();
    Redo();
    EXPECT_TRUE(Life().Field == block);

    Life().Field = FieldOf({{29, 30}, {30, 30}, {31, 30}}); // a blinker, which a step turns
    const TLifeEngine::TCells blinker = Life().Field;
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers(Qt::ControlModifier),
          Qt::KeyboardModifiers(Qt::AltModifier)}) {
        TypeKey(Qt::Key_N, modifiers);
        EXPECT_TRUE(Life().Field == blinker) << modifiers.toInt();
    }
}

// While running or died out, N changes nothing and draws nothing.
TEST_F(Steps, DoNothingWhileRunningOrDiedOut)
{
    Key(Form().TrackBar2, Qt::Key_End); // a second between ticks: only the test's own come
    Life().SetCell(20, 20, 1);
    Click(Form().Button1);
    CountRedraws();
    Step();
    EXPECT_EQ(Life().Cell(20, 20), 1);
    EXPECT_EQ(Values(), ValuesOf(WindowState::Running));
    Tick(); // the cell dies
    ASSERT_EQ(Values(), ValuesOf(WindowState::DiedOut));
    Life().SetCell(30, 30, 1); // a cell that a step would kill
    Step();
    EXPECT_EQ(Life().Cell(30, 30), 1);
    EXPECT_EQ(Redraws(), 1); // the tick's
    EXPECT_EQ(Values(), ValuesOf(WindowState::DiedOut));
}

} // namespace
