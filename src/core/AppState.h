#pragma once

#include <QString>
#include <cstdint>

namespace tarnwick {

// Booleans of the shared record are 16-bit integers: True is -1, False is 0.
inline constexpr std::int16_t kTrue = -1;
inline constexpr std::int16_t kFalse = 0;

// The tray icon as the program describes it: filled once at start-up and used
// unchanged to add and to remove the icon.
struct TrayIconRecord {
    std::uint32_t size = 0;
    quintptr window = 0;
    std::uint32_t id = 0;
    std::uint32_t flags = 0;
    std::uint32_t callbackMessage = 0;
    quintptr icon = 0;
    QString tip;  // always 64 characters: the caption cut or filled out with blanks
};

// The one application-wide record. Every window and procedure reads and writes
// it directly; nothing here is locked.
struct AppState {
    QString Email;       // e-mail of the latest login attempt, trimmed
    QString Password;    // password of the latest login attempt, trimmed
    QString PrevEmail;   // Email just before the latest manual login attempt
    QString LoginEmail;  // e-mail of the last accepted login, trimmed
    QString CreditText;  // credit count from the login reply
    QString AccountCountry;
    std::int16_t AccountCountryIndex = 0;
    std::int16_t MaxChars = 0;     // 155, or 65 while Unicode is ticked
    std::int16_t UnicodeFlag = 0;  // 1 while Unicode is ticked
    std::int16_t ReplyDone = kFalse;
    QString BatchNumbers;    // numbers of the latest send request
    QString PendingNumbers;  // numbers of a bulk send not yet cut into batches
    std::int32_t CreditUpdateSeq = 0;
    int HphoneCount = 0;
    int HsentCount = 0;
    QString SavedPhones;
    std::int16_t SavedCountryIndex = 0;
    QString SavedText;
    std::int16_t SavedUnicode = 0;
    QString ImportFile;
    QString ImportSheet;
    QString ImportColumn;
    QString ImportFirstRow;
    QString ImportLastRow;
    QString ImportResult;
    TrayIconRecord TrayIcon;
    quintptr ClassCursor = 0;
};

}  // namespace tarnwick
