#pragma once

#include <QString>

// One running client per user: an exclusive lock on a file in the per-user
// runtime folder, held for the life of the process and released by the
// system when the process ends, however it ends.
class SingleInstanceLock {
public:
    SingleInstanceLock() = default;
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    enum class Result { Acquired, HeldByAnother, Unavailable };
    // Unavailable when the folder is empty or the lock file cannot be opened.
    Result acquire(const QString& folder);

private:
    int m_fd = -1;
};
