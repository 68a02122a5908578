#include "platform/PrivatePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>

namespace tarnwick {

PrivatePages::PrivatePages(QObject *parent, int keepMs) : QObject(parent), keepMs_(keepMs) {}

PrivatePages::~PrivatePages() {
    for (const QString &path : std::as_const(files_)) {
        QFile::remove(path);
    }
}

QString PrivatePages::folder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir() && QFileInfo(runtime).isWritable()) {
        return runtime;
    }
    return QDir::tempPath();
}

QString PrivatePages::write(const QString &url) {
    // A temporary file is created for its owner alone (mode 0600) before anything
    // is written to it.
    QTemporaryFile file(folder() + QStringLiteral("/tarnwick-page-XXXXXX.html"));
    file.setAutoRemove(false);
    if (!file.open()) {
        return {};
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString target = url.toHtmlEscaped();
    const QString html = QStringLiteral(
                             "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n"
                             "<meta name=\"referrer\" content=\"no-referrer\">\n"
                             "<meta http-equiv=\"refresh\" content=\"0;url=%1\">\n"
                             "<title>Tarnwick</title></head>\n"
                             "<body><p><a href=\"%1\">Continue</a></p></body></html>\n")
                             .arg(target);
    const QByteArray bytes = html.toUtf8();
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    const QString path = QFileInfo(file.fileName()).absoluteFilePath();
    file.close();
    if (!written) {
        QFile::remove(path);
        return {};
    }
    files_.append(path);
    QTimer::singleShot(keepMs_, this, [this, path] { remove(path); });
    return QUrl::fromLocalFile(path).toString();
}

void PrivatePages::remove(const QString &path) {
    QFile::remove(path);
    files_.removeAll(path);
}

}  // namespace tarnwick
