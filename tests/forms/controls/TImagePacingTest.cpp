#include "FormsTestSupport.h"
#include "FramePacer.h"
#include "TControl_p.h"
#include "TImage.h"
#include "TLabel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

// The image repaints at once after a quiet period, at most once a frame interval while its
// bitmap keeps changing, and always shows the last change in the end.
namespace {

using namespace std::chrono_literals;

// What the bitmap's pixel (0, 0) held at each paint of the image.
class PaintLog : public QObject
{
  public:
    explicit PaintLog(TImage& Image) : m_image(Image) { WidgetOf(Image)->installEventFilter(this); }
    std::vector<TColor> Seen;

  protected:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint)
            Seen.push_back(m_image.Canvas().Pixels(0, 0));
        return false;
    }

  private:
    TImage& m_image;
};

// All of Rect lies in Region (QRegion::contains asks only whether they meet).
bool Covers(const QRegion& Region, const QRect& Rect)
{
    return (QRegion(Rect) - Region).isEmpty();
}

class ImagePacingTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        Image->SetParent(&Form);
        Image->SetBounds(0, 0, 40, 40);
        Image->Canvas();
        Form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(Form)));
        QTest::qWait(static_cast<int>(3 * IntervalMs())); // the first paints are over
        ASSERT_FALSE(FrameTimer()->isActive());
    }

    // A colour of its own for each change, over all of the image: only what changes is
    // painted, and a paint of part of it shows only part of the change.
    void Draw(int Change)
    {
        TCanvas& canvas = Image->Canvas();
        canvas.Brush().SetColor(static_cast<TColor>(Change));
        canvas.FillRect({0, 0, 40, 40});
    }
    double IntervalMs() const
    {
        const QScreen* screen = WidgetOf(Image)->screen();
        return std::chrono::duration<double, std::milli>(
                   FramePacer::IntervalFor(screen ? screen->refreshRate() : 0))
            .count();
    }
    QTimer* FrameTimer() const { return WidgetOf(Image)->findChild<QTimer*>(); }

    TTestForm Form;
    TImage* Image = new TImage(&Form);
    PaintLog Log{*Image};
};

TEST_F(ImagePacingTest, AChangeAfterAQuietPeriodIsPaintedInTheSameEventLoopPass)
{
    const std::size_t before = Log.Seen.size();
    Draw(1);
    Draw(2); // drawing calls before the paint make one paint
    QCoreApplication::processEvents();
    ASSERT_EQ(Log.Seen.size(), before + 1);
    EXPECT_EQ(Log.Seen.back(), static_cast<TColor>(2));
    EXPECT_FALSE(FrameTimer()->isActive());
}

TEST_F(ImagePacingTest, FastChangesArePaintedOnceAnIntervalAndTheLastOneAlways)
{
    const std::size_t before = Log.Seen.size();
    constexpr int Changes = 300;
    QElapsedTimer elapsed;
    elapsed.start();
    for (int change = 1; change <= Changes; ++change) {
        Draw(change);
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(1ms);
    }
    const double ms = static_cast<double>(elapsed.elapsed());
    const std::size_t paints = Log.Seen.size() - before;
    // The first change is painted at once, every later paint an interval after the one before.
    EXPECT_LE(paints, ms / IntervalMs() + 1) << "over " << ms << " ms";
    EXPECT_GE(paints, 2u);

    // The last change reaches the screen, and then nothing more runs.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return Log.Seen.back() == static_cast<TColor>(Changes); }, 1000));
    EXPECT_FALSE(FrameTimer()->isActive());
    const std::size_t after = Log.Seen.size();
    QTest::qWait(static_cast<int>(3 * IntervalMs()));
    EXPECT_EQ(Log.Seen.size(), after);
}

TEST_F(ImagePacingTest, APaintOfPartOfTheImageLeavesTheWaitingChangeToComeWhole)
{
    Draw(1);
    QCoreApplication::processEvents(); // painted at once
    Draw(2);                           // within the interval: waits
    ASSERT_TRUE(FrameTimer()->isActive());
    WidgetOf(Image)->repaint(0, 0, 5, 5); // as under a label shown over the image
    EXPECT_TRUE(FrameTimer()->isActive());
    const std::size_t partial = Log.Seen.size();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Log.Seen.size() > partial; }, 1000));
    EXPECT_EQ(Log.Seen.back(), static_cast<TColor>(2));
    EXPECT_FALSE(FrameTimer()->isActive());
}

