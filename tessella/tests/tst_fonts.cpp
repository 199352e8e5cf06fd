// Checks the fonts shipped in the kit's Font folder: each loads into the application font
// database under its family and style, a style name picks the right text face, the icon
// font has a drawn glyph at every icon code point, and the text faces cover the
// product's Chinese texts.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QPainterPath>
#include <QRawFont>
#include <QSet>
#include <QtTest>

namespace {

// The families the font files are expected to register, which differ from the file names:
// HarmonyOS_SansSC_Regular.ttf must appear as Tessella Sans SC.
const QString kTextFamily = QStringLiteral("Tessella Sans SC");
const QString kIconFamily = QStringLiteral("Tessella Icons");

QString fontPath(const QString &file) { return QStringLiteral(FONT_DIR "/") + file; }

// Returns an empty string when the file cannot be opened, so callers see a missing file as one
// without content.
QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

struct IconEntry {
    QString name;
    uint code = 0;
    bool fallback = false;
};

// icon-map.tsv: name, code point, Material icon ("-" for the fallback glyph).
QVector<IconEntry> readIconMap()
{
    QVector<IconEntry> entries;
    const QStringList lines = readText(QStringLiteral(FONT_TOOLS_DIR "/icon-map.tsv")).split('\n');
    // The first line holds the column titles.
    for (const QString &line : lines.mid(1)) {
        const QStringList cols = line.split('\t');
        // Drops rows without exactly three columns, including the empty piece that split() leaves
        // after a final newline.
        if (cols.size() != 3)
            continue;
        bool ok = false;
        // Code points are written in hexadecimal: E710 reads as 59152. A row whose code does not
        // parse is left out.
        const uint code = cols[1].toUInt(&ok, 16);
        if (ok)
            entries.append({cols[0], code, cols[2] == QLatin1String("-")});
    }
    return entries;
}

// Accepts CJK punctuation, the Han blocks from U+3400 and U+4E00, and the full-width and
// half-width forms. For example 。 (U+3002) passes, while é and kana do not.
bool isHanOrCjkPunctuation(uint c)
{
    return (c >= 0x3000 && c <= 0x303F) || (c >= 0x3400 && c <= 0x4DBF)
        || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Works on whole code points, so a character stored as a surrogate pair is tested and inserted
// once. keep is a plain function pointer: a lambda passed here must not capture anything.
void addChars(QSet<uint> &set, const QString &text, bool (*keep)(uint))
{
    for (uint c : text.toUcs4())
        if (keep(c))
            set.insert(c);
}

// Chinese characters of the product's texts: the collected list beside the generator,
// the kit's and the client's sources, and their Chinese translations.
QSet<uint> chineseTextChars()
{
    QSet<uint> chars;
    // Lines starting with # are notes. The list keeps everything beyond ASCII except spaces, so a
    // curly quote such as U+201C counts here, though the narrower filter for source files drops
    // it.
    for (const QString &line : readText(QStringLiteral(FONT_TOOLS_DIR "/product-texts.txt")).split('\n'))
        if (!line.startsWith('#'))
            addChars(chars, line, [](uint c) { return c > 0x7F && !QChar::isSpace(c); });

    const QStringList sourceFilters = {"*.qml", "*.js", "*.cpp", "*.h", "*_zh_CN.ts"};
    for (const QString &top : {QStringLiteral("tessella"), QStringLiteral("client")}) {
        QDirIterator it(QStringLiteral(SOURCE_ROOT "/") + top, sourceFilters, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Leaves out build output. The test looks at the whole path, so any folder or file
            // whose name starts with "build" is skipped. The other files are read as plain text,
            // so characters in their comments count too.
            if (!path.contains(QLatin1String("/build")))
                addChars(chars, readText(path), isHanOrCjkPunctuation);
        }
    }
    return chars;
}

QString missingList(const QList<uint> &missing)
{
    QStringList parts;
    // Gives entries such as "字 U+5B57", padded to four digits as in U+00A1. toUpper() applies to
    // the code part only, not to the character itself.
    for (uint c : missing)
        parts << QString::fromUcs4(&c, 1) + QStringLiteral(" U+%1").arg(c, 4, 16, QChar('0')).toUpper();
    return parts.join(", ");
}

} // namespace

// The two tests on families and styles go through the application font database, where added fonts
// stay for the rest of the run. The others open font files directly with QRawFont, so no installed
// font can stand in for a missing glyph.
class TstFonts : public QObject
{
    Q_OBJECT

private slots:
    void loadsWithFamilyAndStyle_data();
    void loadsWithFamilyAndStyle();
    void styleNamePicksTextFace_data();
    void styleNamePicksTextFace();
    void iconFontDrawsEveryListedCodePoint();
    void shownIconsHaveTheirOwnGlyph();
    void textFacesCoverChineseTexts_data();
    void textFacesCoverChineseTexts();
};

void TstFonts::loadsWithFamilyAndStyle_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("style");
    QTest::newRow("regular") << "HarmonyOS_SansSC_Regular.ttf" << kTextFamily << "Regular";
    QTest::newRow("medium") << "HarmonyOS_SansSC_Medium.ttf" << kTextFamily << "Medium";
    QTest::newRow("bold") << "HarmonyOS_SansSC_Bold.ttf" << kTextFamily << "Bold";
    QTest::newRow("icons") << "Segoe_Fluent_Icons.ttf" << kIconFamily << "Regular";
    QTest::newRow("roboto") << "Roboto-Bold.ttf" << "Roboto" << "Bold";
}

