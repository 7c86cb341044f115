#pragma once

#include "FieldGeometry.h"
#include "FormFixture.h"
#include "TCanvas_p.h"
#include "TControl_p.h"

#include <QTest>
#include <QWidget>
#include <ostream>

// The values that make up the state of the window.
struct WindowValues
{
    bool Start, Stop, Clear, Random, RateSlider, SpeedSlider, Notice, Timer, Edit;

    bool operator==(const WindowValues&) const = default;
};

inline void PrintTo(const WindowValues& V, std::ostream* Out)
{
    *Out << "{start " << V.Start << ", stop " << V.Stop << ", clear " << V.Clear << ", random "
         << V.Random << ", rate " << V.RateSlider << ", speed " << V.SpeedSlider << ", notice "
         << V.Notice << ", timer " << V.Timer << ", edit " << V.Edit << "}";
}

enum class WindowState
{
    Stopped,
    Running,
    DiedOut
};

inline const char* NameOf(WindowState State)
{
    switch (State) {
    case WindowState::Stopped:
        return "Stopped";
    case WindowState::Running:
        return "Running";
    case WindowState::DiedOut:
        return "DiedOut";
    }
    return "?";
}

inline WindowValues ValuesOf(WindowState State)
{
    switch (State) {
    case WindowState::Stopped:
        return {true, false, true, true, true, true, false, false, true};
    case WindowState::Running:
        return {false, true, false, false, false, true, false, true, false};
    case WindowState::DiedOut:
        return {false, true, false, false, false, true, true, false, false};
    }
    return {};
}

// The main form, shown, driven as a person drives it: clicks on the buttons, keys on the
// sliders, presses on the image, and ticks delivered as the timer delivers them.
class RunFixture : public FormFixture
{
  protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        Form().Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(Form())));
    }

    WindowValues Values()
    {
        TForm1& f = Form();
        return {f.Button1->Enabled(), f.Button2->Enabled(),   f.Button3->Enabled(),
                f.Button4->Enabled(), f.TrackBar1->Enabled(), f.TrackBar2->Enabled(),
                f.Label5->Visible(),  f.Timer1->Enabled(),    TForm1Access::EditEnabled(f)};
    }

    static void Click(TControl* Button) { QTest::mouseClick(WidgetOf(Button), Qt::LeftButton); }
    static void Key(TControl* Slider, Qt::Key K) { QTest::keyClick(WidgetOf(Slider), K); }
    void Press(int X, int Y, Qt::MouseButton Button = Qt::LeftButton)
    {
        QTest::mousePress(WidgetOf(Form().Image1), Button, {}, QPoint(X, Y));
        QTest::mouseRelease(WidgetOf(Form().Image1), Button, {}, QPoint(X, Y));
    }
    void Tick() { Form().Timer1->OnTimer()(Form().Timer1); }

    // Counts complete redraws of the field: each is 3600 cell fills and 122 grid lines.
    void CountRedraws()
    {
        TCanvas& canvas = Form().Image1->Canvas();
        auto previous = TCanvasPrivate::OnChange(canvas);
        // Told from the start and again after each call, so that every drawing call notifies.
        TCanvasPrivate::NotifyAgain(canvas);
        TCanvasPrivate::SetOnChange(canvas, [this, previous, &canvas] {
            ++m_drawingCalls;
            TCanvasPrivate::NotifyAgain(canvas);
            if (previous)
                previous();
        });
    }
    int Redraws() const
    {
        EXPECT_EQ(m_drawingCalls % DrawingCallsPerRedraw, 0) << "a partial redraw";
        return m_drawingCalls / DrawingCallsPerRedraw;
    }

    static constexpr int DrawingCallsPerRedraw =
        field::kCells * field::kCells + 2 * (field::kCells + 1);

  private:
    int m_drawingCalls = 0;
};
