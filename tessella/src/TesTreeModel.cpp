/*
 * Presents a tree of TesNode objects as a flat list. m_nodes holds every loaded node, m_rows the
 * ones now shown, and the invisible m_root joins the top level. setDataSource builds all three;
 * expanding, collapsing and dragging then edit m_rows, while the parent and child links in the
 * nodes tell what can reappear. Collapsing finds its range by depth, so m_rows has to keep each
 * parent directly before its descendants. The selection is gathered from the checked leaves in
 * m_nodes.
 */
#include "TesTreeModel.h"

#include <QQmlEngine>

#include <algorithm>

namespace {

// Null entries and objects of other types are dropped without notice, so the result can be shorter
// than the input.
QList<TesNode *> toNodes(const QList<QObject *> &objects)
{
    QList<TesNode *> nodes;
    for (QObject *object : objects) {
        if (auto *node = qobject_cast<TesNode *>(object))
            nodes.append(node);
    }
    return nodes;
}

} // namespace

TesTreeModel::TesTreeModel(QObject *parent) : QAbstractItemModel(parent) {}

void TesTreeModel::setDataSourceSize(int size)
{
    if (size == m_dataSourceSize)
        return;
    m_dataSourceSize = size;
    emit dataSourceSizeChanged();
}

QList<QObject *> TesTreeModel::selectionModel() const
{
    return QList<QObject *>(m_selection.begin(), m_selection.end());
}

void TesTreeModel::setSelectionModel(const QList<QObject *> &selection)
{
    const QList<TesNode *> nodes = toNodes(selection);
    // The order counts: the same nodes in another order are a change. The nodes' checked flags are
    // not touched here, and the next effective checkRow rebuilds the selection from those flags.
    if (nodes == m_selection)
        return;
    m_selection = nodes;
    emit selectionModelChanged();
}

QModelIndex TesTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || row >= m_rows.size() || column != 0)
        return {};
    return createIndex(row, column, m_rows.at(row));
}

QModelIndex TesTreeModel::parent(const QModelIndex &) const
{
    return {};
}

// The tree is shown flat: only the invisible root has rows.
int TesTreeModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int TesTreeModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant TesTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || role != Qt::DisplayRole)
        return {};
    return QVariant::fromValue<QObject *>(m_rows.at(index.row()));
}

QHash<int, QByteArray> TesTreeModel::roleNames() const
{
    // The single role hands out the node object itself, not separate fields.
    return {{Qt::DisplayRole, "dataModel"}};
}

TesNode *TesTreeModel::newNode()
{
    // The model is the parent, so nodes still alive when it is destroyed go with it.
    auto *node = new TesNode(this);
    // Nodes handed to QML stay the model's: the script engine must never collect them.
    QQmlEngine::setObjectOwnership(node, QQmlEngine::CppOwnership);
    return node;
}

void TesTreeModel::setDataSource(const QVariantList &data)
{
    // The old tree stays alive until the views have let go of it: views drop their rows during
    // the reset, and the nodes go only when control returns to the event loop.
    QList<TesNode *> oldNodes = m_nodes;
    TesNode *oldRoot = m_root;

    m_nodes.clear();
    m_root = newNode();
    // A stack replaces recursion. Entries are pushed in reverse, so takeLast returns them in
    // source order, and children come out before their parent's next sibling: A with children B
    // and C, followed by D, is built as A, B, C, D.
    QList<QVariantMap> stack;
    for (auto it = data.crbegin(); it != data.crend(); ++it)
        stack.append(it->toMap());
    while (!stack.isEmpty()) {
        const QVariantMap map = stack.takeLast();
        TesNode *node = newNode();
        node->m_title = map.value(QStringLiteral("title")).toString();
        node->m_key = map.value(QStringLiteral("key")).toString();
        // Children carry depth and parent in their map, put there below. A top-level entry without
        // these keys gets depth 0 and the root as its parent.
        node->m_depth = map.value(QStringLiteral("__depth")).toInt();
        node->m_parent = qobject_cast<TesNode *>(map.value(QStringLiteral("__parent")).value<QObject *>());
        if (!node->m_parent)
            node->m_parent = m_root;
        node->m_parent->m_children.append(node);
        m_nodes.append(node);
        const QVariantList children = map.value(QStringLiteral("children")).toList();
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            // toMap returns a copy, so the two helper keys do not end up in the caller's data.
            QVariantMap child = it->toMap();
            child.insert(QStringLiteral("__depth"), node->m_depth + 1);
            child.insert(QStringLiteral("__parent"), QVariant::fromValue<QObject *>(node));
            stack.append(child);
        }
    }

    beginResetModel();
    // After a load all nodes are rows, nested ones included.
    m_rows = m_nodes;
    endResetModel();
    // The selection points at old nodes, so it must be emptied before they are deleted.
    if (!m_selection.isEmpty()) {
        m_selection.clear();
        emit selectionModelChanged();
    }
    m_dataSourceSize = m_nodes.size();
    emit dataSourceSizeChanged();

    for (TesNode *node : oldNodes)
        node->deleteLater();
    if (oldRoot)
        oldRoot->deleteLater();
}

