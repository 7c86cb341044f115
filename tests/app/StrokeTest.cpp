// Drawing by dragging: a press toggles its cell, and moving on with the left button held sets
// every cell crossed as the press set its own, the cells between two far moves too; the stroke
// is one change for undo. Strokes are real mouse events on the image.
#include "TransferFixture.h"

#include "FieldGeometry.h"

#include <QTest>

namespace {

using field::CellPixel;
using Cells = std::vector<std::pair<int, int>>;

// The pixel in the image of a point given in cells: (2.5, 3) is the middle of cell 2's left
// half, on the grid line above row 3; cells off the field give points off the image.
QPoint At(double X, double Y)
{
    return {static_cast<int>(CellPixel(0, 0) + X * field::kPitch + 4),
            static_cast<int>(CellPixel(0, 0) + Y * field::kPitch + 4)};
}

Cells Line(int X0, int Y0, int X1, int Y1)
{
    Cells cells;
    const int steps = std::max(std::abs(X1 - X0), std::abs(Y1 - Y0));
    for (int i = 0; i <= steps; ++i)
        cells.emplace_back(X0 + (X1 - X0) * i / std::max(steps, 1),
                           Y0 + (Y1 - Y0) * i / std::max(steps, 1));
    return cells;
}

struct StrokeCase
{
    const char* Name;
    Cells LiveBefore;
    std::vector<QPoint> Path; // the press, then each move; the release at the last
    Cells LiveAfter;
};

void PrintTo(const StrokeCase& C, std::ostream* Out)
{
    *Out << C.Name;
}

class Strokes : public TransferFixture, public testing::WithParamInterface<StrokeCase>
{
  protected:
    QWidget* Widget() { return WidgetOf(Form().Image1); }
    Cells Live()
    {
        Cells cells;
        for (int y = 0; y < field::kCells; ++y)
            for (int x = 0; x < field::kCells; ++x)
                if (Life().Cell(x, y))
                    cells.emplace_back(x, y);
        std::sort(cells.begin(), cells.end());
        return cells;
    }
    void Stroke(const std::vector<QPoint>& Path, Qt::MouseButton Button = Qt::LeftButton)
    {
        QTest::mousePress(Widget(), Button, {}, Path.front());
        for (std::size_t i = 1; i < Path.size(); ++i)
            QTest::mouseMove(Widget(), Path[i]);
        QTest::mouseRelease(Widget(), Button, {}, Path.back());
    }
    void Set(const Cells& Live)
    {
        for (auto [x, y] : Live)
            Life().SetCell(x, y, 1);
        TForm1Access::DrawField(Form());
    }
};

TEST_P(Strokes, SetEveryCellCrossedAsThePressDidAndUndoAtOnce)
{
    const StrokeCase& c = GetParam();
    Set(c.LiveBefore);
    const Cells before = Live();
    Stroke(c.Path);
    Cells expected = c.LiveAfter;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Live(), expected);
    EXPECT_TRUE(SameImage(FormFixture::Image(), ExpectedFieldImage(Life())));
    Undo();
    EXPECT_EQ(Live(), before) << "one undo takes the whole stroke back";
}

Cells Concat(Cells A, const Cells& B)
{
    A.insert(A.end(), B.begin(), B.end());
    return A;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, Strokes,
    testing::Values(
        StrokeCase{"MovesThreeAndFourCellsApart",
                   {},
                   {At(10, 10), At(13, 10), At(17, 10)},
                   Line(10, 10, 17, 10)},
        StrokeCase{"Diagonal", {}, {At(20, 20), At(25, 25)}, Line(20, 20, 25, 25)},
        StrokeCase{"AcrossGridLines",
                   {},
                   {At(5, 40), At(5.5, 40), At(6.0, 40.45), At(9, 40)},
                   Line(5, 40, 9, 40)},
        StrokeCase{"FromALiveCellErases",
                   Concat(Line(30, 30, 35, 30), {{40, 40}}),
                   {At(30, 30), At(33, 30), At(35, 30)},
                   {{40, 40}}},
        StrokeCase{"LeavesTheFieldAndComesBack",
                   {},
                   {At(2, 5), At(-6, 5), At(-6, 8), At(2, 8)},
                   Concat(Line(0, 5, 2, 5), Line(0, 8, 2, 8))},
        StrokeCase{"FarOffTheFieldOnly", {}, {At(0, 0), At(-500, -700), At(-900, 400)}, {{0, 0}}},
        StrokeCase{"ThroughACornerFromOutside",
                   {},
                   {At(59, 59), At(70, 59), At(59, 70), At(59, 59)},
                   {{59, 59}}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A drag draws only while editing is allowed, and only with the left button: while running,
// died out, or with another button, the press is the press alone.
TEST_F(Strokes, OnlyTheLeftButtonDrawsAndOnlyWhileStopped)
{
    Stroke({At(10, 10), At(14, 10)}, Qt::RightButton);
    EXPECT_EQ(Live(), (Cells{{10, 10}})) << "a right drag draws";
    Click(Form().Button1); // running, the block of one cell dies out at once
    Stroke({At(20, 20), At(24, 20)});
    EXPECT_EQ(Live(), (Cells{{10, 10}})) << "a drag while running draws";
    Tick();
    ASSERT_TRUE(Form().Label5->Visible());
    Stroke({At(20, 20), At(24, 20)});
    EXPECT_TRUE(Live().empty()) << "a drag while died out draws";
}

// The cell cursor, where it shows, follows the last cell painted.
TEST_F(Strokes, TheCursorFollowsTheLastCellPainted)
{
    TypeKey(Qt::Key_E, Qt::NoModifier);
    Stroke({At(3, 3), At(7, 5)});
    EXPECT_EQ(TForm1Access::Commands(Form()).Cursor().X(), 7);
    EXPECT_EQ(TForm1Access::Commands(Form()).Cursor().Y(), 5);
}

} // namespace
