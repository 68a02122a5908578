#pragma once

#include <QString>

#include "core/ProgramFiles.h"

namespace tarnwick {

// The folder that holds every file the program reads or writes.
class ProgramFolder {
public:
    ProgramFolder() = default;
    // dataFolder: where the program's own files live; shippedFolder: where the
    // files shipped with the program (sample.xls, Hand-m.cur) are read from.
    explicit ProgramFolder(QString dataFolder, QString shippedFolder = {});

    // The one rule of the window and the command line alike, from the folder of
    // the running executable:
    // - installed (its shipped files in <prefix>/share/tarnwick, shippedFromExecutable
    //   away from the executable's folder): the per-user data folder, even where the
    //   executable's folder is writable (as /usr/bin is for root);
    // - otherwise (a build tree, a portable copy): the executable's folder, or the
    //   per-user data folder when the executable's folder is read-only.
    // The per-user data folder is created when it is chosen.
    static ProgramFolder forExecutable(const QString &executableFolder,
                                       const QString &shippedFromExecutable = defaultShippedFromExecutable());
    // Where an installed program's shipped files lie, relative to its executable's folder.
    static QString defaultShippedFromExecutable();
    // The folder the shipped files are read from by the same rule: <prefix>/share/tarnwick
    // when installed, otherwise the executable's folder.
    static QString shippedFolderOf(const QString &executableFolder,
                                   const QString &shippedFromExecutable = defaultShippedFromExecutable());

    // A module of the program (a library of its own that it opens when a feature first
    // needs it) by its file name: in the package's library folder when installed,
    // otherwise beside the executable (a build tree, a portable copy).
    static QString moduleOf(const QString &executableFolder, const QString &name);

    const QString &path() const { return data_; }
    // The folder, "/" and the file name.
    QString file(const QString &name) const;
    // A file shipped with the program: beside the data files when it is there,
    // otherwise in the shipped folder.
    QString shippedFile(const QString &name) const;
    // The sample workbook shipped with the program: what "Load Sample" fills in
    // and what a send refuses to send to.
    QString sampleWorkbook() const { return shippedFile(files::kSampleWorkbook); }
    // The licence as an installed program carries it (<prefix>/share/doc/tarnwick/copyright,
    // beside <prefix>/share/tarnwick); empty for a program that is not installed.
    QString installedLicence() const;

private:
    QString data_;
    QString shipped_;
};

}  // namespace tarnwick