void TstFonts::loadsWithFamilyAndStyle()
{
    QFETCH(QString, file);
    QFETCH(QString, family);
    QFETCH(QString, style);
    const int id = QFontDatabase::addApplicationFont(fontPath(file));
    QVERIFY2(id != -1, qPrintable(file + " does not load"));
    // The file must register exactly this one family; an extra one fails as well.
    QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{family});
    // Looks for the style among others, because the regular, medium and bold files share a family
    // and earlier rows leave theirs loaded.
    QVERIFY2(QFontDatabase().styles(family).contains(style),
             qPrintable(QFontDatabase().styles(family).join(", ")));
}

void TstFonts::styleNamePicksTextFace_data()
{
    // The text roles name a face by style and also set a weight that the style overrides.
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("roleWeight");
    QTest::newRow("Bold at weight 75") << "Bold" << 75;
    // On Qt 5's scale of 0 to 99, 87 is Black, so a heavier face would be picked here if the
    // weight won over the style name.
    QTest::newRow("Medium at weight 87") << "Medium" << 87;
    // -1 means the weight is not set at all.
    QTest::newRow("Regular at default weight") << "Regular" << -1;
}

void TstFonts::styleNamePicksTextFace()
{
    QFETCH(QString, style);
    QFETCH(int, roleWeight);
    // All three faces have to be present, or the match would have no wrong face to choose.
    for (const char *file : {"HarmonyOS_SansSC_Regular.ttf", "HarmonyOS_SansSC_Medium.ttf",
                             "HarmonyOS_SansSC_Bold.ttf"})
        QVERIFY(QFontDatabase::addApplicationFont(fontPath(QLatin1String(file))) != -1);

    QFont font(kTextFamily);
    font.setStyleName(style);
    font.setPixelSize(14);
    if (roleWeight >= 0)
        font.setWeight(roleWeight);
    font.setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
    // Reports the font that was matched, not the one requested, so a silent substitution shows up
    // here. The raw font below repeats the check on the face actually used for drawing.
    const QFontInfo info(font);
    QCOMPARE(info.family(), kTextFamily);
    QCOMPARE(info.styleName(), style);
    const QRawFont raw = QRawFont::fromFont(font);
    QCOMPARE(raw.familyName(), kTextFamily);
    QCOMPARE(raw.styleName(), style);
}

void TstFonts::iconFontDrawsEveryListedCodePoint()
{
    const QRawFont raw(fontPath(QStringLiteral("Segoe_Fluent_Icons.ttf")), 20);
    QVERIFY(raw.isValid());
    const QVector<IconEntry> entries = readIconMap();
    // With an empty map the loops below would have nothing to check.
    QVERIFY(!entries.isEmpty());

    // The map must list every code point of the kit's glyph list, else the font is stale.
    QSet<uint> mapped;
    for (const IconEntry &e : entries)
        mapped.insert(e.code);
    const QString kitList = readText(QStringLiteral(SOURCE_ROOT "/tessella/tools/icon-glyphs.tsv"));
    // Rows of this list have two columns, name and hexadecimal code, below a title line.
    for (const QString &line : kitList.split('\n').mid(1)) {
        const QStringList cols = line.split('\t');
        if (cols.size() == 2)
            QVERIFY2(mapped.contains(cols[1].toUInt(nullptr, 16)),
                     qPrintable(cols[0] + " is missing: regenerate with make_icon_font.py"));
    }

    // Collects all the names first, so that one failure reports every blank icon at once.
    QStringList blank;
    for (const IconEntry &e : entries) {
        const QVector<quint32> glyphs = raw.glyphIndexesForString(QString::fromUcs4(&e.code, 1));
        // A code point fails if the font does not map it, if it leads to glyph 0, the
        // missing-glyph shape, or if its outline is empty. value(0) also yields 0 when no glyph
        // index came back.
        if (!raw.supportsCharacter(e.code) || glyphs.value(0) == 0
            || raw.pathForGlyph(glyphs.value(0)).isEmpty())
            blank << e.name;
    }
    QVERIFY2(blank.isEmpty(), qPrintable("no glyph for: " + blank.join(", ")));
}

