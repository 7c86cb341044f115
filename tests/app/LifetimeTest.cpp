// The end of the main form while its field runs at full speed, as the program ends it: the
// application frees it, and everything that could reach a handler is gone before the first of
// the form's own members.
#include "TApplication.h"
#include "Unit1.h"

#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

// The system timers the process holds.
int OpenTimerDescriptors()
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const auto target = std::filesystem::read_symlink(entry.path(), error);
        count += !error && target.string().find("timerfd") != std::string::npos;
    }
    return count;
}

// Records what is left of the form when the first destructor of it begins.
class WatchedForm1 : public TForm1
{
  public:
    static inline int ComponentsAtDestructor = -1;
    static inline int TimersAtDestructor = -1;

    explicit WatchedForm1(TComponent* Owner) : TForm1(Owner) {}
    ~WatchedForm1() override
    {
        ComponentsAtDestructor = ComponentCount();
        TimersAtDestructor = OpenTimerDescriptors();
    }
};

TEST(Lifetime, FreeingTheRunningFormTakesItsComponentsBeforeItsMembers)
{
    WatchedForm1* form = nullptr;
    Application->CreateForm(form);
    ASSERT_NE(form, nullptr);
    form->Show();
    form->Button4->Click(); // a random field
    form->Button1->Click(); // runs at 1 ms
    ASSERT_EQ(OpenTimerDescriptors(), 1);
    QTest::qWait(50); // ticks come due meanwhile

    form->Free();
    EXPECT_EQ(WatchedForm1::ComponentsAtDestructor, 0);
    EXPECT_EQ(WatchedForm1::TimersAtDestructor, 0);
    EXPECT_EQ(Application->MainForm(), nullptr);
    // Whatever was due has nowhere to go; in a sanitizer build a stale tick would be reported.
    QTest::qWait(50);
}

} // namespace
