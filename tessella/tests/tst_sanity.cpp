// House rules of the kit's control files, read from their source: every file under Controls/ is
// registered, imports only what the kit may use, and follows the shared control conventions
// (disabled/enabled, accessibility, Tab focus with the focus frame, theme colours, gated
// animations, translatable texts). Small bad fixtures prove that each rule catches its fault.
#include "Tessella.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QtTest>

namespace {

const QString kControlsDir = QStringLiteral(TESSELLA_SOURCE_DIR "/qml/Tessella/Controls");
const QString kFixtureDir = QStringLiteral(TESSELLA_SOURCE_DIR "/tests/data/sanity");

// Modules every control may import. The client's module and its global QML directory are
// imported only by the two controls that load inside the client; the chart reads the kit's adapter
// of the vendored Chart.js.
const QSet<QString> kAllowedModules = {
    QStringLiteral("QtQuick"), QStringLiteral("QtQuick.Controls"), QStringLiteral("QtQuick.Templates"),
    QStringLiteral("QtQuick.Layouts"), QStringLiteral("QtQuick.Window"), QStringLiteral("QtQuick.Shapes"),
    QStringLiteral("QtGraphicalEffects"), QStringLiteral("QtQml"), QStringLiteral("QtQml.Models"),
    QStringLiteral("Qt.labs.platform"), QStringLiteral("Qt.labs.settings"), QStringLiteral("Qt.labs.calendar"),
    QStringLiteral("Qt.labs.qmlmodels"), QStringLiteral("Tessella"),
};
const QHash<QString, QSet<QString>> kExtraImports = {
    {QStringLiteral("TesAppBar"), {QStringLiteral("zavclient"), QStringLiteral("\"qrc:///zavclient/qml/global\"")}},
    {QStringLiteral("TesAutoSuggestBox"), {QStringLiteral("zavclient"), QStringLiteral("\"qrc:///zavclient/qml/global\"")}},
    {QStringLiteral("TesChart"), {QStringLiteral("\"../JS/ChartCanvas.js\"")}},
};
// Controls whose disabled flag is passed on to their children instead of driving their own
// enabled (a disabled parent would disable every child, whatever the child wants).
const QSet<QString> kDisabledPassedOn = {QStringLiteral("TesRadioButtons")};
// Plain row objects have no enabled of their own: their disabled is read by the view that draws them.
const QSet<QString> kNonVisualRoots = {QStringLiteral("QtObject"), QStringLiteral("TesObject")};
// The router reports a route it does not know, or a window file that does not compile, and the
// navigation view a hosted page that cannot take its data, on the console: nothing else could
// tell the developer why no window or page changed.
const QSet<QString> kMayLog = {QStringLiteral("TesRouter"), QStringLiteral("TesNavigationView")};
// Roots that make a control a clickable button: these carry the whole convention themselves.
// Controls built on a kit button inherit it.
const QSet<QString> kButtonRoots = {
    QStringLiteral("Button"), QStringLiteral("T.Button"), QStringLiteral("AbstractButton"),
    QStringLiteral("T.AbstractButton"),
};

// One line of QML with comments removed, and the brace depth at its start.
struct Line
{
    int number;
    int depth;
    QString code;
};

// Drops comments, keeps string literals, and records each line's brace depth.
QVector<Line> scan(const QString &text)
{
    QVector<Line> lines;
    int depth = 0;
    bool inBlockComment = false;
    const QStringList raw = text.split(QLatin1Char('\n'));
    for (int n = 0; n < raw.size(); ++n) {
        const QString &source = raw[n];
        QString code;
        const int startDepth = depth;
        QChar quote;
        for (int i = 0; i < source.size(); ++i) {
            const QChar c = source[i];
            const QChar next = i + 1 < source.size() ? source[i + 1] : QChar();
            if (inBlockComment) {
                if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                    inBlockComment = false;
                    ++i;
                }
                continue;
            }
            if (!quote.isNull()) {
                code += c;
                if (c == QLatin1Char('\\') && !next.isNull()) {
                    code += next;
                    ++i;
                } else if (c == quote) {
                    quote = QChar();
                }
                continue;
            }
            if (c == QLatin1Char('/') && next == QLatin1Char('/'))
                break;
            if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
                inBlockComment = true;
                ++i;
                continue;
            }
            if (c == QLatin1Char('"') || c == QLatin1Char('\''))
                quote = c;
            else if (c == QLatin1Char('{'))
                ++depth;
            else if (c == QLatin1Char('}'))
                --depth;
            code += c;
        }
        lines.append({n + 1, startDepth, code});
    }
    return lines;
}

