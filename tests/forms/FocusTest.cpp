/*
 * Checks how a shown form hands out keyboard focus among three buttons and how disabling a button
 * affects focus and clicks. The fixture gives the buttons a tab order that differs from their
 * creation order, so a result that merely followed creation would fail. Tests that look at focus
 * show and activate the form first, then read the focus widget or send keys.
 */
#include "FormsTestSupport.h"
#include "TButton.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Three buttons created A, B, C, with the tab order B, C, A.
class FocusTest : public ::testing::Test
{
  protected:
    FocusTest()
    {
        // Indexed by creation: A gets place 2, B place 0 and C place 1.
        const int tabOrders[] = {2, 0, 1};
        for (int i = 0; i < 3; ++i) {
            Buttons[i] = new TButton(&Form);
            Buttons[i]->SetParent(&Form);
            Buttons[i]->SetBounds(10, 10 + 30 * i, 75, 25);
            Buttons[i]->SetTabOrder(tabOrders[i]);
            Buttons[i]->SetOnClick([this, i](TObject*) { ++Clicks[i]; });
        }
        Form.UpdateTabOrder();
    }
    // Hides the form while the buttons and counters still exist, since members are destroyed only
    // after this body.
    ~FocusTest() override { Form.SetVisible(false); }

    // Asks the form's own window, whereas QApplication::focusWidget() also depends on which window
    // is active.
    QWidget* Focused() const { return Form.Widget()->focusWidget(); }

    TTestForm Form;
    TButton* Buttons[3] = {};
    // References to the array slots, not copies, so they follow when the constructor fills the
    // slots.
    TButton*& A = Buttons[0];
    TButton*& B = Buttons[1];
    TButton*& C = Buttons[2];
    int Clicks[3] = {};
};

TEST_F(FocusTest, ShowFocusesFirstControlInTabOrder)
{
    ASSERT_TRUE(ShowActive(Form));
    EXPECT_EQ(Focused(), B->Widget());
    EXPECT_EQ(QApplication::focusWidget(), B->Widget());
}

TEST_F(FocusTest, ShowSkipsDisabledControls)
{
    B->SetEnabled(false);
    ASSERT_TRUE(ShowActive(Form));
    EXPECT_EQ(Focused(), C->Widget());
}

TEST_F(FocusTest, TabFollowsTabOrder)
{
    ASSERT_TRUE(ShowActive(Form));
    QTest::keyClick(B->Widget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), C->Widget());
    QTest::keyClick(C->Widget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), A->Widget());
}

TEST_F(FocusTest, SelectFirstFindsNothingWhenAllAreDisabled)
{
    for (TButton* b : Buttons)
        b->SetEnabled(false);
    EXPECT_FALSE(Form.SelectFirst());
}

TEST_F(FocusTest, DisablingTheFocusedControlGivesFocusToTheWindow)
{
    ASSERT_TRUE(ShowActive(Form));
    ASSERT_EQ(Focused(), B->Widget());
    B->SetEnabled(false);
    EXPECT_FALSE(B->Enabled());
    EXPECT_FALSE(B->Widget()->isEnabled());
    // Focus does not move on to C, the next in tab order; the form's window itself takes it.
    EXPECT_EQ(Focused(), Form.Widget());
    EXPECT_EQ(QApplication::focusWidget(), Form.Widget());
}

TEST_F(FocusTest, DisabledButtonIgnoresClicksUntilEnabledAgain)
{
    ASSERT_TRUE(ShowActive(Form));
    A->SetEnabled(false);
    QTest::mouseClick(A->Widget(), Qt::LeftButton);
    QTest::keyClick(A->Widget(), Qt::Key_Space);
    EXPECT_EQ(Clicks[0], 0);
    A->SetEnabled(true);
    EXPECT_TRUE(A->Widget()->isEnabled());
    QTest::mouseClick(A->Widget(), Qt::LeftButton);
    EXPECT_EQ(Clicks[0], 1);
}

} // namespace
