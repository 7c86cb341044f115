/*
 * Checks the main form as it stands right after creation, comparing the values its controls report
 * with the state of the Qt widgets behind them. Each test gets a new form from the fixture, so a
 * resize or a shown notice in one does not reach the next. Two tests go further than reading
 * settings: one shows and resizes the window, the other renders the client area to an image and
 * reads single pixels. Sizes and colours that depend on the machine's fonts or palette are worked
 * out at run time.
 */
#include "FieldGeometry.h"
#include "FormFixture.h"
#include "TControl_p.h"
#include "TFont_p.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <string>

namespace {

// What one control should report. Labels give 0 for Width and Height, which are not compared, and
// Caption counts only for labels and buttons.
struct Place
{
    const char* Name;
    int Left, Top, Width, Height;
    std::string Caption;
    bool Enabled;
    bool Visible;
};

using Layout = FormFixture;

TEST_F(Layout, EveryControlAtItsPlaceWithItsCaptionAndState)
{
    TForm1& f = Form();
    // The table is local because its pointers exist only once SetUp has created the form.
    const struct
    {
        TControl* Control;
        Place Expected;
    } rows[] = {
        {f.Image1,
         {"Image1", field::kLeft, field::kTop, field::kSize, field::kSize, "", true, true}},
        {f.Button1, {"Button1", 0, 0, 75, 25, "開始", true, true}},
        {f.Button2, {"Button2", 0, 24, 75, 25, "終了", false, true}},
        {f.Button3, {"Button3", 0, 48, 75, 25, "クリア", true, true}},
        {f.Button4, {"Button4", 0, 80, 75, 25, "ランダム", true, true}},
        {f.TrackBar1, {"TrackBar1", 8, 128, 73, 30, "", true, true}},
        {f.TrackBar2, {"TrackBar2", 8, 200, 73, 33, "", true, true}},
        {f.Label1, {"Label1", 56, 160, 0, 0, "大", true, true}},
        {f.Label2, {"Label2", 8, 160, 0, 0, "小", true, true}},
        {f.Label3, {"Label3", 0, 112, 0, 0, "ランダム発生率", true, true}},
        {f.Label4, {"Label4", 8, 184, 0, 0, "進化速度", true, true}},
        {f.Label5, {"Label5", 248, 176, 0, 0, "絶滅しました", true, false}},
    };
    for (const auto& [control, e] : rows) {
        SCOPED_TRACE(e.Name);
        // Ends the test here on a null pointer, since the lines below dereference it.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Name(), e.Name);
        EXPECT_EQ(control->Owner(), Form1);
        EXPECT_EQ(control->Parent(), Form1);
        EXPECT_EQ(control->Left(), e.Left);
        EXPECT_EQ(control->Top(), e.Top);
        EXPECT_EQ(control->Enabled(), e.Enabled);
        EXPECT_EQ(control->Visible(), e.Visible);
        // The widget must agree with the control's own numbers, so a value stored but never passed
        // on to Qt fails here.
        EXPECT_EQ(WidgetOf(control)->geometry(),
                  QRect(control->Left(), control->Top(), control->Width(), control->Height()));
        if (auto* label = dynamic_cast<TLabel*>(control)) {
            // Labels size themselves to their caption in their font.
            EXPECT_EQ(label->Caption(), e.Caption);
            // Measured in the label's own font, so the expected size follows whichever face the
            // machine supplies.
            const QFontMetrics metrics(ToQFont(label->Font()));
            EXPECT_EQ(label->Width(), metrics.horizontalAdvance(QString::fromStdString(e.Caption)));
            EXPECT_EQ(label->Height(), metrics.height());
        } else {
            EXPECT_EQ(control->Width(), e.Width);
            EXPECT_EQ(control->Height(), e.Height);
        }
        if (auto* button = dynamic_cast<TButton*>(control)) {
            EXPECT_EQ(button->Caption(), e.Caption);
        }
    }
}

TEST_F(Layout, FormAndNonVisualSettings)
{
    TForm1& f = Form();
    EXPECT_EQ(f.Name(), "Form1");
    EXPECT_EQ(f.Caption(), "ライフ");
    EXPECT_EQ(WidgetOf(f)->windowTitle(), QString("ライフ"));
    EXPECT_EQ(f.Left(), 538);
    EXPECT_EQ(f.Top(), 115);
    EXPECT_EQ(f.Width(), 619);
    EXPECT_EQ(f.Height(), 559);
    EXPECT_EQ(f.Color(), clBtnFace);
    // Creating the form does not show it; a test that needs the window on screen calls Show
    // itself.
    EXPECT_FALSE(f.Visible());
    // The twelve controls of the table above and Timer1.
    EXPECT_EQ(f.ComponentCount(), 13);

    EXPECT_EQ(f.TrackBar1->Min(), 0);
    EXPECT_EQ(f.TrackBar1->Max(), 9);
    EXPECT_EQ(f.TrackBar1->Position(), 2);
    EXPECT_EQ(f.TrackBar2->Min(), 0);
    EXPECT_EQ(f.TrackBar2->Max(), 10);
    EXPECT_EQ(f.TrackBar2->Position(), 0);
    for (TTrackBar* bar : {f.TrackBar1, f.TrackBar2}) {
        EXPECT_EQ(bar->LineSize(), 1);
        EXPECT_EQ(bar->PageSize(), 2);
        EXPECT_EQ(bar->Frequency(), 1);
        EXPECT_EQ(bar->TickMarks(), TTickMark::tmBottomRight);
        EXPECT_EQ(bar->Orientation(), TTrackBarOrientation::trHorizontal);
    }

    EXPECT_FALSE(f.Timer1->Enabled());
    EXPECT_EQ(f.Timer1->Interval(), 1u);
    EXPECT_TRUE(static_cast<bool>(f.Timer1->OnTimer()));
}

TEST_F(Layout, FontsAreJapaneseGothicAtTwelveAndThirtyThreePixels)
{
    TForm1& f = Form();
    EXPECT_EQ(f.Font().Name(), "ＭＳ Ｐゴシック");
    // A negative Height gives the character size in pixels: -12 here becomes a pixelSize of 12 in
    // the widget, as -33 becomes 33 for Label5.
    EXPECT_EQ(f.Font().Height(), -12);
    // The casts give both list elements one type, without which the loop's braced list would not
    // compile.
    for (TControl* c : {static_cast<TControl*>(f.Button1), static_cast<TControl*>(f.Label3)}) {
        EXPECT_TRUE(c->ParentFont());
        EXPECT_TRUE(c->Font() == f.Font());
        EXPECT_EQ(WidgetOf(c)->font().pixelSize(), 12);
    }
    EXPECT_FALSE(f.Label5->ParentFont());
    EXPECT_EQ(f.Label5->Font().Height(), -33);
    EXPECT_EQ(WidgetOf(f.Label5)->font().pixelSize(), 33);

    // Whatever face stands in, it has the glyphs of every caption.
    const QFontMetrics metrics(WidgetOf(f.Label3)->font());
    // Each of these characters is a single UTF-16 unit, so going by QChar tests whole characters.
    for (QChar c : QString("開始終了クリアランダム発生率大小進化速度絶滅しました"))
        EXPECT_TRUE(metrics.inFont(c))
            << QString(c).toStdString() << " missing from "
            << QFontInfo(WidgetOf(f.Label3)->font()).family().toStdString();
}

TEST_F(Layout, ShownWindowFocusesStartAndScrollsWhenSmall)
{
    TForm1& f = Form();
    f.Show();
    QWidget* window = WidgetOf(f);
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // focusWidget names the child that has or would get the focus, so this does not depend on the
    // window being active.
    EXPECT_EQ(window->focusWidget(), WidgetOf(f.Button1));

    auto* area = static_cast<QScrollArea*>(window);
    window->resize(300, 200);
    // Lets the event loop deliver the resize and update the scroll bars before they are read.
    QTest::qWait(10);
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());

