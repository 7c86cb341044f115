#pragma once

#include "RunFixture.h"
#include "TControl_p.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QWindow>

// The main form, shown, with keys typed into its window as the window system delivers them,
// and drops made on it.
class TransferFixture : public RunFixture
{
  protected:
    void TypeKey(Qt::Key K, Qt::KeyboardModifiers Modifiers)
    {
        QTest::keyClick(WidgetOf(Form())->windowHandle(), K, Modifiers);
    }
    void Paste() { TypeKey(Qt::Key_V, Qt::ControlModifier); }
    void Copy() { TypeKey(Qt::Key_C, Qt::ControlModifier); }
    void Undo() { TypeKey(Qt::Key_Z, Qt::ControlModifier); }
    void Redo() { TypeKey(Qt::Key_Y, Qt::ControlModifier); }

    static void SetClipboardText(const QString& Text) { QApplication::clipboard()->setText(Text); }
    static QString ClipboardText() { return QApplication::clipboard()->text(); }

    // Drops Data on the middle of the image, as a drag from another program ends, and lets the
    // drop's handler run. True when the window took the drop.
    bool Drop(QMimeData* Data)
    {
        QWidget* target = WidgetOf(Form().Image1);
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, Data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, Data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &drop);
        QApplication::processEvents();
        return drop.isAccepted();
    }
};
