// Checks a list of 40,000 numbers (valid ones, with one in fifty wrong) the way
// the confirmation before a send does, and compares the time, measured in the
// same run, with normalising and counting the same list (what every send does
// already) and with the phonenumber library's own parser and validity check on
// the same numbers. Build in Release.
//
// bench_phonecheck [rounds]

#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cstdio>

#include <phonenumbers/phonenumberutil.h>

#include "core/NumberList.h"
#include "core/PhoneCheck.h"

using namespace tarnwick;

namespace {

constexpr int kNumbers = 40000;

QString numberList() {
    QStringList numbers;
    for (int i = 0; i < kNumbers; ++i) {
        // Kenyan mobiles as typed with the trunk "0", a short one now and then.
        numbers.append(i % 50 == 49 ? QStringLiteral("0712%1").arg(i % 100000, 5, 10, QLatin1Char('0'))
                                    : QStringLiteral("07%1").arg(10000000 + i, 8, 10, QLatin1Char('0')));
    }
    return numbers.join(QStringLiteral(",\r\n"));
}

template <typename Work>
double bestMs(int rounds, Work work) {
    double best = 1e300;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

}  // namespace

int main(int argc, char **argv) {
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const QString typed = numberList();
    const QString normalised = NumberList::AddCountryCode(typed, QStringLiteral("254"));
    volatile int sink = 0;

    const double baseline = bestMs(rounds, [&] {
        sink = sink + NumberList::CountNumbers(NumberList::AddCountryCode(typed, QStringLiteral("254")));
    });
    QList<std::string> international;
    for (const QString &item : normalised.split(QLatin1Char(','))) {
        std::string number(1, '+');
        number += NumberList::numberOf(item).toString().toStdString();
        international.append(number);
    }
    const double parser = bestMs(rounds, [&] {
        using namespace i18n::phonenumbers;
        const PhoneNumberUtil &util = *PhoneNumberUtil::GetInstance();
        int valid = 0;
        for (const std::string &number : international) {
            PhoneNumber parsed;
            valid += util.Parse(number, "ZZ", &parsed) == PhoneNumberUtil::NO_PARSING_ERROR &&
                     util.IsValidNumber(parsed);
        }
        sink = sink + valid;
    });
    int wrong = 0;
    const double check = bestMs(rounds, [&] { wrong = PhoneCheck::notNumbersIn(normalised).count; });

    std::printf("%d numbers, %d not numbers, best of %d rounds\n", kNumbers, wrong, rounds);
    std::printf("normalise and count (baseline): %8.2f ms\n", baseline);
    std::printf("library parser and check:       %8.2f ms  (%.2f us a number)\n", parser,
                parser * 1000.0 / kNumbers);
    std::printf(
        "phone number check:             %8.2f ms  (%.2f us a number; %.1f x normalising, %.2f x the "
        "parser)\n",
        check, check * 1000.0 / kNumbers, check / baseline, check / parser);
    return 0;
}
