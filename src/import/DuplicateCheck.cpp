#include "import/DuplicateCheck.h"

#include <QStringList>
#include <algorithm>
#include <vector>

#include "import/SubstringIndex.h"

namespace tarnwick {

DuplicateSplit splitDuplicates(const QString &list) {
    // The list followed by one "," is cut at every ","; the text after the last
    // one is empty and not an entry.
    const QString rest = list + QLatin1Char(',');
    std::vector<QStringView> entries;
    qsizetype start = 0;
    for (qsizetype comma = rest.indexOf(QLatin1Char(',')); comma >= 0;
         comma = rest.indexOf(QLatin1Char(','), start)) {
        entries.push_back(QStringView(rest).mid(start, comma - start));
        start = comma + 1;
    }

    // Walking from the last entry to the first, the text after entry i is the
    // text after entry i + 1 with entry i + 1 and its "," in front. Reversed,
    // that is an extension at the end, which the index takes in linear time;
    // a reversed entry occurs in the reversed rest exactly when the entry occurs
    // in the rest.
    std::vector<char> duplicate(entries.size(), 0);
    SubstringIndex reversedRest;
    reversedRest.reserve(rest.size());
    QString reversed;
    for (std::size_t i = entries.size(); i-- > 0;) {
        reversed = entries[i].toString();
        std::reverse(reversed.begin(), reversed.end());
        duplicate[i] = reversedRest.contains(reversed) ? 1 : 0;
        reversedRest.append(u",");
        reversedRest.append(reversed);
    }

    DuplicateSplit split;
    bool anyKept = false;
    bool anyDuplicate = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        QString &target = duplicate[i] ? split.duplicates : split.kept;
        bool &any = duplicate[i] ? anyDuplicate : anyKept;
        if (any) {
            target += QLatin1Char(',');
        }
        target += entries[i];
        any = true;
    }
    return split;
}

}  // namespace tarnwick
