// Screenshot helpers of the kit's tests: a grab once the scene has caught up, and light and dark
// shots saved side by side in the test's build folder, to be looked at.
#pragma once

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace KitShots {

// Two frames after a change, so every binding has reached the scene.
inline QImage settledGrab(QQuickWindow &window)
{
    for (int i = 0; i < 2; ++i) {
        QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
        window.update();
        swapped.wait(2000);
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
