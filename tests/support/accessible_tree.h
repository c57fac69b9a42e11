#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QList>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <vector>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// Reads a window as assistive tools do: through QAccessible, from the top-level window's
// interface down the interfaces' own child links.

struct AccessibleNode {
    QString objectName;
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString description;
    QAccessible::State state;
};

inline QList<AccessibleNode> accessibleTree(QWidget *window)
{
    // Offscreen there is no screen reader to switch the layer on.
    QAccessible::setActive(true);
    QList<AccessibleNode> nodes;
    QAccessibleInterface *top = QAccessible::queryAccessibleInterface(window);
    EXPECT_NE(top, nullptr) << "no accessible interface for " << window->objectName().toStdString();
    if (top == nullptr)
        return nodes;
    QList<QAccessibleInterface *> pending{top};
    while (!pending.isEmpty()) {
        QAccessibleInterface *node = pending.takeFirst();
        nodes.append({node->object() ? node->object()->objectName() : QString(), node->role(),
                      node->text(QAccessible::Name), node->text(QAccessible::Description),
                      node->state()});
        QList<QAccessibleInterface *> children;
        for (int i = 0; i < node->childCount(); ++i)
            if (QAccessibleInterface *child = node->child(i))
                children.append(child);
        pending = children + pending;
    }
    return nodes;
}

// A copy, so that it outlives the tree it was found in.
inline std::optional<AccessibleNode> findNode(const QList<AccessibleNode> &tree,
                                              const QString &objectName)
{
    std::optional<AccessibleNode> found;
    for (const AccessibleNode &node : tree) {
        if (node.objectName != objectName)
            continue;
        EXPECT_FALSE(found.has_value()) << "two nodes named " << objectName.toStdString();
        found = node;
    }
    EXPECT_TRUE(found.has_value()) << "no node for " << objectName.toStdString();
    return found;
}

// One control as a tool should see it. ticked: -1 for a control that is no tick box.
struct ExpectedControl {
    QString objectName;
    QAccessible::Role role;
    QString name;
    int ticked = -1;
};

inline void expectControls(const QList<AccessibleNode> &tree,
                           const std::vector<ExpectedControl> &table)
{
    for (const ExpectedControl &row : table) {
        SCOPED_TRACE(row.objectName.toStdString());
        const std::optional<AccessibleNode> node = findNode(tree, row.objectName);
        if (!node)
            continue;
        EXPECT_EQ(node->role, row.role);
        EXPECT_EQ(node->name, row.name);
        EXPECT_EQ(node->state.checkable, row.ticked >= 0);
        if (row.ticked >= 0) {
            EXPECT_EQ(node->state.checked, row.ticked == 1);
        }
    }
}

// The rule for every window: each shown control tells what it is (no control of our own is
// left with the generic role) and each one a player clicks, types in or looks at has a name.
inline void expectEveryShownControlDescribed(const QList<AccessibleNode> &tree)
{
    for (qsizetype i = 1; i < tree.size(); ++i) {
        const AccessibleNode &node = tree[i];
        if (node.state.invisible)
            continue;
        SCOPED_TRACE(node.objectName.toStdString());
        EXPECT_NE(node.role, QAccessible::Client) << "a shown control without a role";
        switch (node.role) {
        case QAccessible::Button:
        case QAccessible::CheckBox:
        case QAccessible::Link:
        case QAccessible::EditableText:
        case QAccessible::Graphic:
        case QAccessible::Grouping:
            EXPECT_FALSE(node.name.isEmpty()) << "a shown control without a name";
            break;
        default:
            break;
        }
    }
}
