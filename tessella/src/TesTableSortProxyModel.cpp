#include "TesTableSortProxyModel.h"

#include <QAbstractTableModel>

TesTableSortProxyModel::TesTableSortProxyModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    connect(this, &TesTableSortProxyModel::modelChanged, this, [this] {
        setSourceModel(qobject_cast<QAbstractTableModel *>(m_model.value<QObject *>()));
    });
}

void TesTableSortProxyModel::setModel(const QVariant &model)
{
    if (model == m_model)
        return;
    m_model = model;
    emit modelChanged();
}

void TesTableSortProxyModel::setFilter(const QJSValue &filter)
{
    m_filter = filter;
    invalidateFilter();
}

void TesTableSortProxyModel::setComparator(const QJSValue &comparator)
{
    m_comparator = comparator;
    // Flipping the order makes the proxy sort again even when the column stays the same;
    // lessThan reads the order, so both orders give the same arrangement.
    const Qt::SortOrder flipped = sortOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    sort(m_comparator.isUndefined() ? -1 : 0, flipped);
}

bool TesTableSortProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (m_filter.isUndefined())
        return true;
    const QJSValue accepted = QJSValue(m_filter).call({sourceRow});
    // A filter that throws loses no row.
    return accepted.isError() || accepted.toBool();
}

bool TesTableSortProxyModel::filterAcceptsColumn(int, const QModelIndex &) const
{
    return true;
}

// The comparator says "left goes after right". Sorting needs a strict weak ordering, so equal
// rows compare false both ways: ascending asks whether right goes after left, descending (where
// the proxy sorts by "greater") asks the comparator as it is.
bool TesTableSortProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (m_comparator.isUndefined())
        return false;
    const bool ascending = sortOrder() == Qt::AscendingOrder;
    const int first = ascending ? right.row() : left.row();
    const int second = ascending ? left.row() : right.row();
    const QJSValue after = QJSValue(m_comparator).call({first, second});
    return !after.isError() && after.toBool();
}

int TesTableSortProxyModel::sourceRowOf(int rowIndex) const
{
    if (rowIndex == rowCount() && sourceModel())
        return sourceModel()->rowCount();
    const QModelIndex source = mapToSource(index(rowIndex, 0));
    return source.isValid() ? source.row() : -1;
}

QVariant TesTableSortProxyModel::getRow(int rowIndex)
{
    QVariant row;
    const int sourceRow = sourceRowOf(rowIndex);
    if (!sourceModel() || sourceRow < 0)
        return {};
    if (!QMetaObject::invokeMethod(sourceModel(), "getRow", Q_RETURN_ARG(QVariant, row), Q_ARG(int, sourceRow)))
        return {};
    return row;
}

void TesTableSortProxyModel::setRow(int rowIndex, const QVariant &val)
{
    const int sourceRow = sourceRowOf(rowIndex);
    if (sourceModel() && sourceRow >= 0)
        QMetaObject::invokeMethod(sourceModel(), "setRow", Q_ARG(int, sourceRow), Q_ARG(QVariant, val));
}

void TesTableSortProxyModel::insertRow(int rowIndex, const QVariant &val)
{
    const int sourceRow = sourceRowOf(rowIndex);
    if (sourceModel() && sourceRow >= 0)
        QMetaObject::invokeMethod(sourceModel(), "insertRow", Q_ARG(int, sourceRow), Q_ARG(QVariant, val));
}

void TesTableSortProxyModel::removeRow(int rowIndex, int rows)
{
    const int sourceRow = sourceRowOf(rowIndex);
    if (sourceModel() && sourceRow >= 0)
        QMetaObject::invokeMethod(sourceModel(), "removeRow", Q_ARG(int, sourceRow), Q_ARG(int, rows));
}
