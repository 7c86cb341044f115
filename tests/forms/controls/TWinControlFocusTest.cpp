#include "FormsTestSupport.h"
#include "TButton.h"
#include "TControl_p.h"

#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Three buttons created A, B, C, with the tab order B, C, A.
class FocusTest : public ::testing::Test
{
  protected:
    FocusTest()
    {
        // Indexed by button, each value being its place: A comes last with 2, B first with 0, C
        // second with 1.
        const int tabOrders[] = {2, 0, 1};
        for (int i = 0; i < 3; ++i) {
            Buttons[i] = new TButton(&Form);
            Buttons[i]->SetParent(&Form);
            Buttons[i]->SetBounds(10, 10 + 30 * i, 75, 25);
            Buttons[i]->SetTabOrder(tabOrders[i]);
            // The index is captured by value, so each handler keeps counting for its own button
            // after the loop ends.
            Buttons[i]->SetOnClick([this, i](TObject*) { ++Clicks[i]; });
        }
        // Runs once all three buttons have their tab order, so that the whole sequence is applied
        // together.
        Form.UpdateTabOrder();
    }
    ~FocusTest() override { Form.SetVisible(false); }

    // The form window's own record of its focused child, which Qt keeps even while the window is
    // inactive, unlike QApplication::focusWidget().
    QWidget* Focused() const { return WidgetOf(Form)->focusWidget(); }

    TTestForm Form;
    TButton* Buttons[3] = {};
    // These names refer to the array's elements, so they see the pointers that the constructor
    // body stores there later. Buttons must stay declared before them.
    TButton*& A = Buttons[0];
    TButton*& B = Buttons[1];
    TButton*& C = Buttons[2];
    int Clicks[3] = {};
};

TEST_F(FocusTest, ShowFocusesFirstControlInTabOrder)
{
    ASSERT_TRUE(ShowActive(Form));
    EXPECT_EQ(Focused(), WidgetOf(B));
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(B));
}

TEST_F(FocusTest, ShowSkipsDisabledControls)
{
    B->SetEnabled(false);
    ASSERT_TRUE(ShowActive(Form));
    EXPECT_EQ(Focused(), WidgetOf(C));
}

TEST_F(FocusTest, TabFollowsTabOrder)
{
    ASSERT_TRUE(ShowActive(Form));
    QTest::keyClick(WidgetOf(B), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(C));
    QTest::keyClick(WidgetOf(C), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(A));
}

TEST_F(FocusTest, SelectFirstFindsNothingWhenAllAreDisabled)
{
    for (TButton* b : Buttons)
        b->SetEnabled(false);
    EXPECT_FALSE(Form.SelectFirst());
}

