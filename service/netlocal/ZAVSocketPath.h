#pragma once

#include <QString>

class ZAVListener;

// The service's socket name, in a folder where every user may create files (/tmp). Whatever is
// at the name and is not the service's own socket (a socket of the user the service runs as,
// left by an earlier run) is moved aside under a fresh name beside it, never followed, so that
// nothing a user leaves there keeps the service from listening or makes it act on their files.
class ZAVSocketPath
{
public:
    explicit ZAVSocketPath(const QString &path) : m_path(path) {}

    // Frees the name and has the server listen on it. A user who puts something back at the name
    // in the meantime gets a few more rounds; false, with the listener's error, when it still
    // fails.
    bool listen(ZAVListener &listener) const;

private:
    // Removes the own stale socket and moves anything else aside (a failure is logged).
    void clear() const;

    QString m_path;
};
