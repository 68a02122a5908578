#pragma once

#include <QString>

#include "core/AppState.h"
#include "core/ProgramFiles.h"
#include "core/TextFile.h"

namespace tarnwick {

// "info.txt": what the user last sent (numbers, country, text, Unicode) kept
// across restarts. The number block may span several lines and ends with the
// line whose last character is the marker "#"; then one line each for the
// country index, the text and the Unicode value.
namespace SavedState {

inline const QString kFileName = files::kSavedState;

// Reads the file into SavedPhones, SavedCountryIndex, SavedText and SavedUnicode.
// No file: empty texts and zeros. Anything wrong (file ends early, a number line
// that does not convert) stops reading at once: fields read before keep their
// new values, the rest keep theirs, and the number list is then not cut at "#".
void load(const QString &path, AppState &state);

// Writes the four fields, each trimmed of blanks; "#" is first appended to
// SavedPhones when it holds none. The save is atomic: on failure the old file
// stays whole and the result says why.
TextFile::Result save(const QString &path, AppState &state);

}  // namespace SavedState
}  // namespace tarnwick
