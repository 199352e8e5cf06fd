// Table and tree models: building, expanding and collapsing, check marks through the tree, drag
// and drop, replacing the tree under a view, and sorting and filtering a table by script.
#include "TesTableModel.h"
#include "TesTableSortProxyModel.h"
#include "TesTreeModel.h"

#include <QAbstractItemModelTester>
#include <QJSEngine>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The key is the lower-cased title, so item("A") gets key "a". A leaf gets no "children" entry at
// all rather than an empty list.
QVariantMap item(const QString &title, const QVariantList &children = {})
{
    QVariantMap map{{"title", title}, {"key", title.toLower()}};
    if (!children.isEmpty())
        map.insert("children", children);
    return map;
}

// A(B, C(D)), E
QVariantList sampleTree()
{
    return {item("A", {item("B"), item("C", {item("D")})}), item("E")};
}

// Joins the titles of the rows the model currently shows. With one-letter titles a whole row order
// reads as one word: "ABCDE" is the open sample tree, "AE" the tree with A collapsed.
QString titles(const TesTreeModel &model)
{
    QString text;
    for (int row = 0; row < model.rowCount(); ++row)
        text += model.getNode(row)->title();
    return text;
}

// Row numbers shift with every collapse or expand, so steps name a title and look its row up just
// before use. A title that is hidden or absent gives -1.
int rowOf(const TesTreeModel &model, const QString &title)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.getNode(row)->title() == title)
            return row;
    }
    return -1;
}

// The cast result is used unchecked, so the list may hold only TesNode objects.
QStringList nodeTitles(const QList<QObject *> &nodes)
{
    QStringList list;
    for (QObject *node : nodes)
        list.append(qobject_cast<TesNode *>(node)->title());
    return list;
}

} // namespace

