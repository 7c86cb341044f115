#include "TImage.h"

#include "Dispatch.h"
#include "FramePacer.h"
#include "KeyboardInput.h"
#include "TBitmap_p.h"
#include "TCanvas_p.h"
#include "TColor_p.h"
#include "TControl_p.h"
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
#include <cstdint>
#include <cstring>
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
        // Drawn in device pixels, filling the image's place at the screen's ratio: at a whole
        // ratio each bitmap pixel as a square of them, at any other scaled here.
        const qreal ratio = devicePixelRatioF();
        const int far =
            static_cast<int>(std::ceil(std::max(this->width(), this->height()) * ratio));
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
        int width = 0, height = 0;
        if (const int zoom = WholeZoom(); zoom > 0) {
            width = bitmap->Width() * zoom;
            height = bitmap->Height() * zoom;
            painter.drawImage(QRect(0, 0, width, height), ImageOf(bitmap));
        } else {
            const QImage& scaled = Scaled(ImageOf(bitmap), ratio);
            width = scaled.width();
            height = scaled.height();
            painter.drawImage(0, 0, scaled);
        }
        // The strips right of and below the bitmap, up to the widget's edges.
        if (width < far)
            painter.fillRect(QRect(width, 0, far - width + 1, far + 1), background);
        if (height < far)
            painter.fillRect(QRect(0, height, width, far - height + 1), background);
        PaintOutline(painter, ratio);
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
            TCanvasPrivate::Shown(bitmap->Canvas());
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

    // Bitmap at Ratio, nearest pixel, never blended: only the bitmap's own colours. The image
    // and the maps are made again only when the size or the ratio changes.
    const QImage& Scaled(const QImage& Bitmap, qreal Ratio)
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
        // The bitmap is RGB32: a pixel is four bytes.
        const auto* source = reinterpret_cast<const std::uint32_t*>(Bitmap.constBits());
        const auto sourceStride = static_cast<std::size_t>(Bitmap.bytesPerLine() / 4);
        int previous = -1;
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(m_scaled.scanLine(y));
            const int from = std::min(SourceOf(y, Ratio), Bitmap.height() - 1);
            if (from == previous) { // the same bitmap row again
                std::memcpy(row, m_scaled.constScanLine(y - 1),
                            static_cast<std::size_t>(width) * 4);
                continue;
            }
            previous = from;
            const std::uint32_t* line = source + static_cast<std::size_t>(from) * sourceStride;
            for (int x = 0; x < width; ++x)
                row[x] = line[m_columns[static_cast<std::size_t>(x)]];
        }
        return m_scaled;
    }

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
        // The bitmap pixel drawn under the device pixel pressed, whatever the ratio.
        const qreal ratio = devicePixelRatioF();
        const auto bitmapPixel = [ratio](qreal Position) {
            return SourceOf(static_cast<int>(std::floor(Position * ratio)), ratio);
        };
        const int x = bitmapPixel(Event.position().x());
        const int y = bitmapPixel(Event.position().y());
        const TShiftState shift = ShiftOf(Event) | Extra;
        m_image.MouseDown(button, shift, x, y);
    }

    TImage& m_image;
    bool m_repaintPending = false;
    QRegion m_paintedSinceChange; // of what can be seen, painted since the bitmap last changed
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
        widget->Invalidate();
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

void TImage::DefineProperties(TPropertyList& List)
{
    TControl::DefineProperties(List);
    List.Event("OnMouseDown", m_onMouseDown);
}
