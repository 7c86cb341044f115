/*
 * Drives a track bar through its setters, the keyboard and the mouse, and checks the resulting
 * position together with the OnChange calls. The fixture's handler stores the position it reads
 * during each call, so Seen shows how often the event fired, in what order, and whether the new
 * value was already in place. A separate suite renders two sliders and compares them pixel by
 * pixel to check that manual ticks move with the range.
 */
#include "FormsTestSupport.h"
#include "TControl_p.h"
#include "TTrackBar.h"

#include <QImage>
#include <QKeySequence>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

class TrackBarTest : public ::testing::Test
{
  protected:
    TrackBarTest() : TrackBar(new TTrackBar(&Form))
    {
        TrackBar->SetParent(&Form);
        TrackBar->SetOnChange([this](TObject* Sender) {
            EXPECT_EQ(Sender, TrackBar);
            // Read inside the handler on purpose: an event fired before the position was stored
            // would record the old value.
            Seen.push_back(TrackBar->Position());
        });
    }

    TTestForm Form;
    TTrackBar* TrackBar;
    std::vector<int> Seen; // Position as each OnChange saw it
};

TEST_F(TrackBarTest, Defaults)
{
    EXPECT_EQ(TrackBar->Min(), 0);
    EXPECT_EQ(TrackBar->Max(), 10);
    EXPECT_EQ(TrackBar->Position(), 0);
    EXPECT_EQ(TrackBar->LineSize(), 1);
    EXPECT_EQ(TrackBar->PageSize(), 2);
}

TEST_F(TrackBarTest, OnChangeFiresOnceForARealChangeOnly)
{
    TrackBar->SetPosition(5);
    TrackBar->SetPosition(5);
    EXPECT_EQ(Seen, std::vector<int>{5});
}

TEST_F(TrackBarTest, PositionIsClampedToMinMax)
{
    TrackBar->SetPosition(99);
    EXPECT_EQ(TrackBar->Position(), 10);
    TrackBar->SetPosition(-3);
    EXPECT_EQ(TrackBar->Position(), 0);
    TrackBar->SetMin(2);
    EXPECT_EQ(TrackBar->Position(), 2); // a new range pulls the thumb along
    // The recorded values are the clamped ones, 10 and 0 rather than 99 and -3. The move from 0 to
    // 2 forced by SetMin counts as a change too.
    EXPECT_EQ(Seen, (std::vector<int>{10, 0, 2}));
}

struct TKeyCase
{
    Qt::Key Key;
    int Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TKeyCase.
void PrintTo(const TKeyCase& Case, std::ostream* Out)
{
    *Out << QKeySequence(Case.Key).toString().toStdString() << " to " << Case.Expected;
}

// Adds only the parameter interface, because TrackBarTest already derives from Test and
// TestWithParam would bring in a second Test base.
class TrackBarKeyTest : public TrackBarTest, public ::testing::WithParamInterface<TKeyCase>
{
};

TEST_P(TrackBarKeyTest, KeyMovesThumbAndOnChangeSeesNewPosition)
{
    // Starting in the middle leaves room for a page step either way, so no expected value is a
    // clamped one.
    TrackBar->SetPosition(5);
    // Drops the 5 that SetPosition has just recorded, leaving only what the key causes.
    Seen.clear();
    QWidget* slider = WidgetOf(TrackBar);
    slider->setFocus();
    QTest::keyClick(slider, GetParam().Key);
    EXPECT_EQ(TrackBar->Position(), GetParam().Expected);
    EXPECT_EQ(Seen, std::vector<int>{GetParam().Expected});
}

// The expected values start from 5 with the default line size 1 and page size 2: Right gives 6,
// Left 4, PageUp 7 and PageDown 3.
INSTANTIATE_TEST_SUITE_P(Keys, TrackBarKeyTest,
                         ::testing::Values(TKeyCase{Qt::Key_Right, 6}, TKeyCase{Qt::Key_Left, 4},
                                           TKeyCase{Qt::Key_PageUp, 7},
                                           TKeyCase{Qt::Key_PageDown, 3}));

} // namespace

namespace {

TEST_F(TrackBarTest, ClickOnTheTrackBesideTheThumbMovesOnePage)
{
    TrackBar->SetBounds(0, 0, 150, 30);
    ASSERT_TRUE(ShowActive(Form));
    QWidget* slider = WidgetOf(TrackBar);
    // The track runs along the upper part, above the tick marks.
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 4, 10));
    // The click lands near the right end while the thumb is at 0. One page gives 2; a thumb that
    // jumped to the pointer would end up near 10.
    EXPECT_EQ(TrackBar->Position(), 2);
    EXPECT_EQ(Seen, std::vector<int>{2});
}

// Where the style draws the thumb at the present position.
QPoint ThumbCentre(const QSlider& Slider)
{
    // QSlider fills such an option in a protected method, so it is rebuilt here from the public
    // getters. A property left out could make the style place the thumb differently from what is
    // drawn.
    QStyleOptionSlider option;
    option.initFrom(&Slider);
    option.orientation = Slider.orientation();
    option.minimum = Slider.minimum();
    option.maximum = Slider.maximum();
    option.sliderPosition = Slider.sliderPosition();
    option.sliderValue = Slider.value();
    option.singleStep = Slider.singleStep();
    option.pageStep = Slider.pageStep();
    option.tickPosition = Slider.tickPosition();
    option.tickInterval = Slider.tickInterval();
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    return Slider.style()
        ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &Slider)
        .center();
}

