// The client's trace hook for tests.
#include "ClientTrace.h"

#include "CClient.h"

#include <QDebug>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <memory>
#include <unistd.h>

// Reports the client's state as log lines and takes an exit command from standard input, all
// driven by Qt signals once the hook object exists. The environment switch decides whether that
// object is made; it becomes a child of the client, where the popup watcher later looks it up, so
// the client must be watched first. The first-frame watcher needs no such object and checks the
// switch itself. Both window watchers see just the top-level windows that exist when they are
// called.
bool ClientTrace::enabled()
{
    return qEnvironmentVariableIntValue("BM_CLIENT_TRACE") == 1;
}

ClientTrace::ClientTrace(CClient *client) : QObject(client)
{
    const QMetaObject *meta = client->metaObject();
    // A notify signal is known only at run time as a QMetaMethod, and that form of connect needs
    // the slot as a QMetaMethod too.
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("propertyChanged()"));
    // Starting at the offset leaves out properties inherited from base classes, such as
    // objectName.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.hasNotifySignal())
            connect(client, property.notifySignal(), this, slot);
    }
    connect(client, &CClient::signalUpdateUSBList, this, [](const QString &data) {
        qInfo().noquote() << "trace: signalUpdateUSBList" << data;
    });
    auto *input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(input, &QSocketNotifier::activated, this, &ClientTrace::readCommands);
}

void ClientTrace::readCommands()
{
    char buffer[256];
    // Reads at most 256 bytes; if more is waiting, the notifier fires again.
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) {
        // The end of the input (or no input at all): nothing more will come.
        static_cast<QSocketNotifier *>(sender())->setEnabled(false);
        return;
    }
    m_pending.append(buffer, int(got));
    int end;
    // A read may end in mid-line, so the unfinished rest stays in m_pending: "exit 3\nex" ends the
    // loop with 3 and keeps "ex".
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QList<QByteArray> words = m_pending.left(end).simplified().split(' ');
        m_pending.remove(0, end + 1);
        bool number = false;
        // For a one-word line, value(1) is an empty array, so number stays false.
        const int code = words.value(1).toInt(&number);
        if (words.size() == 2 && words.first() == "exit" && number) {
            qInfo() << "trace: exit" << code;
            QCoreApplication::exit(code);
        }
    }
}

void ClientTrace::watch(CClient *client)
{
    if (enabled())
        new ClientTrace(client);
}

void ClientTrace::propertyChanged()
{
    QObject *client = sender();
    const QMetaObject *meta = client->metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // One signal may notify for several properties; each that shares it is logged.
        if (property.notifySignalIndex() == senderSignalIndex())
            qInfo().noquote() << "trace:" << property.name() << "=" << property.read(client).toString();
    }
}

void ClientTrace::visibilityChanged()
{
    QObject *popup = sender();
    qInfo().noquote() << "trace:" << popup->objectName() << "visible =" << popup->property("visible").toString();
}

void ClientTrace::watchLoadingPopup(CClient *client)
{
    // Finding no hook child means tracing is off.
    auto *trace = client->findChild<ClientTrace *>(QString(), Qt::FindDirectChildrenOnly);
    if (!trace)
        return;
    const QMetaMethod slot = trace->metaObject()->method(trace->metaObject()->indexOfSlot("visibilityChanged()"));
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        QObject *popup = window->findChild<QObject *>(QStringLiteral("loadingPopup"));
        if (!popup)
            continue;
        const QMetaObject *meta = popup->metaObject();
        connect(popup, meta->property(meta->indexOfProperty("visible")).notifySignal(), trace, slot);
        qInfo().noquote() << "trace:" << popup->objectName() << "visible =" << popup->property("visible").toString();
    }
}

void ClientTrace::watchFirstFrame()
{
    if (!enabled())
        return;
    // The windows' lambdas share this flag, so one line appears however many windows draw.
    auto shown = std::make_shared<bool>(false);
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        auto *quick = qobject_cast<QQuickWindow *>(window);
        if (!quick)
            continue;
        // With the window as context, a signal from a render thread is queued to the window's
        // thread, which keeps the flag on that thread.
        QObject::connect(quick, &QQuickWindow::frameSwapped, quick, [shown] {
            if (*shown)
                return;
            *shown = true;
            qInfo() << "trace: first frame";
        });
    }
}
