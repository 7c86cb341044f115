#include "FormsTestSupport.h"
#include "TApplication.h"
#include "TButton.h"
#include "TControl_p.h"
#include "TImage.h"
#include "TTimer.h"
#include "TTrackBar.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <tuple>

// Handlers that change or free what fired them while they run. Each handler reads its own
// captures after the change, which a sanitizer build reports if the change destroyed them.
namespace {

// A capture long enough to live on the heap, read after the handler has changed its event.
const std::string Marker(64, 'm');

// A shown form on the heap with one component of each kind that fires events, so that a
// handler may free any of them.
struct TRig
{
    TRig()
    {
        Form->SetBounds(0, 0, 300, 200);
        Button->SetParent(Form);
        Button->SetBounds(10, 10, 75, 25);
        TrackBar->SetParent(Form);
        TrackBar->SetBounds(10, 40, 150, 45);
        Image->SetParent(Form);
        Image->SetBounds(10, 90, 50, 50);
        Timer->SetInterval(1); // ticks as soon as it has a handler
        Form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(Form)));
    }
    ~TRig()
    {
        if (!FormWatch.Destroyed())
            Form->Free();
    }

    TTestForm* Form = new TTestForm;
    TButton* Button = new TButton(Form);
    TTrackBar* TrackBar = new TTrackBar(Form);
    TImage* Image = new TImage(Form);
    TTimer* Timer = new TTimer(Form);
    TObject::TWatch FormWatch{*Form};
    TObject::TWatch ImageWatch{*Image};
};

using TBody = std::function<void()>;

// One event of one component: how a body is bound to it (an empty body clears it), and how
// the user or the system fires it. Ticks come by themselves.
struct TEventCase
{
    const char* Name;
    void (*Bind)(TRig& Rig, TBody Body);
    void (*Fire)(TRig& Rig);
};

TNotifyEvent Notify(TBody Body)
{
    if (!Body)
        return nullptr;
    return [Body](TObject*) { Body(); };
}

const TEventCase ButtonClick{
    "ButtonClick", [](TRig& R, TBody B) { R.Button->SetOnClick(Notify(B)); },
    [](TRig& R) { QTest::mouseClick(WidgetOf(R.Button), Qt::LeftButton); }};
const TEventCase ButtonKey{"ButtonKey", ButtonClick.Bind,
                           [](TRig& R) { QTest::keyClick(WidgetOf(R.Button), Qt::Key_Space); }};
const TEventCase TimerTick{"TimerTick", [](TRig& R, TBody B) { R.Timer->SetOnTimer(Notify(B)); },
                           [](TRig&) {}};
const TEventCase TrackBarChange{
    "TrackBarChange", [](TRig& R, TBody B) { R.TrackBar->SetOnChange(Notify(B)); },
    [](TRig& R) { R.TrackBar->SetPosition(R.TrackBar->Position() + 1); }};
const TEventCase TrackBarKey{"TrackBarKey", TrackBarChange.Bind,
                             [](TRig& R) { QTest::keyClick(WidgetOf(R.TrackBar), Qt::Key_Right); }};
const TEventCase ImageMouseDown{
    "ImageMouseDown",
    [](TRig& R, TBody B) {
        if (!B)
            return R.Image->SetOnMouseDown(nullptr);
        R.Image->SetOnMouseDown([B](TObject*, TMouseButton, TShiftState, int, int) { B(); });
    },
    [](TRig& R) {
        QTest::mousePress(WidgetOf(R.Image), Qt::LeftButton, {}, QPoint(5, 5));
        if (!R.ImageWatch.Destroyed())
            QTest::mouseRelease(WidgetOf(R.Image), Qt::LeftButton, {}, QPoint(5, 5));
    }};
const TEventCase FormCreate{"FormCreate", [](TRig& R, TBody B) { R.Form->SetOnCreate(Notify(B)); },
                            [](TRig& R) { R.Form->DoCreate(); }};

const TEventCase EventCases[] = {ButtonClick, ButtonKey,      TimerTick, TrackBarChange,
                                 TrackBarKey, ImageMouseDown, FormCreate};

std::string CaseName(const TEventCase& Case)
{
    return Case.Name;
}

