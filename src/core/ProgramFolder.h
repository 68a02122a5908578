#pragma once

#include <QString>

namespace tarnwick {

// The folder that holds every file the program reads or writes.
class ProgramFolder {
public:
    ProgramFolder() = default;
    // dataFolder: where the program's own files live; shippedFolder: where the
    // files shipped with the program (sample.xls, Hand-m.cur) are read from.
    explicit ProgramFolder(QString dataFolder, QString shippedFolder = {});

    // The executable's folder when it is writable, otherwise the per-user data
    // folder; shipped files are then read from beside the executable or the
    // installed data folder.
    static ProgramFolder forExecutable(const QString &executableFolder);

    const QString &path() const { return data_; }
    // The folder, "/" and the file name.
    QString file(const QString &name) const;
    // A file shipped with the program: beside the data files when it is there,
    // otherwise in the shipped folder.
    QString shippedFile(const QString &name) const;
    // The sample workbook shipped with the program: what "Load Sample" fills in
    // and what a send refuses to send to.
    QString sampleWorkbook() const { return shippedFile(QStringLiteral("sample.xls")); }

private:
    QString data_;
    QString shipped_;
};

}  // namespace tarnwick
