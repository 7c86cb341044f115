/*
 * Checks that a form read from its text description holds back its components' events until the
 * reading is over. The slider's handler records the caption of Label1, which is listed after the
 * slider, so an event fired too early leaves an entry in Seen.
 */
#include "FormTexts.h"
#include "FormsTestSupport.h"
#include "TLabel.h"
#include "TTrackBar.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Its handler reads a component that the description lists after the slider.
class TLoadingForm : public TReadableForm
{
  public:
    const char* ClassName() const override { return "TLoadingForm"; }

    TTrackBar* TrackBar1 = nullptr;
    TLabel* Label1 = nullptr;
    std::vector<std::string> Seen; // Label1's caption as each OnChange saw it

  protected:
    void DefinePublished(TPublishedList& List) override
    {
        List.Component("TrackBar1", TrackBar1);
        List.Component("Label1", Label1);
        List.Handler("TrackBar1Change", this, &TLoadingForm::TrackBar1Change);
    }

  private:
    // Label1 is still null if this runs before the reader has reached it; the fixed text then
    // records that instead of a crash.
    void TrackBar1Change(TObject*) { Seen.push_back(Label1 ? Label1->Caption() : "(no Label1)"); }
};

TEST(FormLoading, NoEventFiresWhileTheDescriptionIsReadAndAllDoAfterwards)
{
    TLoadingForm form;
    form.Read(LoadingFormText);
    EXPECT_EQ(form.Seen, std::vector<std::string>{});
    EXPECT_EQ(form.TrackBar1->Position(), 7);
    EXPECT_EQ(form.TrackBar1->Min(), 5);
    for (const TComponent* component :
         {static_cast<TComponent*>(&form), static_cast<TComponent*>(form.TrackBar1),
          static_cast<TComponent*>(form.Label1)})
        EXPECT_FALSE(component->ComponentState() & csLoading) << component->Name();
    form.TrackBar1->SetPosition(8);
    EXPECT_EQ(form.Seen, std::vector<std::string>{"ready"});
}

} // namespace
