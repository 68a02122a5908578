#pragma once

#include <QStringView>

namespace tarnwick::workbooks {

// Built-in number formats of Office Open XML (and BIFF) that show a date or a time.
bool isBuiltInDateFormat(int id);

// A number format code shows a date or a time when it uses a day, month, year,
// hour or second part outside quoted text, escapes and [colour] sections.
bool isDateFormatCode(QStringView code);

// Days between the 1904 and the 1900 date systems' day 0.
constexpr double kDays1904 = 1462.0;

}  // namespace tarnwick::workbooks
