// The main window's files: the saved state, the saves at shut-down, how a save
// that failed is told, and the sent log opened in a text editor.
#include <QDir>
#include <QFileInfo>

#include <cstdio>

#include "core/ProgramFiles.h"
#include "core/SavedState.h"
#include "platform/Launcher.h"
#include "platform/MessageBoxes.h"
#include "ui/Form1.h"

namespace tarnwick {

namespace {

// Loads and saves the window's state, reports saves that fail, and hands the sent log to a text
// editor. A single save passes its result to reportFailedSave, which chooses between a message box
// and standard error. The save at closing takes another path: it writes both histories and the
// state in one round, gathers the failures into one question and repeats the round while the user
// asks for it.
const QString kSentLogFile = files::kSentLog;

}  // namespace

void Form1::ReadWriteInfo(std::int16_t index) {
    const QString path = ctx_.folder.file(SavedState::kFileName);
    if (index == 0) {
        SavedState::load(path, state());
    } else {
        // The result is passed on whether the save worked or not; reportFailedSave returns at once
        // for a success. Any index but 0 saves, so -1 and 1 do the same.
        reportFailedSave(path, SavedState::save(path, state()));
    }
}

void Form1::reportFailedSave(const QString &path, const TextFile::Result &result) {
    if (result) {
        return;
    }
    // With unloading_ set, or with no message boxes to use, the failure goes to standard error as
    // one line and nothing waits for an answer.
    if (unloading_ || !ctx_.platform.messageBoxes) {
        const QString line =
            tr("tarnwick: %1 could not be saved (%2); %3")
                .arg(QDir::toNativeSeparators(path), result.error,
                     QFileInfo::exists(path) ? tr("its old copy was kept") : tr("it was not created"));
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        std::fflush(stderr);
        return;
    }
    ctx_.platform.messageBoxes->show({TextFile::failureText(path, result), QString(),
                                      MessageBoxRequest::Buttons::Ok, MessageBoxRequest::Icon::Critical});
}

void Form1::saveAtClose() {
    for (;;) {
        // Made anew each round, so a failure that a Retry cured is not listed again. All three
        // saves run in every round, including those that worked before.
        QList<std::pair<QString, TextFile::Result>> failed;
        const auto keep = [&failed](const QString &path, const TextFile::Result &result) {
            if (!result) {
                failed.append({path, result});
            }
        };
        // saveHistory may take in entries added by a command line and change the count in state(),
        // so the state is saved after both histories and not before them.
        keep(phoneHistory_.path(), saveHistory(Hphone, state().HphoneCount, phoneHistory_));
        keep(textHistory_.path(), saveHistory(hSent, state().HsentCount, textHistory_));
        const QString infoPath = ctx_.folder.file(SavedState::kFileName);
        keep(infoPath, SavedState::save(infoPath, state()));
        if (failed.isEmpty()) {
            return;
        }
        QString text = tr("Some of what this session keeps could not be saved:");
        for (const auto &[path, result] : std::as_const(failed)) {
            // Also on standard error, for a session started from a terminal or a log.
            const QString line = QStringLiteral("tarnwick: %1 could not be saved (%2); %3")
                                     .arg(QDir::toNativeSeparators(path), result.error,
                                          QFileInfo::exists(path) ? QStringLiteral("its old copy was kept")
                                                                  : QStringLiteral("it was not created"));
            std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
            text += QStringLiteral("\r\n\r\n") + TextFile::failureText(path, result);
        }
        std::fflush(stderr);
        if (!ctx_.platform.messageBoxes) {
            return;
        }
        text += tr(
            "\r\n\r\nFree some space or fix the folder, then Retry; Close anyway loses what was not saved.");
        const MessageBoxAnswer answer =
            ctx_.platform.messageBoxes->show({text, QString(), MessageBoxRequest::Buttons::RetryCloseAnyway,
                                              MessageBoxRequest::Icon::Critical});
        // Retry comes back as Ok and starts the next round; any other answer ends the loop with
        // the failed files still unsaved.
        if (answer != MessageBoxAnswer::Ok) {
            return;
        }
    }
}

void Form1::checklocal_Click() {
    openSentLog();
}

void Form1::openSentLog() {
    const QString path = ctx_.folder.file(kSentLogFile);
    if (!QFileInfo::exists(path)) {
        showMessage(tr("There is no sent log yet: it is started by the first send."),
                    MessageBoxRequest::Icon::Information);
        return;
    }
    if (!ctx_.platform.launcher || !ctx_.platform.launcher->openInEditor(path)) {
        showMessage(tr("The sent log cannot be shown: no text editor was found.\r\n"
                       "Install one (for example Mousepad, gedit or Kate). The sent log is the file %1.")
                        .arg(QDir::toNativeSeparators(path)),
                    MessageBoxRequest::Icon::Critical);
    }
}

}  // namespace tarnwick