// Replaces only the shown rows; m_nodes, the tree links and the selection stay as they are.
void TesTreeModel::setData(const QList<QObject *> &data)
{
    beginResetModel();
    m_rows = toNodes(data);
    endResetModel();
}

TesNode *TesTreeModel::getNode(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : nullptr;
}

void TesTreeModel::insertRows(int row, const QList<QObject *> &data)
{
    insertNodes(row, toNodes(data));
}

void TesTreeModel::insertNodes(int row, const QList<TesNode *> &nodes)
{
    // A row equal to the row count appends. An empty list has to stop here, because its last row
    // would lie before its first.
    if (row < 0 || row > m_rows.size() || nodes.isEmpty())
        return;
    // Qt wants the last new row, inclusive: three nodes at row 2 are announced as rows 2 to 4.
    beginInsertRows(QModelIndex(), row, row + nodes.size() - 1);
    m_rows = m_rows.mid(0, row) + nodes + m_rows.mid(row);
    endInsertRows();
}

bool TesTreeModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // Takes rows out of the view only: the nodes stay in the tree, which lets expand bring them
    // back. A count of 0 is refused, as when a childless node is collapsed.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > m_rows.size())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    m_rows = m_rows.mid(0, row) + m_rows.mid(row + count);
    endRemoveRows();
    return true;
}

// Lists all descendants, shown or hidden, with each parent before its children and siblings in
// order; start itself is left out.
QList<TesNode *> TesTreeModel::subtree(TesNode *start)
{
    QList<TesNode *> result;
    QList<TesNode *> stack;
    for (auto it = start->m_children.crbegin(); it != start->m_children.crend(); ++it)
        stack.append(*it);
    while (!stack.isEmpty()) {
        TesNode *node = stack.takeLast();
        result.append(node);
        for (auto it = node->m_children.crbegin(); it != node->m_children.crend(); ++it)
            stack.append(*it);
    }
    return result;
}

bool TesTreeModel::chainExpanded(const TesNode *node)
{
    // The walk goes up to and includes the invisible root, so the root's own flag has to be true
    // as well. allExpand and allCollapse never change it, because subtree leaves out its start.
    for (const TesNode *p = node->m_parent; p; p = p->m_parent) {
        if (!p->m_expanded)
            return false;
    }
    return true;
}

void TesTreeModel::expand(int row)
{
    TesNode *node = getNode(row);
    if (!node || node->m_expanded)
        return;
    // Set before the walk below, because chainExpanded tests this node too.
    node->m_expanded = true;
    emit dataChanged(index(row, 0), index(row, 0));
    // Only descendants with no collapsed ancestor appear. If A holds B and D, and the collapsed B
    // holds C, expanding A shows B and D but not C.
    QList<TesNode *> shown;
    for (TesNode *descendant : subtree(node)) {
        if (chainExpanded(descendant))
            shown.append(descendant);
    }
    insertNodes(row + 1, shown);
}

void TesTreeModel::collapse(int row)
{
    TesNode *node = getNode(row);
    if (!node || !node->m_expanded)
        return;
    // The descendants keep their own flags, so expanding again restores the shape they had.
    node->m_expanded = false;
    emit dataChanged(index(row, 0), index(row, 0));
    // The shown subtree is the run of deeper rows that follows: with depths 1, 2, 3, 2, 1 and the
    // first row collapsed, the count is 3.
    int count = 0;
    while (row + 1 + count < m_rows.size() && m_rows.at(row + 1 + count)->m_depth > node->m_depth)
        ++count;
    removeRows(row + 1, count);
}

void TesTreeModel::allExpand()
{
    if (!m_root)
        return;
    beginResetModel();
    const QList<TesNode *> all = subtree(m_root);
    for (TesNode *node : all) {
        if (node->hasChildren())
            node->m_expanded = true;
    }
    m_rows = all;
    endResetModel();
}