void PrintTo(const TEventCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// Fires until Count reaches Expected, waiting for ticks where they must come.
bool FireUntil(const TEventCase& Case, TRig& Rig, const int& Count, int Expected)
{
    Case.Fire(Rig);
    return QTest::qWaitFor([&] { return Count >= Expected; }, 5000);
}

// A handler that replaces its own event, with another handler or with none, runs to its end
// with its captures intact; the next event reaches only the replacement.
class RebindTest : public ::testing::TestWithParam<std::tuple<TEventCase, bool>>
{
};

TEST_P(RebindTest, AHandlerThatReplacesItsOwnEventRunsToItsEnd)
{
    const auto& [event, rebind] = GetParam();
    TRig rig;
    int first = 0;
    int later = 0;
    std::string seen;
    const TBody next = rebind ? TBody([&] { ++later; }) : TBody();
    event.Bind(rig, [&rig, &first, &seen, event = event, next, marker = Marker] {
        ++first;
        event.Bind(rig, next);
        seen = marker;
    });
    ASSERT_TRUE(FireUntil(event, rig, first, 1));
    EXPECT_EQ(seen, Marker);

    if (rebind) {
        EXPECT_TRUE(FireUntil(event, rig, later, 1));
    } else {
        event.Fire(rig);
        QTest::qWait(50); // a tick would be due many times over
    }
    EXPECT_EQ(first, 1);
    EXPECT_EQ(later, rebind ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Events, RebindTest,
                         ::testing::Combine(::testing::ValuesIn(EventCases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<TEventCase, bool>>& Info) {
                             return CaseName(std::get<0>(Info.param)) +
                                    (std::get<1>(Info.param) ? "Rebinds" : "Clears");
                         });

// A handler that frees the component that fired it, or the whole form, runs to its end; the
// library touches neither again.
struct TFreeCase
{
    const char* Name;
    const TEventCase* Event;
    TComponent* (*Victim)(TRig& Rig);
};

TComponent* TheForm(TRig& Rig)
{
    return Rig.Form;
}

const TFreeCase FreeCases[] = {
    {"TimerFreesItself", &TimerTick, [](TRig& R) -> TComponent* { return R.Timer; }},
    {"TimerFreesTheForm", &TimerTick, TheForm},
    {"ButtonClickFreesItself", &ButtonClick, [](TRig& R) -> TComponent* { return R.Button; }},
    {"ButtonClickFreesTheForm", &ButtonClick, TheForm},
    {"ButtonKeyFreesTheForm", &ButtonKey, TheForm},
    {"TrackBarFreesTheForm", &TrackBarChange, TheForm},
    {"TrackBarKeyFreesTheForm", &TrackBarKey, TheForm},
    {"ImageFreesItself", &ImageMouseDown, [](TRig& R) -> TComponent* { return R.Image; }},
    {"ImageFreesTheForm", &ImageMouseDown, TheForm},
    {"FormCreateFreesTheForm", &FormCreate, TheForm},
};

void PrintTo(const TFreeCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class FreeFromHandlerTest : public ::testing::TestWithParam<TFreeCase>
{
};

TEST_P(FreeFromHandlerTest, AHandlerThatFreesWhatFiredItRunsToItsEnd)
{
    const TFreeCase& c = GetParam();
    TRig rig;
    TComponent* victim = c.Victim(rig);
    const TObject::TWatch watch(*victim);
    int calls = 0;
    std::string seen;
    c.Event->Bind(rig, [&calls, &seen, victim, marker = Marker] {
        ++calls;
        victim->Free();
        seen = marker;
    });
    ASSERT_TRUE(FireUntil(*c.Event, rig, calls, 1));
    EXPECT_TRUE(watch.Destroyed());
    EXPECT_EQ(seen, Marker);
    QTest::qWait(20); // whatever Qt still had queued for the freed widgets
    EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Events, FreeFromHandlerTest, ::testing::ValuesIn(FreeCases),
                         [](const ::testing::TestParamInfo<TFreeCase>& Info) {
                             return std::string(Info.param.Name);
                         });

// A form whose OnCreate frees it: form creation then leaves the reference null and makes no
// main form of it.
class TSelfFreeingForm : public TForm
{
  public:
    explicit TSelfFreeingForm(TComponent* Owner) : TForm(Owner)
    {
        SetOnCreate([this, marker = Marker](TObject*) {
            Free();
            Seen = marker;
        });
    }
    static inline std::string Seen;
};

TEST(FormCreation, AFormFreedByItsOnCreateLeavesNoReferenceAndNoMainForm)
{
    TForm* const mainForm = Application->MainForm();
    const int forms = Application->ComponentCount();
    TSelfFreeingForm* form = nullptr;
    Application->CreateForm(form);
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(TSelfFreeingForm::Seen, Marker);
    EXPECT_EQ(Application->MainForm(), mainForm);
    EXPECT_EQ(Application->ComponentCount(), forms);
}

} // namespace
