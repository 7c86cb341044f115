/*
 * Checks that a label sizes itself to its caption and font, and that it hides or shows what lies
 * under it. The size tests compare the label with Qt's metrics for the same font, so they depend
 * on no fixed pixel counts. The paint tests build on the same fixture, put an image behind the
 * label and read one pixel of the composed form.
 */
#include "FormsTestSupport.h"
#include "TControl_p.h"
#include "TFont_p.h"
#include "TImage.h"
#include "TLabel.h"

#include <QFontMetrics>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace {

class LabelTest : public ::testing::Test
{
  protected:
    LabelTest() : Label(new TLabel(&Form))
    {
        Label->SetParent(&Form);
        Label->SetCaption("Generation");
    }

    void ExpectFitsCaption()
    {
        // The font is converted afresh on each call, so the check follows font changes made since
        // the label was built.
        const QFontMetrics metrics(ToQFont(Label->Font()));
        EXPECT_EQ(Label->Width(),
                  metrics.horizontalAdvance(QString::fromStdString(Label->Caption())));
        EXPECT_EQ(Label->Height(), metrics.height());
    }

    TTestForm Form;
    TLabel* Label;
};

TEST_F(LabelTest, AutoSizeFitsCaptionAndFont)
{
    ExpectFitsCaption();
    const int width = Label->Width();
    Label->SetCaption("Generation 1000");
    EXPECT_GT(Label->Width(), width);
    ExpectFitsCaption();
    const int height = Label->Height();
    Label->Font().SetHeight(-24);
    EXPECT_GT(Label->Height(), height);
    ExpectFitsCaption();
}

TEST_F(LabelTest, AutoSizeFollowsParentFont)
{
    const int height = Label->Height();
    // Only the form's font is changed here; the label has to pick up the new height and refit
    // itself without being touched.
    Form.Font().SetHeight(-24);
    EXPECT_EQ(Label->Font().Height(), -24);
    EXPECT_GT(Label->Height(), height);
    ExpectFitsCaption();
}

TEST_F(LabelTest, WidgetDrawsInTheFontItIsSizedBy)
{
    // These metrics come from the widget's own font, not from the label's Font, so a label
    // measured in one font and drawn in another fails here.
    const QFontMetrics drawn(WidgetOf(Label)->font());
    EXPECT_EQ(Label->Width(), drawn.horizontalAdvance("Generation"));
    EXPECT_EQ(Label->Height(), drawn.height());
}

TEST_F(LabelTest, SettingTheSameValueDoesNothing)
{
    // A label resized by hand keeps its size until something really changes.
    const std::function<void(TLabel&)> sameValue[] = {
        [](TLabel& l) { l.SetCaption(l.Caption()); },
        [](TLabel& l) { l.SetAutoSize(true); },
        [](TLabel& l) { l.Font().SetHeight(l.Font().Height()); },
        [](TLabel& l) { l.Font().SetName(l.Font().Name()); },
        [](TLabel& l) { l.SetParentFont(true); },
    };
    for (std::size_t i = 0; i < std::size(sameValue); ++i) {
        SCOPED_TRACE(i);
        // Far too narrow for the caption, so a refit by any of the setters shows as another width.
        // It is set again each round to keep the cases independent.
        Label->SetWidth(5);
        sameValue[i](*Label);
        EXPECT_EQ(Label->Width(), 5);
    }
    Label->SetCaption("Other"); // a real change fits the caption again
    ExpectFitsCaption();
}

// A label over a blue image on a lime form.
class LabelPaintTest : public LabelTest
{
  protected:
    LabelPaintTest() : Image(new TImage(&Form))
    {
        Form.SetColor(clLime);
        Image->SetParent(&Form);
        Image->SetBounds(0, 0, 100, 60);
        Image->Canvas().Brush().SetColor(clBlue);
        Image->Canvas().FillRect({0, 0, 100, 60});
        // The label lies over the image: created and parented after it.
        Label->SetParent(nullptr);
        Label->SetParent(&Form);
        // With auto-sizing left on, the label would shrink to the "x" and leave no bare area to
        // sample.
        Label->SetAutoSize(false);
        Label->SetCaption("x");
        Label->SetBounds(10, 10, 60, 30);
        Form.Show();
    }
    // Hides the form while the image and label still exist; the form itself is destroyed later,
    // with the base fixture.
    ~LabelPaintTest() override { Form.SetVisible(false); }

    // The colour on the form at a point of the label's rectangle that its text leaves bare.
    QColor BareLabelPixel()
    {
        const QImage shot = ClientWidgetOf(Form)->grab().toImage();
        // The label covers x 10 to 69 and y 10 to 39, so (65, 35) lies near its lower right
        // corner, clear of the "x" and still over the image.
        return shot.pixelColor(10 + 55, 10 + 25);
    }

    TImage* Image;
};

TEST_F(LabelPaintTest, OpaqueLabelHidesWhatLiesUnderIt)
{
    // Lime is the form's colour: an opaque label fills its rectangle with that and covers the
    // image's blue.
    EXPECT_EQ(BareLabelPixel(), QColor(0, 255, 0));
}

TEST_F(LabelPaintTest, TransparentLabelShowsWhatLiesUnderIt)
{
    Label->SetTransparent(true);
    EXPECT_EQ(BareLabelPixel(), QColor(0, 0, 255));
}

TEST_F(LabelPaintTest, HiddenLabelShowsWhatLiesUnderIt)
{
    Label->SetVisible(false);
    EXPECT_FALSE(WidgetOf(Label)->isVisible());
    EXPECT_EQ(BareLabelPixel(), QColor(0, 0, 255));
    Label->SetVisible(true);
    EXPECT_EQ(BareLabelPixel(), QColor(0, 255, 0));
}

} // namespace
