// Header-only, for the end-to-end tests of the desktop client: one simulated Mac with the product
// installed, its service, the client started as a user and its main window found on the X server,
// and points on that window and on its volume page.
#pragma once

#include "ClientProcess.h"
#include "TestSysroot.h"
#include "Unprivileged.h"
#include "XDesktop.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <memory>
#include <unistd.h>

struct ClientDesk
{
    TestSysroot mac;
    QString home;
    QProcess *service = nullptr;
    std::unique_ptr<ClientProcess> client;
    // Set before start: the client's output goes to this file (see ClientProcess).
    QString outputFile;
    // Set before start: the unprivileged user 65534 runs the client, from a home of theirs.
    bool asNobody = false;
    // Set before start: variables the client gets besides the user's environment.
    QMap<QString, QString> variables;
    QString window;
    QRect area;

    // Why these tests cannot run here, or nothing: the service runs as root, and `programs` drive
    // the desktop (scripts/install-deps.sh installs them).
    static QString cannotRun(const QStringList &programs)
    {
        if (geteuid() != 0)
            return QStringLiteral("the service runs as root");
        for (const QString &program : programs) {
            if (QStandardPaths::findExecutable(program).isEmpty())
                return program + QStringLiteral(" is needed (scripts/install-deps.sh installs it)");
        }
        return QString();
    }

    // The rows of a test walked in each look: columns "dark" and "language". With `bothUsers`
    // each look twice, the client run by root and by the unprivileged user: column "asNobody".
    static void addLooks(bool bothUsers = false)
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("language");
        if (bothUsers)
            QTest::addColumn<bool>("asNobody");
        const struct { const char *tag; bool dark; const char *language; } looks[] = {
            {"light", false, "en_US"}, {"dark", true, "en_US"}, {"chinese", false, "zh_CN"}};
        for (const bool nobody : bothUsers ? QVector<bool>{false, true} : QVector<bool>{false}) {
            for (const auto &look : looks) {
                const QByteArray tag = QByteArray(look.tag) + (nobody ? " as nobody" : "");
                QTestData &row = QTest::newRow(tag.constData()) << look.dark << QString::fromLatin1(look.language);
                if (bothUsers)
                    row << nobody;
            }
        }
    }

    // The product installed, `before` done (disks attached, faults set), the service started,
    // the client's main window shown and its device list received. The client starts with no
    // settings of its own.
    bool start(const std::function<bool()> &before = {}) { return launch(before, QByteArray()); }

    // The same, the client started in `language` and light or `dark`.
    bool start(const QString &language, bool dark, const std::function<bool()> &before = {})
    {
        return launch(before, QStringLiteral("[General]\ndarkMode=%1\nlanguage=%2\n").arg(dark ? 2 : 1).arg(language).toUtf8());
    }

    // The client's output for a failure message, or why the simulated Mac did not come up.
    QByteArray fail() { return client ? client->failText() : mac.error().toUtf8(); }

    // The client's settings file.
    QString settingsFile() const
    {
        return home + QStringLiteral("/.local/share/" BM_CLIENT_ORGANIZATION "/ZAVNTFS/BrindlemoorNTFS.ini");
    }

    // The client scales its windows by the screen's device-pixel ratio (from its DPI, 100 on
    // Xvfb): found from the main window's fixed width of 812.
    qreal ratio() const { return area.width() / 812.0; }
    // A point in the main window, from its top left corner, in screen pixels.
    QPoint at(int x, int y) const { return area.topLeft() + QPoint(x, y); }
    // A point given in the window's own units, on the screen.
    QPoint at(const QRect &window, const QPoint &offset) const { return window.topLeft() + offset * ratio(); }

    // A point on the volume page from the top left corner of its action bar, found on the
    // screen: the first light column right of the dark list pane, and there the first row of
    // the action bar's colour (light or dark) below the page's header. Waits until the page
    // shows (the loading cover gone); null when it does not.
    QPoint onPage(const QPoint &offset) const
    {
        QPoint corner;
        const bool shown = QTest::qWaitFor([&] {
            const QImage image = XDesktop::screen();
            const int middle = area.center().y();
            int x = area.left() + 100;
            while (x < area.left() + 400 && image.pixelColor(x, middle).lightness() < 150)
                ++x;
            const auto isBar = [&](int row) {
                const QColor c = image.pixelColor(x + 10, row);
                return XDesktop::near(c, QColor(199, 199, 196), 8) || XDesktop::near(c, QColor(177, 175, 175), 8);
            };
            int y = area.top() + 20;
            while (y < area.top() + 150 && !isBar(y))
                ++y;
            if (x < area.left() + 400 && y < area.top() + 150)
                corner = QPoint(x, y);
            return !corner.isNull();
        }, 10000);
        // The offset is in the window's own units; the screen may scale them.
        return shown ? corner + QPoint(qRound(offset.x() * ratio()), qRound(offset.y() * ratio())) : QPoint();
    }

    // The client's visible windows (its main window, the tray icon, open menus and dialogs).
    QStringList windows() const { return windowsOf(client->process().processId()); }
    // Those of the client process `pid`.
    static QStringList windowsOf(qint64 pid)
    {
        return XDesktop::xdotool({"search", "--onlyvisible", "--pid", QString::number(pid)}).split('\n', Qt::SkipEmptyParts);
    }

    // Waits until the loading popup, closed once the device list came, has gone for good (its
    // last change hid it): until it has faded out it takes every click on the window.
    bool waitForLoadingPopupGone() const
    {
        const QString popup = QStringLiteral("trace: loadingPopup visible = ");
        return QTest::qWaitFor([&] {
            const QString text = client->output();
            const int last = text.lastIndexOf(popup);
            return last >= 0 && text.midRef(last + popup.size()).startsWith(QLatin1String("false"));
        }, 15000);
    }

    // Opens the preferences window with the list's settings picture (40 wide, 10 from the
    // 287-wide pane's right edge, in the 43-high header bar below the 20-high title strip) and
    // returns it once shown: the client's new window at least 630 wide. Empty when none came.
    QString openPreferences() const { return openPreferences(client->process().processId(), area); }
    // The same for the client process `pid` whose main window is at `main`.
    static QString openPreferences(qint64 pid, const QRect &main)
    {
        const QStringList before = windowsOf(pid);
        XDesktop::click(main.topLeft() + QPoint(287 - 10 - 20, 20 + 24) * (main.width() / 812.0));
        QString preferences;
        const bool shown = QTest::qWaitFor([&] {
            for (const QString &window : windowsOf(pid)) {
                if (!before.contains(window) && XDesktop::windowArea(window).width() >= 630)
                    preferences = window;
            }
            return !preferences.isEmpty();
        }, 10000);
        return shown ? preferences : QString();
    }

    // Closes the preferences window with its close button (in its 52-high band from 20) and
    // waits until it has gone; false when it stays.
    bool closePreferences(const QString &preferences) const
    {
        XDesktop::click(at(XDesktop::windowArea(preferences), QPoint(20 + 6, 26)));
        return QTest::qWaitFor([&] { return !windows().contains(preferences); }, 5000);
    }

    // Waits until the client has received the volume settings for the `count`th time (each page
    // shown loads its volume's settings).
    bool waitForSettingsLoad(int count)
    {
        return client->waitForOutput(
            QRegularExpression(QStringLiteral("(trace: bHasSavedConfig(.|\\n)*){%1}").arg(count)));
    }

    // The title bar's appearance toggle (38 from the window's right edge): the window turns
    // dark behind the reveal, and the choice is saved.
    bool toggleDark()
    {
        XDesktop::click(at(area.width() - 38, 8));
        const bool saved = QTest::qWaitFor([&] {
            QFile settings(settingsFile());
            return settings.open(QIODevice::ReadOnly) && settings.readAll().contains("darkMode=2");
        }, 5000);
        QTest::qWait(800); // the reveal's 333 ms
        return saved;
    }

    // The NTFS sample of Debian's forensics samples, attached as a stick.
    QString attachNtfs(const QString &name, const QString &serial)
    {
        const QString image = mac.ntfsSample(serial + QStringLiteral(".img"));
        return image.isEmpty() ? QString()
                               : mac.attach({"--image", image, "--fs", "ntfs", "--name", name, "--serial", serial});
    }

    // An empty FAT stick of 32 MB in `image` (by default named after its serial); an image that
    // exists already is attached as it is, to plug a stick in again.
    QString attachFat(const QString &name, const QString &serial, QString image = QString())
    {
        if (image.isEmpty())
            image = mac.root() + QLatin1Char('/') + serial + QStringLiteral(".img");
        QFile file(image);
        if (!file.exists() && (!file.open(QIODevice::WriteOnly) || !file.resize(32 * 1024 * 1024)))
            return QString();
        file.close();
        return mac.attach({"--image", image, "--fs", "msdos", "--name", name, "--serial", serial});
    }

