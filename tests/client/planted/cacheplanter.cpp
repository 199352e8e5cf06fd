// Compiles a QML file once, as any Qt Quick program does, with the client's organisation and
// application names: the engine's disk cache in the client's cache folder then holds the compiled
// units of every file it loaded. This is how a user plants compiled QML for the client.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    QCoreApplication::setOrganizationName(QStringLiteral(BM_CLIENT_ORGANIZATION));
    QCoreApplication::setApplicationName(QStringLiteral("ZAVNTFS"));
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    QQmlEngine engine;
    QQmlComponent component(&engine, QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    const std::unique_ptr<QObject> object(component.create());
    if (!object) {
        std::fputs(qPrintable(component.errorString()), stderr);
        return 1;
    }
    return 0;
}
