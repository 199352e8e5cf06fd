// The module's registered surface against its sources: the control list, tessella.qrc and the
// files under qml/Tessella must agree; and every engine gets the same root-context objects.
#include "Singleton.h"
#include "TesApp.h"
#include "TesNetwork.h"
#include "Tessella.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {

// Holds three sources of names against one another: paths read out of tessella.qrc, directory
// listings of the source tree, and what Tessella reports at run time. The helpers bring the first
// two to one form, a path relative to the module folder, so plain string comparison is enough.
// Tests that need registered types or context objects first create a small QML component, since
// importing Tessella in an engine is what puts them there.
const QString kModuleDir = QStringLiteral(TESSELLA_SOURCE_DIR "/qml/Tessella");

// A text pattern stands in for XML parsing, so a file tag that carries attributes is not picked
// up. An unreadable collection gives an empty list, which qrcMatchesFilesOnDisk rejects before its
// loop could pass without checking anything.
QStringList qrcEntries()
{
    QFile qrc(kModuleDir + QStringLiteral("/tessella.qrc"));
    if (!qrc.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(qrc.readAll());
    QStringList entries;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("<file>([^<]+)</file>")).globalMatch(text);
    while (it.hasNext())
        entries.append(it.next().captured(1));
    return entries;
}

QSet<QString> controlsIn(const QStringList &paths)
{
    QSet<QString> names;
    for (const QString &path : paths) {
        // The nine characters of the folder prefix and the four of the suffix are cut off:
        // Controls/TesRouter.qml becomes TesRouter.
        if (path.startsWith(QLatin1String("Controls/")) && path.endsWith(QLatin1String(".qml")))
            names.insert(path.mid(9).chopped(4));
    }
    return names;
}

QStringList filesOnDisk(const QString &dir, const QStringList &patterns)
{
    QStringList files;
    // entryList returns bare names and does not descend into subfolders; the folder is put back in
    // front so the result compares with qrc entries.
    for (const QString &name : QDir(kModuleDir + QLatin1Char('/') + dir).entryList(patterns, QDir::Files))
        files.append(dir + QLatin1Char('/') + name);
    return files;
}

} // namespace

