#include "TransferFixture.h"

#include <QAccessible>

namespace {

class CellCursor : public TransferFixture
{
  protected:
    void Key(Qt::Key K, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) { TypeKey(K, Modifiers); }
    QImage Screen() { return WidgetOf(Form().Image1)->grab().toImage(); }
    std::string Description()
    {
        QAccessibleInterface* image =
            QAccessible::queryAccessibleInterface(WidgetOf(Form().Image1));
        return image ? image->text(QAccessible::Description).toStdString() : "";
    }
};

// The screen pixels that differ between two images, as (x, y).
std::vector<std::pair<int, int>> Differing(const QImage& A, const QImage& B)
{
    std::vector<std::pair<int, int>> pixels;
    for (int y = 0; y < A.height(); ++y)
        for (int x = 0; x < A.width(); ++x)
            if (A.pixel(x, y) != B.pixel(x, y))
                pixels.emplace_back(x, y);
    return pixels;
}

// E shows an outline on the grid lines around the centre cell, over the field: only those
// pixels differ on the screen, and the field's own stay as they were.
TEST_F(CellCursor, ShowsAnOutlineOverTheFieldOnly)
{
    Click(Form().Button4);
    const QImage field = Image();
    const QImage before = Screen();
    Key(Qt::Key_E);
    const QImage shown = Screen();
    EXPECT_EQ(Differing(before, shown), field::OutlinePixels(30, 30));
    EXPECT_EQ(shown.pixel(field::CellPixel(30, 0), field::CellPixel(30, 0)), qRgb(255, 0, 0));
    EXPECT_EQ(Image(), field);
    Key(Qt::Key_E);
    EXPECT_EQ(Screen(), before);
}

// The arrows move it one cell, ten with Shift, stopping at the edges; Space toggles the cell
// under it as a click does, one change for undo; the description names the cell.
TEST_F(CellCursor, MovesAndTogglesItsCell)
{
    Key(Qt::Key_E);
    EXPECT_EQ(Description(), "カーソル: 列 31、行 31、死");
    Key(Qt::Key_Right);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Description(), "カーソル: 列 32、行 41、死");
    Key(Qt::Key_Space);
    EXPECT_EQ(Life().Cell(31, 40), 1);
    EXPECT_EQ(Life().CountPopulation(), 1);
    EXPECT_EQ(Description(), "カーソル: 列 32、行 41、生");
    EXPECT_TRUE(SameImage(Image(), ExpectedFieldImage(Life())));
    Key(Qt::Key_Return);
    EXPECT_EQ(Life().CountPopulation(), 0);
    Undo();
    EXPECT_EQ(Life().Cell(31, 40), 1);
    EXPECT_EQ(Description(), "カーソル: 列 32、行 41、生");
    for (int i = 0; i < 8; ++i)
        Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(Description(), "カーソル: 列 1、行 31、死");
}

// At each of the four edges it stops on the edge's cell, by ones and by tens.
TEST_F(CellCursor, StopsAtEveryEdge)
{
    Key(Qt::Key_E);
    const struct
    {
        Qt::Key Towards;
        const char* There;
    } edges[] = {{Qt::Key_Right, "列 60、行 31"},
                 {Qt::Key_Down, "列 60、行 60"},
                 {Qt::Key_Left, "列 1、行 60"},
                 {Qt::Key_Up, "列 1、行 1"}};
    for (const auto& edge : edges)
        for (const Qt::KeyboardModifiers by :
             {Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers(Qt::NoModifier)}) {
            for (int i = 0; i < (by == Qt::ShiftModifier ? 7 : 3); ++i)
                Key(edge.Towards, by);
            EXPECT_EQ(Description(), std::string("カーソル: ") + edge.There + "、死");
        }
}

// Shown, the field holds the focus; Escape hides it, gives the field back its own description
// and the focus back to the slider, whose arrows move it again. A run hides it too, and it comes
// back where it was.
TEST_F(CellCursor, HiddenItGivesTheKeysBack)
{
    const std::string own = Description();
    WidgetOf(Form().TrackBar2)->setFocus();
    Key(Qt::Key_E);
    EXPECT_TRUE(WidgetOf(Form().Image1)->hasFocus()) << "the field does not hold the focus";
    Key(Qt::Key_Right);
    EXPECT_EQ(Form().TrackBar2->Position(), 0);
    Key(Qt::Key_Escape);
    EXPECT_TRUE(WidgetOf(Form().TrackBar2)->hasFocus()) << "the focus did not come back";
    EXPECT_EQ(Description(), own);
    Key(Qt::Key_Right);
    EXPECT_EQ(Form().TrackBar2->Position(), 1);

    Key(Qt::Key_E);
    Click(Form().Button1);
    EXPECT_EQ(Description(), own);
    Key(Qt::Key_E); // running: no cursor
    EXPECT_EQ(Description(), own);
    Click(Form().Button2);
    Key(Qt::Key_E);
    EXPECT_EQ(Description(), "カーソル: 列 32、行 31、死");
}

} // namespace
