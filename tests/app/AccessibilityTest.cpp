#include "FieldGeometry.h"
#include "FormFixture.h"
#include "TControl_p.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QTest>
#include <QWidget>

namespace {

using Accessibility = FormFixture;

QAccessibleInterface* Describe(const TControl& Control)
{
    // The interface belongs to Qt's accessibility cache, so callers don't delete it.
    return QAccessible::queryAccessibleInterface(WidgetOf(Control));
}

std::string NameOf(QAccessibleInterface* Interface)
{
    return Interface->text(QAccessible::Name).toStdString();
}

// Every control of the window speaks its role and a name, as a screen reader reads them.
TEST_F(Accessibility, EveryControlHasItsRoleAndName)
{
    TForm1& f = Form();
    f.Show();
    // The invisible state checked at the end depends on the window really being on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(f)));
    const struct
    {
        TControl* Control;
        QAccessible::Role Role;
        std::string Name;
    } rows[] = {
        {&f, QAccessible::Window, "ライフ"},
        {f.Image1, QAccessible::Graphic, "フィールド"},
        {f.Button1, QAccessible::Button, "開始"},
        {f.Button2, QAccessible::Button, "終了"},
        {f.Button3, QAccessible::Button, "クリア"},
        {f.Button4, QAccessible::Button, "ランダム"},
        {f.TrackBar1, QAccessible::Slider, "ランダム発生率"},
        {f.TrackBar2, QAccessible::Slider, "進化速度"},
        {f.Label1, QAccessible::StaticText, "大"},
        {f.Label2, QAccessible::StaticText, "小"},
        {f.Label3, QAccessible::StaticText, "ランダム発生率"},
        {f.Label4, QAccessible::StaticText, "進化速度"},
        {f.Label5, QAccessible::StaticText, "絶滅しました"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Control->Name());
        QAccessibleInterface* described = Describe(*row.Control);
        // Stops the test here, since the next lines dereference the pointer.
        ASSERT_NE(described, nullptr);
        EXPECT_EQ(described->role(), row.Role);
        EXPECT_EQ(NameOf(described), row.Name);
    }
    EXPECT_FALSE(Describe(f)->state().invisible);
}

// The description is compared whole, so a change to the wording or the keys it lists must be made
// here too. The image size must equal the field's size in both directions.
TEST_F(Accessibility, TheImageDescribesTheField)
{
    QAccessibleInterface* image = Describe(*Form().Image1);
    EXPECT_EQ(image->text(QAccessible::Description).toStdString(),
              "60 × 60 のセルの盤面。停止中はセルをクリックすると生死が切り替わります。停止中は "
              "Ctrl+V でパターンを貼り付け、Ctrl+Z で元に戻し、Ctrl+Y でやり直せます。停止中は "
              "N で 1 世代進め、Ctrl+O でパターンのファイルを開けます。Ctrl+C "
              "で盤面をコピーし、Ctrl+S でファイルに保存します。F1 でキーの一覧を表示します");
    ASSERT_NE(image->imageInterface(), nullptr);
    EXPECT_EQ(image->imageInterface()->imageSize(), QSize(field::kSize, field::kSize));
}

// The headings label the sliders they stand above.
TEST_F(Accessibility, HeadingsLabelTheirSliders)
{
    TForm1& f = Form();
    for (auto [label, slider] : {std::pair{f.Label3, f.TrackBar1}, {f.Label4, f.TrackBar2}}) {
        SCOPED_TRACE(label->Name());
        // Labelled asks for the objects that this label labels, so the slider is expected in the
        // answer and not the heading itself.
        const auto related = Describe(*label)->relations(QAccessible::Labelled);
        ASSERT_EQ(related.size(), 1);
        // Comparing pointers works because Qt hands out the same cached interface for a widget
        // each time it is asked.
        EXPECT_EQ(related.front().first, Describe(*slider));
    }
}

// A screen reader reads the slider's position and its range, and hears it move.
TEST_F(Accessibility, SlidersExposeTheirPositionAsValue)
{
    TForm1& f = Form();
    // Both starting positions differ from the maximum, so the move to Max below is a real change:
    // 2 to 9 and 0 to 10.
    const struct
    {
        TTrackBar* Slider;
        int Position, Max;
    } rows[] = {{f.TrackBar1, 2, 9}, {f.TrackBar2, 0, 10}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Slider->Name());
        QAccessibleValueInterface* value = Describe(*row.Slider)->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->currentValue().toInt(), row.Position);
        EXPECT_EQ(value->minimumValue().toInt(), 0);
        EXPECT_EQ(value->maximumValue().toInt(), row.Max);
        row.Slider->SetPosition(row.Max);
        // Read through the interface obtained before the move, which shows that it follows the
        // slider and holds no copy of the old position.
        EXPECT_EQ(value->currentValue().toInt(), row.Max);
    }
}

// The notice is there for a screen reader while it is shown, and only then.
TEST_F(Accessibility, TheNoticeIsReadWhileShown)
{
    TForm1& f = Form();
    f.Show();
    // In a window not yet shown the notice would be invisible whatever its own setting, and the
    // check after SetVisible(true) would fail.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(f)));
    QAccessibleInterface* notice = Describe(*f.Label5);
    EXPECT_TRUE(notice->state().invisible);
    f.Label5->SetVisible(true);
    EXPECT_FALSE(notice->state().invisible);
    EXPECT_EQ(NameOf(notice), "絶滅しました");
    // Hiding it again shows that the state follows the label both ways, through the same
    // interface.
    f.Label5->SetVisible(false);
    EXPECT_TRUE(notice->state().invisible);
}

// The sliders' tool tips follow their values, as the keys move them.
TEST_F(Accessibility, TheSlidersTipsFollowTheirValues)
{
    TForm1& f = Form();
    const auto density = [&] {
        return "ランダム発生率: " + std::to_string(10 * f.TrackBar1->Position() + 10) +
               " % (← → で動かせます)";
    };
    const auto speed = [](int Ms) {
        return "進化速度: " + std::to_string(Ms) + " ms ごとに 1 世代 (← → で動かせます)";
    };
    EXPECT_EQ(f.TrackBar1->Hint(), density());
    EXPECT_EQ(f.TrackBar2->Hint(), speed(1));
    const int before = f.TrackBar1->Position();
    QTest::keyClick(WidgetOf(f.TrackBar1), Qt::Key_Right);
    QTest::keyClick(WidgetOf(f.TrackBar1), Qt::Key_Right);
    ASSERT_EQ(f.TrackBar1->Position(), before + 2);
    EXPECT_EQ(f.TrackBar1->Hint(), density());
    QTest::keyClick(WidgetOf(f.TrackBar2), Qt::Key_End);
    EXPECT_EQ(f.TrackBar2->Hint(), speed(1001));
    QTest::keyClick(WidgetOf(f.TrackBar2), Qt::Key_Left);
    EXPECT_EQ(f.TrackBar2->Hint(), speed(901));
}

} // namespace
