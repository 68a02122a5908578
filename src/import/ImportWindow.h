#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "core/AppState.h"
#include "core/ProgramFiles.h"
#include "core/ProgramFolder.h"
#include "core/TextFile.h"
#include "import/PhoneImport.h"

namespace tarnwick {

// The import window's own rules, apart from its widgets.

// The folder part of a path: everything up to and including its last "/"; the
// user's home folder when there is none.
QString getFilePath(const QString &path);

inline const QString kImportPathFile = files::kImportFields;

// The five import fields of the shared record and "path.txt": write == 0 loads
// them (a missing or short file leaves the fields it lacks as they were), any
// other value saves them, one per line. The result is a failure only when the
// save failed (the old file is then kept whole); the caller reports it.
TextFile::Result ReadWritePath(std::int16_t write, const ProgramFolder &folder, AppState &state);

// The five fields as the shared record holds them.
ImportFields storedImportFields(const AppState &state);
// Keeps the boxes' texts, without blanks around them, in the shared record.
void keepImportFields(const ImportFields &boxes, AppState &state);

// "Load Sample": the fields that read the shipped sample workbook, or nullopt
// when it is missing (folder.sampleWorkbook() is where it was looked for).
std::optional<ImportFields> sampleImportFields(const ProgramFolder &folder);
// The country "Load Sample" selects in the main window: "United Kingdom +44".
inline constexpr int kSampleCountryIndex = 164;

// "Append": the number box's new text, the imported list after what it holds.
QString appendImported(const QString &numberBox, const QString &importResult);

}  // namespace tarnwick
