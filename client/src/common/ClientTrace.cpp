// The client's trace hook for tests.
#include "ClientTrace.h"

#include "CClient.h"

#include <QDebug>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QQuickWindow>
#include <memory>

bool ClientTrace::enabled()
{
    return qEnvironmentVariableIntValue("BM_CLIENT_TRACE") == 1;
}

ClientTrace::ClientTrace(CClient *client) : QObject(client)
{
    const QMetaObject *meta = client->metaObject();
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("propertyChanged()"));
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.hasNotifySignal())
            connect(client, property.notifySignal(), this, slot);
    }
    connect(client, &CClient::signalUpdateUSBList, this, [](const QString &data) {
        qInfo().noquote() << "trace: signalUpdateUSBList" << data;
    });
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
        if (property.notifySignalIndex() == senderSignalIndex())
            qInfo().noquote() << "trace:" << property.name() << "=" << property.read(client).toString();
    }
}

void ClientTrace::watchFirstFrame()
{
    if (!enabled())
        return;
    auto shown = std::make_shared<bool>(false);
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        auto *quick = qobject_cast<QQuickWindow *>(window);
        if (!quick)
            continue;
        QObject::connect(quick, &QQuickWindow::frameSwapped, quick, [shown] {
            if (*shown)
                return;
            *shown = true;
            qInfo() << "trace: first frame";
        });
    }
}
