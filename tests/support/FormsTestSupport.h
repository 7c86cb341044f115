#pragma once

#include "TControl_p.h"
#include "TForm.h"
#include "TFormReader.h"
#include "TPublishedList.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <string_view>

// A form that is not the application's: the tests own it and delete it themselves.
class TTestForm : public TForm
{
  public:
    TTestForm() : TForm(nullptr) {}
};

// A form that the tests read descriptions into, named TEST in their errors. A derived form
// names its class and its published members and handlers.
class TReadableForm : public TForm
{
  public:
    TReadableForm() : TForm(nullptr) {}

    void Read(std::string_view Text)
    {
        TPublishedList published;
        DefinePublished(published);
        TFormReader(*this, published).ReadText(Text, "TEST");
    }
};

// Closes the next modal message box as soon as it is up, recording what it showed.
class TMessageBoxCloser
{
  public:
    TMessageBoxCloser()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            ++Count;
            Text = box->text();
            Title = box->windowTitle();
            Icon = box->icon();
            Format = box->textFormat();
            Family = box->font().family();
            LabelFamily.clear();
            if (auto* label = box->findChild<QLabel*>("qt_msgbox_label"))
                LabelFamily = label->font().family();
            box->accept();
        });
        m_timer.start();
    }

    int Count = 0;
    QString Text;
    QString Title;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    Qt::TextFormat Format = Qt::AutoText;
    QString Family;      // the box's font
    QString LabelFamily; // its text's

  private:
    QTimer m_timer;
};

// Shows the form and makes its window the active one, so that focus changes take effect.
inline bool ShowActive(TForm& Form)
{
    Form.Show();
    QWidget* window = WidgetOf(Form);
    QApplication::setActiveWindow(window);
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}
