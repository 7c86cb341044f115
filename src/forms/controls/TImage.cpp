#include "TImage.h"

#include "Dispatch.h"
#include "FramePacer.h"
#include "KeyboardInput.h"
#include "PixelArea.h"
#include "TBitmap_p.h"
#include "TCanvas_p.h"
#include "TColor_p.h"
#include "TControl_p.h"
#include "TPropertyList.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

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
        QObject::connect(&m_frameTimer, &QTimer::timeout, this, [this] { FrameDue(false); });
    }

    // The bitmap was drawn into with nothing waiting: one frame is asked for however many
    // drawing calls come before it, at once after a quiet period (once the calls being made
    // are over), otherwise when the screen's current frame interval is over. A bitmap redrawn
    // a thousand times a second is so painted as often as the screen shows it and no more,
    // and whatever it holds last is on the screen within one interval.
    void Invalidate()
    {
        if (m_frameAsked)
            return;
        m_frameAsked = true;
        const auto now = FramePacer::Clock::now();
        const auto due = m_pacer.PaintTime(now, FrameInterval());
        if (due <= now) // painted at once, not in a pass of its own after this one
            QMetaObject::invokeMethod(
                this, [this] { FrameDue(true); }, Qt::QueuedConnection);
        else
            m_frameTimer.start(std::chrono::ceil<std::chrono::milliseconds>(due - now));
    }

    // A new bitmap: all of it is to be shown.
    void NewBitmap()
    {
        m_needed = QRegion(rect());
        Invalidate();
    }

    // The bitmap pixel drawn under the device pixel at Position in this widget.
    std::pair<int, int> BitmapPixelAt(const QPointF& Position) const
    {
        const qreal ratio = devicePixelRatioF();
        const auto bitmapPixel = [ratio](qreal At) {
            return SourceOf(static_cast<int>(std::floor(At * ratio + 1e-6)), ratio);
        };
        return {bitmapPixel(Position.x()), bitmapPixel(Position.y())};
    }

  protected:
    void paintEvent(QPaintEvent* Event) override
    {
        QPainter painter(this);
        // Where the bitmap does not reach, the form's colour shows, as behind a clear control.
        const QColor background =
            (parentWidget() ? parentWidget() : this)->palette().color(QPalette::Window);
        TBitmap* bitmap = m_image.Picture().Bitmap();
        if (!bitmap) {
            painter.fillRect(rect(), background);
            return;
        }
        // What is painted is the bitmap as it is now. What was drawn since the last frame took
        // the damage is shown by this paint as far as it reaches, and the rest by the next.
        TCanvas& canvas = bitmap->Canvas();
        if (TCanvasPrivate::HasDamage(canvas))
            TakeDamage(canvas);
        else
            TCanvasPrivate::Flush(canvas);
        // Drawn in device pixels, filling the image's place at the screen's ratio: at a whole
        // ratio each bitmap pixel as a square of them, at any other scaled here.
        const qreal ratio = devicePixelRatioF();
        const int far =
            static_cast<int>(std::ceil(std::max(this->width(), this->height()) * ratio));
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
        int width = 0, height = 0;
        const QImage pixels = ImageOf(bitmap);
        const QImage* image = &pixels;
        const int zoom = WholeZoom();
        if (zoom > 0) {
            width = bitmap->Width() * zoom;
            height = bitmap->Height() * zoom;
        } else {
            image = &Scaled(*image, ratio, Event->region().boundingRect());
            width = image->width();
            height = image->height();
        }
        // Each rectangle of the paint on its own, clipped to it: under a clip of several, Qt
        // would fill span by span, handing the spans to threads of its own.
        for (const QRect& part : Event->region()) {
            painter.setClipRect(DeviceRect(part, ratio));
            if (zoom > 0)
                painter.drawImage(QRect(0, 0, width, height), *image);
            else
                painter.drawImage(0, 0, *image);
        }
        painter.setClipping(false);
        // The strips right of and below the bitmap, up to the widget's edges.
        if (width < far)
            painter.fillRect(QRect(width, 0, far - width + 1, far + 1), background);
        if (height < far)
            painter.fillRect(QRect(0, height, width, far - height + 1), background);
        PaintOutline(painter, ratio);
        FrameShownBy(Event->region());
    }

    // The device pixels of widget rectangle Area, rounded out.
    static QRect DeviceRect(const QRect& Area, qreal Ratio)
    {
        const int left = static_cast<int>(std::floor(Area.left() * Ratio));
        const int top = static_cast<int>(std::floor(Area.top() * Ratio));
        const int right = static_cast<int>(std::ceil((Area.right() + 1) * Ratio));
        const int bottom = static_cast<int>(std::ceil((Area.bottom() + 1) * Ratio));
        return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    }

    // The image's outline over the bitmap, each of its pixels on the device pixels that show
    // that bitmap pixel.
    void PaintOutline(QPainter& Painter, qreal Ratio) const
    {
        const TRect& r = m_image.Outline();
        if (r.Right <= r.Left || r.Bottom <= r.Top)
            return;
        const int zoom = WholeZoom();
        const auto from = [&](int B) { return DeviceStart(B, Ratio, zoom); };
        const QColor color = ToQColor(m_image.OutlineColor());
        const auto fill = [&](int Left, int Top, int Right, int Bottom) {
            Painter.fillRect(
                QRect(QPoint(from(Left), from(Top)), QPoint(from(Right) - 1, from(Bottom) - 1)),
                color);
        };
        fill(r.Left, r.Top, r.Right, r.Top + 1);
        fill(r.Left, r.Bottom - 1, r.Right, r.Bottom);
        fill(r.Left, r.Top, r.Left + 1, r.Bottom);
        fill(r.Right - 1, r.Top, r.Right, r.Bottom);
    }

    // The first device pixel that shows bitmap pixel B (SourceOf's inverse).
    static int DeviceStart(int B, qreal Ratio, int Zoom)
    {
        if (Zoom > 0)
            return B * Zoom;
        int d = static_cast<int>(std::ceil(B * Ratio - 0.5));
        while (d > 0 && SourceOf(d - 1, Ratio) >= B)
            --d;
        while (SourceOf(d, Ratio) < B)
            ++d;
        return d;
    }

    void mousePressEvent(QMouseEvent* Event) override { Press(*Event, 0); }
    void mouseDoubleClickEvent(QMouseEvent* Event) override { Press(*Event, ssDouble); }
    // Without mouse tracking, moves come only while a button is held.
    void mouseMoveEvent(QMouseEvent* Event) override
    {
        if (!m_image.OnMouseMove())
            return;
        const auto [x, y] = BitmapPixel(*Event);
        m_image.MouseMove(ShiftOf(*Event), x, y);
    }
    void mouseReleaseEvent(QMouseEvent* Event) override
    {
        const auto button = ButtonOf(*Event);
        if (!button || !m_image.OnMouseUp())
            return;
        const auto [x, y] = BitmapPixel(*Event);
        m_image.MouseUp(*button, ShiftOf(*Event), x, y);
    }

  private:
    // The end of a frame interval with a change waiting: what changed since the last frame is
    // taken, and only that is painted, as far as it can be seen. If none of it can, nothing
    // waits; where nothing at all can be seen the damage is left with the canvas, which
    // notifies nothing until the image is painted again. Now: painted before this returns.
    void FrameDue(bool Now)
    {
        const QRegion seen = visibleRegion();
        if (seen.isEmpty()) {
            m_needed = QRegion();
            m_frameAsked = false;
            return;
        }
        if (TBitmap* bitmap = m_image.Picture().Bitmap())
            TakeDamage(bitmap->Canvas());
        m_needed &= seen;
        if (m_needed.isEmpty()) {
            m_frameAsked = false;
            return;
        }
        if (Now)
            repaint(m_needed);
        else
            update(m_needed);
    }

    // What changed on the canvas since it was last taken, added to what is to be painted.
    void TakeDamage(TCanvas& Canvas)
    {
        TCanvasPrivate::TakeDamage(Canvas).ForEachRectangle(
            [this](const TRect& Area) { m_needed += ShownAt(Area); });
    }

    // Qt paints only the part of the widget that can be seen (the rest may lie outside the
    // scrolled window or the screen), and may paint it in pieces, as when an uncovered window
    // is exposed bit by bit. So a frame is shown once all of it that can be seen has been
    // painted since it was taken, in one paint or in several; a paint of less, as under a
    // label shown over the image, leaves the rest waiting for the next frame.
    void FrameShownBy(const QRegion& Painted)
    {
        m_needed -= Painted;
        m_needed &= visibleRegion();
        if (m_needed.isEmpty()) {
            m_frameTimer.stop();
            m_frameAsked = false;
            m_pacer.Painted(FramePacer::Clock::now());
        } else if (!m_frameTimer.isActive()) {
            m_frameAsked = true;
            m_frameTimer.start(std::chrono::ceil<std::chrono::milliseconds>(FrameInterval()));
        }
    }

    // Where bitmap pixels Area lie in the widget: the device pixels that show them, in the
    // widget's coordinates, rounded out.
    QRect ShownAt(const TRect& Area) const
    {
        const qreal ratio = devicePixelRatioF();
        const int zoom = WholeZoom();
        if (zoom > 0)
            return QRect(QPoint(Area.Left, Area.Top), QPoint(Area.Right - 1, Area.Bottom - 1));
        const auto from = [&](int B) { return DeviceStart(B, ratio, zoom) / ratio; };
        const int left = static_cast<int>(std::floor(from(Area.Left))) - 1;
        const int top = static_cast<int>(std::floor(from(Area.Top))) - 1;
        const int right = static_cast<int>(std::ceil(from(Area.Right))) + 1;
        const int bottom = static_cast<int>(std::ceil(from(Area.Bottom))) + 1;
        return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    }

    // Asked afresh for each frame, so a move to another screen or the loss of every screen
    // changes only the pacing.
    FramePacer::Clock::duration FrameInterval() const
    {
        const QScreen* display = screen();
        return FramePacer::IntervalFor(display ? display->refreshRate() : 0);
    }

    // Device pixels per bitmap pixel where the screen's ratio is a whole number, else 0.
    int WholeZoom() const
    {
        const qreal ratio = devicePixelRatioF();
        const qreal whole = std::round(ratio);
        return whole >= 1 && std::abs(ratio - whole) < 1e-9 ? static_cast<int>(whole) : 0;
    }

    // The bitmap pixel drawn at device pixel D: the one under the device pixel's centre, which
    // at a whole ratio is D divided by it. Where a cell is a whole number of device pixels (8
    // pixels at 1.25, 1.5 or 1.75), this repeats from cell to cell, so every cell and every
    // grid line comes out the same; at other ratios as evenly as the pixels allow.
    static int SourceOf(int D, qreal Ratio)
    {
        return static_cast<int>(std::floor((D + 0.5) / Ratio));
    }

    // Bitmap at Ratio, nearest pixel, never blended: only the bitmap's own colours, brought
    // up to date where the paint of Painted (in the widget's coordinates) shows them. The image
    // and the maps are made again only when the size or the ratio changes.
    const QImage& Scaled(const QImage& Bitmap, qreal Ratio, const QRect& Painted)
    {
        const int width = static_cast<int>(std::ceil(Bitmap.width() * Ratio));
        const int height = static_cast<int>(std::ceil(Bitmap.height() * Ratio));
        if (m_scaled.width() != width || m_scaled.height() != height || m_scaledRatio != Ratio ||
            m_scaled.format() != Bitmap.format()) {
            m_scaled = QImage(width, height, Bitmap.format());
            m_scaledRatio = Ratio;
            m_columns.resize(static_cast<std::size_t>(width));
            for (int x = 0; x < width; ++x)
                m_columns[static_cast<std::size_t>(x)] =
                    std::min(SourceOf(x, Ratio), Bitmap.width() - 1);
        }
        // The device pixels the paint covers, rounded out, and one more on each side.
        const QRect covered = DeviceRect(Painted, Ratio).adjusted(-1, -1, 1, 1);
        const int firstX = std::clamp(covered.left(), 0, width);
        const int firstY = std::clamp(covered.top(), 0, height);
        const int endX = std::clamp(covered.right() + 1, firstX, width);
        const int endY = std::clamp(covered.bottom() + 1, firstY, height);
        // The bitmap is RGB32: a pixel is four bytes.
        const auto* source = reinterpret_cast<const std::uint32_t*>(Bitmap.constBits());
        const auto sourceStride = static_cast<std::size_t>(Bitmap.bytesPerLine() / 4);
        const auto count = static_cast<std::size_t>(endX - firstX);
        int previous = -1;
        for (int y = firstY; y < endY; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(m_scaled.scanLine(y)) + firstX;
            const int from = std::min(SourceOf(y, Ratio), Bitmap.height() - 1);
            if (from == previous) { // the same bitmap row again
                std::memcpy(row,
                            reinterpret_cast<const std::uint32_t*>(m_scaled.constScanLine(y - 1)) +
                                firstX,
                            count * 4);
                continue;
            }
            previous = from;
            const std::uint32_t* line = source + static_cast<std::size_t>(from) * sourceStride;
            for (int x = firstX; x < endX; ++x)
                row[x - firstX] = line[m_columns[static_cast<std::size_t>(x)]];
        }
        return m_scaled;
    }

    // The event's position in this widget, as exact as the window's. An event made for the
    // widget alone (not through its window) may carry a window position that does not belong
    // to it; its own position is then taken as it is.
    QPointF ExactPosition(const QMouseEvent& Event) const
    {
        const QPointF fromWindow = Event.scenePosition() - mapTo(window(), QPointF(0, 0));
        const QPointF difference = fromWindow - Event.position();
        return std::abs(difference.x()) <= 0.5 && std::abs(difference.y()) <= 0.5
                   ? fromWindow
                   : Event.position();
    }

    static std::optional<TMouseButton> ButtonOf(const QMouseEvent& Event)
    {
        switch (Event.button()) {
        case Qt::LeftButton:
            return TMouseButton::mbLeft;
        case Qt::RightButton:
            return TMouseButton::mbRight;
        case Qt::MiddleButton:
            return TMouseButton::mbMiddle;
        default:
            return std::nullopt;
        }
    }

    // The bitmap pixel drawn under the device pixel of the event, whatever the ratio. The
    // position is taken from the window's, which is exact: the one relative to this widget
    // has been rounded to a whole logical pixel on its way here, which at a ratio of 2 or
    // more can be a device pixel of the next cell. A device position is whole (up to the
    // error of the division by the ratio), or fractional from a precise pointer.
    std::pair<int, int> BitmapPixel(const QMouseEvent& Event) const
    {
        return BitmapPixelAt(ExactPosition(Event));
    }

    void Press(const QMouseEvent& Event, TShiftState Extra)
    {
        const auto button = ButtonOf(Event);
        if (!button || !m_image.OnMouseDown())
            return;
        const auto [x, y] = BitmapPixel(Event);
        const TShiftState shift = ShiftOf(Event) | Extra;
        m_image.MouseDown(*button, shift, x, y);
    }

    TImage& m_image;
    bool m_frameAsked = false; // a frame is due, or painted only in part
    QRegion m_needed;          // what a frame took from the bitmap and is not yet painted
    FramePacer m_pacer;
    QTimer m_frameTimer{this}; // runs only while a change waits for the next frame
    QImage m_scaled;           // the bitmap at a ratio that is no whole number
    qreal m_scaledRatio = 0;
    std::vector<int> m_columns; // the bitmap column of each of its device columns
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
        TCanvasPrivate::SetOnChange(bitmap->Canvas(), [widget] { widget->Invalidate(); });
        m_picture.SetBitmap(std::move(bitmap));
        widget->NewBitmap();
    }
    return m_picture.Bitmap()->Canvas();
}

