/*
 * Drives the global Application object and a few text helpers through what a user would see: the
 * error box, the program's own message box, the title, and the forms that CreateForm makes. In the
 * error tests a handler or a plain call throws, TMessageBoxCloser records the box that results,
 * and its text, title or icon is compared. Fixtures built on ApplicationTest share the one
 * Application, so a test that calls CreateForm deletes its forms before it ends. TCreatedForm
 * keeps part of its record in static members, which its tests set again before use.
 */
#include "FormsTestSupport.h"
#include "TApplication.h"
#include "TApplication_p.h"
#include "TButton.h"
#include "TControl_p.h"
#include "TFont_p.h"
#include "TImage.h"
#include "TTimer.h"
#include "TTrackBar.h"

#include <QGuiApplication>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <string>

namespace {

struct TTextCase
{
    std::string In;
    std::string Out;
};

void PrintTo(const TTextCase& Case, std::ostream* Out)
{
    *Out << '"' << Case.In << '"';
}

class FullStopTest : public ::testing::TestWithParam<TTextCase>
{
};

TEST_P(FullStopTest, AppendsAFullStopAfterCharactersAboveIt)
{
    EXPECT_EQ(MessageWithFullStop(GetParam().In), GetParam().Out);
}

// The last character decides: '.' is 0x2E, so '/' (0x2F) gets a full stop while '-' (0x2D), ')'
// and '!' do not. In UTF-8 "エラー" ends in the byte 0xBC, which counts as above only when it is not
// read as a negative char. Empty text stays empty.
INSTANTIATE_TEST_SUITE_P(Messages, FullStopTest,
                         ::testing::Values(TTextCase{"", ""}, TTextCase{"abc", "abc."},
                                           TTextCase{"done.", "done."}, TTextCase{"what!", "what!"},
                                           TTextCase{"(x)", "(x)"}, TTextCase{"a-", "a-"},
                                           TTextCase{"a/", "a/."}, TTextCase{"エラー", "エラー."},
                                           TTextCase{"x1", "x1."}));

class TitleTest : public ::testing::TestWithParam<TTextCase>
{
};

TEST_P(TitleTest, ProgramNameUpToFirstDotWithTheRestLowered)
{
    EXPECT_EQ(TitleFromProgramPath(GetParam().In), GetParam().Out);
}

// The name starts after the last slash and ends at its first dot: "LIFE.bin.old" gives "LIFE",
// then "Life". The first letter keeps its case, so "raifu" is not capitalised, and the lowering
// reaches past ASCII, as "ÀÉÎ" shows. A name that begins with a dot leaves nothing.
INSTANTIATE_TEST_SUITE_P(
    Paths, TitleTest,
    ::testing::Values(TTextCase{"/usr/bin/raifu", "raifu"}, TTextCase{"/x/LIFE.bin.old", "Life"},
                      TTextCase{"Raifu", "Raifu"}, TTextCase{"/opt/ÉCOLE", "École"},
                      TTextCase{"/opt/ÀÉÎ.x", "Àéî"}, TTextCase{"/a/b/.hidden", ""}));

// The desktop file's name is the program's, the name its entry is installed under, so that
// a Wayland compositor finds the entry and its icon.
TEST(DesktopFileName, IsTheProgramFilesName)
{
    Application->Initialize();
    EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), "forms_tests");
}

// Leaves no main form behind: the first form a test creates becomes it.
class ApplicationTest : public ::testing::Test
{
  protected:
    // A main form left by an earlier test fails here, and a fatal failure in SetUp keeps the test
    // body from running.
    void SetUp() override { ASSERT_EQ(Application->MainForm(), nullptr); }
};