class TestRegistration : public QObject
{
    Q_OBJECT
private slots:
    void controlListHasEveryControlOnce()
    {
        const QStringList names = Tessella::controlNames();
        // Pinned number: adding or removing a control means changing it here and in the next line,
        // where a repeated name would make the set smaller than the list.
        QCOMPARE(names.size(), 89);
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 89);
        QVERIFY(!names.contains(QStringLiteral("TesRouter")));
    }

    void qrcMatchesFilesOnDisk()
    {
        const QStringList entries = qrcEntries();
        QVERIFY(!entries.isEmpty());
        for (const QString &entry : entries) {
            // A .qm catalogue is looked up by its translation source instead: i18n/x.qm loses
            // three characters and is checked as i18n/x.ts.
            const bool built = entry.startsWith(QLatin1String("i18n/")) && entry.endsWith(QLatin1String(".qm"));
            const QString source = built ? entry.chopped(3) + QStringLiteral(".ts") : entry;
            QVERIFY2(QFileInfo::exists(kModuleDir + QLatin1Char('/') + source), qPrintable(entry + " is not on disk"));
        }
        // Every resource file in the module's folders is in the collection.
        const QStringList onDisk = filesOnDisk(QStringLiteral("Controls"), {QStringLiteral("*.qml")})
            + filesOnDisk(QStringLiteral("Font"), {QStringLiteral("*.ttf")})
            + filesOnDisk(QStringLiteral("Image"), {QStringLiteral("*.png")})
            + filesOnDisk(QStringLiteral("JS"), {QStringLiteral("*.js")});
        for (const QString &file : onDisk)
            QVERIFY2(entries.contains(file), qPrintable(file + " is missing from tessella.qrc"));
        for (const QString &ts : filesOnDisk(QStringLiteral("i18n"), {QStringLiteral("*.ts")}))
            QVERIFY2(entries.contains(ts.chopped(3) + QStringLiteral(".qm")), qPrintable(ts + " has no catalogue entry"));
    }

    void registeredControlsMatchQrc()
    {
        // TesRouter has a file beside the controls but stays outside the control list, so it is
        // taken out before comparing.
        const QSet<QString> inQrc = controlsIn(qrcEntries()) - QSet<QString>{QStringLiteral("TesRouter")};
        const QStringList known = Tessella::controlNames();
        for (const QString &name : inQrc)
            QVERIFY2(known.contains(name), qPrintable(name + " is not in the control list"));

        // What gets registered: the list's controls present in the compiled resources, in order.
        QStringList expected;
        // Walking the list rather than the set keeps the list's order, which a QSet does not
        // preserve and the QCOMPARE below checks.
        for (const QString &name : known) {
            if (inQrc.contains(name))
                expected.append(name);
        }
        QCOMPARE(Tessella::availableControls(), expected);
    }

    // Every control of the list has its file, and the module offers every class and control by
    // name once an engine has imported it.
    void nothingIsMissing()
    {
        // Stricter than registeredControlsMatchQrc, which lets a listed name without a resource
        // pass.
        QCOMPARE(Tessella::availableControls(), Tessella::controlNames());
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral(TESSELLA_QML_IMPORT_PATH));
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.15\nimport Tessella 1.0\nQtObject {}", QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        const QStringList classes = {
            "TesQrCodeItem", "TesCaptcha", "TesWatermark", "TesAccentColor", "TesEvent", "TesViewModel",
            "TesTreeModel", "TesTableModel", "TesRectangle", "TesNetworkCallable", "TesNetworkParams",
            "TesFramelessHelper", "TesTableSortProxyModel", "TesFrameless", "TesMoveArea",
        };
        // qmlTypeId is negative for an unknown type; the names are gathered so that one failure
        // message shows them all.
        QStringList missing;
        for (const QString &name : classes + Tessella::controlNames() + QStringList{"TesRouter"}) {
            if (qmlTypeId("Tessella", 1, 0, name.toUtf8().constData()) < 0)
                missing.append(name);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
    }

    void everyEngineGetsTheSameObjects()
    {
        // Both engines live until the end of the test, so the second import happens while the
        // first engine still exists.
        std::unique_ptr<QQmlEngine> engines[2] = {std::make_unique<QQmlEngine>(), std::make_unique<QQmlEngine>()};
        for (auto &engine : engines) {
            engine->addImportPath(QStringLiteral(TESSELLA_QML_IMPORT_PATH));
            // A decoy under the same name: the later comparison with the TesApp singleton holds
            // only if the import overwrites it.
            engine->rootContext()->setContextProperty(QStringLiteral("TesApp"), this);
            QQmlComponent component(engine.get());
            component.setData("import QtQuick 2.15\nimport Tessella 1.0\nTesRectangle { radius: [1, 2, 3, 4] }", QUrl());
            std::unique_ptr<QObject> item(component.create());
            QVERIFY2(item, qPrintable(component.errorString()));
            QCOMPARE(item->property("radius").value<QList<int>>(), (QList<int>{1, 2, 3, 4}));
            const QQmlContext *root = engine->rootContext();
            // Comparing with the process-wide instance in both rounds shows that the engines share
            // it; the names in the loop below are only checked for being non-null.
            QCOMPARE(root->contextProperty(QStringLiteral("TesApp")).value<QObject *>(),
                     static_cast<QObject *>(Singleton<TesApp>::getInstance()));
            QCOMPARE(root->contextProperty(QStringLiteral("TesNetwork")).value<QObject *>(),
                     static_cast<QObject *>(Singleton<TesNetwork>::getInstance()));
            for (const char *name : {"TesColors", "TesTheme", "TesTools", "TesTextStyle", "TesEventBus"})
                QVERIFY2(root->contextProperty(QString::fromLatin1(name)).value<QObject *>(), name);
        }
    }
};

QTEST_MAIN(TestRegistration)
#include "tst_registration.moc"
