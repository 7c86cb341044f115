/*
 * Reads form descriptions from text and checks the result, both for a good text and for ones that
 * must be refused. TReaderForm publishes its members and handlers by name, the reader fills the
 * members with the components it builds and ties events to the handlers, and the tests then look
 * at properties or click the widgets. The error cases each spoil one spot of the same good text
 * and look for the culprit's name or line in the exception's message.
 */
#include "Exception.h"
#include "FormTexts.h"
#include "FormsTestSupport.h"
#include "TButton.h"
#include "TControl_p.h"
#include "TFormReader.h"
#include "TImage.h"
#include "TLabel.h"
#include "TPublishedList.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

class TReaderForm : public TReadableForm
{
  public:
    const char* ClassName() const override { return "TReaderForm"; }

    TButton* Button1 = nullptr;
    TLabel* Label1 = nullptr;
    TImage* Image1 = nullptr;
    int Clicks = 0;
    TObject* ClickSender = nullptr;
    int MouseDowns = 0;

  protected:
    // These names must match those in the description: the error cases below show that an object
    // or handler whose name is not listed is refused, as is a listed member that the text leaves
    // unfilled.
    void DefinePublished(TPublishedList& List) override
    {
        List.Component("Button1", Button1);
        List.Component("Label1", Label1);
        List.Component("Image1", Image1);
        List.Handler("ButtonClick", this, &TReaderForm::ButtonClick);
        List.Handler("ImageMouseDown", this, &TReaderForm::ImageMouseDown);
    }

  private:
    void ButtonClick(TObject* Sender)
    {
        ++Clicks;
        ClickSender = Sender;
    }
    void ImageMouseDown(TObject*, TMouseButton, TShiftState, int, int) { ++MouseDowns; }
};

class FormReaderTest : public ::testing::Test
{
  protected:
    std::unique_ptr<TReaderForm> Form = std::make_unique<TReaderForm>();
};

TEST_F(FormReaderTest, BuildsComponentsInOrderIntoTheMembers)
{
    Form->Read(ReaderFormText);
    EXPECT_EQ(Form->Name(), "ReaderForm");
    EXPECT_EQ(Form->Caption(), "It's a test");
    EXPECT_EQ(Form->Left(), 40);
    ASSERT_EQ(Form->ComponentCount(), 3);
    EXPECT_EQ(Form->Components(0), Form->Button1);
    EXPECT_EQ(Form->Components(1), Form->Label1);
    EXPECT_EQ(Form->Components(2), Form->Image1);
    for (TControl* control :
         {static_cast<TControl*>(Form->Button1), static_cast<TControl*>(Form->Label1),
          static_cast<TControl*>(Form->Image1)}) {
        EXPECT_EQ(control->Owner(), Form.get());
        EXPECT_EQ(control->Parent(), Form.get());
        EXPECT_EQ(WidgetOf(control)->parentWidget(), ClientWidgetOf(Form));
    }
    EXPECT_EQ(Form->Button1->Name(), "Button1");
    EXPECT_EQ(Form->Button1->Left(), 10);
    EXPECT_EQ(Form->Button1->Top(), 20);
    EXPECT_EQ(Form->Button1->Width(), 90);
    EXPECT_EQ(Form->Button1->Caption(), "Go");
    EXPECT_FALSE(Form->Button1->Enabled());
    EXPECT_EQ(Form->Label1->Caption(), "Hello");
    EXPECT_EQ(Form->Label1->Font().Height(), -20);
    EXPECT_FALSE(Form->Label1->ParentFont());
    EXPECT_EQ(Form->Image1->Top(), 50);
}

TEST_F(FormReaderTest, BindsEventsToTheNamedHandlers)
{
    Form->Read(ReaderFormText);
    // The description leaves the button disabled, and Qt gives no mouse clicks to a disabled
    // widget.
    Form->Button1->SetEnabled(true);
    QTest::mouseClick(WidgetOf(Form->Button1), Qt::LeftButton);
    EXPECT_EQ(Form->Clicks, 1);
    EXPECT_EQ(Form->ClickSender, Form->Button1);
    QTest::mouseClick(WidgetOf(Form->Image1), Qt::LeftButton);
    EXPECT_EQ(Form->MouseDowns, 1);
}

struct TBadText
{
    const char* Name;
    std::string From; // replaced in the good text
    std::string To;
    std::string Expected; // part of the message
};

void PrintTo(const TBadText& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class FormReaderErrorTest : public FormReaderTest, public ::testing::WithParamInterface<TBadText>
{
};

TEST_P(FormReaderErrorTest, RaisesNamingTheOffendingThing)
{
    const TBadText& c = GetParam();
    std::string text = ReaderFormText;
    // Finds the first match, and only that one is replaced. The assertion below stops a case whose
    // From does not occur in the good text, where replace would throw std::out_of_range.
    const auto at = text.find(c.From);
    ASSERT_NE(at, std::string::npos) << c.From;
    text.replace(at, c.From.size(), c.To);
    try {
        Form->Read(text);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find(c.Expected), std::string::npos) << e.Message();
        // TEST is required in each message besides the case's own text. The search is
        // case-sensitive, so the caption "It's a test" would not satisfy it.
        EXPECT_NE(e.Message().find("TEST"), std::string::npos) << e.Message();
    }
}

// Wrong kinds are refused as well as unknown names: ImageMouseDown is published but has a mouse
// event's parameters, so it cannot serve the button's click, and Label1 is a TLabel member, so a
// TButton cannot go into it. An empty To deletes From, which leaves Image1 unfilled. MissingEnd
// removes one closing "end", and the message names the form still open.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormReaderErrorTest,
    ::testing::Values(
        TBadText{"UnknownClass", "Image1: TImage", "Image1: TMemo", "TMemo"},
        TBadText{"UnknownProperty", "Top = 20", "Colour = 20", "Colour"},
        TBadText{"UnknownMember", "object Label1", "object Label9", "Label9"},
        TBadText{"UnknownHandler", "= ButtonClick", "= ButtonKlick", "ButtonKlick"},
        TBadText{"HandlerOfWrongKind", "= ButtonClick", "= ImageMouseDown", "ImageMouseDown"},
        TBadText{"MemberOfWrongClass", "Label1: TLabel", "Label1: TButton", "Label1"},
        TBadText{"MissingMember",
                 "object Image1: TImage\n    Top = 50\n    OnMouseDown = "
                 "ImageMouseDown\n  end\n",
                 "", "Image1"},
        TBadText{"OtherRootClass", "ReaderForm: TReaderForm", "ReaderForm: TForm1", "TForm1"},
        TBadText{"SyntaxErrorReportsLine", "Top = 20", "Top 20", "line 6"},
        TBadText{"UnterminatedText", "'Go'", "'Go", "line 8"},
        TBadText{"WrongValueKind", "Width = 90", "Width = 'wide'", "Width"},
        TBadText{"UnknownCharset", "SHIFTJIS_CHARSET", "KOI8_CHARSET", "KOI8_CHARSET"},
        TBadText{"MissingEnd", "  end\nend\n", "  end\n", "ReaderForm"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(FormReader, MissingResourceRaisesNamingIt)
{
    TReaderForm form;
    // Left empty, since the missing resource has to be reported before any published name matters.
    TPublishedList published;
    try {
        TFormReader(form, published).ReadResource("NOSUCHFORM");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("NOSUCHFORM"), std::string::npos) << e.Message();
    }
}

} // namespace
