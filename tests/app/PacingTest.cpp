#include "RunFixture.h"
#include "TBitmap_p.h"
#include "TControl_p.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QSize>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// However fast the generations come, the window ends up showing the field as it is: after stop,
// and after dying out, the last generation is on the screen, whether the window shows all of
// the field or, smaller than its controls, only a part.
namespace {

// What the paints of the image have put on the screen: each shows the bitmap as it is then,
// where it paints.
class PaintedImages : public QObject
{
  public:
    explicit PaintedImages(TForm1& Form) : m_form(Form)
    {
        WidgetOf(Form.Image1)->installEventFilter(this);
    }
    int Paints = 0;
    QImage Screen;

  protected:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() != QEvent::Paint)
            return false;
        ++Paints;
        const QImage bitmap = ImageOf(m_form.Image1->Picture().Bitmap());
        if (Screen.isNull()) {
            Screen = QImage(bitmap.size(), QImage::Format_RGB32);
            Screen.fill(Qt::magenta); // nothing painted there yet
        }
        QPainter painter(&Screen);
        for (const QRect& r : static_cast<QPaintEvent*>(Event)->region())
            painter.drawImage(r.topLeft(), bitmap, r);
        return false;
    }

  private:
    TForm1& m_form;
};

// The window's client area, or none for the window as it opens.
class Pacing : public RunFixture, public testing::WithParamInterface<std::optional<QSize>>
{
  protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        if (const auto size = GetParam()) {
            WidgetOf(Form())->resize(*size);
            QTest::qWait(50);
            ASSERT_NE(WidgetOf(Form().Image1)->visibleRegion().boundingRect().size(),
                      WidgetOf(Form().Image1)->size());
        }
        Painted = std::make_unique<PaintedImages>(Form());
        Click(Form().Button4); // a random field
        QTest::qWait(50);
    }

    // Generations as fast as the event loop takes them.
    void RunFast(int Generations)
    {
        for (int i = 0; i < Generations; ++i) {
            Tick();
            QCoreApplication::processEvents();
        }
    }
    // Each pixel of the field that can be seen shows what it should.
    bool ShowsTheField()
    {
        if (Painted->Screen.isNull())
            return false;
        const QImage expected = ExpectedFieldImage(Life());
        for (const QRect& r : WidgetOf(Form().Image1)->visibleRegion())
            for (int y = r.top(); y <= r.bottom() && y < expected.height(); ++y)
                for (int x = r.left(); x <= r.right() && x < expected.width(); ++x)
                    if (Painted->Screen.pixel(x, y) != expected.pixel(x, y))
                        return false;
        return true;
    }

    std::unique_ptr<PaintedImages> Painted;
};

TEST_P(Pacing, AfterStopTheLastGenerationIsPainted)
{
    Click(Form().Button1);
    RunFast(40);
    Click(Form().Button2);
    EXPECT_TRUE(QTest::qWaitFor([this] { return ShowsTheField(); }, 1000));
    // The generations came faster than the screen shows them: not every one was painted.
    EXPECT_LT(Painted->Paints, 40);
}

TEST_P(Pacing, AfterDyingOutTheEmptyFieldIsPainted)
{
    Click(Form().Button1);
    RunFast(3);
    Life().Field = {};
    Life().SetCell(30, 30, 1); // a lone cell, gone in the next generation
    Tick();
    ASSERT_TRUE(Form().Label5->Visible());
    EXPECT_TRUE(QTest::qWaitFor([this] { return ShowsTheField(); }, 1000));
}

INSTANTIATE_TEST_SUITE_P(Views, Pacing, testing::Values(std::nullopt, QSize(300, 250)),
                         [](const auto& Info) { return Info.param ? "PartlyOutOfView" : "Whole"; });

} // namespace