TEST_F(TrackBarTest, DragOfTheThumbFiresOnChangeWithTheNewPosition)
{
    TrackBar->SetBounds(0, 0, 150, 30);
    ASSERT_TRUE(ShowActive(Form));
    // The cast is unchecked and relies on the track bar's widget being a QSlider.
    auto* slider = static_cast<QSlider*>(WidgetOf(TrackBar));
    const QPoint from = ThumbCentre(*slider);
    // Two pixels from the right edge lies beyond the thumb's centre at its last stop, so the drag
    // reaches the maximum of 10.
    const QPoint to(slider->width() - 2, from.y());
    QTest::mousePress(slider, Qt::LeftButton, {}, from);
    QTest::mouseMove(slider, (from + to) / 2);
    QTest::mouseMove(slider, to);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, to);
    EXPECT_EQ(TrackBar->Position(), 10);
    ASSERT_FALSE(Seen.empty());
    EXPECT_EQ(Seen.back(), 10);
    EXPECT_TRUE(std::is_sorted(Seen.begin(), Seen.end())); // each move only onwards

    // And back to the left end.
    Seen.clear();
    // The thumb is now at the right end, so its centre is worked out again; a press at the old
    // point would miss it.
    QTest::mousePress(slider, Qt::LeftButton, {}, ThumbCentre(*slider));
    QTest::mouseMove(slider, QPoint(1, from.y()));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(1, from.y()));
    EXPECT_EQ(TrackBar->Position(), 0);
    ASSERT_FALSE(Seen.empty());
    EXPECT_EQ(Seen.back(), 0);
}

TEST_F(TrackBarTest, DisabledIgnoresKeysAndClicks)
{
    TrackBar->SetBounds(0, 0, 150, 30);
    ASSERT_TRUE(ShowActive(Form));
    TrackBar->SetEnabled(false);
    QWidget* slider = WidgetOf(TrackBar);
    QTest::keyClick(slider, Qt::Key_Right);
    QTest::mouseClick(slider, Qt::LeftButton, {},
                      QPoint(slider->width() - 4, slider->height() / 2));
    EXPECT_EQ(TrackBar->Position(), 0);
    // The position alone could hide a move and a return to 0; an empty list shows that nothing
    // moved at all.
    EXPECT_TRUE(Seen.empty());
}

} // namespace

namespace {

struct TRangeCase
{
    int Min, Max;
};

void PrintTo(const TRangeCase& Case, std::ostream* Out)
{
    *Out << Case.Min << ".." << Case.Max;
}

class TrackBarManualTicksTest : public ::testing::TestWithParam<TRangeCase>
{
  protected:
    // The slider as it is drawn, with the ticks below it.
    static QImage Shot(TTrackBar& TrackBar)
    {
        // One fixed pixel format for both shots lets raw pixel values be compared.
        return WidgetOf(TrackBar)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Pixels that differ between two shots of one size.
    static int Differing(const QImage& A, const QImage& B)
    {
        // Walks the size of A and reads the same coordinates in B, so the caller must first make
        // sure that the sizes match.
        int count = 0;
        for (int y = 0; y < A.height(); ++y)
            for (int x = 0; x < A.width(); ++x)
                count += A.pixel(x, y) != B.pixel(x, y) ? 1 : 0;
        return count;
    }

    TTestForm Form;
};

// Manual ticks stand at the ends of the range: a new Min or Max moves them, so a slider whose
// range changes after its ticks were set looks like one made with that range from the start.
TEST_P(TrackBarManualTicksTest, TicksFollowANewRange)
{
    TTrackBar changed(&Form);
    changed.SetParent(&Form);
    changed.SetBounds(0, 0, 150, 45);
    // The ticks are set here while the range is still the default 0..10; the second slider gets
    // them last. That order is the only difference that could show in the shots.
    changed.SetTickStyle(TTickStyle::tsManual);
    // Min is set while Max is still 10, so each Min in the cases is below 10 and the range stays
    // valid between the two calls.
    changed.SetMin(GetParam().Min);
    changed.SetMax(GetParam().Max);

    TTrackBar made(&Form);
    made.SetParent(&Form);
    made.SetBounds(0, 50, 150, 45);
    made.SetMin(GetParam().Min);
    made.SetMax(GetParam().Max);
    made.SetTickStyle(TTickStyle::tsManual);

    // A thumb in another place would also make the shots differ. For 5..10 both sliders have to be
    // pulled from 0 to the same position.
    ASSERT_EQ(changed.Position(), made.Position());
    const QImage changedShot = Shot(changed);
    const QImage madeShot = Shot(made);
    ASSERT_EQ(changedShot.size(), madeShot.size());
    EXPECT_EQ(Differing(changedShot, madeShot), 0);
}

// 0..20 and 0..3 change only Max, 5..10 changes only Min, and -10..30 changes both.
INSTANTIATE_TEST_SUITE_P(Ranges, TrackBarManualTicksTest,
                         ::testing::Values(TRangeCase{0, 20}, TRangeCase{5, 10},
                                           TRangeCase{-10, 30}, TRangeCase{0, 3}));

} // namespace
