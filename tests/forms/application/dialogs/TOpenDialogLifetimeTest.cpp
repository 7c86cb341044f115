// A handler may free its form while a dialog or a box stands over the form's window: the
// dialog goes with the window, and whoever opened it comes back to find it gone, without
// touching anything freed (AddressSanitizer tells in the sanitized build).

#include "Exception.h"
#include "FormsTestSupport.h"
#include "TApplication.h"
#include "TSaveDialog.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class TDialogForm : public TForm
{
  public:
    explicit TDialogForm(TComponent* Owner) : TForm(Owner) {}
};

struct TOpenCase
{
    const char* Name;
    // Opens a dialog or box over Form, which the test frees while it is open.
    std::function<void(TDialogForm* Form)> Open;
};

void PrintTo(const TOpenCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class DialogLifetimeTest : public ::testing::TestWithParam<TOpenCase>
{
};

TEST_P(DialogLifetimeTest, ClosesCleanlyWhenItsFormIsFreedWhileItIsOpen)
{
    TDialogForm* form = nullptr;
    Application->CreateForm(form);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(Application->MainForm(), form);
    form->Show();
    bool freed = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!QApplication::activeModalWidget())
            return;
        poll.stop();
        delete form; // as a handler that frees its form would, from inside the dialog's loop
        freed = true;
    });
    poll.start();
    GetParam().Open(form);
    EXPECT_TRUE(freed);
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogLifetimeTest,
    ::testing::Values(
        TOpenCase{"OpenDialogOfItsOwn",
                  [](TDialogForm*) { EXPECT_FALSE(TOpenDialog(nullptr).Execute()); }},
        // Owned by the form, so that it goes too while it is open.
        TOpenCase{"OpenDialogOwnedByTheForm",
                  [](TDialogForm* Form) { EXPECT_FALSE((new TOpenDialog(Form))->Execute()); }},
        TOpenCase{"SaveDialogOwnedByTheForm",
                  [](TDialogForm* Form) { EXPECT_FALSE((new TSaveDialog(Form))->Execute()); }},
        TOpenCase{"MessageBox",
                  [](TDialogForm*) {
                      EXPECT_EQ(Application->MessageBox("本文", "題", MB_OK | MB_ICONWARNING),
                                IDOK);
                  }},
        TOpenCase{"ErrorBox",
                  [](TDialogForm*) { Application->ShowException(Exception("bad thing")); }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
