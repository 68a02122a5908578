// "info.txt" of any content: loaded into the saved-state fields, saved, loaded again.
#include "FuzzSupport.h"
#include "core/Blanks.h"
#include "core/SavedState.h"

using namespace tarnwick;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QString path = fuzz::writeInput(SavedState::kFileName, data, size);
    AppState state;
    SavedState::load(path, state);

    // A load that got to the end cut the number list at its marker. (One that
    // stopped early did not, and its "#" may then stand anywhere in a line.)
    const bool markerless = !state.SavedPhones.contains(QLatin1Char('#'));

    const QString saved = fuzz::scratchFolder() + QStringLiteral("/saved-info.txt");
    FUZZ_CHECK(SavedState::save(saved, state));
    FUZZ_CHECK(state.SavedPhones.contains(QLatin1Char('#')));

    // Saved from a markerless list, the file ends its number block with the marker
    // and loads whole: the country, the text and the Unicode value come back.
    AppState again;
    again.SavedCountryIndex = -1;
    again.SavedUnicode = -1;
    again.SavedText = QStringLiteral("not loaded");
    SavedState::load(saved, again);
    if (markerless) {
        FUZZ_CHECK(!again.SavedPhones.contains(QLatin1Char('#')));
        FUZZ_CHECK(again.SavedCountryIndex == state.SavedCountryIndex);
        FUZZ_CHECK(again.SavedText == trimBlanks(state.SavedText));
        FUZZ_CHECK(again.SavedUnicode == state.SavedUnicode);
    }
    return 0;
}
