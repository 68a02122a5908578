#include "core/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// Set by the build from the install layout (bin/ and share/tarnwick/ under one prefix).
#ifndef TARNWICK_SHIPPED_FROM_BIN
#define TARNWICK_SHIPPED_FROM_BIN "../share/tarnwick"
#endif

namespace tarnwick {

ProgramFolder::ProgramFolder(QString dataFolder, QString shippedFolder)
    : data_(std::move(dataFolder)), shipped_(shippedFolder.isEmpty() ? data_ : std::move(shippedFolder)) {}

QString ProgramFolder::defaultShippedFromExecutable() {
    return QStringLiteral(TARNWICK_SHIPPED_FROM_BIN);
}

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

ProgramFolder ProgramFolder::forExecutable(const QString &executableFolder,
                                           const QString &shippedFromExecutable) {
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (const QString shipped = shippedFolderOf(executableFolder, shippedFromExecutable);
        shipped != executableFolder) {
        QDir().mkpath(userData);
        return ProgramFolder(userData, shipped);
    }
    const QFileInfo exe(executableFolder);
    if (exe.isDir() && exe.isWritable()) {
        return ProgramFolder(executableFolder, executableFolder);
    }
    QDir().mkpath(userData);
    return ProgramFolder(userData, executableFolder);
}

QString ProgramFolder::file(const QString &name) const {
    return data_ + QLatin1Char('/') + name;
}

QString ProgramFolder::shippedFile(const QString &name) const {
    const QString own = file(name);
    if (QFileInfo::exists(own) || shipped_.isEmpty()) {
        return own;
    }
    return shipped_ + QLatin1Char('/') + name;
}

}  // namespace tarnwick
