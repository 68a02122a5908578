/*
 * Keeps the last send in a small text file: save() writes the number block, country index, text
 * and Unicode value, and load() reads them back in that order. Both work directly on the AppState
 * passed in, so a load that stops halfway leaves it partly updated.
 */
#include "core/SavedState.h"

#include <QFileInfo>

#include "core/Blanks.h"
#include "core/Numbers.h"
#include "core/TextFile.h"

namespace tarnwick::SavedState {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QChar kMarker = QLatin1Char('#');

}  // namespace

void load(const QString &path, AppState &state) {
    if (!QFileInfo::exists(path)) {
        state.SavedPhones.clear();
        state.SavedText.clear();
        state.SavedCountryIndex = 0;
        state.SavedUnicode = 0;
        return;
    }
    // A file that exists but cannot be read leaves the state as it was, unlike a missing file,
    // which resets it.
    const std::optional<QStringList> lines = TextFile::readLines(path);
    if (!lines) {
        return;
    }
    qsizetype next = 0;
    auto readLine = [&](QString &line) {
        if (next >= lines->size()) {
            return false;
        }
        line = lines->at(next++);
        return true;
    };

    state.SavedPhones.clear();
    QString line;
    // Collects lines up to the one ending in "#", or to the end of the file. Lines "555" and
    // "556#" give "555", CR LF, "556#", CR LF; the cut at the end of load() leaves "555", CR LF,
    // "556".
    do {
        if (!readLine(line)) {
            return;
        }
        line = trimBlanks(line);
        state.SavedPhones += line + kCrLf;
    } while (!line.endsWith(kMarker) && next < lines->size());

    if (!readLine(line)) {
        return;
    }
    // One empty line between the number block and the country index is skipped; if the next one is
    // blank too, the index becomes 0.
    if (line.isEmpty() && !readLine(line)) {
        return;
    }
    line = trimBlanks(line);
    if (line.isEmpty()) {
        state.SavedCountryIndex = 0;
    } else {
        const std::optional<std::int16_t> index = Numbers::toInt16(line);
        if (!index) {
            return;
        }
        state.SavedCountryIndex = *index;
    }

    if (!readLine(line)) {
        return;
    }
    state.SavedText = trimBlanks(line);

    if (!readLine(line)) {
        return;
    }
    const std::optional<std::int16_t> unicode = Numbers::toInt16(trimBlanks(line));
    if (!unicode) {
        return;
    }
    state.SavedUnicode = *unicode;

    const qsizetype marker = state.SavedPhones.indexOf(kMarker);
    if (marker >= 0) {
        state.SavedPhones.truncate(marker);
    }
}

TextFile::Result save(const QString &path, AppState &state) {
    if (!state.SavedPhones.contains(kMarker)) {
        // The marker goes into the state itself and stays there after the save, even a failed one;
        // a second save adds no other.
        state.SavedPhones += kMarker;
    }
    const QStringList lines = {
        trimBlanks(state.SavedPhones),
        QString::number(state.SavedCountryIndex),
        trimBlanks(state.SavedText),
        QString::number(state.SavedUnicode),
    };
    return TextFile::writeLines(path, lines);
}

}  // namespace tarnwick::SavedState
