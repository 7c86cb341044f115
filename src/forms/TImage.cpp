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
    explicit ImageWidget(TImage& Image) : m_image(Image) {}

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
        const TBitmap* bitmap = m_image.Picture().Bitmap();
        if (!bitmap)
            return;
        // Drawn in device pixels, each bitmap pixel as a whole square of them.
        const qreal ratio = devicePixelRatioF();
        const int zoom = Zoom();
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
        painter.drawImage(QRect(0, 0, bitmap->Width() * zoom, bitmap->Height() * zoom),
                          bitmap->Image());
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
