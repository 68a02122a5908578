/*
 * Writes small HTML pages that forward a browser to an address, and deletes them again. A call to
 * write picks the folder, fills the page, records its path in files_ and starts a timer that
 * removes it. The destructor deletes what the timers have not reached, and the constructor sweeps
 * up old pages of earlier runs.
 */
#include "platform/PrivatePage.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace tarnwick {

PrivatePages::PrivatePages(QObject *parent, int keepMs) : QObject(parent), keepMs_(keepMs) {
    removeExpired(keepMs_);
}

PrivatePages::~PrivatePages() {
    for (const QString &path : std::as_const(files_)) {
        QFile::remove(path);
    }
}

namespace {

const QString kPattern = QStringLiteral("tarnwick-page-*.html");

// A folder only its owner (this user) can enter: not a link, ours, no rights for
// the group or others.
bool isPrivateFolder(const QByteArray &name) {
    // lstat looks at a link itself, not at its target. The mask 077 covers group and others: 0700
    // leaves 0 and passes, 0750 leaves 050 and fails.
    struct stat info {};
    return ::lstat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & 077) == 0;
}

}  // namespace

QString PrivatePages::folder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir() && QFileInfo(runtime).isWritable()) {
        return runtime;
    }
    // The temporary folder is everyone's: the files go into a folder of ours in it.
    const QString own = QDir::tempPath() + QStringLiteral("/tarnwick-%1").arg(::geteuid());
    const QByteArray name = QFile::encodeName(own);
    // EEXIST is no failure: the folder may be from an earlier run, and the checks below decide
    // whether it is used.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
        return {};
    }
    // A folder of ours with wider rights is narrowed to 0700 before the final check.
    struct stat info {};
    if (::lstat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid()) {
        ::chmod(name.constData(), 0700);
    }
    // Someone else's folder (or a link) under our name is never used.
    return isPrivateFolder(name) ? own : QString();
}

void PrivatePages::removeExpired(int keepMs) {
    const QString where = folder();
    if (where.isEmpty()) {
        return;
    }
    const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-qint64(keepMs));
    const QFileInfoList pages =
        QDir(where).entryInfoList({kPattern}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &page : pages) {
        if (!page.isSymLink() && page.ownerId() == ::geteuid() && page.lastModified().toUTC() < before) {
            QFile::remove(page.absoluteFilePath());
        }
    }
}

QString PrivatePages::write(const QString &url) {
    // A temporary file is created for its owner alone (mode 0600) before anything
    // is written to it.
    const QString where = folder();
    if (where.isEmpty()) {
        return {};
    }
    // The name has to keep matching kPattern, or removeExpired would not find pages left behind.
    QTemporaryFile file(where + QStringLiteral("/tarnwick-page-XXXXXX.html"));
    file.setAutoRemove(false);
    if (!file.open()) {
        return {};
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Escaping keeps a quote in the address from ending the attribute: " becomes &quot;. One arg
    // call fills both %1 places and does not scan the inserted text, so %20 in an address stays as
    // it is.
    const QString target = url.toHtmlEscaped();
    const QString html = QStringLiteral(
                             "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n"
                             "<meta name=\"referrer\" content=\"no-referrer\">\n"
                             "<meta http-equiv=\"refresh\" content=\"0;url=%1\">\n"
                             "<title>Tarnwick</title></head>\n"
                             "<body><p><a href=\"%1\">Continue</a></p></body></html>\n")
                             .arg(target);
    const QByteArray bytes = html.toUtf8();
    // The flush brings out errors that buffering would hide, such as a full disk.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    const QString path = QFileInfo(file.fileName()).absoluteFilePath();
    file.close();
    if (!written) {
        QFile::remove(path);
        return {};
    }
    files_.append(path);
    // With this as the context, the timer does nothing once the object is gone.
    QTimer::singleShot(keepMs_, this, [this, path] { remove(path); });
    return QUrl::fromLocalFile(path).toString();
}

void PrivatePages::remove(const QString &path) {
    QFile::remove(path);
    files_.removeAll(path);
}

}  // namespace tarnwick
