#include "TButton.h"

#include "Dispatch.h"
#include "SetIfChanged.h"
#include "TControl_p.h"
#include "TPropertyList.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

// Return and Enter click the focused button, as Space does: once a press, not again while
// the key repeats. A disabled button gets no keys at all.
class PushButton : public QPushButton
{
  protected:
    void keyPressEvent(QKeyEvent* Event) override
    {
        if (Event->key() != Qt::Key_Return && Event->key() != Qt::Key_Enter) {
            QPushButton::keyPressEvent(Event);
            return;
        }
        if (!Event->isAutoRepeat())
            click(); // may free the button: nothing of it is touched after
    }
};

QPushButton* ButtonOf(const TButton& Button)
{
    return static_cast<QPushButton*>(WidgetOf(Button));
}

} // namespace

TButton::TButton(TComponent* Owner) : TWinControl(Owner, Own(new PushButton))
{
    SetBounds(0, 0, 75, 25);
    ButtonOf(*this)->setAutoDefault(false);
    QObject::connect(ButtonOf(*this), &QPushButton::clicked, [this] { Click(); });
}

void TButton::SetCaption(const std::string& Value)
{
    SetIfChanged(m_caption, Value,
                 [&] { ButtonOf(*this)->setText(QString::fromStdString(Value)); });
}

void TButton::Click()
{
    FireEvent(this, m_onClick);
}

void TButton::DefineProperties(TPropertyList& List)
{
    TWinControl::DefineProperties(List);
    List.String("Caption", [this](const std::string& v) { SetCaption(v); });
    List.Event("OnClick", m_onClick);
}
