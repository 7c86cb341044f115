#include "Accessibility.h"

#include "TControl_p.h"
#include "TImage.h"
#include "TLabel.h"
#include "TWinControl.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

class LabelAccessible : public QAccessibleWidget
{
  public:
    explicit LabelAccessible(QWidget* Widget) : QAccessibleWidget(Widget, QAccessible::StaticText)
    {
    }

    // The caption stands in as the name while no accessible name is set; an explicit one goes
    // through the base class.
    QString text(QAccessible::Text Kind) const override
    {
        const TLabel* label = Label();
        if (Kind == QAccessible::Name && label && label->AccessibleName().empty())
            return QString::fromStdString(label->Caption());
        return QAccessibleWidget::text(Kind);
    }

    // The control the label heads is labelled by it.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation Match) const override
    {
        auto related = QAccessibleWidget::relations(Match);
        const TLabel* label = Label();
        // Match is a set of flags, so the relation is added whenever Labelled is among those asked
        // for.
        if (label && label->FocusControl() && (Match & QAccessible::Labelled))
            if (QAccessibleInterface* control =
                    QAccessible::queryAccessibleInterface(WidgetOf(label->FocusControl())))
                related.append({control, QAccessible::Labelled});
        return related;
    }

  private:
    // Null once the control has left the map, as during its destruction, so callers must check it.
    const TLabel* Label() const { return dynamic_cast<const TLabel*>(ControlOf(object())); }
};

class ImageAccessible : public QAccessibleWidget, public QAccessibleImageInterface
{
  public:
    explicit ImageAccessible(QWidget* Widget) : QAccessibleWidget(Widget, QAccessible::Graphic) {}

    void* interface_cast(QAccessible::InterfaceType Type) override
    {
        // The cast matters: with two bases, the image interface lies at another address than the
        // object itself, and a void pointer cannot correct that later.
        if (Type == QAccessible::ImageInterface)
            return static_cast<QAccessibleImageInterface*>(this);
        return QAccessibleWidget::interface_cast(Type);
    }

    // Tab does not reach an image, but it may hold the focus for a while (a cell cursor):
    // readers tell a focus only of what says it can take one.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (widget()->hasFocus())
            state.focusable = state.focused = true;
        return state;
    }

    QString imageDescription() const override { return text(QAccessible::Description); }
    QSize imageSize() const override { return widget()->size(); }
    QPoint imagePosition() const override { return rect().topLeft(); }
};

QAccessibleInterface* Describe(const QString&, QObject* Object)
{
    if (!Object || !Object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(Object);
    const TControl* control = ControlOf(Object);
    if (dynamic_cast<const TLabel*>(control))
        return new LabelAccessible(widget);
    if (dynamic_cast<const TImage*>(control))
        return new ImageAccessible(widget);
    // Null leaves the object to Qt's other factories, so other controls and foreign widgets keep
    // their usual interfaces.
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    // A function-local static runs its initialiser once, so the factory is registered a single
    // time although each control's constructor calls this.
    static const bool installed = (QAccessible::installFactory(Describe), true);
    static_cast<void>(installed);
}