private:
    // `settings`, when given, are the client's settings file before it starts.
    bool launch(const std::function<bool()> &before, const QByteArray &settings)
    {
        if (!mac.init() || !mac.installProduct())
            return false;
        if (before && !before())
            return false;
        service = mac.startService();
        if (service->state() != QProcess::Running)
            return false;
        home = mac.root() + (asNobody ? QStringLiteral("/Users/nobody") : QStringLiteral("/Users/tester"));
        QDir().mkpath(home);
        if (!settings.isEmpty()) {
            QDir().mkpath(QFileInfo(settingsFile()).path());
            QFile ini(settingsFile());
            if (!ini.open(QIODevice::WriteOnly) || ini.write(settings) != settings.size())
                return false;
        }
        QProcessEnvironment env = ClientProcess::environment(home, mac.root(), mac.environment());
        for (auto it = variables.cbegin(); it != variables.cend(); ++it)
            env.insert(it.key(), it.value());
        if (asNobody && !chownToNobody(home))
            return false;
        client = asNobody ? std::make_unique<ClientProcess>(QStringLiteral("setpriv"), env, nobodyArgs(mac.installedClient()),
                                                            outputFile)
                          : std::make_unique<ClientProcess>(mac.installedClient(), env, QStringList(), outputFile);
        if (!client->waitForOutput(QStringLiteral("trace: bDataLoading = false")))
            return false;
        // Its own window: a client another test left running may show one of the same title.
        const bool shown = QTest::qWaitFor([&] {
            for (const QString &candidate : windows()) {
                if (XDesktop::xdotool({"getwindowname", candidate}).contains(QLatin1String("Brindlemoor NTFS"))) {
                    window = candidate;
                    return true;
                }
            }
            return false;
        }, 15000);
        if (!shown)
            return false;
        area = XDesktop::windowArea(window);
        return area.width() >= 812 && area.height() >= 513;
    }
};
