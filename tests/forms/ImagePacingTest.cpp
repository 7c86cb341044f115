#include "FormsTestSupport.h"
#include "FramePacer.h"
#include "TImage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <chrono>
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
    explicit PaintLog(TImage& Image) : m_image(Image) { Image.Widget()->installEventFilter(this); }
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

class ImagePacingTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        Image->SetParent(&Form);
        Image->SetBounds(0, 0, 40, 40);
        Image->Canvas();
        Form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.Widget()));
        QTest::qWait(static_cast<int>(3 * IntervalMs())); // the first paints are over
        ASSERT_FALSE(FrameTimer()->isActive());
    }

    // A colour of its own for each change.
    void Draw(int Change)
    {
        TCanvas& canvas = Image->Canvas();
        canvas.Brush().SetColor(static_cast<TColor>(Change));
        canvas.FillRect({0, 0, 1, 1});
    }
    double IntervalMs() const
    {
        const QScreen* screen = Image->Widget()->screen();
        return std::chrono::duration<double, std::milli>(
                   FramePacer::IntervalFor(screen ? screen->refreshRate() : 0))
            .count();
    }
    QTimer* FrameTimer() const { return Image->Widget()->findChild<QTimer*>(); }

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
    Image->Widget()->repaint(0, 0, 5, 5); // as under a label shown over the image
    EXPECT_TRUE(FrameTimer()->isActive());
    const std::size_t partial = Log.Seen.size();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Log.Seen.size() > partial; }, 1000));
    EXPECT_EQ(Log.Seen.back(), static_cast<TColor>(2));
    EXPECT_FALSE(FrameTimer()->isActive());
}

} // namespace
