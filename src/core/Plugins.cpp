/*
 * Opens plugins by file name and remembers how each opening went, for the rest of the process.
 * open() finds the file through ProgramFolder::moduleOf, loads it at the first request and answers
 * later ones from its table. The load template in the header builds on it and calls notOffered
 * when the plugin's object lacks the wanted interface.
 */
#include "core/Plugins.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QPluginLoader>

#include "core/ProgramFolder.h"

namespace tarnwick::Plugins {

namespace {

QString programFolder() {
    if (QCoreApplication::instance()) {
        return QCoreApplication::applicationDirPath();
    }
    // Without an application object Qt cannot give the folder, so it is taken from the link to the
    // running executable.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

Opened opening(const QString &path) {
    Opened opened;
    if (!QFileInfo::exists(path)) {
        opened.error =
            QCoreApplication::translate("Plugins", "%1 is missing: the program is not complete").arg(path);
        return opened;
    }
    // Kept for the life of the program: the plugin stays loaded.
    auto *loader = new QPluginLoader(path);
    if (!loader->load()) {
        opened.error = QCoreApplication::translate("Plugins", "%1 cannot be loaded: %2")
                           .arg(path, loader->errorString());
        delete loader;
        return opened;
    }
    opened.instance = loader->instance();
    if (!opened.instance) {
        opened.error = QCoreApplication::translate("Plugins", "%1 is not a plugin of this program: %2")
                           .arg(path, loader->errorString());
    }
    return opened;
}

}  // namespace

// The lock is held through the load, so threads asking for the same file load it once; a plugin's
// own start-up code must therefore not call open(). Failures are remembered too: a file put in
// place later is not seen until the program restarts.
Opened open(const QString &fileName) {
    static QMutex guard;
    static QHash<QString, Opened> known;
    const QMutexLocker lock(&guard);
    const auto found = known.constFind(fileName);
    if (found != known.constEnd()) {
        return *found;
    }
    return *known.insert(fileName, opening(ProgramFolder::moduleOf(programFolder(), fileName)));
}

QString notOffered(const QString &fileName, const char *interfaceId) {
    return QCoreApplication::translate("Plugins", "%1 is not the plugin this program needs (%2)")
        .arg(ProgramFolder::moduleOf(programFolder(), fileName), QString::fromLatin1(interfaceId));
}

}  // namespace tarnwick::Plugins
