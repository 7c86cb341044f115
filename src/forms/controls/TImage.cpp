#include "TImage.h"

#include "BitmapImage.h"
#include "ControlWidget.h"
#include "Dispatch.h"
#include "FramePacer.h"
#include "KeyboardInput.h"
#include "TPropertyList.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

TShiftState ShiftOf(const QMouseEvent& Event)
{
    TShiftState shift = ModifierShift(Event.modifiers());
    const Qt::MouseButtons buttons = Event.buttons();
    if (buttons & Qt::LeftButton)
        shift |= ssLeft;
    if (buttons & Qt::RightButton)
        shift |= ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= ssMiddle;
    return shift;
}

class ImageWidget : public QWidget
{
  public:
    // Opaque: the widget paints every pixel of its rectangle itself, so a repaint of the
    // image never repaints the form behind it first.
    explicit ImageWidget(TImage& Image) : m_image(Image)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        m_frameTimer.setSingleShot(true);
        m_frameTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_frameTimer, &QTimer::timeout, this, [this] { update(); });
    }

    // Schedules one repaint however many drawing calls come before it: at once after a quiet
    // period, otherwise when the screen's current frame interval is over. A bitmap redrawn a
    // thousand times a second is so painted as often as the screen shows it and no more, and
    // whatever it holds last is on the screen within one interval.
    void Invalidate()
    {
        // What was painted before this change shows the bitmap as it was.
        if (!m_paintedSinceChange.isEmpty())
            m_paintedSinceChange = QRegion();
        if (m_repaintPending)
            return;
        m_repaintPending = true;
        const auto now = FramePacer::Clock::now();
        const auto due = m_pacer.PaintTime(now, FrameInterval());
        if (due <= now)
            update();
        else
            m_frameTimer.start(std::chrono::ceil<std::chrono::milliseconds>(due - now));
    }

  protected:
    void paintEvent(QPaintEvent* Event) override
    {
        FrameShownBy(Event->region());
        QPainter painter(this);
        // Where the bitmap does not reach, the form's colour shows, as behind a clear control.
        const QColor background =
            (parentWidget() ? parentWidget() : this)->palette().color(QPalette::Window);
        TBitmap* bitmap = m_image.Picture().Bitmap();
        if (!bitmap) {
            painter.fillRect(rect(), background);
            return;
        }
        // Drawn in device pixels, each bitmap pixel as a whole square of them.
        const qreal ratio = devicePixelRatioF();
        const int zoom = Zoom();
        const int width = bitmap->Width() * zoom;
        const int height = bitmap->Height() * zoom;
        const int far =
            static_cast<int>(std::ceil(std::max(this->width(), this->height()) * ratio));
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
        painter.drawImage(QRect(0, 0, width, height), ImageOf(bitmap));
        // The strips right of and below the bitmap, up to the widget's edges.
        if (width < far)
            painter.fillRect(QRect(width, 0, far - width + 1, far + 1), background);
        if (height < far)
            painter.fillRect(QRect(0, height, width, far - height + 1), background);
    }

    void mousePressEvent(QMouseEvent* Event) override { Press(*Event, 0); }
    void mouseDoubleClickEvent(QMouseEvent* Event) override { Press(*Event, ssDouble); }

  private:
    // Qt paints only the part of the widget that can be seen (the rest may lie outside the
    // scrolled window or the screen), and may paint it in pieces, as when an uncovered window
    // is exposed bit by bit. So the change waiting is shown once everything visible has been
    // painted since it was drawn, in one paint or in several; a paint of less, as under a
    // label shown over the image, leaves it waiting. A window that cannot be seen at all gets
    // no paint and asks for none: the change waits, and the bitmap drawn meanwhile notifies
    // nothing, until Qt paints what comes into view from the bitmap as it is then.
    void FrameShownBy(const QRegion& Painted)
    {
        // Any paint shows the bitmap as it is now where it paints, so the next drawing must
        // notify again: it makes those parts old.
        if (TBitmap* bitmap = m_image.Picture().Bitmap())
            bitmap->Canvas().Shown();
        m_paintedSinceChange += Painted;
        if (!visibleRegion().subtracted(m_paintedSinceChange).isEmpty())
            return;
        m_paintedSinceChange = QRegion();
        m_repaintPending = false;
        m_frameTimer.stop();
        m_pacer.Painted(FramePacer::Clock::now());
    }

    // Asked afresh for each frame, so a move to another screen or the loss of every screen
    // changes only the pacing.
    FramePacer::Clock::duration FrameInterval() const
    {
        const QScreen* display = screen();
        return FramePacer::IntervalFor(display ? display->refreshRate() : 0);
    }

    // Whole device pixels per bitmap pixel: the screen's ratio rounded down.
    int Zoom() const { return std::max(1, static_cast<int>(std::floor(devicePixelRatioF()))); }

    void Press(const QMouseEvent& Event, TShiftState Extra)
    {
        TMouseButton button;
        switch (Event.button()) {
        case Qt::LeftButton:
            button = TMouseButton::mbLeft;
            break;
        case Qt::RightButton:
            button = TMouseButton::mbRight;
            break;
        case Qt::MiddleButton:
            button = TMouseButton::mbMiddle;
            break;
        default:
            return;
        }
        if (!m_image.OnMouseDown())
            return;
        // In bitmap pixels, whatever the zoom.
        const qreal scale = devicePixelRatioF() / Zoom();
        const int x = static_cast<int>(std::floor(Event.position().x() * scale));
        const int y = static_cast<int>(std::floor(Event.position().y() * scale));
        const TShiftState shift = ShiftOf(Event) | Extra;
        m_image.MouseDown(button, shift, x, y);
    }

    TImage& m_image;
    bool m_repaintPending = false;
    QRegion m_paintedSinceChange; // of what can be seen, painted since the bitmap last changed
    FramePacer m_pacer;
    QTimer m_frameTimer{this}; // runs only while a change waits for the next frame
};

} // namespace

TImage::TImage(TComponent* Owner) : TControl(Owner, Own(new ImageWidget(*this)))
{
    SetBounds(0, 0, 105, 105);
}

TCanvas& TImage::Canvas()
{
    if (!m_picture.Bitmap()) {
        auto bitmap = std::make_unique<TBitmap>(Width(), Height());
        auto* widget = static_cast<ImageWidget*>(WidgetOf(*this));
        bitmap->Canvas().OnChange = [widget] { widget->Invalidate(); };
        m_picture.SetBitmap(std::move(bitmap));
        widget->Invalidate();
    }
    return m_picture.Bitmap()->Canvas();
}

void TImage::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    FireEvent(this, m_onMouseDown, Button, Shift, X, Y);
}

void TImage::DefineProperties(TPropertyList& List)
{
    TControl::DefineProperties(List);
    List.Event("OnMouseDown", m_onMouseDown);
}
