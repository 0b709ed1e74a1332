/*
 * Takes a non-blocking exclusive flock on table.lock in the given folder and keeps the descriptor
 * open until destruction, which closes it and so releases the lock.
 */
#include "app/SingleInstance.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

SingleInstanceLock::~SingleInstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

SingleInstanceLock::Result SingleInstanceLock::acquire(const QString& folder)
{
    if (folder.isEmpty())
        return Result::Unavailable;
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/table.lock"));
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return Result::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close can change it; only EWOULDBLOCK means another process holds
        // the lock.
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? Result::HeldByAnother : Result::Unavailable;
    }
    m_fd = fd;
    return Result::Acquired;
}
