// The import window's fields kept in "path.txt": a save that fails part way keeps the
// old file, as every file the program replaces.
#include <QTemporaryDir>
#include <QTest>

#include "core/AppState.h"
#include "core/ProgramFolder.h"
#include "import/ImportWindow.h"
#include "support/SaveChecks.h"

using namespace tarnwick;

namespace {

// The five fields, far longer than the old file.
test::Save importFieldsSave() {
    return [](const QString &folder) {
        AppState state;
        state.ImportFile = QStringLiteral("/home/ann/Documents/a workbook with a long name.xlsx");
        state.ImportSheet = QStringLiteral("Sheet1");
        state.ImportColumn = QStringLiteral("B");
        state.ImportFirstRow = QStringLiteral("2");
        state.ImportLastRow = QStringLiteral("900");
        return ReadWritePath(-1, ProgramFolder(folder), state);
    };
}

}  // namespace

class TestImportFields : public QObject {
    Q_OBJECT

private slots:
    void aSaveThatCannotGrowKeepsTheOldFile();
    void aSaveOnAFullDiskKeepsTheOldFile();
};

void TestImportFields::aSaveThatCannotGrowKeepsTheOldFile() {
    QTemporaryDir dir;
    test::checkSaveThatCannotGrowKeepsTheOldFile(dir.path(), kImportPathFile, importFieldsSave());
}

void TestImportFields::aSaveOnAFullDiskKeepsTheOldFile() {
    QTemporaryDir dir;
    const test::SmallDisk disk(dir.path());
    if (!disk.failure().isEmpty()) {
        QSKIP(qPrintable(disk.failure()));
    }
    test::checkSaveOnAFullDiskKeepsTheOldFile(dir.path(), kImportPathFile, importFieldsSave());
}

QTEST_GUILESS_MAIN(TestImportFields)
#include "tst_importfields.moc"