// A paint at the end of an interval covers what changed in it, not the rest of the image: a
// redraw of sixteen tiles, told again with one tile's colour changed.
TEST_F(ImagePacingTest, AFrameAtTheEndOfAnIntervalPaintsOnlyWhatChanged)
{
    TCanvas& canvas = Image->Canvas();
    const auto redraw = [&](TColor Last) {
        for (int k = 0; k < 16; ++k) {
            canvas.Brush().SetColor(k == 15 ? Last : clWhite);
            canvas.FillRect({10 * (k % 4), 10 * (k / 4), 10 * (k % 4) + 10, 10 * (k / 4) + 10});
        }
    };
    redraw(clWhite);
    redraw(clWhite); // the same again: from here on each call only notes its colour
    QTest::qWait(static_cast<int>(3 * IntervalMs()));
    struct : QObject
    {
        QRegion Painted;
        bool eventFilter(QObject*, QEvent* Event) override
        {
            if (Event->type() == QEvent::Paint)
                Painted += static_cast<QPaintEvent*>(Event)->region();
            return false;
        }
    } regions;
    WidgetOf(Image)->installEventFilter(&regions);
    redraw(clBlue);                    // after a quiet period: painted at once, all of it
    QCoreApplication::processEvents(); // painted at once
    ASSERT_FALSE(regions.Painted.isEmpty());
    regions.Painted = QRegion();
    redraw(clRed); // within the interval: waits for its end
    ASSERT_TRUE(QTest::qWaitFor([&] { return !regions.Painted.isEmpty(); }, 1000));
    EXPECT_TRUE(Covers(regions.Painted, QRect(30, 30, 10, 10)));
    EXPECT_FALSE(regions.Painted.intersects(QRect(0, 0, 40, 30)))
        << "painted " << regions.Painted.boundingRect().x() << ","
        << regions.Painted.boundingRect().y();
    EXPECT_EQ(canvas.Pixels(35, 35), clRed);
}

// Calls drawn as they come, a redraw not learnt yet, count as a change of all of the image:
// the frame at the end of the interval paints it down to its last row.
TEST_F(ImagePacingTest, CallsDrawnAsTheyComeArePaintedWholeAtTheEndOfTheInterval)
{
    Draw(1);
    QCoreApplication::processEvents(); // painted at once
    struct : QObject
    {
        QRegion Painted;
        bool eventFilter(QObject*, QEvent* Event) override
        {
            if (Event->type() == QEvent::Paint)
                Painted += static_cast<QPaintEvent*>(Event)->region();
            return false;
        }
    } regions;
    WidgetOf(Image)->installEventFilter(&regions);
    TCanvas& canvas = Image->Canvas();
    canvas.Brush().SetColor(clRed);
    for (int y = 0; y < 40; y += 4) // within the interval, each call an area not seen before
        canvas.FillRect({0, y, 40, y + 3});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !regions.Painted.isEmpty(); }, 1000));
    EXPECT_TRUE(Covers(regions.Painted, QRect(0, 0, 40, 40)))
        << "painted down to row " << regions.Painted.boundingRect().bottom();
    EXPECT_EQ(canvas.Pixels(0, 38), clRed);
}

// An exposed window may be painted in pieces; together they show the change.
TEST_F(ImagePacingTest, PaintsInPiecesThatCoverTheImageShowTheWaitingChange)
{
    Draw(1);
    QCoreApplication::processEvents(); // painted at once
    Draw(2);                           // within the interval: waits
    ASSERT_TRUE(FrameTimer()->isActive());
    WidgetOf(Image)->repaint(0, 0, 40, 15);
    EXPECT_TRUE(FrameTimer()->isActive());
    WidgetOf(Image)->repaint(0, 15, 40, 25);
    EXPECT_FALSE(FrameTimer()->isActive());
    // A piece painted before a further change no longer counts: the change waits again.
    Draw(3);
    WidgetOf(Image)->repaint(0, 0, 40, 15);
    Draw(4);
    WidgetOf(Image)->repaint(0, 15, 40, 25);
    EXPECT_TRUE(FrameTimer()->isActive());
}