TEST_F(ApplicationTest, ExceptionFromAHandlerIsShownAndTheProgramGoesOn)
{
    TTestForm form;
    auto* button = new TButton(&form);
    button->SetParent(&form);
    int clicks = 0;
    button->SetOnClick([&](TObject*) {
        if (++clicks == 1)
            throw Exception("bad thing");
    });
    form.Show();
    TMessageBoxCloser closer;
    // The box opens and closes inside this call, which is why the closer exists before it and
    // Count can be checked straight after.
    QTest::mouseClick(WidgetOf(button), Qt::LeftButton);
    EXPECT_EQ(closer.Count, 1);
    EXPECT_EQ(closer.Text, "bad thing.");
    EXPECT_EQ(closer.Title.toStdString(), Application->Title());
    EXPECT_EQ(closer.Icon, QMessageBox::Critical);
    QTest::mouseClick(WidgetOf(button), Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(closer.Count, 1);
    form.SetVisible(false);
}

struct TThrowCase
{
    void (*Throw)();
    const char* Shown;
    // Ends the generated test's name, so it must be unique in its suite and hold only letters,
    // digits or underscores.
    const char* Name;
};

void PrintTo(const TThrowCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class ThrowTest : public ApplicationTest, public ::testing::WithParamInterface<TThrowCase>
{
};

TEST_P(ThrowTest, AnythingThrownFromAHandlerIsShownAndTheProgramGoesOn)
{
    TTestForm form;
    auto* button = new TButton(&form);
    button->SetParent(&form);
    int clicks = 0;
    button->SetOnClick([&](TObject*) {
        if (++clicks == 1)
            GetParam().Throw();
    });
    form.Show();
    TMessageBoxCloser closer;
    QTest::mouseClick(WidgetOf(button), Qt::LeftButton);
    EXPECT_EQ(closer.Count, 1);
    EXPECT_EQ(closer.Text.toStdString(), GetParam().Shown);
    EXPECT_EQ(closer.Icon, QMessageBox::Critical);
    QTest::mouseClick(WidgetOf(button), Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(closer.Count, 1);
    form.SetVisible(false);
}

// Shared by both suites below. Shown already includes the full-stop rule: "no luck" gains one,
// while "index 99!" keeps its '!'. std::bad_alloc is expected with the standard library's own
// what() text, and 42, which carries no message, gets the fixed text for an unknown error.
const TThrowCase ThrowCases[] = {
    TThrowCase{[] { throw Exception("フォームがありません"); }, "フォームがありません.",
               "LibraryException"},
    TThrowCase{[] { throw std::runtime_error("no luck"); }, "no luck.", "RuntimeError"},
    TThrowCase{[] { throw std::out_of_range("index 99!"); }, "index 99!", "OutOfRange"},
    TThrowCase{[] { throw std::bad_alloc(); }, "std::bad_alloc.", "BadAlloc"},
    TThrowCase{[] { throw 42; }, "不明なエラー.", "NotAnException"}};

std::string ThrowName(const ::testing::TestParamInfo<TThrowCase>& Info)
{
    return Info.param.Name;
}

INSTANTIATE_TEST_SUITE_P(Throws, ThrowTest, ::testing::ValuesIn(ThrowCases), ThrowName);

// What the entry routine shows of anything that escapes start-up, caught by catch (...).
class CurrentExceptionTest : public ApplicationTest,
                             public ::testing::WithParamInterface<TThrowCase>
{
};

TEST_P(CurrentExceptionTest, AnythingCaughtIsShownInTheErrorBox)
{
    TMessageBoxCloser closer;
    try {
        GetParam().Throw();
    } catch (...) {
        // Takes no argument, so it depends on the exception being handled at that moment and has
        // to be called inside the catch block.
        Application->ShowCurrentException();
    }
    EXPECT_EQ(closer.Count, 1);
    EXPECT_EQ(closer.Text.toStdString(), GetParam().Shown);
    EXPECT_EQ(closer.Icon, QMessageBox::Critical);
    EXPECT_EQ(closer.Title.toStdString(), Application->Title());
}

INSTANTIATE_TEST_SUITE_P(Throws, CurrentExceptionTest, ::testing::ValuesIn(ThrowCases), ThrowName);

// One way an event reaches a handler: Wire puts a component on the form whose event calls
// Handler, and returns what fires the event once (nothing for a timer, which fires by itself).
using TFire = std::function<void()>;
struct TEventPathCase
{
    const char* Name;
    // A plain function pointer, so the lambdas given here capture nothing and get the form as an
    // argument. Handler is taken by value because the component keeps it after Wire has returned.
    TFire (*Wire)(TTestForm& Form, std::function<void()> Handler);
};

void PrintTo(const TEventPathCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class EventPathTest : public ApplicationTest, public ::testing::WithParamInterface<TEventPathCase>
{
};

// A throw that is no library exception, from any event: the box shows it and the next event
// reaches the handler again.
TEST_P(EventPathTest, ANonLibraryErrorIsShownAndTheProgramGoesOn)
{
    TTestForm form;
    TMessageBoxCloser closer; // a timer ticks as soon as it is wired
    int calls = 0;
    const TFire fire = GetParam().Wire(form, [&] {
        if (++calls == 1)
            throw std::logic_error("broken rule");
    });
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form)));
    fire();
    // A tick arrives only through the event loop, so the check keeps the loop running until the
    // box has been counted, for up to 10 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return closer.Count == 1; }, 10000));
    EXPECT_EQ(closer.Text, "broken rule.");
    EXPECT_EQ(closer.Icon, QMessageBox::Critical);
    fire();
    // At least 2, not exactly 2: a timer at 1 ms may tick more often before the check.
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls >= 2; }, 10000));
    EXPECT_EQ(closer.Count, 1);
    form.SetVisible(false);
}