void TstFonts::shownIconsHaveTheirOwnGlyph()
{
    // Every icon that the kit's and the client's controls show, and the kit's added ones.
    const QStringList shown = {
        "AcceptMedium", "Add", "Brightness", "Calendar", "Cancel", "CaretDownSolid8",
        "CaretLeftSolid8", "CaretRightSolid8", "CaretUpSolid8", "CheckboxIndeterminate",
        "CheckMark", "ChevronDown", "ChevronDownSmall", "ChevronRight", "ChevronRightMed",
        "ChevronUp", "ChromeBack", "ChromeClose", "ChromeMaximize", "ChromeMinimize",
        "ChromeRestore", "Click", "CompletedSolid", "Contact", "Copy", "EditMirrored", "Eject",
        "FavoriteStar", "FavoriteStarFill", "FlickDown", "FlickUp", "FullCircleMask",
        "GlobalNavButton", "Headphone", "InfoSolid", "MusicAlbum", "Pinned", "QuietHours",
        "RevealPasswordMedium", "Search", "SettingIcon", "Settings", "StatusErrorFull", "Sync",
        "DecryptIcon", "EncryptIcon", "ApplyIcon", "RecordIcon", "ApprovalFile", "UsbIcon",
        "HistoryIcon"};
    QHash<QString, IconEntry> byName;
    uint fallbackCode = 0;
    for (const IconEntry &e : readIconMap()) {
        byName.insert(e.name, e);
        if (e.fallback && !fallbackCode)
            fallbackCode = e.code;
    }
    const QRawFont raw(fontPath(QStringLiteral("Segoe_Fluent_Icons.ttf")), 20);
    QVERIFY(raw.isValid());
    // Without any fallback row this stays 0, and the comparison below then only repeats the test
    // for glyph 0.
    const quint32 fallbackGlyph =
        fallbackCode ? raw.glyphIndexesForString(QString::fromUcs4(&fallbackCode, 1)).value(0) : 0;

    for (const QString &name : shown) {
        QVERIFY2(byName.contains(name), qPrintable(name + " is not in the icon map"));
        const IconEntry e = byName.value(name);
        QVERIFY2(!e.fallback, qPrintable(name + " has only the fallback glyph"));
        const quint32 glyph = raw.glyphIndexesForString(QString::fromUcs4(&e.code, 1)).value(0);
        QVERIFY2(glyph != 0 && glyph != fallbackGlyph, qPrintable(name + " draws no icon of its own"));
    }
    // Distinct controls must not look alike where the difference matters.
    auto glyphOf = [&](const char *name) {
        // An unknown name would give code 0, but the names used below are all in the shown list
        // and so were found in the map by the loop.
        const uint code = byName.value(QLatin1String(name)).code;
        return raw.glyphIndexesForString(QString::fromUcs4(&code, 1)).value(0);
    };
    QVERIFY(glyphOf("ChevronDown") != glyphOf("ChevronUp"));
    QVERIFY(glyphOf("FavoriteStar") != glyphOf("FavoriteStarFill"));
    QVERIFY(glyphOf("ChromeMaximize") != glyphOf("ChromeRestore"));
    QVERIFY(glyphOf("EncryptIcon") != glyphOf("DecryptIcon"));
}

void TstFonts::textFacesCoverChineseTexts_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("regular") << "HarmonyOS_SansSC_Regular.ttf";
    QTest::newRow("medium") << "HarmonyOS_SansSC_Medium.ttf";
    QTest::newRow("bold") << "HarmonyOS_SansSC_Bold.ttf";
}

void TstFonts::textFacesCoverChineseTexts()
{
    QFETCH(QString, file);
    const QRawFont raw(fontPath(file), 14);
    QVERIFY(raw.isValid());

    QSet<uint> wanted = chineseTextChars();
    // Shows that the texts were really collected; an empty set would leave only the Latin ranges
    // below to test.
    QVERIFY(wanted.contains(QChar(0x5B57).unicode())); // 字, from the font-load message
    // Printable ASCII, which the collecting filters leave out.
    for (uint c = 0x20; c <= 0x7E; ++c)
        wanted.insert(c);
    // The upper half of Latin-1, starting after the no-break space at U+00A0.
    for (uint c = 0xA1; c <= 0xFF; ++c)
        wanted.insert(c);

    QList<uint> missing;
    for (uint c : qAsConst(wanted))
        if (!raw.supportsCharacter(c))
            missing << c;
    // A QSet has no fixed order; sorting lists the missing characters by code point.
    std::sort(missing.begin(), missing.end());
    QVERIFY2(missing.isEmpty(),
             qPrintable(file + " lacks " + missingList(missing)
                        + "; regenerate the text faces with make_text_faces.py"));
}

// Supplies main() with the application object that the font database needs.
QTEST_MAIN(TstFonts)
#include "tst_fonts.moc"
