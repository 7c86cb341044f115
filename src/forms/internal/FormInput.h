#pragma once

#include <QObject>
#include <QWidget>

#include "Events.h"
#include "TEvent.h"

#include <string>

class QKeyEvent;
class TForm;

// Hands the keys pressed in a form's window to the form before any of its widgets sees them:
// it watches the window system's window, which receives each key press exactly once.
class FormKeyPreview : public QObject
{
  public:
    explicit FormKeyPreview(TForm& Form) : m_form(Form) {}

    // Watches the window Widget now has; called again whenever it gets a new one.
    void Watch(QWidget& Widget);
    // Fires the form's OnKeyDown for a key; true when the handler used it.
    static bool Deliver(TForm& Form, const QKeyEvent& Event);

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    TForm& m_form;
};

// The area of a form that holds its controls. Drops on it, or on any control that takes none
// itself, go to the form's drop events.
class FormClient : public QWidget
{
  public:
    explicit FormClient(TForm& Form);

  protected:
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dragMoveEvent(QDragMoveEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

  private:
    // Whether the form's OnDragOver, where it has one, lets it take what it has a drop event
    // for.
    bool AllowsDrop();
    void Deliver(TEvent<TTextEvent> TForm::*Event, std::string Text);

    TForm& m_form;
};
