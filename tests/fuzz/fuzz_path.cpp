// "path.txt" of any content: the import window's five fields loaded, saved and
// loaded again.
#include <QDir>

#include "FuzzSupport.h"
#include "core/ProgramFolder.h"
#include "import/ImportWindow.h"

using namespace tarnwick;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QString folderPath = fuzz::scratchFolder() + QStringLiteral("/path");
    static const bool made = QDir().mkpath(folderPath);
    FUZZ_CHECK(made);
    const ProgramFolder folder(folderPath);
    fuzz::writeInput(QStringLiteral("path/path.txt"), data, size);

    AppState state;
    ReadWritePath(0, folder, state);
    const ImportFields loaded = storedImportFields(state);
    for (const QString *field :
         {&loaded.file, &loaded.sheet, &loaded.column, &loaded.firstRow, &loaded.lastRow}) {
        FUZZ_CHECK(!field->contains(QLatin1Char('\n')));
    }

    // Saved and loaded again, every field is as it was (a leading U+FEFF of the
    // file is the byte order mark a text editor writes, and goes).
    ReadWritePath(-1, folder, state);
    AppState again;
    ReadWritePath(0, folder, again);
    QString expectedFile = loaded.file;
    if (expectedFile.startsWith(QChar(0xFEFF))) {
        expectedFile.remove(0, 1);
    }
    FUZZ_CHECK(again.ImportFile == expectedFile);
    FUZZ_CHECK(again.ImportSheet == loaded.sheet);
    FUZZ_CHECK(again.ImportColumn == loaded.column);
    FUZZ_CHECK(again.ImportFirstRow == loaded.firstRow);
    FUZZ_CHECK(again.ImportLastRow == loaded.lastRow);
    return 0;
}
