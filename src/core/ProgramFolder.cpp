/*
 * Decides which folder holds the user's files, which one holds the shipped files, and where
 * modules lie. The presence of the shipped cursor file under the install layout tells an installed
 * program from a build tree or portable copy; forExecutable builds on that answer. The object then
 * only joins names to its two folders.
 */
#include "core/ProgramFolder.h"

#include "core/PrivateFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// Set by the build from the install layout (bin/ and share/tarnwick/ under one prefix).
#ifndef TARNWICK_SHIPPED_FROM_BIN
#define TARNWICK_SHIPPED_FROM_BIN "../share/tarnwick"
#endif
// The same for the modules (lib/<arch>/tarnwick/).
#ifndef TARNWICK_MODULES_FROM_BIN
#define TARNWICK_MODULES_FROM_BIN "../lib/tarnwick"
#endif

namespace tarnwick {

// data_ is declared before shipped_ and so is already set when an empty shippedFolder falls back
// to it; swapping the two members would break this.
ProgramFolder::ProgramFolder(QString dataFolder, QString shippedFolder)
    : data_(std::move(dataFolder)), shipped_(shippedFolder.isEmpty() ? data_ : std::move(shippedFolder)) {}

QString ProgramFolder::defaultShippedFromExecutable() {
    return QStringLiteral(TARNWICK_SHIPPED_FROM_BIN);
}

// For /usr/bin and ../share/tarnwick this looks for /usr/share/tarnwick/Hand-m.cur. An empty
// relative path skips the test and gives the executable's folder.
QString ProgramFolder::shippedFolderOf(const QString &executableFolder,
                                       const QString &shippedFromExecutable) {
    const QString installedShipped =
        QDir::cleanPath(executableFolder + QLatin1Char('/') + shippedFromExecutable);
    if (!shippedFromExecutable.isEmpty() &&
        QFileInfo::exists(installedShipped + QLatin1Char('/') + files::kHandCursor)) {
        return installedShipped;
    }
    return executableFolder;
}

QString ProgramFolder::installedLicence() const {
    const QString suffix = QStringLiteral("/share/tarnwick");
    if (!QDir::cleanPath(shipped_).endsWith(suffix)) {
        return {};
    }
    return QDir::cleanPath(shipped_ + QStringLiteral("/../doc/tarnwick/copyright"));
}

QString ProgramFolder::moduleOf(const QString &executableFolder, const QString &name) {
    const QString installed =
        QDir::cleanPath(executableFolder + QStringLiteral("/" TARNWICK_MODULES_FROM_BIN "/") + name);
    if (QFileInfo::exists(installed)) {
        return installed;
    }
    // Returned even when no file is there, so the caller must check, and can name this path in its
    // error.
    return QDir(executableFolder).filePath(name);
}

ProgramFolder ProgramFolder::forExecutable(const QString &executableFolder,
                                           const QString &shippedFromExecutable) {
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // A result other than the executable's folder means installed. This comes before the write
    // test, so root running from /usr/bin does not put data there.
    if (const QString shipped = shippedFolderOf(executableFolder, shippedFromExecutable);
        shipped != executableFolder) {
        PrivateFiles::makeFolder(userData);
        return ProgramFolder(userData, shipped);
    }
    const QFileInfo exe(executableFolder);
    if (exe.isDir() && exe.isWritable()) {
        return ProgramFolder(executableFolder, executableFolder);
    }
    PrivateFiles::makeFolder(userData);
    return ProgramFolder(userData, executableFolder);
}

QString ProgramFolder::file(const QString &name) const {
    return data_ + QLatin1Char('/') + name;
}

// A copy in the data folder wins over the shipped one. If neither exists, the path in the shipped
// folder is returned.
QString ProgramFolder::shippedFile(const QString &name) const {
    const QString own = file(name);
    if (QFileInfo::exists(own) || shipped_.isEmpty()) {
        return own;
    }
    return shipped_ + QLatin1Char('/') + name;
}

}  // namespace tarnwick
