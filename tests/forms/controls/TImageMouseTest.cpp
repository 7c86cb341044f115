/*
 * Checks which mouse presses an image reports, and with what button, shift flags and coordinates.
 * A shared fixture shows a form holding an image and a button; the image's handler appends each
 * press to a list and the button counts its clicks. The parameterised tests send Qt mouse events
 * to the native window and compare the whole list with what they expect: for single presses with
 * modifiers, for double clicks, and for presses elsewhere while the left button is held.
 */
#include "FormsTestSupport.h"
#include "TButton.h"
#include "TControl_p.h"
#include "TImage.h"

#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

// Presses are sent to the form's window, so that Qt's own routing picks the receiver.
namespace {

struct TPress
{
    TMouseButton Button;
    TShiftState Shift;
    int X;
    int Y;
    // Lets EXPECT_EQ compare whole vectors, so a missing, extra or misordered press fails as
    // surely as a wrong field.
    bool operator==(const TPress&) const = default;
};

// GoogleTest finds this by argument lookup when it reports a mismatch. The flags are printed in
// hex because they are a bit set; without std::dec the coordinates after them would come out in
// hex too.
void PrintTo(const TPress& Press, std::ostream* Out)
{
    *Out << "{button " << static_cast<int>(Press.Button) << ", shift 0x" << std::hex << Press.Shift
         << std::dec << ", " << Press.X << ", " << Press.Y << "}";
}

class ImageMouseTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Form.SetBounds(0, 0, 300, 200);
        Image = new TImage(&Form);
        Image->SetParent(&Form);
        Image->SetBounds(40, 30, 100, 80);
        Image->SetOnMouseDown(
            [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
                // Captured through this, so the comparison uses the member Image as it is when the
                // press arrives.
                EXPECT_EQ(Sender, Image);
                Presses.push_back({Button, Shift, X, Y});
            });
        Button = new TButton(&Form);
        Button->SetParent(&Form);
        Button->SetBounds(160, 30, 75, 25);
        Button->SetOnClick([this](TObject*) { ++Clicks; });
        Form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(Form)));
        // A widget has a window handle only once its native window exists, so this is read after
        // Show. If either assertion fails, GoogleTest skips the test body, which would otherwise
        // use a null Window.
        Window = WidgetOf(Form)->windowHandle();
        ASSERT_NE(Window, nullptr);
    }

    // A point of the image in the window's coordinates.
    QPoint InWindow(int X, int Y) const
    {
        // Mapped through the widgets rather than by adding 40 and 30, so the result holds wherever
        // the form places its children.
        return WidgetOf(Image)->mapTo(WidgetOf(Form), QPoint(X, Y));
    }

    TTestForm Form;
    TImage* Image = nullptr;
    TButton* Button = nullptr;
    QWindow* Window = nullptr;
    std::vector<TPress> Presses;
    int Clicks = 0;
};

struct TButtonCase
{
    Qt::MouseButton Qt;
    TMouseButton Button;
    TShiftState Held; // the flag of the button itself, held while it is down
    const char* Name;
};

const TButtonCase Buttons[] = {
    {Qt::LeftButton, TMouseButton::mbLeft, ssLeft, "Left"},
    {Qt::RightButton, TMouseButton::mbRight, ssRight, "Right"},
    {Qt::MiddleButton, TMouseButton::mbMiddle, ssMiddle, "Middle"},
};

