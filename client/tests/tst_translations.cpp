// The translation catalogues against the sources: lupdate runs over the sources into a copy of
// each catalogue, and every text it finds must have a finished translation there. A text added
// without translation, or a context that no longer matches its file or class, fails here.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// One text of a catalogue after lupdate has run. It counts as finished when its translation
// element has no type attribute and its text is not empty.
struct Message
{
    QString context;
    QString source;
    QString translation;
    bool finished = false;
    QString describe() const { return context + QStringLiteral(": \"") + source + QLatin1Char('"'); }
};

// The catalogue as lupdate leaves it for these sources; texts lupdate no longer finds are left out.
QList<Message> updatedCatalogue(const QString &catalogue, const QStringList &sourceDirs, QString *error)
{
    // The folder is static, so it is shared by all calls and removed when the process ends.
    // lupdate writes to the copies in it and leaves the catalogues in the source tree as they are.
    static QTemporaryDir dir;
    const QString copy = dir.filePath(QFileInfo(catalogue).fileName());
    // QFile::copy() refuses to overwrite, so a copy of the same name from an earlier call has to
    // go first.
    QFile::remove(copy);
    if (!QFile::copy(catalogue, copy)) {
        *error = QStringLiteral("cannot copy ") + catalogue;
        return {};
    }
    // The copy takes over the permissions of the original. If the sources are read-only, lupdate
    // could not write to it without this.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);

    QProcess lupdate;
    // Error output is merged in, so the failure message below holds whatever lupdate printed.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    // lupdate merges what it finds into the copy: a new text is added as unfinished, and one that
    // is gone from the sources is marked as such. The parser below relies on these marks.
    lupdate.start(QStringLiteral(BM_LUPDATE), QStringList{QStringLiteral("-silent"), QStringLiteral("-locations"),
                                                         QStringLiteral("none"), QStringLiteral("-extensions"),
                                                         QStringLiteral("cpp,h,qml,js")}
                                                  + sourceDirs + QStringList{QStringLiteral("-ts"), copy});
    // waitForFinished() also returns false when the program could not be started, so a missing
    // lupdate ends up here as well as a crash, an exit code other than 0, or a run of over 120
    // seconds.
    if (!lupdate.waitForFinished(120000) || lupdate.exitStatus() != QProcess::NormalExit || lupdate.exitCode() != 0) {
        *error = QStringLiteral("lupdate failed: ") + QString::fromLocal8Bit(lupdate.readAll());
        return {};
    }

    QFile file(copy);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read ") + copy;
        return {};
    }
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        // Only start elements matter. The context's name is remembered and applies to each message
        // until the next name, and a message is filled from its source and then its translation.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // A fresh value, so that nothing from the message before can remain in this one.
            message = Message{context, {}, {}, false};
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QStringRef type = xml.attributes().value(QLatin1String("type"));
            const bool gone = type == QLatin1String("vanished") || type == QLatin1String("obsolete");
            // A text with plural forms keeps them in child elements. The default mode reports an
            // error on those; this one joins their texts.
            message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            message.finished = type.isEmpty() && !message.translation.isEmpty();
            if (!gone)
                messages.append(message);
        }
    }
    // On malformed XML the messages read so far are still returned, so the caller has to look at
    // the error before it uses the list.
    if (xml.hasError())
        *error = copy + QStringLiteral(": ") + xml.errorString();
    return messages;
}

// Collects markers such as %1 and %L1 and sorts them, so a translation may change their order: "%1
// of %2" and "%2: %1" both give {"%1", "%2"}. Repeats are kept, so using %1 twice differs from
// using it once, and %L1 differs from %1.
QStringList placeholders(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("%L?\\d+"));
    QStringList found;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found.append(it.next().captured());
    found.sort();
    return found;
}

// A single Han character is enough. Punctuation and Latin letters do not count, even in a text
// meant for Chinese readers.
bool hasChinese(const QString &text)
{
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    return text.contains(han);
}

// Makes the path absolute from the source folder set at build time, so the test does not depend on
// the directory it is started in.
QString source(const char *relative)
{
    return QStringLiteral(BM_SOURCE_DIR "/") + QLatin1String(relative);
}

} // namespace

class TranslationsTest : public QObject
{
    Q_OBJECT

private slots:
    void catalogues_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QStringList>("sourceDirs");
        QTest::addColumn<bool>("chinese");
        const QStringList client{source("client/src"), source("client/qml")};
        QTest::newRow("client zh_CN") << source("client/i18n/zavntfs_zh_CN.ts") << client << true;
        // English is also what every language without a catalogue of its own shows.
        QTest::newRow("client en_US") << source("client/i18n/zavntfs_en_US.ts") << client << false;
        // The kit's texts that show in the client's windows (dialogs, title bar).
        QTest::newRow("kit zh_CN") << source("tessella/qml/Tessella/i18n/tessella_zh_CN.ts")
                                   << QStringList{source("tessella/qml/Tessella/Controls"), source("tessella/src")}
                                   << true;
    }

    // Chinese catalogues translate every text; the English one every text written in Chinese.
    // A translation keeps the source's placeholders, or arg() fills the wrong ones.
    void catalogues()
    {
        QFETCH(QString, catalogue);
        QFETCH(QStringList, sourceDirs);
        QFETCH(bool, chinese);
        QString error;
        const QList<Message> messages = updatedCatalogue(catalogue, sourceDirs, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // An empty list would pass every check below. It points to wrong source folders rather
        // than to a complete catalogue.
        QVERIFY(!messages.isEmpty());

        // Problems are gathered first and reported together, so one run names all the texts
        // concerned.
        QStringList untranslated, wrongLanguage, placeholderMismatch;
        for (const Message &message : messages) {
            // Qt shows the source text when there is no translation, so in the English catalogue a
            // source without Chinese may stay unfinished.
            if (!chinese && !hasChinese(message.source))
                continue;
            // An unfinished text is listed once and skips the other two checks, which would only
            // repeat the complaint.
            if (!message.finished) {
                untranslated.append(message.describe());
                continue;
            }
            if (!chinese && hasChinese(message.translation))
                wrongLanguage.append(message.describe());
            if (placeholders(message.source) != placeholders(message.translation))
                placeholderMismatch.append(message.describe());
        }
        QVERIFY2(untranslated.isEmpty(),
                 qPrintable(QStringLiteral("no finished translation in ") + catalogue + QStringLiteral(":\n  ")
                            + untranslated.join(QStringLiteral("\n  "))));
        QVERIFY2(wrongLanguage.isEmpty(),
                 qPrintable(QStringLiteral("still Chinese in English:\n  ")
                            + wrongLanguage.join(QStringLiteral("\n  "))));
        QVERIFY2(placeholderMismatch.isEmpty(),
                 qPrintable(QStringLiteral("placeholders differ from the source:\n  ")
                            + placeholderMismatch.join(QStringLiteral("\n  "))));
    }
};

QTEST_GUILESS_MAIN(TranslationsTest)
#include "tst_translations.moc"
