#include "core/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnwick::PrivateFiles {

namespace {

// Takes the group's and others' rights away from a file or folder of ours.
void ownerOnly(const QByteArray &name) {
    struct stat info {};
    if (::stat(name.constData(), &info) == 0 && info.st_uid == ::geteuid() && (info.st_mode & 077) != 0) {
        ::chmod(name.constData(), info.st_mode & 07700);
    }
}

}  // namespace

void restrictNewFiles() {
    const mode_t old = ::umask(077);
    ::umask(old | 077);
}

bool makeFolder(const QString &path) {
    if (!QDir().mkpath(path)) {
        return false;
    }
    ownerOnly(QFile::encodeName(path));
    return true;
}

bool prepareDatabase(const QString &path) {
    const QByteArray name = QFile::encodeName(path);
    // A database that exists is never opened here: closing a descriptor of it drops
    // every POSIX lock this process holds on it, the locks SQLite's connections rely
    // on. Only a file that is not there yet, which nobody can hold, is made here.
    if (!QFileInfo::exists(path)) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
        } else if (errno != EEXIST) {
            return false;
        }
    }
    for (const QByteArray &file : {name, name + "-wal", name + "-shm", name + "-journal"}) {
        ownerOnly(file);
    }
    return true;
}

}  // namespace tarnwick::PrivateFiles