void PrintTo(const TButtonCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// Every combination of Shift, Ctrl and Alt, from none to all three.
const int ModifierSets[] = {0, 1, 2, 3, 4, 5, 6, 7};

// Bit 1 is Shift, 2 is Ctrl and 4 is Alt, so 5 means Shift and Alt. ShiftFlags and the test name
// generator must read the bits the same way, or the expected flags and names no longer fit the
// keys sent.
Qt::KeyboardModifiers QtModifiers(int Set)
{
    Qt::KeyboardModifiers keys;
    keys.setFlag(Qt::ShiftModifier, Set & 1);
    keys.setFlag(Qt::ControlModifier, Set & 2);
    keys.setFlag(Qt::AltModifier, Set & 4);
    return keys;
}

TShiftState ShiftFlags(int Set)
{
    return (Set & 1 ? ssShift : 0) | (Set & 2 ? ssCtrl : 0) | (Set & 4 ? ssAlt : 0);
}

// Takes the fixture's window and press list together with a parameter pair; combining three
// buttons with eight modifier sets gives 24 tests.
class ImagePressTest : public ImageMouseTest,
                       public ::testing::WithParamInterface<std::tuple<TButtonCase, int>>
{
};

TEST_P(ImagePressTest, ButtonAndModifiersMapToButtonAndShiftState)
{
    const auto& [button, modifiers] = GetParam();
    QTest::mousePress(Window, button.Qt, QtModifiers(modifiers), InWindow(7, 9));
    QTest::mouseRelease(Window, button.Qt, QtModifiers(modifiers), InWindow(7, 9));
    // One entry is expected, so the release must not be reported as a press. For the right button
    // with set 3 the flags are ssShift, ssCtrl and ssRight together.
    EXPECT_EQ(Presses, (std::vector<TPress>{
                           {button.Button,
                            static_cast<TShiftState>(ShiftFlags(modifiers) | button.Held), 7, 9}}));
}

std::string ButtonName(const ::testing::TestParamInfo<TButtonCase>& Info)
{
    return Info.param.Name;
}

INSTANTIATE_TEST_SUITE_P(All, ImagePressTest,
                         ::testing::Combine(::testing::ValuesIn(Buttons),
                                            ::testing::ValuesIn(ModifierSets)),
                         [](const ::testing::TestParamInfo<std::tuple<TButtonCase, int>>& Info) {
                             const int set = std::get<1>(Info.param);
                             std::string name = std::get<0>(Info.param).Name;
                             // Set 0 adds no modifier, hence its own suffix; set 5 on the left
                             // button gives "LeftShiftAlt". Names must be unique within the suite
                             // and free of spaces.
                             if (set == 0)
                                 name += "Alone";
                             if (set & 1)
                                 name += "Shift";
                             if (set & 2)
                                 name += "Ctrl";
                             if (set & 4)
                                 name += "Alt";
                             return name;
                         });

class ImageDoubleClickTest : public ImageMouseTest,
                             public ::testing::WithParamInterface<TButtonCase>
{
};

TEST_P(ImageDoubleClickTest, IsTwoPressesTheSecondWithDouble)
{
    const TButtonCase& button = GetParam();
    QTest::mouseDClick(Window, button.Qt, {}, InWindow(50, 60));
    // The first press is reported as an ordinary one, since nothing yet tells that a second will
    // follow; the two differ only in ssDouble.
    EXPECT_EQ(Presses,
              (std::vector<TPress>{
                  {button.Button, button.Held, 50, 60},
                  {button.Button, static_cast<TShiftState>(button.Held | ssDouble), 50, 60}}));
}

INSTANTIATE_TEST_SUITE_P(All, ImageDoubleClickTest, ::testing::ValuesIn(Buttons), ButtonName);

struct TElsewhereCase
{
    // A function rather than a fixed point, because the cases beyond the lower right edge depend
    // on the size of the window, known only once it is shown.
    QPoint (*At)(const QWindow& Window); // in the window's coordinates
    const char* Name;
};

// The image spans x 40 to 140 and y 30 to 110, and the button x 160 to 235 and y 30 to 55, so each
// of these points lies outside the image and only (190, 40) hits the button.
const TElsewhereCase Elsewhere[] = {
    {[](const QWindow&) { return QPoint(10, 150); }, "BesideTheImage"},
    {[](const QWindow&) { return QPoint(190, 40); }, "OnAButton"},
    {[](const QWindow&) { return QPoint(-25, -15); }, "AboveLeftOfTheWindow"},
    {[](const QWindow& W) { return QPoint(W.width() + 30, W.height() + 20); },
     "BelowRightOfTheWindow"},
};

void PrintTo(const TElsewhereCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class ImageGrabTest : public ImageMouseTest, public ::testing::WithParamInterface<TElsewhereCase>
{
};

TEST_P(ImageGrabTest, WhileTheLeftButtonIsHeldPressesAnywhereReachTheImage)
{
    const QPoint at = GetParam().At(*Window);
    const QPoint origin = InWindow(0, 0);
    // Presses are reported relative to the image's corner even outside it, so values may be
    // negative: with the corner at (40, 30), the point (10, 150) becomes (-30, 120).
    const int x = at.x() - origin.x();
    const int y = at.y() - origin.y();
    // This press lands on the image and must come first: it is what ties the later ones to the
    // image. The left button stays down until the last release.
    QTest::mousePress(Window, Qt::LeftButton, {}, InWindow(5, 6));
    QTest::mousePress(Window, Qt::RightButton, {}, at);
    QTest::mousePress(Window, Qt::MiddleButton, Qt::ShiftModifier, at);
    QTest::mouseRelease(Window, Qt::MiddleButton, Qt::ShiftModifier, at);
    QTest::mouseRelease(Window, Qt::RightButton, {}, at);
    QTest::mouseRelease(Window, Qt::LeftButton, {}, at);
    const auto left = static_cast<TShiftState>(ssLeft);
    // The flags build up as buttons go down: left, then left and right, then all three, with
    // ssShift only on the middle press, the one sent with that key.
    EXPECT_EQ(Presses, (std::vector<TPress>{
                           {TMouseButton::mbLeft, left, 5, 6},
                           {TMouseButton::mbRight, static_cast<TShiftState>(left | ssRight), x, y},
                           {TMouseButton::mbMiddle,
                            static_cast<TShiftState>(ssShift | left | ssRight | ssMiddle), x, y}}));
    // In the "OnAButton" case the left button is even released over the button, and still no click
    // may result.
    EXPECT_EQ(Clicks, 0);

    // Released, the image lets the mouse go.
    Presses.clear();
    // The same kind of presses now go to whatever lies under them: the first misses both controls,
    // the second clicks the button once.
    QTest::mouseClick(Window, Qt::RightButton, {}, QPoint(10, 150));
    QTest::mouseClick(Window, Qt::LeftButton, {}, QPoint(190, 40));
    EXPECT_TRUE(Presses.empty());
    EXPECT_EQ(Clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(All, ImageGrabTest, ::testing::ValuesIn(Elsewhere),
                         [](const ::testing::TestParamInfo<TElsewhereCase>& Info) {
                             return std::string(Info.param.Name);
                         });

} // namespace
