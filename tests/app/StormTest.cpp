// A long, fixed-seed stream of random input on the real form, in every state, checking after
// each event that the field, the window's values and the image still agree.
#include "FieldGeometry.h"
#include "RunFixture.h"
#include "TControl_p.h"

#include "FormsTestSupport.h"

#include <QCoreApplication>
#include <QWindow>
#include <algorithm>
#include <array>
#include <random>

namespace {

constexpr int Events = 100000;

QtMessageHandler PreviousHandler = nullptr;

bool FieldIsSound(const TLifeEngine& Life)
{
    for (int i = 0; i < TLifeEngine::Size + 2; ++i)
        if (Life.Field[0][i] || Life.Field[61][i] || Life.Field[i][0] || Life.Field[i][61])
            return false;
    for (int x = 0; x < TLifeEngine::Size; ++x)
        for (int y = 0; y < TLifeEngine::Size; ++y)
            if (Life.Cell(x, y) != 0 && Life.Cell(x, y) != 1)
                return false;
    return true;
}

// Every cell's centre shows its value; the whole image is compared now and then.
bool CellsShown(const QImage& Image, const TLifeEngine& Life)
{
    for (int y = 0; y < TLifeEngine::Size; ++y) {
        const auto* row =
            reinterpret_cast<const QRgb*>(Image.constScanLine(field::CellPixel(y, 4)));
        for (int x = 0; x < TLifeEngine::Size; ++x)
            if ((row[field::CellPixel(x, 4)] & 0xFFFFFF) !=
                (Life.Cell(x, y) ? 0x0000FFu : 0xFFFFFFu))
                return false;
    }
    return true;
}

class Storm : public RunFixture
{
  protected:
    int Random(int Low, int High) { return std::uniform_int_distribution(Low, High)(m_random); }
    bool Chance(int Percent) { return Random(1, 100) <= Percent; }

    Qt::MouseButton AnyButton()
    {
        static constexpr std::array buttons{Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
        return buttons[static_cast<std::size_t>(Random(0, 2))];
    }
    Qt::KeyboardModifiers AnyModifiers()
    {
        Qt::KeyboardModifiers keys;
        if (Chance(20))
            keys |= Qt::ShiftModifier;
        if (Chance(20))
            keys |= Qt::ControlModifier;
        if (Chance(10))
            keys |= Qt::AltModifier;
        return keys;
    }
    // A point of the image, often outside it, in the window's coordinates.
    QPoint AnyPointFromImage()
    {
        const QPoint p(Random(-120, 620), Random(-120, 620));
        return WidgetOf(Form().Image1)->mapTo(WidgetOf(Form()), p);
    }
    QPoint Centre(TControl* Control)
    {
        return WidgetOf(Control)->mapTo(WidgetOf(Form()), WidgetOf(Control)->rect().center());
    }

    void OneEvent()
    {
        TForm1& f = Form();
        QWindow* window = WidgetOf(f)->windowHandle();
        switch (Random(0, 9)) {
        case 0:
        case 1: { // a press of any button anywhere around the image
            const QPoint at = AnyPointFromImage();
            const Qt::MouseButton button = AnyButton();
            QTest::mousePress(window, button, AnyModifiers(), at);
            QTest::mouseRelease(window, button, {}, at);
            break;
        }
        case 2: // a double click
            QTest::mouseDClick(window, AnyButton(), AnyModifiers(), AnyPointFromImage());
            break;
        case 3: { // presses of other buttons while the left one is held after a press
            const QPoint at = AnyPointFromImage();
            QTest::mousePress(window, Qt::LeftButton, {}, at);
            const QPoint elsewhere = AnyPointFromImage();
            const Qt::MouseButton other = Chance(50) ? Qt::RightButton : Qt::MiddleButton;
            QTest::mousePress(window, other, {}, elsewhere);
            QTest::mouseRelease(window, other, {}, elsewhere);
            QTest::mouseRelease(window, Qt::LeftButton, {}, elsewhere);
            break;
        }
        case 4:
        case 5: { // a click on one of the buttons, enabled or not
            TControl* buttons[] = {f.Button1, f.Button2, f.Button3, f.Button4};
            const QPoint at = Centre(buttons[Random(0, 3)]);
            QTest::mouseClick(window, Qt::LeftButton, {}, at);
            break;
        }
        case 6: { // a key on either slider
            static constexpr std::array keys{Qt::Key_Left, Qt::Key_Right,  Qt::Key_Up,
                                             Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown,
                                             Qt::Key_Home, Qt::Key_End};
            TControl* slider = Chance(50) ? static_cast<TControl*>(f.TrackBar1) : f.TrackBar2;
            QTest::keyClick(WidgetOf(slider), keys[static_cast<std::size_t>(Random(0, 7))]);
            break;
        }
        case 7: { // a click or a drag on either slider
            TControl* slider = Chance(50) ? static_cast<TControl*>(f.TrackBar1) : f.TrackBar2;
            QWidget* w = WidgetOf(slider);
            const QPoint from =
                w->mapTo(WidgetOf(f), QPoint(Random(0, w->width()), w->height() / 2));
            const QPoint to = w->mapTo(WidgetOf(f), QPoint(Random(-20, w->width() + 20), 5));
            QTest::mousePress(window, Qt::LeftButton, {}, from);
            if (Chance(50))
                QTest::mouseMove(window, to);
            QTest::mouseRelease(window, Qt::LeftButton, {}, Chance(50) ? to : from);
            break;
        }
        case 8: // a tick, as the timer delivers it while it runs
            if (f.Timer1->Enabled())
                Tick();
            break;
        case 9: // whatever the event loop has: real ticks, repaints
            QCoreApplication::processEvents();
            break;
        }
    }

    std::mt19937 m_random{20261216};
};

// QTest warns of every press it sends outside the window; here they are meant.
void QuietAboutPressesOutside(QtMsgType Type, const QMessageLogContext& Context,
                              const QString& Message)
{
    if (!Message.startsWith("Mouse event at") && PreviousHandler)
        PreviousHandler(Type, Context, Message);
}

TEST_F(Storm, RandomInputKeepsFieldWindowAndImageInAgreement)
{
    PreviousHandler = qInstallMessageHandler(QuietAboutPressesOutside);
    TMessageBoxCloser reports;
    const std::array states{ValuesOf(WindowState::Stopped), ValuesOf(WindowState::Running),
                            ValuesOf(WindowState::DiedOut)};
    int seen[3] = {};
    for (int i = 0; i < Events; ++i) {
        OneEvent();
        ASSERT_TRUE(FieldIsSound(Life())) << "after event " << i;
        const WindowValues values = Values();
        const auto state = std::find(states.begin(), states.end(), values);
        ASSERT_NE(state, states.end())
            << "after event " << i << ": " << testing::PrintToString(values);
        ++seen[state - states.begin()];
        ASSERT_TRUE(CellsShown(Image(), Life())) << "after event " << i;
        if (i % 997 == 0) {
            ASSERT_TRUE(SameImage(Image(), ExpectedFieldImage(Life()))) << "after event " << i;
        }
    }
    EXPECT_EQ(reports.Count, 0) << reports.Text.toStdString();
    // The stream really went through every state.
    for (int n : seen)
        EXPECT_GT(n, Events / 100);
    qInstallMessageHandler(PreviousHandler);
}

} // namespace
