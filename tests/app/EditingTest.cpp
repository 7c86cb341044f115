#include "ControlWidget.h"
#include "RunFixture.h"

#include "Random.h"

#include <climits>
#include <optional>

namespace {

struct PressCase
{
    const char* Name;
    int X, Y;
    std::optional<std::pair<int, int>> Toggles; // the cell that changes, if any
    int Redraws;
};

void PrintTo(const PressCase& C, std::ostream* Out)
{
    *Out << C.Name;
}

class PressMapping : public RunFixture, public testing::WithParamInterface<PressCase>
{
};

// A press as the image reports it: the handler bound to OnMouseDown, with image pixels.
TEST_P(PressMapping, PressTogglesTheCellUnderItOrNothing)
{
    const PressCase& c = GetParam();
    Life().SetCell(20, 20, 1); // a live cell elsewhere, which no press may touch
    CountRedraws();
    TImage* image = Form().Image1;
    image->OnMouseDown()(image, TMouseButton::mbLeft, ssLeft, c.X, c.Y);

    TLifeEngine expected;
    expected.SetCell(20, 20, 1);
    if (c.Toggles)
        expected.ToggleCell(c.Toggles->first, c.Toggles->second);
    EXPECT_EQ(Life().Field, expected.Field);
    EXPECT_EQ(Redraws(), c.Redraws);
    if (c.Redraws > 0) {
        EXPECT_TRUE(SameImage(Image(), ExpectedFieldImage(Life())));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Editing, PressMapping,
    testing::Values(
        // The first grid lines and the margins before them belong to no cell: no redraw.
        PressCase{"FirstVerticalLine", 10, 100, std::nullopt, 0},
        PressCase{"FirstHorizontalLine", 100, 10, std::nullopt, 0},
        PressCase{"TopLeftMargin", 3, 3, std::nullopt, 0},
        PressCase{"NegativeX", -5, 100, std::nullopt, 0},
        PressCase{"NegativeY", 100, INT_MIN, std::nullopt, 0},
        PressCase{"IgnoredWinsOverOutside", 495, 10, std::nullopt, 0},
        // Cells: each line at 10 + 8c, c >= 1, belongs to the cell right of or below it.
        PressCase{"FirstCellTopLeft", 11, 11, std::pair{0, 0}, 1},
        PressCase{"FirstCellBottomRight", 17, 17, std::pair{0, 0}, 1},
        PressCase{"SecondVerticalLine", 18, 11, std::pair{1, 0}, 1},
        PressCase{"SecondHorizontalLine", 11, 18, std::pair{0, 1}, 1},
        PressCase{"ColumnIsTheFirstIndex", 10 + 8 * 40 + 3, 10 + 8 * 7 + 3, std::pair{40, 7}, 1},
        PressCase{"LiveCellDies", 10 + 8 * 20 + 1, 10 + 8 * 20 + 1, std::pair{20, 20}, 1},
        PressCase{"LastCell", 489, 489, std::pair{59, 59}, 1},
        // Right of or below the field: redrawn, unchanged.
        PressCase{"LastVerticalLine", 490, 100, std::nullopt, 1},
        PressCase{"BottomMargin", 100, 495, std::nullopt, 1},
        PressCase{"FarOutside", INT_MAX, INT_MAX, std::nullopt, 1}),
    [](const testing::TestParamInfo<PressCase>& info) { return std::string(info.param.Name); });

using Editing = RunFixture;

// Which button and which modifiers make no difference; a double click is two presses.
TEST_F(Editing, EveryButtonTogglesAndADoubleClickRestoresTheCell)
{
    const QPoint cell00(14, 14);
    QWidget* image = WidgetOf(Form().Image1);
    CountRedraws();
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        for (Qt::KeyboardModifiers keys :
             {Qt::KeyboardModifiers{},
              Qt::KeyboardModifiers{Qt::ShiftModifier | Qt::ControlModifier},
              Qt::KeyboardModifiers{Qt::AltModifier}}) {
            const int before = Life().Cell(0, 0);
            QTest::mouseClick(image, button, keys, cell00);
            EXPECT_NE(Life().Cell(0, 0), before)
                << "button " << int(button) << " with keys " << keys.toInt();
        }
    EXPECT_EQ(Redraws(), 9);

    const int before = Life().Cell(0, 0);
    TImage* img = Form().Image1;
    img->OnMouseDown()(img, TMouseButton::mbLeft, ssLeft, 14, 14);
    img->OnMouseDown()(img, TMouseButton::mbLeft, ssLeft | ssDouble, 14, 14);
    EXPECT_EQ(Life().Cell(0, 0), before);
    EXPECT_EQ(Redraws(), 11);
}

TEST_F(Editing, ClearEmptiesTheFieldToTheStartUpImage)
{
    const QImage start = Image().copy();
    for (int x = 0; x < 60; x += 3)
        for (int y = 0; y < 60; y += 2)
            Life().SetCell(x, y, 1);
    TForm1Access::DrawField(Form());
    CountRedraws();
    Click(Form().Button3);
    EXPECT_EQ(Life().CountPopulation(), 0);
    EXPECT_TRUE(SameImage(Image(), start));
    Click(Form().Button3);
    EXPECT_TRUE(SameImage(Image(), start));
    EXPECT_EQ(Redraws(), 2);
    EXPECT_EQ(Values(), ValuesOf(WindowState::Stopped));
}

// The fills follow the generator's sequence from the start of the program.
TEST_F(Editing, RandomFillsAtTheRateSlidersPosition)
{
    SeedRandom(1);
    Life().SetCell(0, 0, 1); // nothing of the earlier field carries over
    CountRedraws();
    Click(Form().Button4);
    EXPECT_EQ(Life().CountPopulation(), 1106);
    EXPECT_EQ(Life().Cell(0, 0), 0);
    EXPECT_EQ(Life().Cell(0, 1), 1);
    EXPECT_EQ(Life().Cell(0, 4), 1);
    EXPECT_TRUE(SameImage(Image(), ExpectedFieldImage(Life())));
    Click(Form().Button4);
    EXPECT_EQ(Life().CountPopulation(), 1110);
    EXPECT_EQ(Redraws(), 2);

    SeedRandom(1);
    QTest::keyClick(WidgetOf(Form().TrackBar1), Qt::Key_End);
    Click(Form().Button4);
    EXPECT_EQ(Life().CountPopulation(), 3600);
    QTest::keyClick(WidgetOf(Form().TrackBar1), Qt::Key_Home);
    Click(Form().Button4);
    EXPECT_EQ(Form().TrackBar1->Position(), 0);
    EXPECT_EQ(Values(), ValuesOf(WindowState::Stopped));

    // A fill at rate 9 still takes its 3600 draws: the second fill is the usual second one.
    SeedRandom(1);
    Form().TrackBar1->SetPosition(9);
    Click(Form().Button4);
    Form().TrackBar1->SetPosition(2);
    Click(Form().Button4);
    EXPECT_EQ(Life().CountPopulation(), 1110);
}

} // namespace
