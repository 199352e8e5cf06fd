/*
 * Derives a node's checked state and guide lines from its parent and child links, without changing
 * the tree.
 */
#include "TesNode.h"

TesNode::TesNode(QObject *parent) : QObject(parent) {}

bool TesNode::hasNextNodeByIndex(int index) const
{
    const TesNode *node = this;
    // Climbs to the ancestor whose line runs in that column: at depth 3, index 0 takes two steps
    // up and index 2 none.
    for (int steps = m_depth - index - 1; steps > 0 && node->m_parent; --steps)
        node = node->m_parent;
    if (!node->m_parent)
        return false;
    const QList<TesNode *> &siblings = node->m_parent->m_children;
    const int position = siblings.indexOf(const_cast<TesNode *>(node));
    if (position < 0)
        return !siblings.isEmpty();
    return position != siblings.size() - 1;
}

bool TesNode::checked() const
{
    // The node's own flag counts only on a leaf; with children it is ignored.
    if (m_children.isEmpty())
        return m_checked;
    for (const TesNode *child : m_children) {
        if (!child->checked())
            return false;
    }
    return true;
}

bool TesNode::isLastChild() const
{
    return m_parent && !m_parent->m_children.isEmpty() && m_parent->m_children.last() == this;
}

bool TesNode::hideLineFooter() const
{
    if (!m_parent)
        return false;
    if (isLastChild())
        return true;
    const QList<TesNode *> &siblings = m_parent->m_children;
    const int position = siblings.indexOf(const_cast<TesNode *>(this));
    // The last child has returned above, so position + 1 stays inside the list.
    return position >= 0 && siblings.at(position + 1)->hasChildren();
}

bool TesNode::contains(const TesNode *node) const
{
    for (; node; node = node->m_parent) {
        if (node == this)
            return true;
    }
    return false;
}
