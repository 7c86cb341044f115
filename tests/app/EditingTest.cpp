#include "FieldGeometry.h"
#include "RunFixture.h"
#include "TControl_p.h"

#include "Random.h"

#include <climits>
#include <optional>

namespace {

using namespace field;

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
        PressCase{"FirstVerticalLine", kGridOrigin, 100, std::nullopt, 0},
        PressCase{"FirstHorizontalLine", 100, kGridOrigin, std::nullopt, 0},
        PressCase{"TopLeftMargin", 3, 3, std::nullopt, 0},
        PressCase{"NegativeX", -5, 100, std::nullopt, 0},
        PressCase{"NegativeY", 100, INT_MIN, std::nullopt, 0},
        PressCase{"IgnoredWinsOverOutside", kGridEnd + 5, kGridOrigin, std::nullopt, 0},
        // Cells: each line at 10 + 8c, c >= 1, belongs to the cell right of or below it.
        PressCase{"FirstCellTopLeft", CellPixel(0, 1), CellPixel(0, 1), std::pair{0, 0}, 1},
        PressCase{"FirstCellBottomRight", CellPixel(0, 7), CellPixel(0, 7), std::pair{0, 0}, 1},
        PressCase{"SecondVerticalLine", CellPixel(1, 0), CellPixel(0, 1), std::pair{1, 0}, 1},
        PressCase{"SecondHorizontalLine", CellPixel(0, 1), CellPixel(1, 0), std::pair{0, 1}, 1},
        PressCase{"ColumnIsTheFirstIndex", CellPixel(40, 3), CellPixel(7, 3), std::pair{40, 7}, 1},
        PressCase{"LiveCellDies", CellPixel(20, 1), CellPixel(20, 1), std::pair{20, 20}, 1},
        PressCase{"LastCell", CellPixel(kCells - 1, 7), CellPixel(kCells - 1, 7),
                  std::pair{kCells - 1, kCells - 1}, 1},
        // Right of or below the field: redrawn, unchanged.
        PressCase{"LastVerticalLine", kGridEnd, 100, std::nullopt, 1},
        PressCase{"BottomMargin", 100, kGridEnd + 5, std::nullopt, 1},
        PressCase{"FarOutside", INT_MAX, INT_MAX, std::nullopt, 1}),
    [](const testing::TestParamInfo<PressCase>& info) { return std::string(info.param.Name); });

using Editing = RunFixture;

// Which button and which modifiers make no difference; a double click is two presses.
TEST_F(Editing, EveryButtonTogglesAndADoubleClickRestoresTheCell)
{
    const QPoint cell00(CellPixel(0, 4), CellPixel(0, 4));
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
    img->OnMouseDown()(img, TMouseButton::mbLeft, ssLeft, CellPixel(0, 4), CellPixel(0, 4));
    img->OnMouseDown()(img, TMouseButton::mbLeft, ssLeft | ssDouble, CellPixel(0, 4),
                       CellPixel(0, 4));
    EXPECT_EQ(Life().Cell(0, 0), before);
    EXPECT_EQ(Redraws(), 11);
}

TEST_F(Editing, ClearEmptiesTheFieldToTheStartUpImage)
{
    const QImage start = Image().copy();
    for (int x = 0; x < kCells; x += 3)
        for (int y = 0; y < kCells; y += 2)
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
    EXPECT_EQ(Life().CountPopulation(), kCells * kCells);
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
