#pragma once

#include <QStringList>

namespace tarnwick {

// The country list of the main window: "name +code" entries in a fixed order.
// Other windows search it in this order and take the first entry that matches.
namespace CountryList {

// Selected at every start while nobody is logged in.
inline constexpr int kDefaultIndex = 166;  // "USA +1"

const QStringList &entries();

}  // namespace CountryList
}  // namespace tarnwick
