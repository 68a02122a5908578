#pragma once

#include <QString>

namespace tarnwick {

// The program's settings, read from "tarnwick.ini" in the program folder.
struct Settings {
    QString serviceRoot = QStringLiteral("http://127.0.0.1:8808");  // scheme and host, no trailing "/"
    QString profileKey = QStringLiteral("kwrt");                    // key of the profile scrambler
    // A whole transfer, from the request to the last byte of its reply, takes no longer.
    int transferTimeoutMs = 60000;
    qint64 maxReplyBytes = 1024 * 1024;             // a larger reply fails
    QString replyCodePage = QStringLiteral("GBK");  // double-byte code page of replies
    // The service's success reply to a send, as a regular expression. Empty: any
    // readable reply that is no refusal counts as the batch taken.
    QString acceptedReply;
    // Finished sends older than this many days leave the send journal.
    int journalDays = 365;
    // A batch whose reply left its fate open is settled by the account's credit
    // count ("auto") while the count is explained by this program's own sends;
    // "off": such a batch stays in doubt until the user settles it.
    bool creditWitness = true;

    // Why these settings cannot be used (a ProfileKey the profile scrambler cannot
    // work with); empty when they can. The programs refuse to start on it.
    QString problem;

    // Why a key cannot scramble a profile: every character must be a Latin-1 one
    // (codes 1 to 255), and the key's sum (each code plus 4) plus the largest
    // character code must stay a signed 16-bit value. Empty when it can.
    static QString profileKeyProblem(const QString &key);

    // Reads the settings file; missing keys keep their defaults. A trailing "/"
    // of the service root is dropped.
    static Settings load(const QString &iniPath);
};

}  // namespace tarnwick
