/*
 * Declares a QAbstractItemModel meant to be driven from QML, where most operations name a node by
 * its visible row number rather than by a QModelIndex. Lists enter and leave as plain QObject
 * pointers, while the private state is kept as TesNode pointers.
 */
#pragma once

#include "TesNode.h"

#include <QAbstractItemModel>
#include <QVariantMap>

// A tree of nodes shown as a flat list of visible rows (each node followed by its expanded
// subtree), with expand and collapse, check marks, drag and drop, and a builder from nested maps.
class TesTreeModel : public QAbstractItemModel
{
    Q_OBJECT
    Q_PROPERTY(int dataSourceSize READ dataSourceSize WRITE setDataSourceSize NOTIFY dataSourceSizeChanged)
    Q_PROPERTY(QList<QObject *> selectionModel READ selectionModel WRITE setSelectionModel NOTIFY selectionModelChanged)
public:
    explicit TesTreeModel(QObject *parent = nullptr);

    int dataSourceSize() const { return m_dataSourceSize; }
    void setDataSourceSize(int size);
    // The selection is stored as a list of TesNode pointers, and Qt does not convert one pointer
    // list type to another, so the getter and setter have to translate between the two.
    QList<QObject *> selectionModel() const;
    void setSelectionModel(const QList<QObject *> &selection);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void setDataSource(const QVariantList &data);
    // This overload hides the inherited setData for index, value and role in calls made through
    // this type.
    Q_INVOKABLE void setData(const QList<QObject *> &data);
    // Returns the same object as getNode, typed as its base class.
    Q_INVOKABLE QObject *getRow(int row) const { return getNode(row); }
    Q_INVOKABLE TesNode *getNode(int row) const;
    using QAbstractItemModel::insertRows;
    // Replaces nothing in the base class: the using declaration keeps the inherited count-based
    // overloads callable beside it.
    Q_INVOKABLE void insertRows(int row, const QList<QObject *> &data);
    Q_INVOKABLE bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    Q_INVOKABLE void expand(int row);
    Q_INVOKABLE void collapse(int row);
    Q_INVOKABLE void allExpand();
    Q_INVOKABLE void allCollapse();
    Q_INVOKABLE void checkRow(int row, bool chekced);
    Q_INVOKABLE void dragAnddrop(int dragIndex, int dropIndex, bool isDropTopArea);
    Q_INVOKABLE void refreshNode(int row);
    Q_INVOKABLE bool hitHasChildrenExpanded(int row) const;

signals:
    void dataSourceSizeChanged();
    void selectionModelChanged();

private:
    TesNode *newNode();
    void insertNodes(int row, const QList<TesNode *> &nodes);
    // Every node under start in pre-order, children in order, start itself excluded.
    static QList<TesNode *> subtree(TesNode *start);
    static bool chainExpanded(const TesNode *node);

    // Kept as a number of its own, so the getter does not count either node list.
    int m_dataSourceSize = 0;
    QList<TesNode *> m_selection;
    QList<TesNode *> m_rows;
    QList<TesNode *> m_nodes;
    TesNode *m_root = nullptr;
};