INSTANTIATE_TEST_SUITE_P(
    Events, EventPathTest,
    ::testing::Values(
        TEventPathCase{"ButtonClick",
                       [](TTestForm& Form, std::function<void()> Handler) -> TFire {
                           auto* button = new TButton(&Form);
                           button->SetParent(&Form);
                           button->SetOnClick([Handler](TObject*) { Handler(); });
                           return [button] { QTest::mouseClick(WidgetOf(button), Qt::LeftButton); };
                       }},
        TEventPathCase{"ImageMouseDown",
                       [](TTestForm& Form, std::function<void()> Handler) -> TFire {
                           auto* image = new TImage(&Form);
                           image->SetParent(&Form);
                           image->SetOnMouseDown([Handler](TObject*, TMouseButton, TShiftState, int,
                                                           int) { Handler(); });
                           return [image] {
                               QTest::mouseClick(WidgetOf(image), Qt::LeftButton, {}, QPoint(5, 5));
                           };
                       }},
        TEventPathCase{"TrackBarChange",
                       [](TTestForm& Form, std::function<void()> Handler) -> TFire {
                           auto* slider = new TTrackBar(&Form);
                           slider->SetParent(&Form);
                           slider->SetOnChange([Handler](TObject*) { Handler(); });
                           return [slider] { QTest::keyClick(WidgetOf(slider), Qt::Key_Right); };
                       }},
        TEventPathCase{"TimerTick",
                       [](TTestForm& Form, std::function<void()> Handler) -> TFire {
                           auto* timer = new TTimer(&Form);
                           timer->SetOnTimer([Handler](TObject*) { Handler(); });
                           timer->SetInterval(1);
                           return [] {};
                       }},
        TEventPathCase{"FormCreate",
                       [](TTestForm& Form, std::function<void()> Handler) -> TFire {
                           Form.SetOnCreate([Handler](TObject*) { Handler(); });
                           // Form is itself a reference, so this capture refers to the test's form
                           // and stays valid after Wire returns. DoCreate is called directly
                           // because this form does not come from CreateForm, which would fire
                           // OnCreate.
                           return [&Form] { Form.DoCreate(); };
                       }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Records what CreateForm has stored in its reference while the constructor runs.
class TCreatedForm : public TForm
{
  public:
    // Static, so that the constructor can look at the very variable handed to CreateForm while the
    // object is still being built.
    static inline TCreatedForm* Ref = nullptr;
    static inline TCreatedForm* SeenInConstructor = nullptr;
    static inline bool Throw = false;

    explicit TCreatedForm(TComponent* Owner) : TForm(Owner)
    {
        // Equals this only if CreateForm stored the pointer before running the constructor.
        SeenInConstructor = Ref;
        // Set here so that it is in place when CreateForm fires OnCreate. An event fired before
        // the constructor's last line would record false in ConstructedWhenCreated.
        SetOnCreate([this](TObject*) {
            ++Creates;
            ConstructedWhenCreated = Constructed;
        });
        // Thrown once the TForm part is complete, so the language runs that part's destructor,
        // while this class's own destructor does not run.
        if (Throw)
            throw Exception("no form");
        Constructed = true;
    }

    int Creates = 0;
    bool Constructed = false;
    bool ConstructedWhenCreated = false;
};

TEST_F(ApplicationTest, CreateFormSetsReferenceFirstAndFiresOnCreateOnceAfter)
{
    TCreatedForm::Ref = nullptr;
    TCreatedForm::Throw = false;
    Application->CreateForm(TCreatedForm::Ref);
    TCreatedForm* form = TCreatedForm::Ref;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(TCreatedForm::SeenInConstructor, form);
    EXPECT_EQ(form->Creates, 1);
    EXPECT_TRUE(form->ConstructedWhenCreated);
    EXPECT_EQ(form->Owner(), Application);
    EXPECT_EQ(Application->MainForm(), form);

    TCreatedForm* second = nullptr;
    TCreatedForm::Ref = nullptr;
    Application->CreateForm(second);
    EXPECT_EQ(Application->MainForm(), form); // the first stays the main form
    // Both forms are freed by hand, since the next ApplicationTest demands that no main form is
    // left.
    delete second;
    delete form;
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_F(ApplicationTest, CreateFormLeavesReferenceNullWhenConstructorThrows)
{
    const int before = Application->ComponentCount();
    TCreatedForm::Ref = nullptr;
    TCreatedForm::Throw = true;
    EXPECT_THROW(Application->CreateForm(TCreatedForm::Ref), Exception);
    TCreatedForm::Throw = false;
    EXPECT_NE(TCreatedForm::SeenInConstructor, nullptr); // it was set during construction
    EXPECT_EQ(TCreatedForm::Ref, nullptr);
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_EQ(Application->ComponentCount(), before);
}

// The program's own notice: the text as it stands, no full stop added, plain, in the main
// window's font, with no line break beside a number or a "×"; the caller's caption and icon.
TEST_F(ApplicationTest, MessageBoxShowsTheTextAsItStandsInTheMainFormsFont)
{
    TCreatedForm::Ref = nullptr;
    TCreatedForm::Throw = false;
    Application->CreateForm(TCreatedForm::Ref);
    TCreatedForm* form = TCreatedForm::Ref;
    ASSERT_NE(form, nullptr);
    form->Font().SetName("ＭＳ Ｐゴシック");
    form->Show();
    TMessageBoxCloser closer;
    // Spaces next to a digit or "×" are expected to become U+00A0, while the one before "幅" stays
    // ordinary. The final '>' (0x3E) lies above '.', so the error box's rule would add a full stop
    // here; "<b>" also shows whether the text is taken as markup.
    const std::string text = "行 1: パターンが大きすぎます: 幅 70、高さ 10 (盤面は 60 × 60)。<b>";
    EXPECT_EQ(Application->MessageBox(text, "ライフ", MB_OK | MB_ICONWARNING), IDOK);
    EXPECT_EQ(closer.Count, 1);
    EXPECT_EQ(closer.Text.toStdString(),
              "行\u00A01: パターンが大きすぎます: 幅\u00A070、高さ\u00A010\u00A0(盤面は\u00A060"
              "\u00A0×\u00A060)。<b>");
    EXPECT_EQ(closer.Title, "ライフ");
    EXPECT_EQ(closer.Icon, QMessageBox::Warning);
    EXPECT_EQ(closer.Format, Qt::PlainText);
    const QString family = ToQFont(form->Font()).family();
    EXPECT_EQ(closer.Family, family);
    EXPECT_EQ(closer.LabelFamily, family);
    form->SetVisible(false);
    delete form;
}

TEST(UnbreakableNumbers, SpacesBesideDigitsAndTimesSignsOnly)
{
    // U+00A0 in UTF-8. It is a separate string because "\xA0" written directly before "60" in one
    // literal would be read as one longer escape.
    const std::string noBreak = "\xC2\xA0";
    EXPECT_EQ(WithUnbreakableNumbers("60 × 60"), "60" + noBreak + "×" + noBreak + "60");
    EXPECT_EQ(WithUnbreakableNumbers("数 12 は a b"), "数" + noBreak + "12" + noBreak + "は a b");
    EXPECT_EQ(WithUnbreakableNumbers("x = y"), "x = y");
    EXPECT_EQ(WithUnbreakableNumbers(" 1 "), noBreak + "1" + noBreak);
}

} // namespace
