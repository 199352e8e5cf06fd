#pragma once

#include <QString>
#include <memory>

class QLocalServer;

// One client per user: the first client holds a local-socket name made of "UniqueApplicationKey"
// and the user id, in the user's runtime folder; a later one finds it answering and ends.
class SingleInstance
{
public:
    SingleInstance();
    ~SingleInstance();

    static QString keyName();

    // False when another client of this user answers within 100 ms (that client is not told
    // anything). Otherwise takes the name, replacing a stale one left by a crash, and returns true.
    bool claim();

    // Gives the name up, so a client started now (the restart) can take it.
    void release();

private:
    std::unique_ptr<QLocalServer> m_server;
};
