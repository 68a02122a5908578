#include "core/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace tarnwick::TextFile {

namespace {

constexpr int kHyphens = 72;

Result success() {
    return {true, {}};
}

Result failure(const QString &error) {
    return {false, error.isEmpty() ? QCoreApplication::translate("TextFile", "Unknown error") : error};
}

QString systemError(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// Makes a rename in the folder survive a crash of the machine. Nothing to report
// when it fails: the new file is in place either way.
void syncFolder(const QString &path) {
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes all of bytes, going on after a short write.
bool writeAll(int fd, const QByteArray &bytes, int &error) {
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = errno;
            return false;
        }
        if (written == 0) {
            error = ENOSPC;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// Whether the log ends where an entry ends (or is empty). An editor may have
// turned the line ends into lone LFs; such an ending counts as whole too.
bool endsWhole(int fd, off_t size) {
    if (size == 0) {
        return true;
    }
    constexpr int kTail = kHyphens + 5;  // LF, the hyphens, CR LF, CR LF
    QByteArray tail(int(qMin<off_t>(size, kTail)), '\0');
    const off_t from = size - tail.size();
    qsizetype got = 0;
    while (got < tail.size()) {
        const ssize_t n = ::pread(fd, tail.data() + got, size_t(tail.size() - got), from + got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        got += n;
    }
    const QByteArray line(kHyphens, '-');
    for (const QByteArray &ending : {QByteArray("\r\n\r\n"), QByteArray("\n\n")}) {
        if (!tail.endsWith(line + ending)) {
            continue;
        }
        const qsizetype start = tail.size() - line.size() - ending.size();
        if (start == 0 ? from == 0 : tail.at(start - 1) == '\n') {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<QStringList> readLines(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QString text = QString::fromUtf8(file.readAll());
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype lf = text.indexOf(QLatin1Char('\n'), start);
        if (lf < 0) {
            lines.append(text.mid(start));
            break;
        }
        qsizetype end = lf;
        if (end > start && text.at(end - 1) == QLatin1Char('\r')) {
            --end;
        }
        lines.append(text.mid(start, end - start));
        start = lf + 1;
    }
    return lines;
}

Result writeLines(const QString &path, const QStringList &lines,
                  std::optional<QFileDevice::Permissions> permissions) {
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return writeBytes(path, bytes, permissions);
}

Result writeBytes(const QString &path, const QByteArray &bytes,
                  std::optional<QFileDevice::Permissions> permissions) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return failure(file.errorString());
    }
    const auto giveUp = [&file](const QString &error) {
        file.cancelWriting();
        return failure(error);
    };
    // The program's files are their owner's alone unless the caller says otherwise,
    // whatever the umask and whatever rights an older copy had.
    if (!file.setPermissions(permissions.value_or(QFileDevice::ReadOwner | QFileDevice::WriteOwner))) {
        return giveUp(file.errorString());
    }
    // QSaveFile keeps small writes in a buffer, and commit() does not look at whether
    // that buffer reached the disk: a full disk would give an empty or cut file that
    // replaces the old one. So the bytes go straight to the temporary file, and every
    // step is checked before the commit.
    int error = 0;
    if (!file.flush() || !writeAll(file.handle(), bytes, error)) {
        return giveUp(error != 0 ? systemError(error) : file.errorString());
    }
    // Some file systems only find out at this point that the blocks are not there.
    if (::fdatasync(file.handle()) != 0) {
        return giveUp(systemError(errno));
    }
    if (!file.commit()) {
        return failure(file.errorString());
    }
    syncFolder(path);
    return success();
}

QString entryEnd() {
    return QString(kHyphens, QLatin1Char('-')) + QStringLiteral("\r\n\r\n");
}

QString cutShortMarker() {
    return QStringLiteral("*** The entry above is incomplete: the program stopped while writing it. ***");
}

Result append(const QString &path, const QString &entry, LastEntry lastEntry) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return failure(systemError(errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return failure(systemError(error));
    }
    // The log holds every number and every text: its owner's alone, whatever the
    // umask was when an older version created it.
    if ((info.st_mode & 077) != 0 && info.st_uid == ::geteuid()) {
        ::fchmod(fd, info.st_mode & 07700);
    }
    QByteArray bytes;
    if (!endsWhole(fd, info.st_size)) {
        // Close the torn entry on a line of its own, then start the new one.
        QByteArray last(1, '\0');
        const bool endsLine = ::pread(fd, last.data(), 1, info.st_size - 1) == 1 && last.at(0) == '\n';
        if (!endsLine) {
            bytes += "\r\n";
        }
        if (lastEntry == LastEntry::MayBeTorn) {
            bytes += cutShortMarker().toUtf8() + "\r\n" + entryEnd().toUtf8();
        }
    }
    bytes += entry.toUtf8();

    int error = 0;
    if (!writeAll(fd, bytes, error) || ::fdatasync(fd) != 0) {
        if (error == 0) {
            error = errno;
        }
        // Take back what did get written (a full disk), so the log does not end in a
        // piece of this entry.
        if (::ftruncate(fd, info.st_size) == 0) {
            ::fdatasync(fd);
        }
        ::close(fd);
        return failure(systemError(error));
    }
    if (::close(fd) != 0) {
        return failure(systemError(errno));
    }
    if (info.st_size == 0) {
        syncFolder(path);  // the file is new: keep its name too
    }
    return success();
}

QString failureText(const QString &path, const Result &result) {
    // A save never harms the old file; where there is none, nothing was kept.
    const QString kept =
        QFileInfo::exists(path)
            ? QCoreApplication::translate("TextFile", "The file could not be saved; its old copy was kept:")
            : QCoreApplication::translate("TextFile", "The file could not be created:");
    return kept + QStringLiteral("\r\n") + QDir::toNativeSeparators(path) + QStringLiteral("\r\n") +
           result.error;
}

}  // namespace tarnwick::TextFile