// How much of the image the window lets be seen, and how to bring all of it back.
struct ViewCase
{
    const char* Name;
    std::function<void(TTestForm&, TImage&)> Enter;
    std::function<void(TTestForm&, TImage&)> Leave; // only where nothing can be seen
};

void PrintTo(const ViewCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// A label over the image, as the notice over the field.
void ShowNotice(TTestForm& Form)
{
    auto* notice = new TLabel(&Form);
    notice->SetParent(&Form);
    notice->SetCaption("notice");
    notice->SetBounds(5, 5, 30, 10);
    notice->SetVisible(true);
}

QScrollArea* WindowOf(TTestForm& Form)
{
    return static_cast<QScrollArea*>(WidgetOf(Form));
}

const ViewCase kViewCases[] = {
    {"WholeView", [](TTestForm&, TImage&) {}, nullptr},
    // The window smaller than the image: scroll bars, and only its top left can be seen.
    {"PartlyClipped", [](TTestForm& Form, TImage&) { Form.SetBounds(0, 0, 30, 30); }, nullptr},
    {"CoveredByTheNotice", [](TTestForm& Form, TImage&) { ShowNotice(Form); }, nullptr},
    {"PartlyClippedAndCoveredByTheNotice",
     [](TTestForm& Form, TImage&) {
         Form.SetBounds(0, 0, 30, 30);
         ShowNotice(Form);
     },
     nullptr},
    {"ScrolledWhollyOutOfView",
     [](TTestForm& Form, TImage& Image) {
         Image.SetBounds(0, 300, 40, 40);
         Form.SetBounds(0, 0, 100, 100);
     },
     [](TTestForm& Form, TImage&) {
         QScrollBar* bar = WindowOf(Form)->verticalScrollBar();
         bar->setValue(bar->maximum());
     }},
    {"WindowHidden", [](TTestForm& Form, TImage&) { Form.SetVisible(false); },
     [](TTestForm& Form, TImage&) {
         Form.Show();
         ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(Form)));
     }},
};

class ImageViewTest : public ImagePacingTest, public testing::WithParamInterface<ViewCase>
{
};

// Whatever part of the image can be seen shows every change within a frame and the last one
// always, and a change is shown once that part is painted. Where nothing can be seen nothing
// is painted and nothing waits; once seen again the image shows the last change at once.
TEST_P(ImageViewTest, EveryChangeIsShownAsFarAsTheImageCanBeSeen)
{
    const ViewCase& c = GetParam();
    c.Enter(Form, *Image);
    QTest::qWait(static_cast<int>(3 * IntervalMs())); // the paints of the new view are over
    const bool seen = !c.Leave;
    ASSERT_EQ(WidgetOf(Image)->visibleRegion().isEmpty() || !WidgetOf(Image)->isVisible(), !seen);

    const std::size_t before = Log.Seen.size();
    constexpr int Changes = 100;
    for (int change = 1; change <= Changes; ++change) {
        Draw(change);
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(1ms);
    }
    if (seen) {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return Log.Seen.size() > before + 1 &&
                       Log.Seen.back() == static_cast<TColor>(Changes);
            },
            1000));
    } else {
        QTest::qWait(static_cast<int>(3 * IntervalMs()));
        EXPECT_EQ(Log.Seen.size(), before) << "painted while nothing can be seen";
        EXPECT_FALSE(FrameTimer()->isActive()) << "waits for a paint that cannot come";
        c.Leave(Form, *Image);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return Log.Seen.size() > before && Log.Seen.back() == static_cast<TColor>(Changes);
            },
            1000))
            << "the last change is not shown once the image is seen again";
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !FrameTimer()->isActive(); }, 1000));

    // The frame counted as shown: a change after a quiet period is painted at once.
    QTest::qWait(static_cast<int>(3 * IntervalMs()));
    Draw(Changes + 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(Log.Seen.back(), static_cast<TColor>(Changes + 1));
}

INSTANTIATE_TEST_SUITE_P(Views, ImageViewTest, testing::ValuesIn(kViewCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
