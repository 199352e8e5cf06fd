/*
 * Holds a table as two lists of maps, one for the columns and one for the rows, and serves them to
 * a view through two roles. A cell has no value of its own: data() hands out the whole map of its
 * row or of its column. The whole-list setters compare first and emit their property signal only
 * on a difference, while the row methods report each edit with the model's own signals.
 */
#include "TesTableModel.h"

namespace {

QList<QVariantMap> toMaps(const QVariantList &list)
{
    QList<QVariantMap> maps;
    maps.reserve(list.size());
    // An entry that is no map becomes an empty one, so positions still match the source list.
    for (const QVariant &value : list)
        maps.append(value.toMap());
    return maps;
}

QVariantList toList(const QList<QVariantMap> &maps)
{
    QVariantList list;
    list.reserve(maps.size());
    for (const QVariantMap &map : maps)
        list.append(map);
    return list;
}

} // namespace

TesTableModel::TesTableModel(QObject *parent) : QAbstractTableModel(parent) {}

QVariantList TesTableModel::columnSource() const
{
    return toList(m_columnSource);
}

void TesTableModel::setColumnSource(const QVariantList &columns)
{
    const QList<QVariantMap> maps = toMaps(columns);
    if (maps == m_columnSource)
        return;
    m_columnSource = maps;
    emit columnSourceChanged();
}

QVariantList TesTableModel::rows() const
{
    return toList(m_rows);
}

void TesTableModel::setRows(const QVariantList &rows)
{
    const QList<QVariantMap> maps = toMaps(rows);
    if (maps == m_rows)
        return;
    m_rows = maps;
    emit rowsChanged();
}

// A flat table: only the invisible root has rows and columns, so no view takes a cell for a parent.
int TesTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int TesTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columnSource.size();
}

QVariant TesTableModel::data(const QModelIndex &index, int role) const
{
    // A valid index has no negative row or column, so only the upper bounds need a check.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == RowRole)
        return m_rows.at(index.row());
    if (role == ColumnRole && index.column() < m_columnSource.size())
        return m_columnSource.at(index.column());
    return {};
}

QHash<int, QByteArray> TesTableModel::roleNames() const
{
    return {{RowRole, "rowModel"}, {ColumnRole, "columnModel"}};
}

void TesTableModel::clear()
{
    beginResetModel();
    // Only the rows go; the columns stay.
    m_rows.clear();
    endResetModel();
}

QVariant TesTableModel::getRow(int rowIndex) const
{
    if (rowIndex < 0 || rowIndex >= m_rows.size())
        return {};
    return m_rows.at(rowIndex);
}

void TesTableModel::setRow(int rowIndex, const QVariant &row)
{
    if (rowIndex < 0 || rowIndex >= m_rows.size())
        return;
    m_rows[rowIndex] = row.toMap();
    // The empty role list tells views that any role may have changed, across the whole row.
    emit dataChanged(index(rowIndex, 0), index(rowIndex, qMax(0, columnCount() - 1)), {});
}

void TesTableModel::insertRow(int rowIndex, const QVariant &row)
{
    // An index equal to the row count is allowed and appends.
    if (rowIndex < 0 || rowIndex > m_rows.size())
        return;
    beginInsertRows(QModelIndex(), rowIndex, rowIndex);
    m_rows.insert(rowIndex, row.toMap());
    endInsertRows();
}

void TesTableModel::removeRow(int rowIndex, int rows)
{
    if (rowIndex < 0 || rows < 1 || rowIndex + rows > m_rows.size())
        return;
    // The last row is inclusive: removeRow(1, 2) announces rows 1 to 2 and erases those two.
    beginRemoveRows(QModelIndex(), rowIndex, rowIndex + rows - 1);
    m_rows.erase(m_rows.begin() + rowIndex, m_rows.begin() + rowIndex + rows);
    endRemoveRows();
}

void TesTableModel::appendRow(const QVariant &row)
{
    insertRow(m_rows.size(), row);
}
