#pragma once

#include <QJSValue>
#include <QSortFilterProxyModel>

// Sorts and filters a table model through script callbacks on source row numbers, and passes
// row edits on to the source model at the mapped row.
class TesTableSortProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QVariant model READ model WRITE setModel NOTIFY modelChanged)
public:
    explicit TesTableSortProxyModel(QObject *parent = nullptr);

    QVariant model() const { return m_model; }
    void setModel(const QVariant &model);

    Q_INVOKABLE void setFilter(const QJSValue &filter);
    Q_INVOKABLE void setComparator(const QJSValue &comparator);
    Q_INVOKABLE QVariant getRow(int rowIndex);
    Q_INVOKABLE void setRow(int rowIndex, const QVariant &val);
    Q_INVOKABLE void insertRow(int rowIndex, const QVariant &val);
    Q_INVOKABLE void removeRow(int rowIndex, int rows = 1);

signals:
    void modelChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool filterAcceptsColumn(int sourceColumn, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    // The source row of proxy row rowIndex; the row count for an index just past the last row.
    int sourceRowOf(int rowIndex) const;

    QVariant m_model;
    QJSValue m_filter;
    QJSValue m_comparator;
};
