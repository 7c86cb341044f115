/*
 * Draws a one-line caption and, while AutoSize holds, keeps the control as large as the text. A
 * change of caption, font or AutoSize passes through AdjustBounds, which measures with the
 * widget's own font, the same one paintEvent draws with. LabelWidget reads the label's current
 * state at each paint, so the setters need only ask for an update.
 */
#include "TLabel.h"

#include "TPropertyList.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

namespace {

class LabelWidget : public QWidget
{
  public:
    explicit LabelWidget(const TLabel& Label) : m_label(Label) {}

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (!m_label.Transparent() && parentWidget())
            painter.fillRect(rect(), parentWidget()->palette().color(QPalette::Window));
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         QString::fromStdString(m_label.Caption()));
    }

  private:
    const TLabel& m_label;
};

} // namespace

TLabel::TLabel(TComponent* Owner) : TControl(Owner, new LabelWidget(*this))
{
    SetBounds(0, 0, 65, 17);
}

void TLabel::SetCaption(const std::string& Value)
{
    if (m_caption == Value)
        return;
    m_caption = Value;
    AdjustBounds();
    // Asked for explicitly, since the new caption may measure the same as the old and leave the
    // bounds as they were.
    Widget()->update();
}

void TLabel::SetAutoSize(bool Value)
{
    if (m_autoSize == Value)
        return;
    m_autoSize = Value;
    AdjustBounds();
}

void TLabel::SetTransparent(bool Value)
{
    if (m_transparent == Value)
        return;
    m_transparent = Value;
    Widget()->update();
}

void TLabel::FontChanged()
{
    TControl::FontChanged();
    AdjustBounds();
    Widget()->update();
}

void TLabel::Loaded()
{
    // Properties arrive one by one; measuring after the last of them settles the size whatever
    // their order.
    AdjustBounds();
}

void TLabel::AdjustBounds()
{
    if (!m_autoSize)
        return;
    const QFontMetrics metrics(Widget()->font()); // the font it draws with
    SetBounds(Left(), Top(), metrics.horizontalAdvance(QString::fromStdString(m_caption)),
              metrics.height());
}

void TLabel::DefineProperties(TPropertyList& List)
{
    TControl::DefineProperties(List);
    List.String("Caption", [this](const std::string& v) { SetCaption(v); });
    List.Boolean("AutoSize", [this](bool v) { SetAutoSize(v); });
    List.Boolean("Transparent", [this](bool v) { SetTransparent(v); });
}