// The tree model's display role carries the node object, not a text, so Qt's model tester
// cannot check it; its structure is checked row by row here, and the table models go through the tester.
class TestModels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // QSignalSpy stores signal arguments by meta type. Both parameter types of layoutChanged
        // are therefore registered here, before a test creates a spy on that signal.
        qRegisterMetaType<QList<QPersistentModelIndex>>();
        qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    }

    void treeIsBuiltInPreOrder()
    {
        TesTreeModel model;
        QSignalSpy size(&model, &TesTreeModel::dataSourceSizeChanged);
        model.setDataSource(sampleTree());
        QCOMPARE(titles(model), QStringLiteral("ABCDE"));
        QCOMPARE(model.dataSourceSize(), 5);
        // One notification covers the whole tree, not one for each of the five nodes.
        QCOMPARE(size.count(), 1);
        // Depths of A, B, C, D and E in row order; a top-level node has depth 0.
        const QList<int> depths{0, 1, 1, 2, 0};
        for (int row = 0; row < 5; ++row) {
            QCOMPARE(model.getNode(row)->depth(), depths[row]);
            QVERIFY(model.getNode(row)->isExpanded());
            QVERIFY(!model.getNode(row)->checked());
        }
        TesNode *a = model.getNode(0);
        TesNode *e = model.getNode(4);
        // Top-level nodes share a hidden root that takes no row. Their m_parent is therefore not
        // null, and the top of the tree is the node whose own m_parent is null.
        QCOMPARE(a->m_parent, e->m_parent);
        QVERIFY(a->m_parent && !a->m_parent->m_parent);
        QCOMPARE(model.getNode(3)->m_parent, model.getNode(2));
        QCOMPARE(model.data(model.index(1, 0), Qt::DisplayRole).value<QObject *>(), model.getNode(1));
        QVERIFY(!model.data(model.index(1, 0), Qt::UserRole).isValid());
        // Five rows end at index 4, so 5 is the first invalid one. getNode() answers a bad row
        // with null, so callers with an unchecked row must test the result.
        QVERIFY(!model.index(5, 0).isValid());
        QVERIFY(!model.getNode(-1));
        QCOMPARE(model.roleNames().value(0), QByteArray("dataModel"));
    }

    // Each step is "c" (collapse) or "e" (expand) followed by the title of the row.
    void expandAndCollapse_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("visible");
        QTest::newRow("collapse A") << QStringList{"cA"} << "AE";
        QTest::newRow("collapse and expand A") << QStringList{"cA", "eA"} << "ABCDE";
        // The rows go ABCDE, then ABCE, then AE. Expanding A brings back B and C, but D stays
        // hidden because C kept its own collapsed state while it was out of sight.
        QTest::newRow("collapsed C stays collapsed") << QStringList{"cC", "cA", "eA"} << "ABCE";
        QTest::newRow("collapse a leaf changes nothing") << QStringList{"cB"} << "ABCDE";
        QTest::newRow("expand an expanded row changes nothing") << QStringList{"eA"} << "ABCDE";
        QTest::newRow("all collapse") << QStringList{"*c"} << "AE";
        // C was collapsed on its own first, and expanding all still opens it, so this call
        // overrides the state of single nodes.
        QTest::newRow("all collapse then all expand") << QStringList{"cC", "*c", "*e"} << "ABCDE";
        // Collapsing all also marks the nested C as collapsed, not just the top-level rows.
        // Opening A afterwards shows B and C without D.
        QTest::newRow("expand after all collapse keeps C collapsed") << QStringList{"*c", "eA"} << "ABCE";
    }

    void expandAndCollapse()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, visible);
        TesTreeModel model;
        model.setDataSource(sampleTree());
        // The starred steps act on the whole tree and must be matched first: "*c" does not begin
        // with 'c', so it would otherwise fall through to the last branch and try to expand a row
        // titled "c".
        for (const QString &step : steps) {
            if (step == "*c")
                model.allCollapse();
            else if (step == "*e")
                model.allExpand();
            else if (step[0] == 'c')
                model.collapse(rowOf(model, step.mid(1)));
            else
                model.expand(rowOf(model, step.mid(1)));
        }
        QCOMPARE(titles(model), visible);
    }

    void checkMarksPropagateThroughTheTree()
    {
        TesTreeModel model;
        model.setDataSource(sampleTree());
        QSignalSpy layout(&model, &TesTreeModel::layoutChanged);
        QSignalSpy selection(&model, &TesTreeModel::selectionModelChanged);
        TesNode *a = model.getNode(0);
        TesNode *c = model.getNode(2);

        model.checkRow(0, true);
        // Checking the parent A marks the leaves below it. The selection lists those leaves in
        // tree order and leaves out the parents A and C.
        QCOMPARE(nodeTitles(model.selectionModel()), (QStringList{"B", "D"}));
        QVERIFY(a->checked() && c->checked());
        // A parent's mark is computed from its descendants: checked() is true here while the
        // stored m_checked stays false. Code that reads the field directly sees only marks stored
        // on the node itself.
        QVERIFY(!a->m_checked && !c->m_checked);
        // The whole subtree is marked in one step, with one signal of each kind however many
        // leaves change.
        QCOMPARE(layout.count(), 1);
        QCOMPARE(selection.count(), 1);

        // Unchecking one leaf unchecks every ancestor's computed mark.
        model.checkRow(3, false);
        // D is C's only child, so C loses its mark, and A loses its mark through C. B keeps its
        // own.
        QVERIFY(!c->checked() && !a->checked());
        QVERIFY(model.getNode(1)->checked());
        QCOMPARE(nodeTitles(model.selectionModel()), QStringList{"B"});

        // A leaf checked twice signals only once.
        model.checkRow(4, true);
        model.checkRow(4, true);
        // The three signals come from checking A, unchecking D and checking E the first time. The
        // second check of E changes nothing and adds none.
        QCOMPARE(layout.count(), 3);
        QCOMPARE(selection.count(), 3);
        QCOMPARE(nodeTitles(model.selectionModel()), (QStringList{"B", "E"}));

        // Marks survive collapsing and expanding.
        model.collapse(0);
        model.expand(0);
        QVERIFY(model.getNode(1)->checked());
        model.checkRow(99, true);
        // The count is still 3, which covers two things: collapsing and expanding do not emit
        // layoutChanged, and row 99 is ignored.
        QCOMPARE(layout.count(), 3);
    }

    void guideLines()
    {
        TesTreeModel model;
        model.setDataSource(sampleTree());
        // Only A expects false. C has a child as well and still expects true, so having children
        // does not decide the value alone.
        const QList<bool> footer{false, true, true, true, true}; // A B C D E
        for (int row = 0; row < 5; ++row)
            QCOMPARE(model.getNode(row)->hideLineFooter(), footer[row]);
        // Column i joins the siblings at depth i + 1: on B's row column 0 goes on to C; on D's
        // row it stops (C is A's last child), and so does column 1 (D is C's last child).
        TesNode *d = model.getNode(3);
        QVERIFY(model.getNode(1)->hasNextNodeByIndex(0));
        QVERIFY(!d->hasNextNodeByIndex(0));
        QVERIFY(!d->hasNextNodeByIndex(1));
        QVERIFY(model.getNode(0)->hasNextNodeByIndex(0));
    }

    void dragAndDrop()
    {
        TesTreeModel model;
        model.setDataSource(sampleTree());
        TesNode *a = model.getNode(0);
        TesNode *e = model.getNode(4);

        // The third argument picks the side of the target row: true drops above it, false below
        // it. E lands above B and takes over B's parent, so its depth goes from 0 to 1.
        model.dragAnddrop(4, 1, true);
        QCOMPARE(titles(model), QStringLiteral("AEBCD"));
        QCOMPARE(e->m_parent, a);
        QCOMPARE(e->depth(), 1);
        QCOMPARE(a->m_children.indexOf(e), 0);

        // Within the same parent: B below C.
        model.dragAnddrop(2, 3, false);
        QCOMPARE(titles(model), QStringLiteral("AECBD"));
        // Still three children: the node was moved, not copied.
        QCOMPARE(a->m_children.size(), 3);
        QCOMPARE(a->m_children[1]->title(), QStringLiteral("C"));
        QCOMPARE(a->m_children[2]->title(), QStringLiteral("B"));

        // Onto itself, out of range, or into its own subtree: nothing moves.
        QSignalSpy layout(&model, &TesTreeModel::layoutChanged);
        model.dragAnddrop(1, 1, true);
        // E already sits directly above C, so this drop asks for the place it has and counts as no
        // move.
        model.dragAnddrop(1, 2, true);
        model.dragAnddrop(0, 9, true);
        // D lies inside A's subtree. Making A a sibling of D would turn A into its own descendant
        // and cut the branch off from the root.
        model.dragAnddrop(0, 3, true);
        QCOMPARE(layout.count(), 0);
        QCOMPARE(titles(model), QStringLiteral("AECBD"));
        QCOMPARE(a->depth(), 0);
    }

    void replacingTheTreeWhileShown()
    {
        TesTreeModel model;
        model.setDataSource(sampleTree());
        model.checkRow(0, true);
        QPersistentModelIndex shown(model.index(3, 0));
        // QPointer becomes null when the object is destroyed, which lets the checks below tell
        // when the old node really goes.
        QPointer<TesNode> old = model.getNode(3);
        // The spies are created after checkRow(), so they count only what the replacement emits.
        QSignalSpy selection(&model, &TesTreeModel::selectionModelChanged);
        QSignalSpy reset(&model, &TesTreeModel::modelReset);

        model.setDataSource({item("X", {item("Y")})});
        QCOMPARE(titles(model), QStringLiteral("XY"));
        QCOMPARE(model.dataSourceSize(), 2);
        QVERIFY(model.selectionModel().isEmpty());
        QCOMPARE(selection.count(), 1);
        QCOMPARE(reset.count(), 1);
        // A model reset invalidates persistent indexes, so a view cannot reach a new row through
        // an index to an old one.
        QVERIFY(!shown.isValid());
        // A view may still read the old node until the event loop runs again.
        QVERIFY(old);
        QCOMPARE(old->title(), QStringLiteral("D"));
        // Runs the pending deleteLater() calls at once, without returning to the event loop. The
        // old nodes must be gone after this and not before.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!old);
        QVERIFY(!model.getNode(1)->checked());
    }

    void rowsOfTheTreeByHand()
    {
        TesTreeModel model;
        model.setDataSource(sampleTree());
        // The nodes are fetched before setData(), which replaces the visible rows and so changes
        // what each row number refers to.
        QList<QObject *> ends{model.getNode(0), model.getNode(4)};
        model.setData(ends);
        QCOMPARE(titles(model), QStringLiteral("AE"));
        // The row list is flat and may hold the same node twice; inserting does not look for
        // duplicates.
        model.insertRows(1, QList<QObject *>{model.getNode(0)});
        QCOMPARE(titles(model), QStringLiteral("AAE"));
        // With three rows the valid insert positions are 0 to 3, so -1 and 4 are ignored, as is an
        // empty list.
        model.insertRows(-1, ends);
        model.insertRows(4, ends);
        model.insertRows(0, QList<QObject *>{});
        // Two rows from row 2 would run past the end of three. The call is refused as a whole
        // instead of removing the one row that exists, and a count of 0 is refused too.
        QVERIFY(!model.removeRows(2, 2));
        QVERIFY(!model.removeRows(0, 0));
        QCOMPARE(titles(model), QStringLiteral("AAE"));
        QVERIFY(model.removeRows(0, 2));
        QCOMPARE(titles(model), QStringLiteral("E"));
        QVERIFY(!model.hitHasChildrenExpanded(0));
    }

    void tableRowsNotifyWithoutModelSignals()
    {
        TesTableModel model;
        // The tester follows the model's signals and fails the test when they do not fit its
        // contents, so each change below is checked for more than the QCOMPARE lines show.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy rows(&model, &TesTableModel::rowsChanged);
        QSignalSpy inserted(&model, &TesTableModel::rowsInserted);
        const QVariantList list{QVariantMap{{"name", "a"}}, QVariantMap{{"name", "b"}}};
        model.setRows(list);
        QCOMPARE(rows.count(), 1);
        // Replacing all rows is reported through rowsChanged alone, without rowsInserted. Setting
        // an equal list again, below, reports nothing.
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(model.property("rowCount").toInt(), 2);
        model.setRows(list);
        QCOMPARE(rows.count(), 1);

        // index(row, 0) is valid only once there is a column, so the columns are set before the
        // checks that read through an index.
        model.setColumnSource({QVariantMap{{"dataIndex", "name"}}});
        QSignalSpy changed(&model, &TesTableModel::dataChanged);
        model.setRow(1, QVariantMap{{"name", "c"}});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model.getRow(1).toMap().value("name").toString(), QStringLiteral("c"));
        QCOMPARE(model.data(model.index(1, 0), TesTableModel::RowRole).toMap().value("name").toString(), QStringLiteral("c"));
        QCOMPARE(model.data(model.index(0, 0), TesTableModel::ColumnRole).toMap().value("dataIndex").toString(), QStringLiteral("name"));

        model.appendRow(QVariantMap{{"name", "d"}});
        model.insertRow(0, QVariantMap{{"name", "z"}});
        QCOMPARE(inserted.count(), 2);
        // The rows are now z, a, c, d. Position 9 and row -1 do not exist, and removing two rows
        // from row 3 would pass the end, so all three calls leave the table as it is.
        model.insertRow(9, QVariantMap{});
        model.setRow(-1, QVariantMap{});
        model.removeRow(3, 2);
        QVERIFY(!model.getRow(4).isValid());
        QCOMPARE(model.rowCount(), 4);
        model.removeRow(1, 2);
        QCOMPARE(model.getRow(1).toMap().value("name").toString(), QStringLiteral("d"));
        // Editing single rows does not emit rowsChanged; the count is still the one from the first
        // setRows().
        QCOMPARE(rows.count(), 1);
        model.clear();
        QCOMPARE(model.rowCount(), 0);
        // clear() drops the rows but keeps the columns.
        QCOMPARE(model.columnCount(), 1);
    }

    // A comparator on a column of numbers and words mixed, with ties: numbers before words,
    // numbers by value, words by text. Ties keep the source order, in either sort order, and
    // sorting again changes nothing.
    void proxySortsWithTiesAndMixedTypes()
    {
        QJSEngine engine;
        TesTableModel table;
        const QVariantList values{3, "b", 1, "a", 3, 2, "b", 1};
        QVariantList rows;
        // The id records each row's source position, which is what tells tied values apart in the
        // result.
        for (int i = 0; i < values.size(); ++i)
            rows.append(QVariantMap{{"v", values[i]}, {"id", i}});
        table.setRows(rows);
        table.setColumnSource({QVariantMap{{"dataIndex", "v"}}});
        // The comparator receives source row numbers, not row contents, so the script needs its
        // own copy of the rows to look the values up.
        engine.globalObject().setProperty("rows", engine.toScriptValue(rows));
        // Returns true when the left row belongs after the right one. For a tie it returns false
        // both ways round, and the proxy has to keep the source order by itself.
        const QJSValue after = engine.evaluate(
            "(function (l, r) { var a = rows[l].v, b = rows[r].v;"
            " if (typeof a !== typeof b) return typeof a === 'string';"
            " return a > b; })");
        QVERIFY(!after.isError());

        TesTableSortProxyModel proxy;
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        proxy.setModel(QVariant::fromValue<QObject *>(&table));
        QCOMPARE(proxy.sourceModel(), &table);
        // Ids by value: the 1s (2, 7), the 2 (5), the 3s (0, 4), "a" (3), then the "b"s (1, 6).
        // Within each tie the lower id comes first.
        const QList<int> expected{2, 7, 5, 0, 4, 3, 1, 6};
        for (int round = 0; round < 3; ++round) {
            proxy.setComparator(after);
            QCOMPARE(proxy.sortColumn(), 0);
            QList<int> ids;
            for (int row = 0; row < proxy.rowCount(); ++row)
                ids.append(proxy.getRow(row).toMap().value("id").toInt());
            QCOMPARE(ids, expected);
        }

        const Qt::SortOrder before = proxy.sortOrder();
        proxy.setComparator(QJSValue());
        // In Qt's sorting proxies a sort column of -1 means source order, so an undefined
        // comparator switches sorting off.
        QCOMPARE(proxy.sortColumn(), -1);
        QVERIFY(proxy.sortOrder() != before);

        // A comparator that throws breaks nothing.
        proxy.setComparator(engine.evaluate("(function () { throw new Error('bad') })"));
        QCOMPARE(proxy.rowCount(), 8);
    }

    void proxyFiltersAndEditsTheSourceRow()
    {
        QJSEngine engine;
        TesTableModel table;
        table.setColumnSource({QVariantMap{{"dataIndex", "v"}}});
        table.setRows({QVariantMap{{"v", 1}}, QVariantMap{{"v", 2}}, QVariantMap{{"v", 3}}, QVariantMap{{"v", 4}}});
        TesTableSortProxyModel proxy;
        proxy.setModel(QVariant::fromValue<QObject *>(&table));
        QCOMPARE(proxy.rowCount(), 4);

        // The filter gets the source row number, not the row's data. Rows 1 and 3 pass, which hold
        // the values 2 and 4.
        proxy.setFilter(engine.evaluate("(function (row) { return row % 2 === 1 })"));
        QCOMPARE(proxy.rowCount(), 2);
        QCOMPARE(proxy.getRow(1).toMap().value("v").toInt(), 4);
        // Proxy row 1 is source row 3. Edits and removals have to go through this mapping, or the
        // wrong table row would change.
        proxy.setRow(1, QVariantMap{{"v", 40}});
        QCOMPARE(table.getRow(3).toMap().value("v").toInt(), 40);
        proxy.removeRow(0, 1);
        QCOMPARE(table.rowCount(), 3);
        QCOMPARE(proxy.rowCount(), 1);
        QVERIFY(!proxy.getRow(5).isValid());

        proxy.setFilter(QJSValue());
        QCOMPARE(proxy.rowCount(), 3);

        // Anything but a table model leaves the proxy without a source.
        TesTreeModel tree;
        // The tree model is a QObject and an item model but not a table model. It is refused and
        // the previous source is dropped too, so reads return an invalid value.
        proxy.setModel(QVariant::fromValue<QObject *>(&tree));
        QVERIFY(!proxy.sourceModel());
        QVERIFY(!proxy.getRow(0).isValid());
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated .moc has to be included
// here for the meta object to exist.
QTEST_MAIN(TestModels)
#include "tst_models.moc"