// The text of the block that opens on line `first`, up to the line where its depth closes.
QString blockFrom(const QVector<Line> &lines, int first)
{
    QString block;
    const int depth = lines[first].depth;
    for (int i = first; i < lines.size(); ++i) {
        block += lines[i].code + QLatin1Char('\n');
        if (i > first && lines[i].depth <= depth)
            break;
        if (i == first && !lines[i].code.contains(QLatin1Char('{')))
            break;
    }
    return block;
}

QStringList check(const QString &name, const QString &text)
{
    QStringList faults;
    const auto fault = [&](int line, const QString &what) {
        faults.append(QStringLiteral("%1:%2: %3").arg(name).arg(line).arg(what));
    };
    if (!text.startsWith(QLatin1String("//")))
        fault(1, QStringLiteral("header: the file starts with a comment saying what the control is for"));

    const QVector<Line> lines = scan(text);
    static const QRegularExpression importRe(QStringLiteral("^\\s*import\\s+(\"[^\"]*\"|[\\w.]+)"));
    static const QRegularExpression rootRe(QStringLiteral("^\\s*([A-Z][\\w.]*)\\s*\\{"));
    static const QRegularExpression bindingRe(QStringLiteral("^\\s*([\\w.]+)\\s*:\\s*(.*?)\\s*;?\\s*$"));
    static const QRegularExpression propertyRe(QStringLiteral("^\\s*(?:default\\s+|readonly\\s+)*property\\s+[\\w<>.]+\\s+(\\w+)"));
    static const QRegularExpression hexRe(QStringLiteral("\"#[0-9A-Fa-f]{3,8}\"|Qt\\.(rgba|rgb|hsla|hsva)\\s*\\(\\s*[\\d.]"));
    static const QRegularExpression constantColourRe(QStringLiteral("^\\s*readonly\\s+property\\s+color\\s+\\w+\\s*:"));
    static const QRegularExpression namedColourRe(
        QStringLiteral("\"(white|black|transparent|red|green|blue|gray|grey|yellow|orange|purple|lightgray|darkgray)\""),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression userTextRe(
        QStringLiteral("\\b(text|\\w*Text|Accessible\\.name|\\w*[dD]escription)\\s*:\\s*\"[^\"]+\""));

    QString rootType;
    QVector<QPair<int, QString>> animationBlocks;
    QHash<QString, QString> rootBindings;
    QSet<QString> rootProperties;
    for (int i = 0; i < lines.size(); ++i) {
        const Line &line = lines[i];
        const QString &code = line.code;
        if (line.depth == 0 && rootType.isEmpty()) {
            const QRegularExpressionMatch import = importRe.match(code);
            if (import.hasMatch()) {
                const QString module = import.captured(1);
                if (!kAllowedModules.contains(module) && !kExtraImports.value(name).contains(module))
                    fault(line.number, QStringLiteral("imports: %1 is not a module the kit may import").arg(module));
                continue;
            }
            const QRegularExpressionMatch root = rootRe.match(code);
            if (root.hasMatch())
                rootType = root.captured(1);
            continue;
        }
        if (line.depth == 1) {
            const QRegularExpressionMatch property = propertyRe.match(code);
            if (property.hasMatch()) {
                rootProperties.insert(property.captured(1));
            } else {
                const QRegularExpressionMatch binding = bindingRe.match(code);
                if (binding.hasMatch())
                    rootBindings.insert(binding.captured(1), binding.captured(2));
            }
        }
        // A control may have an appearance of its own (`dark`, the theme's unless set).
        if (hexRe.match(code).hasMatch() && !code.contains(QLatin1String("TesTheme.dark"))
            && !code.contains(QLatin1String("control.dark")) && !constantColourRe.match(code).hasMatch())
            fault(line.number, QStringLiteral("colours: a fixed colour is one side of a TesTheme.dark (or control.dark) "
                                              "choice or a named constant"));
        if (namedColourRe.match(code).hasMatch())
            fault(line.number, QStringLiteral("colours: named colours come from TesColors"));
        if (userTextRe.match(code).hasMatch())
            fault(line.number, QStringLiteral("texts: a text shown to users goes through qsTr"));
        if (code.contains(QLatin1String("console.")) && !kMayLog.contains(name))
            fault(line.number, QStringLiteral("logging: controls do not log"));
        if (code.contains(QRegularExpression(QStringLiteral("\\bBehavior\\s+on\\b|\\bTransition\\s*\\{"))))
            animationBlocks.append({line.number, blockFrom(lines, i)});
    }
    // A transition is gated when it reads enableAnimation, directly or through a property of
    // the control that does.
    QStringList gates = {QStringLiteral("enableAnimation")};
    for (const Line &line : lines) {
        const QRegularExpressionMatch property = propertyRe.match(line.code);
        if (line.depth == 1 && property.hasMatch() && line.code.contains(QLatin1String("enableAnimation")))
            gates.append(property.captured(1));
    }
    // A Behavior switched off for good never animates: it only watches the writes of its property.
    static const QRegularExpression neverAnimates(QStringLiteral("^\\s*Behavior\\s+on\\s+\\w+\\s*\\{\\s*enabled:\\s*false\\s*$"),
                                                  QRegularExpression::MultilineOption);
    for (const auto &block : animationBlocks) {
        if (neverAnimates.match(block.second.section(QLatin1Char('\n'), 0, 1)).hasMatch())
            continue;
        const bool gated = std::any_of(gates.begin(), gates.end(), [&](const QString &gate) {
            return block.second.contains(QRegularExpression(QStringLiteral("\\b") + gate + QStringLiteral("\\b")));
        });
        if (!gated)
            fault(block.first, QStringLiteral("animations: a transition runs only while enableAnimation"));
    }

    if (rootType.isEmpty())
        fault(1, QStringLiteral("root: no root object"));
    if (rootBindings.value(QStringLiteral("id")) != QLatin1String("control"))
        fault(1, QStringLiteral("root: the root object's id is control"));

    static const QRegularExpression followsDisabled(QStringLiteral("^!\\s*(control\\.)?disabled$"));
    const bool button = kButtonRoots.contains(rootType);
    if ((rootProperties.contains(QStringLiteral("disabled")) || button) && !kDisabledPassedOn.contains(name)
        && !kNonVisualRoots.contains(rootType)
        && !followsDisabled.match(rootBindings.value(QStringLiteral("enabled"))).hasMatch())
        fault(1, QStringLiteral("disabled: a disabled property drives enabled (enabled: !disabled)"));
    if (button) {
        const auto require = [&](bool ok, const QString &what) {
            if (!ok)
                fault(1, QStringLiteral("button: ") + what);
        };
        require(rootProperties.contains(QStringLiteral("disabled")), QStringLiteral("declares disabled"));
        require(rootProperties.contains(QStringLiteral("contentDescription")), QStringLiteral("declares contentDescription"));
        require(rootBindings.value(QStringLiteral("Accessible.role")) == QLatin1String("Accessible.Button"),
                QStringLiteral("Accessible.role is Accessible.Button"));
        require(rootBindings.contains(QStringLiteral("Accessible.name")), QStringLiteral("sets Accessible.name"));
        require(rootBindings.value(QStringLiteral("Accessible.description")).contains(QLatin1String("contentDescription")),
                QStringLiteral("Accessible.description is contentDescription"));
        require(rootBindings.contains(QStringLiteral("Accessible.onPressAction")), QStringLiteral("handles Accessible.onPressAction"));
        require(rootBindings.value(QStringLiteral("focusPolicy")) == QLatin1String("Qt.TabFocus"),
                QStringLiteral("focusPolicy is Qt.TabFocus"));
        require(text.contains(QLatin1String("TesFocusRectangle")), QStringLiteral("draws a TesFocusRectangle"));
    }
    return faults;
}

QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestSanity : public QObject
{
    Q_OBJECT
private slots:
    void controls_data()
    {
        QTest::addColumn<QString>("path");
        // No row at all would pass silently; the kit ships at least one control.
        const QFileInfoList files = QDir(kControlsDir).entryInfoList({QStringLiteral("*.qml")}, QDir::Files, QDir::Name);
        for (const QFileInfo &file : files)
            QTest::newRow(qPrintable(file.baseName())) << file.filePath();
        if (files.isEmpty())
            QTest::newRow("none") << QString();
    }

    void controls()
    {
        QFETCH(QString, path);
        if (path.isEmpty())
            QSKIP("no control files yet");
        const QString name = QFileInfo(path).baseName();
        QVERIFY2(name == QLatin1String("TesRouter") || Tessella::availableControls().contains(name),
                 qPrintable(name + " is not registered"));
        const QStringList faults = check(name, readAll(path));
        QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
    }

    // Each fixture breaks one rule (or none) and must be reported for exactly that.
    void rulesCatchTheirFault_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("rules");
        QTest::newRow("clean button") << "GoodButton.qml" << "TesGoodButton" << QStringList{};
        QTest::newRow("client module outside the title bar") << "ClientImport.qml" << "TesButton" << QStringList{"imports"};
        QTest::newRow("client module in the title bar") << "ClientImport.qml" << "TesAppBar" << QStringList{};
        QTest::newRow("style import") << "StyleImport.qml" << "TesText" << QStringList{"imports"};
        QTest::newRow("no header, other root id") << "NoHeader.qml" << "TesText" << QStringList{"header", "root"};
        QTest::newRow("button without conventions") << "BareButton.qml" << "TesBare" << QStringList{"disabled", "button"};
        QTest::newRow("disabled drives nothing") << "DisabledUnused.qml" << "TesDivider" << QStringList{"disabled"};
        QTest::newRow("group passing disabled on") << "DisabledUnused.qml" << "TesRadioButtons" << QStringList{};
        QTest::newRow("hard-coded colours") << "HardColours.qml" << "TesArea" << QStringList{"colours"};
        QTest::newRow("computed colour") << "ComputedColour.qml" << "TesColorPicker" << QStringList{};
        QTest::newRow("ungated animations") << "UngatedAnimation.qml" << "TesShadow" << QStringList{"animations"};
        QTest::newRow("untranslated texts and logging") << "PlainTexts.qml" << "TesImage" << QStringList{"texts", "logging"};
    }

    void rulesCatchTheirFault()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, name);
        QFETCH(QStringList, rules);
        const QString text = readAll(kFixtureDir + QLatin1Char('/') + fixture);
        QVERIFY(!text.isEmpty());
        const QStringList faults = check(name, text);
        QSet<QString> found;
        for (const QString &f : faults)
            found.insert(f.section(QLatin1String(": "), 1, 1));
        QCOMPARE(found, QSet<QString>(rules.begin(), rules.end()));
    }
};

QTEST_MAIN(TestSanity)
#include "tst_sanity.moc"
