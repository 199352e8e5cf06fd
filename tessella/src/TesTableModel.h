#pragma once

#include <QAbstractTableModel>
#include <QVariantList>
#include <QVariantMap>

// A table for the table view: rows as maps of field names to values, plus the column
// descriptions the view draws from. Writing the lists only notifies; the view resets through clear.
class TesTableModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_PROPERTY(QVariantList columnSource READ columnSource WRITE setColumnSource NOTIFY columnSourceChanged)
    Q_PROPERTY(QVariantList rows READ rows WRITE setRows NOTIFY rowsChanged)
    Q_PROPERTY(int rowCount READ rowTotal CONSTANT)
public:
    enum Role { RowRole = Qt::UserRole + 1, ColumnRole };

    explicit TesTableModel(QObject *parent = nullptr);

    QVariantList columnSource() const;
    void setColumnSource(const QVariantList &columns);
    QVariantList rows() const;
    void setRows(const QVariantList &rows);
    int rowTotal() const { return m_rows.size(); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void clear();
    Q_INVOKABLE QVariant getRow(int rowIndex) const;
    Q_INVOKABLE void setRow(int rowIndex, const QVariant &row);
    Q_INVOKABLE void insertRow(int rowIndex, const QVariant &row);
    Q_INVOKABLE void removeRow(int rowIndex, int rows = 1);
    Q_INVOKABLE void appendRow(const QVariant &row);

signals:
    void columnSourceChanged();
    void rowsChanged();

private:
    QList<QVariantMap> m_columnSource;
    QList<QVariantMap> m_rows;
};