// The focus of a control disabled while it holds it: the window holds it while the handler
// goes on, then it goes to the control of its kind the handler enabled (the first in the tab
// order), else to the next control in the tab order.
TEST_F(FocusTest, DisablingTheFocusedControlPassesTheFocusOnOnceTheHandlerIsDone)
{
    const struct
    {
        const char* Case;
        std::vector<int> Disabled; // before the handler: 0 A, 1 B, 2 C
        std::vector<int> Enabled;  // by the handler, after it disabled B
        int Focused;               // then
    } cases[] = {
        {"nothing enabled: the next in the tab order", {}, {}, 2},
        {"one enabled: it takes over", {0}, {0}, 0},
        {"two enabled: the first in the tab order", {0, 2}, {0, 2}, 2},
        {"the next disabled: the one after it", {2}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        for (TButton* b : Buttons)
            b->SetEnabled(true);
        for (int i : c.Disabled)
            Buttons[i]->SetEnabled(false);
        ASSERT_TRUE(ShowActive(Form));
        WidgetOf(B)->setFocus();
        ASSERT_EQ(Focused(), WidgetOf(B));
        B->SetEnabled(false);
        for (int i : c.Enabled)
            Buttons[i]->SetEnabled(true);
        EXPECT_FALSE(WidgetOf(B)->isEnabled());
        EXPECT_EQ(Focused(), WidgetOf(Form));
        QCoreApplication::processEvents();
        EXPECT_EQ(Focused(), WidgetOf(Buttons[c.Focused]));
        EXPECT_EQ(QApplication::focusWidget(), WidgetOf(Buttons[c.Focused]));
    }
}

TEST_F(FocusTest, DisabledButtonIgnoresClicksUntilEnabledAgain)
{
    ASSERT_TRUE(ShowActive(Form));
    A->SetEnabled(false);
    QTest::mouseClick(WidgetOf(A), Qt::LeftButton);
    // The key is sent directly to A, although B has the focus, so only A's disabled state can stop
    // it.
    QTest::keyClick(WidgetOf(A), Qt::Key_Space);
    EXPECT_EQ(Clicks[0], 0);
    A->SetEnabled(true);
    EXPECT_TRUE(WidgetOf(A)->isEnabled());
    QTest::mouseClick(WidgetOf(A), Qt::LeftButton);
    EXPECT_EQ(Clicks[0], 1);
}

// Keys that press the focused button: Space, as everywhere, and Return and Enter, as on the
// platform the library stands in for. Once a press: a key held down does not repeat it.
struct TPressKey
{
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
};

class ButtonKeyTest : public FocusTest, public ::testing::WithParamInterface<TPressKey>
{
  protected:
    // Sends a press and its release synchronously to the given widget, whether or not it has the
    // focus. The events are built by hand because QTest::keyClick cannot mark a key as
    // auto-repeated.
    void Press(QWidget* Widget, bool AutoRepeat = false)
    {
        const TPressKey& key = GetParam();
        QKeyEvent press(QEvent::KeyPress, key.Key, key.Modifiers, QString(), AutoRepeat);
        QApplication::sendEvent(Widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key.Key, key.Modifiers, QString(), AutoRepeat);
        QApplication::sendEvent(Widget, &release);
    }
};

TEST_P(ButtonKeyTest, KeyClicksTheFocusedButtonOnceAndKeepsTheFocus)
{
    ASSERT_TRUE(ShowActive(Form));
    ASSERT_EQ(QApplication::focusWidget(), WidgetOf(B));
    Press(WidgetOf(B));
    EXPECT_EQ(Clicks[1], 1);
    Press(WidgetOf(B), true);
    EXPECT_EQ(Clicks[1], 1) << "a repeat of the held key";
    EXPECT_EQ(Clicks[0] + Clicks[2], 0);
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(B));
}

TEST_P(ButtonKeyTest, ADisabledButtonAndTheWindowIgnoreTheKey)
{
    ASSERT_TRUE(ShowActive(Form));
    B->SetEnabled(false);
    ASSERT_EQ(QApplication::focusWidget(), WidgetOf(Form));
    Press(WidgetOf(B));
    // The form holds the focus now, so a real key would arrive here; it must not be passed on to
    // any button.
    Press(WidgetOf(Form));
    EXPECT_EQ(Clicks[0] + Clicks[1] + Clicks[2], 0);
    B->SetEnabled(true);
    // Disabling B moved the focus to the window, so it is handed back explicitly before the key is
    // tried again.
    WidgetOf(B)->setFocus();
    Press(WidgetOf(B));
    EXPECT_EQ(Clicks[1], 1);
}

// Enter carries the keypad modifier, as Qt reports it for the numeric pad, which sets it apart
// from Return. The names become part of the test names, so they must be plain letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Keys, ButtonKeyTest,
                         ::testing::Values(TPressKey{"Space", Qt::Key_Space, Qt::NoModifier},
                                           TPressKey{"Return", Qt::Key_Return, Qt::NoModifier},
                                           TPressKey{"Enter", Qt::Key_Enter, Qt::KeypadModifier}),
                         [](const ::testing::TestParamInfo<TPressKey>& Info) {
                             return std::string(Info.param.Name);
                         });

} // namespace
