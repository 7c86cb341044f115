#pragma once

#include "Events.h"
#include "TEvent.h"

#include <QWidget>
#include <string>

class TForm;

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
