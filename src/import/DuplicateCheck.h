#pragma once

#include <QString>

namespace tarnwick {

// A number list taken apart at every ",": an entry that occurs again anywhere in
// the rest of the list after it (a plain containment test on that text) is a
// duplicate, every other entry is kept. Entries are raw: blanks and line breaks
// belong to them. This is the answer of the duplicate check of the number box:
// the window tells there are none, or asks whether to remove them (the box then
// holds `kept`).
struct DuplicateSplit {
    QString kept;        // kept entries joined by ","
    QString duplicates;  // duplicate entries joined by ",", in list order

    bool found() const { return !duplicates.isEmpty(); }
};

DuplicateSplit splitDuplicates(const QString &list);

}  // namespace tarnwick
