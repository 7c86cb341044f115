#pragma once

#include <QEvent>
#include <QObject>
#include <chrono>

// Counts the repaints of the widgets it is installed on as an event filter, and notes when
// the last one began.
class PaintCounter : public QObject
{
  public:
    int Paints = 0;
    std::chrono::steady_clock::time_point LastPaint;

  protected:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint) {
            ++Paints;
            LastPaint = std::chrono::steady_clock::now();
        }
        return false;
    }
};
