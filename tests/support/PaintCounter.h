#pragma once

#include <QEvent>
#include <QObject>

// Counts the repaints of the widgets it is installed on as an event filter.
class PaintCounter : public QObject
{
  public:
    int Paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        Paints += Event->type() == QEvent::Paint;
        return false;
    }
};
