#include "Exception.h"
#include "FormsTestSupport.h"
#include "TControl_p.h"
#include "TLabel.h"
#include "TTrackBar.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

class THeadingForm : public TReadableForm
{
  public:
    const char* ClassName() const override { return "THeadingForm"; }

    TLabel* Label1 = nullptr;
    TTrackBar* TrackBar1 = nullptr;

  protected:
    void DefinePublished(TPublishedList& List) override
    {
        List.Component("Label1", Label1);
        List.Component("TrackBar1", TrackBar1);
    }
};

// The heading comes before the slider it names, as in the main window.
const std::string HeadingText = R"(object HeadingForm: THeadingForm
  object Label1: TLabel
    Caption = 'Speed'
    FocusControl = TrackBar1
  end
  object TrackBar1: TTrackBar
  end
end
)";

std::string AccessibleNameOf(const TControl& Control)
{
    return QAccessible::queryAccessibleInterface(WidgetOf(Control))
        ->text(QAccessible::Name)
        .toStdString();
}

TEST(HeadingLabel, NamesTheControlItHeadsAndFollowsItsCaption)
{
    THeadingForm form;
    form.Read(HeadingText);
    EXPECT_EQ(form.Label1->FocusControl(), form.TrackBar1);
    EXPECT_EQ(AccessibleNameOf(*form.TrackBar1), "Speed");
    form.Label1->SetCaption("Pace");
    EXPECT_EQ(AccessibleNameOf(*form.Label1), "Pace");
    EXPECT_EQ(AccessibleNameOf(*form.TrackBar1), "Pace");
    form.Label1->SetFocusControl(nullptr);
    EXPECT_EQ(AccessibleNameOf(*form.TrackBar1), "");
}

TEST(HeadingLabel, AnUnknownControlIsAnErrorThatNamesIt)
{
    for (const char* name : {"TrackBar9", "HeadingForm"}) {
        SCOPED_TRACE(name);
        THeadingForm form;
        std::string text = HeadingText;
        text.replace(text.find("= TrackBar1"), 11, std::string("= ") + name);
        try {
            form.Read(text);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_NE(e.Message().find(std::string("no control named ") + name), std::string::npos)
                << e.Message();
        }
    }
}

TEST(HeadingLabel, ForgetsAControlDestroyedBeforeIt)
{
    THeadingForm form;
    form.Read(HeadingText);
    delete form.TrackBar1;
    EXPECT_EQ(form.Label1->FocusControl(), nullptr);
    form.Label1->SetCaption("Pace"); // must not reach the destroyed control
    EXPECT_EQ(AccessibleNameOf(*form.Label1), "Pace");
}

// Made in code, with no owner to free either: whichever goes first, the label never reaches
// the other.
TEST(HeadingLabel, IsSafeWhicheverOfItAndItsControlGoesFirst)
{
    for (const bool labelFirst : {false, true}) {
        SCOPED_TRACE(labelFirst ? "label freed first" : "control freed first");
        auto label = std::make_unique<TLabel>(nullptr);
        auto control = std::make_unique<TTrackBar>(nullptr);
        auto other = std::make_unique<TTrackBar>(nullptr);
        label->SetFocusControl(other.get());
        label->SetFocusControl(control.get());
        other.reset(); // no longer headed: the label keeps its control
        EXPECT_EQ(label->FocusControl(), control.get());
        if (labelFirst) {
            label.reset();
            control.reset(); // must not tell the freed label
            continue;
        }
        control.reset();
        EXPECT_EQ(label->FocusControl(), nullptr);
        label->SetCaption("Pace"); // must not reach the destroyed control
        EXPECT_EQ(AccessibleNameOf(*label), "Pace");
    }
}

// A label that goes first leaves its control to the next label that heads it: that one, and
// only that one, is told when the control goes.
TEST(HeadingLabel, TheNextLabelOfAControlWhoseLabelWentIsTold)
{
    auto control = std::make_unique<TTrackBar>(nullptr);
    auto first = std::make_unique<TLabel>(nullptr);
    first->SetFocusControl(control.get());
    first.reset();
    auto second = std::make_unique<TLabel>(nullptr);
    auto other = std::make_unique<TTrackBar>(nullptr);
    second->SetFocusControl(control.get());
    second->SetCaption("Pace");
    EXPECT_EQ(AccessibleNameOf(*control), "Pace");
    other.reset(); // never headed by it: the label keeps its control
    EXPECT_EQ(second->FocusControl(), control.get());
    control.reset();
    EXPECT_EQ(second->FocusControl(), nullptr);
    second->SetCaption("Speed"); // must not reach the destroyed control
}

} // namespace