    // Larger than the form's 619 x 559, so no scrolling is needed, and the extra room must not
    // move the controls.
    window->resize(1200, 900);
    QTest::qWait(10);
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_EQ(WidgetOf(f.Image1)->pos(), QPoint(field::kLeft, field::kTop));
    EXPECT_EQ(WidgetOf(f.Button1)->pos(), QPoint(0, 0));
}

} // namespace

namespace {

TEST_F(Layout, ShownNoticeHidesTheFieldUnderItInTheFormColour)
{
    TForm1& f = Form();
    for (int x = 0; x < field::kCells; ++x)
        for (int y = 0; y < field::kCells; ++y)
            Life().SetCell(x, y, 1);
    // SetCell changes only the engine; the image shows the cells once they are drawn.
    TForm1Access::DrawField(f);
    f.Label5->SetVisible(true);

    QWidget* client = ClientWidgetOf(f);
    // The form is never shown in this test; grab renders the hidden widget at this size, which has
    // room for the notice and the field around it.
    client->resize(700, 600);
    const QImage shot = client->grab().toImage();
    const QColor face = client->palette().color(QPalette::Window);
    // The bottom-right pixel of the notice lies below the baseline of its last character.
    const QPoint inside(f.Label5->Left() + f.Label5->Width() - 1,
                        f.Label5->Top() + f.Label5->Height() - 1);
    EXPECT_EQ(shot.pixelColor(inside), face);
    // Next to it the blue field shows (off the grid lines, at 98 + 8k and 26 + 8k here).
    QPoint beside(inside.x() + 4, inside.y());
    // Steps diagonally off the lines, at most twice. With x = 450, 450 - 98 = 352 = 44 * 8 is on a
    // line, so x becomes 451; if that step puts y on a line, a second one clears both. Moving
    // right and down also keeps the point outside the notice.
    while ((beside.x() - 98) % 8 == 0 || (beside.y() - 26) % 8 == 0)
        beside += QPoint(1, 1);
    EXPECT_EQ(shot.pixelColor(beside), QColor(0, 0, 255)) << beside.x() << "," << beside.y();
}

} // namespace
