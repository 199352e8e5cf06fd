#pragma once

#include <QString>

// Makes sure only one service runs: an exclusive lock on a root-owned file in the install
// directory, held for the life of the process and released by the system when it ends, however
// it ends. Children do not inherit it.
class SingleInstanceLock
{
public:
    enum Result { Acquired, HeldElsewhere, Unavailable };

    SingleInstanceLock() = default;
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock &) = delete;
    SingleInstanceLock &operator=(const SingleInstanceLock &) = delete;

    // `path` is a host path. Unavailable when the file cannot be opened (errorText says why).
    Result acquire(const QString &path);
    QString errorText() const { return m_error; }

private:
    int m_fd = -1;
    QString m_error;
};
