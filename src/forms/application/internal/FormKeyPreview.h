#pragma once

#include <QObject>

#include <cstdint>

class QKeyEvent;
class QWidget;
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
    // When the last key handed to a form was pressed, in the window system's clock (on X, the
    // server's milliseconds), 0 before any: what a request the key makes is stamped with.
    static std::uint32_t LastKeyTime();

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    TForm& m_form;
};