void TesTreeModel::allCollapse()
{
    if (!m_root)
        return;
    beginResetModel();
    for (TesNode *node : subtree(m_root)) {
        if (node->hasChildren())
            node->m_expanded = false;
    }
    // A copy of the list, so later row edits do not alter the root's children.
    m_rows = m_root->m_children;
    endResetModel();
}

void TesTreeModel::checkRow(int row, bool chekced)
{
    TesNode *node = getNode(row);
    if (!node)
        return;
    // Only leaves store a check. Checking a parent passes the state to all leaves below it, hidden
    // ones included, and leaves the flags of inner nodes alone.
    if (!node->hasChildren()) {
        if (node->m_checked == chekced)
            return;
        node->m_checked = chekced;
    } else {
        for (TesNode *descendant : subtree(node)) {
            if (!descendant->hasChildren())
                descendant->m_checked = chekced;
        }
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    // Rebuilt from the flags of all loaded nodes, so leaves under collapsed parents are included,
    // in load order.
    m_selection.clear();
    for (TesNode *candidate : qAsConst(m_nodes)) {
        if (!candidate->hasChildren() && candidate->m_checked)
            m_selection.append(candidate);
    }
    emit selectionModelChanged();
}

void TesTreeModel::dragAnddrop(int dragIndex, int dropIndex, bool isDropTopArea)
{
    TesNode *dragged = getNode(dragIndex);
    TesNode *drop = getNode(dropIndex);
    // A node dropped into its own subtree would become its own ancestor.
    if (!dragged || !drop || dragged->contains(drop))
        return;
    // The target is the row to insert before, counted while the dragged row is still in place.
    // Dragging row 1 below row 3 gives target 4, but moveTo 3, since the list move counts after
    // removal.
    const int target = isDropTopArea ? dropIndex : dropIndex + 1;
    // Qt refuses a move that would leave the row where it is; the tree links then stay unchanged
    // too.
    if (!beginMoveRows(QModelIndex(), dragIndex, dragIndex, QModelIndex(), target))
        return;
    int moveTo = target;
    if (dragIndex < dropIndex)
        moveTo = isDropTopArea ? dropIndex - 1 : dropIndex;
    m_rows.move(dragIndex, moveTo);
    endMoveRows();

    emit layoutAboutToBeChanged();
    if (dragged->m_parent == drop->m_parent && dragged->m_parent) {
        QList<TesNode *> &siblings = dragged->m_parent->m_children;
        const int from = siblings.indexOf(dragged);
        int to = siblings.indexOf(drop);
        // Coming from above, the dragged node leaves a gap that shifts the drop node down by one.
        // Among A, B, C, D, dragging A above D gives 3 - 1 = 2, hence B, C, A, D.
        if (dragIndex < dropIndex)
            to += isDropTopArea ? -1 : 0;
        else
            to += isDropTopArea ? 0 : 1;
        if (from >= 0 && to >= 0)
            siblings.move(from, qBound(0, to, siblings.size() - 1));
    } else if (drop->m_parent) {
        if (dragged->m_parent)
            dragged->m_parent->m_children.removeOne(dragged);
        // Under another parent the dragged node becomes a sibling of the drop node, not its child,
        // and takes over its depth.
        dragged->m_parent = drop->m_parent;
        dragged->m_depth = drop->m_depth;
        // subtree lists parents before children, so each parent's depth is already corrected when
        // its children read it.
        for (TesNode *descendant : subtree(dragged))
            descendant->m_depth = descendant->m_parent->m_depth + 1;
        QList<TesNode *> &siblings = drop->m_parent->m_children;
        const int position = siblings.indexOf(drop);
        siblings.insert(isDropTopArea ? position : position + 1, dragged);
    }
    changePersistentIndex(index(qMin(dragIndex, dropIndex), 0), index(qMax(dragIndex, dropIndex), 0));
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TesTreeModel::refreshNode(int row)
{
    // No roles are named, so views treat all data of the row as changed.
    if (getNode(row))
        emit dataChanged(index(row, 0), index(row, 0));
}

bool TesTreeModel::hitHasChildrenExpanded(int row) const
{
    const TesNode *node = getNode(row);
    // False for a row out of range and for a leaf, even if the leaf's expanded flag is set.
    return node && node->hasChildren() && node->m_expanded;
}
