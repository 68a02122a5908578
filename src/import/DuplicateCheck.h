#pragma once

#include <QString>
#include <optional>

#include "platform/MessageBoxes.h"

namespace tarnwick {

// A number list taken apart at every ",": an entry that occurs again anywhere in
// the rest of the list after it (a plain containment test on that text) is a
// duplicate, every other entry is kept. Entries are raw: blanks and line breaks
// belong to them.
struct DuplicateSplit {
    QString kept;        // kept entries joined by ","
    QString duplicates;  // duplicate entries joined by ",", in list order
};

DuplicateSplit splitDuplicates(const QString &list);

// The duplicate check of the number box: tells the user there are none, or asks
// whether to remove them. Returns the new text of the box, or nullopt when it
// stays as it is.
std::optional<QString> checkDuplicatePhones(const QString &list, MessageBoxes &boxes);

}  // namespace tarnwick
