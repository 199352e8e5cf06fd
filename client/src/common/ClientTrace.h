#pragma once

#include <QObject>

class CClient;

// A test hook for whole-process tests and the benchmark: with BM_CLIENT_TRACE=1 in the
// environment the client logs every change of its application object's properties, every device
// record it forwards, the first frame its windows show and its loading popup's visibility, as info
// lines beginning with "trace:", and a line "exit N" on its standard input ends its event loop
// with the code N, as the QML's TesRouter.exit(N) does. Without the variable nothing is watched.
class ClientTrace : public QObject
{
    Q_OBJECT
public:
    static bool enabled();

    // Watches the client's properties and device records (the hook lives as its child).
    static void watch(CClient *client);
    // Logs "trace: first frame" once, when the first of the open windows has shown a frame.
    static void watchFirstFrame();
    // Logs "trace: loadingPopup visible = false|true" now and at each change: while the popup
    // shows, fading out included, it takes the clicks meant for the window below.
    static void watchLoadingPopup(CClient *client);

private slots:
    void propertyChanged();
    void visibilityChanged();
    void readCommands();

private:
    explicit ClientTrace(CClient *client);

    QByteArray m_pending;
};
