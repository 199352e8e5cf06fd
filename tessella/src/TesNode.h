#pragma once

#include <QList>
#include <QObject>

// One node of a tree model: its texts, depth, expanded and own checked flags, its children in
// order and its parent. A node with children is checked when all its children are.
class TesNode : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString key READ key CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(int depth READ depth CONSTANT)
    Q_PROPERTY(bool isExpanded READ isExpanded CONSTANT)
    Q_PROPERTY(bool checked READ checked CONSTANT)
public:
    explicit TesNode(QObject *parent = nullptr);

    Q_INVOKABLE QString key() const { return m_key; }
    Q_INVOKABLE QString title() const { return m_title; }
    Q_INVOKABLE int depth() const { return m_depth; }
    Q_INVOKABLE bool isExpanded() const { return m_expanded; }
    Q_INVOKABLE bool hasChildren() const { return !m_children.isEmpty(); }
    // Whether the guide line of indentation column index goes on below this row.
    Q_INVOKABLE bool hasNextNodeByIndex(int index) const;
    Q_INVOKABLE bool checked() const;
    // Whether the row's own guide line ends at this row.
    Q_INVOKABLE bool hideLineFooter() const;

    // Whether node lies in this node's subtree (this node included).
    bool contains(const TesNode *node) const;
    bool isLastChild() const;

    QString m_key;
    QString m_title;
    int m_depth = 0;
    bool m_checked = false;
    bool m_expanded = true;
    QList<TesNode *> m_children;
    TesNode *m_parent = nullptr;
};
