#include "core/ProgramFolder.h"

#include "core/PrivateFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tarnwick {

ProgramFolder::ProgramFolder(QString dataFolder, QString shippedFolder)
    : data_(std::move(dataFolder)), shipped_(shippedFolder.isEmpty() ? data_ : std::move(shippedFolder)) {}

ProgramFolder ProgramFolder::forExecutable(const QString &executableFolder) {
    const QFileInfo exe(executableFolder);
    if (exe.isDir() && exe.isWritable()) {
        return ProgramFolder(executableFolder, executableFolder);
    }
    QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    PrivateFiles::makeFolder(data);
    QString shipped = executableFolder;
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::AppDataLocation)) {
        if (QFileInfo::exists(dir + QStringLiteral("/sample.xls"))) {
            shipped = dir;
            break;
        }
    }
    return ProgramFolder(data, shipped);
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
