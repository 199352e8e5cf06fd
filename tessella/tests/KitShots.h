// Screenshot helpers of the kit's tests: a grab once the scene has caught up, and light and dark
// shots saved side by side in the test's build folder, to be looked at.
#pragma once

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>

namespace KitShots {

// Collects every warning logged while it lives, apart from the runtime-folder notice of the
// test machine, so that a sample can be required to load without one.
class WarningLog
{
public:
    WarningLog() : m_previous(qInstallMessageHandler(&WarningLog::collect)) { messages().clear(); }
    ~WarningLog() { qInstallMessageHandler(m_previous); }

    // The warnings so far, without those that hold one of the expected texts.
    QStringList unexpected(const QStringList &expected = {}) const
    {
        QStringList left = messages();
        left.erase(std::remove_if(left.begin(), left.end(), [&](const QString &m) {
            return std::any_of(expected.begin(), expected.end(), [&](const QString &e) { return m.contains(e); });
        }), left.end());
        return left;
    }

private:
    static QStringList &messages()
    {
        static QStringList list;
        return list;
    }
    static void collect(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg && !message.contains(QLatin1String("XDG_RUNTIME_DIR")))
            messages().append(message);
    }
    QtMessageHandler m_previous;
};

// Loads a sample file of the tests' data folder into view, importing the kit from the build;
// returns the errors, empty when it loaded.
inline QString loadSample(QQuickView &view, const QString &path)
{
    view.engine()->addImportPath(QStringLiteral(TESSELLA_QML_IMPORT_PATH));
    view.setSource(QUrl::fromLocalFile(path));
    QString errors;
    for (const QQmlError &error : view.errors())
        errors += error.toString() + QLatin1Char('\n');
    if (view.status() != QQuickView::Ready && errors.isEmpty())
        errors = QStringLiteral("not ready");
    return errors;
}

// Two frames after a change, so every binding has reached the scene. The render thread emits
// frameSwapped, so it reaches only a context object of this thread: Qt queues each call to it
// under its lock and drops those still queued when it goes, and no frame touches `swapped` after.
inline QImage settledGrab(QQuickWindow &window)
{
    int swapped = 0;
    QObject here;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &here, [&swapped] { ++swapped; });
    for (int frames = 1; frames <= 2; ++frames) {
        window.update();
        if (!QTest::qWaitFor([&] { return swapped >= frames; }, 2000))
            qWarning() << &window << "drew no frame";
    }
    return window.grabWindow();
}

// The whole window, then each item under root named "hover" pasted in as it looks under the
// mouse; the mouse rests in the bottom-right corner otherwise.
inline QImage grabWithHovers(QQuickWindow &window, QQuickItem *root)
{
    const QPoint rest(window.width() - 2, window.height() - 2);
    QTest::mouseMove(&window, rest);
    QImage shot = settledGrab(window);
    QPainter painter(&shot);
    for (QQuickItem *item : root->findChildren<QQuickItem *>(QStringLiteral("hover"))) {
        const QRect box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect();
        QTest::mouseMove(&window, box.center());
        if (!QTest::qWaitFor([item] { return item->property("hovered").toBool(); }))
            qWarning() << item << "never hovered";
        painter.drawImage(box.topLeft(), settledGrab(window).copy(box));
    }
    QTest::mouseMove(&window, rest);
    return shot;
}

// Saves light | dark as fileName in TESSELLA_TEST_OUTPUT (else the working folder); returns the
// path written, empty when saving failed.
inline QString saveSideBySide(const QImage &light, const QImage &dark, const QString &fileName)
{
    QImage sample(light.width() + dark.width(), qMax(light.height(), dark.height()), QImage::Format_RGB32);
    QPainter painter(&sample);
    painter.drawImage(0, 0, light);
    painter.drawImage(light.width(), 0, dark);
    painter.end();
    const QString out = QDir(qEnvironmentVariable("TESSELLA_TEST_OUTPUT", QDir::currentPath())).filePath(fileName);
    return sample.save(out) ? out : QString();
}

} // namespace KitShots
