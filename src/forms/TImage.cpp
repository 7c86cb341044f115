#include "TImage.h"

#include "Dispatch.h"
#include "TPropertyList.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

TShiftState ShiftOf(const QMouseEvent& Event)
{
    TShiftState shift = 0;
    const Qt::KeyboardModifiers keys = Event.modifiers();
    if (keys & Qt::ShiftModifier)
        shift |= ssShift;
    if (keys & Qt::AltModifier)
        shift |= ssAlt;
    if (keys & Qt::ControlModifier)
        shift |= ssCtrl;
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
    explicit ImageWidget(TImage& Image) : m_image(Image) { setAttribute(Qt::WA_OpaquePaintEvent); }

    // Schedules one repaint however many drawing calls come before it.
    void Invalidate()
    {
        if (m_repaintPending)
            return;
        m_repaintPending = true;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        m_repaintPending = false;
        QPainter painter(this);
        // Where the bitmap does not reach, the form's colour shows, as behind a clear control.
        const QColor background =
            (parentWidget() ? parentWidget() : this)->palette().color(QPalette::Window);
        const TBitmap* bitmap = m_image.Picture().Bitmap();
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
        painter.drawImage(QRect(0, 0, width, height), bitmap->Image());
        // The strips right of and below the bitmap, up to the widget's edges.
        if (width < far)
            painter.fillRect(QRect(width, 0, far - width + 1, far + 1), background);
        if (height < far)
            painter.fillRect(QRect(0, height, width, far - height + 1), background);
    }

    void mousePressEvent(QMouseEvent* Event) override { Press(*Event, 0); }
    void mouseDoubleClickEvent(QMouseEvent* Event) override { Press(*Event, ssDouble); }

  private:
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
        Dispatch([&] { m_image.OnMouseDown()(&m_image, button, shift, x, y); });
    }

    TImage& m_image;
    bool m_repaintPending = false;
};

} // namespace

TImage::TImage(TComponent* Owner) : TControl(Owner, new ImageWidget(*this))
{
    SetBounds(0, 0, 105, 105);
}

TCanvas& TImage::Canvas()
{
    if (!m_picture.Bitmap()) {
        auto bitmap = std::make_unique<TBitmap>(Width(), Height());
        auto* widget = static_cast<ImageWidget*>(Widget());
        bitmap->Canvas().OnChange = [widget] { widget->Invalidate(); };
        m_picture.SetBitmap(std::move(bitmap));
        widget->Invalidate();
    }
    return m_picture.Bitmap()->Canvas();
}

void TImage::DefineProperties(TPropertyList& List)
{
    TControl::DefineProperties(List);
    List.Event("OnMouseDown", m_onMouseDown);
}
