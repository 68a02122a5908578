#pragma once

#include <QString>

// The name of every file in the program folder, and of the files shipped with the
// program. The window and the command line read and write the same files.
namespace tarnwick::files {

// Written by the program.
inline const QString kSettings = QStringLiteral("tarnwick.ini");           // the settings (read only)
inline const QString kSentLog = QStringLiteral("sentLog.txt");             // every send, appended
inline const QString kSendJournal = QStringLiteral("sendJournal.sqlite");  // every run and its batches
inline const QString kNumbersHistory = QStringLiteral("hphone.ini");       // past number lists
inline const QString kTextsHistory = QStringLiteral("hsent.ini");          // past texts
inline const QString kSavedState = QStringLiteral("info.txt");             // what the user last sent
inline const QString kProfile = QStringLiteral("profile.ini");      // the last accepted login, scrambled
inline const QString kImportFields = QStringLiteral("path.txt");    // the import window's five fields
inline const QString kDoNotSend = QStringLiteral("doNotSend.txt");  // numbers no send may reach

// Shipped with the program: beside it in a build tree or a portable copy, in
// <prefix>/share/tarnwick when installed.
inline const QString kHandCursor = QStringLiteral("Hand-m.cur");
inline const QString kSampleWorkbook = QStringLiteral("sample.xls");
inline const QString kTranslations = QStringLiteral("translations");  // a folder

}  // namespace tarnwick::files
