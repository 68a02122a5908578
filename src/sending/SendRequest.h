#pragma once

#include <QList>
#include <QString>
#include <cstdint>

#include "core/MergeTemplate.h"

namespace tarnwick {

// The account a send goes out on. The password is a secret: it goes into the
// send requests and nowhere else.
struct SendAccount {
    QString email;       // the e-mail the send requests carry
    QString password;    // the password the send requests carry
    QString loginEmail;  // the e-mail of the login, for the credit update after a send
};

// One send as a front end asks for it: everything the send needs, taken when the
// user asks for it. Nothing is read back from the front end while the send runs.
struct SendRequest {
    QString text;     // the text as typed; what goes out has its leading and trailing blanks removed
    QString numbers;  // the number list as typed, items separated by ","
    bool unicode = false;
    QString country;        // the country entry whose code goes in front ("Kenya +254")
    int countryIndex = -1;  // its position in the country list; -1 when it is not one of its entries
    SendAccount account;
    std::int32_t credit = 0;  // the credit count the account has, as the front end knows it
    QString importedFrom;     // the workbook the numbers were imported from; empty when typed
    // Where the numbers a run did not send go when it ends. False: back to the front
    // end (showNumbers), and the journal run is closed. True: the journal run stays
    // unfinished, so the next start of either front end offers them back; a front
    // end without a number box to come back to says true.
    bool keepUnsentInJournal = false;
    // A personalised send: each number with its own text, filled in from its row.
    // Empty: every number of numbers gets text. When set, text is the template
    // (what the records keep) and numbers only what the user typed, for showing.
    QList<PersonalText> personal;
    QString personalSource;  // where the rows came from ("names.xlsx, sheet Sheet1, 120 rows")
};

}  // namespace tarnwick
