/*
 * Makes Qt's accessibility support describe the widget of a TForm as a window.
 */
#include "FormAccessibility.h"

#include "TControl_p.h"
#include "TForm.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

QAccessibleInterface* DescribeForm(const QString&, QObject* Object)
{
    // Null leaves any other object to Qt's remaining accessibility factories.
    if (!Object || !Object->isWidgetType() || !dynamic_cast<const TForm*>(ControlOf(Object)))
        return nullptr;
    // Named by its title.
    return new QAccessibleWidget(static_cast<QWidget*>(Object), QAccessible::Window);
}

} // namespace

void InstallFormAccessibility()
{
    // A static, so the installing happens on the first call only.
    static const bool installed = (QAccessible::installFactory(DescribeForm), true);
    static_cast<void>(installed);
}