void TImage::SetOutline(const TRect& Rect, TColor Color)
{
    const TRect& old = m_outline;
    if (old.Left == Rect.Left && old.Top == Rect.Top && old.Right == Rect.Right &&
        old.Bottom == Rect.Bottom && m_outlineColor == Color)
        return;
    m_outline = Rect;
    m_outlineColor = Color;
    WidgetOf(*this)->update();
}

void TImage::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    FireEvent(this, m_onMouseDown, Button, Shift, X, Y);
}

std::optional<TPoint> TImage::PointerPosition() const
{
    const auto* widget = static_cast<const ImageWidget*>(WidgetOf(*this));
    const QPointF local = QPointF(widget->mapFromGlobal(QCursor::pos()));
    if (!widget->isVisible() || !widget->rect().contains(local.toPoint()))
        return std::nullopt;
    // The pixel a press there would take.
    const auto [x, y] = widget->BitmapPixelAt(local);
    return TPoint{x, y};
}

void TImage::MouseMove(TShiftState Shift, int X, int Y)
{
    FireEvent(this, m_onMouseMove, Shift, X, Y);
}

void TImage::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    FireEvent(this, m_onMouseUp, Button, Shift, X, Y);
}

void TImage::DefineProperties(TPropertyList& List)
{
    TControl::DefineProperties(List);
    List.Event("OnMouseDown", m_onMouseDown);
    List.Event("OnMouseMove", m_onMouseMove);
    List.Event("OnMouseUp", m_onMouseUp);
}
