/*
 * Wraps a Qt push button, whose clicked signal runs Click and so the OnClick handler; caption and
 * handler can also be set by property name.
 */
#include "TButton.h"

#include "Dispatch.h"
#include "TPropertyList.h"

#include <QPushButton>

TButton::TButton(TComponent* Owner) : TWinControl(Owner, new QPushButton)
{
    SetBounds(0, 0, 75, 25);
    // Otherwise Enter could press the button in a dialog.
    Button()->setAutoDefault(false);
    QObject::connect(Button(), &QPushButton::clicked, [this] { Click(); });
}

QPushButton* TButton::Button() const
{
    // The constructor gave the base a QPushButton, so the cast holds.
    return static_cast<QPushButton*>(Widget());
}

void TButton::SetCaption(const std::string& Value)
{
    if (m_caption == Value)
        return;
    m_caption = Value;
    Button()->setText(QString::fromStdString(Value));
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
