#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace tarnwick {

class PhonePlans;

// Whether the items of a normalised number list are phone numbers at all, by
// the numbering plans of the phonenumber library.
namespace PhoneCheck {

// True when the item, without the blanks and line breaks around it, is "+" and
// digits or digits alone, and "+" with those digits is a valid number of the
// country its code names, written in its international form. Blanks, dashes or
// letters inside, a digit too few or too many, an unknown country code, a trunk
// "0" after the code: not a number.
bool isPhoneNumber(QStringView item);

struct NotNumbers {
    int count = 0;
    QStringList firstFew;  // as the list holds them, without the blanks and line breaks around them
};

// The items of a "," separated list that are not phone numbers; the first
// `keep` of them are kept for showing. A last item of blanks, which is not
// counted as a number, is not checked either.
NotNumbers notNumbersIn(const QString &list, int keep = 5);

// The numbering plans, opened on first use; nullptr, with error set, when their
// plugin cannot be used (then no item is a number).
const PhonePlans *plans(QString *error = nullptr);

}  // namespace PhoneCheck
}  // namespace tarnwick
