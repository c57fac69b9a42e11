/*
 * Lets drawn widgets present a chosen accessible role, name and tick state to assistive tools.
 * describeControl stores the role as a widget property and installs a factory once. The factory
 * builds an AccessibleControl only for widgets that carry the role property. That interface reads
 * the role and tick properties each time it is asked, and turns a tool's press or toggle into a
 * queued call to the widget's click() slot.
 */
#include "platform/accessible_control.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace
{
constexpr char kRoleProperty[] = "maploreAccessibleRole";
constexpr char kTickedProperty[] = "maploreAccessibleTicked";

class AccessibleControl : public QAccessibleWidget
{
public:
    explicit AccessibleControl(QWidget *control) : QAccessibleWidget(control) {}

    // Read at each question, so a control can change its role after the tools first asked.
    QAccessible::Role role() const override
    {
        // The factory gives this interface only to widgets that have the role property, so the
        // property is set here.
        return static_cast<QAccessible::Role>(widget()->property(kRoleProperty).toInt());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const QVariant ticked = widget()->property(kTickedProperty);
        // A widget with no tick property reports the base state unchanged and is not checkable.
        if (ticked.isValid()) {
            state.checkable = true;
            state.checked = ticked.toBool();
        }
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (canClick())
            names.prepend(role() == QAccessible::CheckBox ? toggleAction() : pressAction());
        return names;
    }

    void doAction(const QString &action) override
    {
        if ((action == pressAction() || action == toggleAction()) && canClick()) {
            // Queued, as Qt's own buttons do: a click that opens a modal window returns only
            // when it closes, and the tool waits for the press's answer meanwhile.
            QMetaObject::invokeMethod(widget(), "click", Qt::QueuedConnection);
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    bool canClick() const
    {
        // The press is offered only for an enabled, visible widget that has a click() method.
        return widget()->isEnabled() && widget()->isVisible() &&
               widget()->metaObject()->indexOfMethod("click()") >= 0;
    }
};

QAccessibleInterface *describedControls(const QString &, QObject *object)
{
    // Returning null leaves the widget to Qt's own factories.
    if (object == nullptr || !object->isWidgetType() || !object->property(kRoleProperty).isValid())
        return nullptr;
    return new AccessibleControl(static_cast<QWidget *>(object));
}

void installFactoryOnce()
{
    // The function-local static runs the installation only on the first call.
    static const bool installed = [] {
        QAccessible::installFactory(describedControls);
        return true;
    }();
    Q_UNUSED(installed);
}
} // namespace

void describeControl(QWidget *control, QAccessible::Role role, const QString &name)
{
    // The factory is installed before the role is set, so the first query can find the described
    // widget.
    installFactoryOnce();
    control->setProperty(kRoleProperty, static_cast<int>(role));
    control->setAccessibleName(name);
}

void describeTickBox(QWidget *control, const QString &name, bool ticked)
{
    describeControl(control, QAccessible::CheckBox, name);
    control->setProperty(kTickedProperty, ticked);
}

void describeAsOriginal(QWidget *copy, const QWidget *original)
{
    // A copy of an undescribed original is left as it is.
    const QVariant role = original->property(kRoleProperty);
    if (!role.isValid())
        return;
    describeControl(copy, static_cast<QAccessible::Role>(role.toInt()), original->accessibleName());
    // Copying an invalid property removes the copy's tick state, so it matches an original that
    // has none.
    copy->setProperty(kTickedProperty, original->property(kTickedProperty));
}
