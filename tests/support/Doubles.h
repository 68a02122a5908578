#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <functional>

#include "platform/AppContext.h"
#include "platform/Beeper.h"
#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "platform/Launcher.h"
#include "platform/MessageBoxes.h"
#include "platform/Tray.h"

namespace tarnwick::test {

// Message boxes answered by the test: answers are taken in order (OK when none is
// queued); every box shown is recorded.
class FakeMessageBoxes : public MessageBoxes {
public:
    MessageBoxAnswer show(const MessageBoxRequest &request) override;
    void setNextAnswer(MessageBoxAnswer answer) { answers.append(answer); }
    // Runs while the next box is "open" (for example to close a window meanwhile).
    std::function<void(const MessageBoxRequest &)> onShow;
    QList<MessageBoxRequest> shown;
    QList<MessageBoxAnswer> answers;
    QStringList texts() const;
};

class FakeFileDialogs : public FileDialogs {
public:
    QString openExistingFile(const QString &title, const QString &startFolder) override;
    QString saveFile(const QString &title, const QString &suggestedPath) override;
    QString nextFile;  // empty: the user cancels
    QStringList startFolders;
    QString nextSaveFile;  // empty: the user cancels
    QStringList suggestedPaths;
};

class FakeLauncher : public Launcher {
public:
    bool openUrl(const QString &url) override;
    bool openInEditor(const QString &path) override;
    bool works = true;
    QStringList urls;
    QStringList editedFiles;
};

class FakeClock : public Clock {
public:
    QDateTime now() const override { return current; }
    QDateTime current = QDateTime(QDate(2026, 3, 7), QTime(9, 5, 4));
};

class FakeBeeper : public Beeper {
public:
    void beep() override { ++beeps; }
    int beeps = 0;
};

class FakeTray : public Tray {
public:
    bool isAvailable() const override { return available; }
    bool add(const QString &tooltip) override;
    void remove() override { shown = false; }
    bool isShown() const override { return shown; }
    bool available = true;
    bool shown = false;
    QString tooltip;
};

// A program folder in a temporary directory, the shared record and the doubles,
// put together as the windows expect them.
class TestContext {
public:
    TestContext();
    ~TestContext();

    QString folder() const;
    QString file(const QString &name) const;
    void writeFile(const QString &name, const QByteArray &bytes) const;
    QByteArray readFile(const QString &name) const;

    AppState state;
    AppContext context;
    FakeMessageBoxes messageBoxes;
    FakeFileDialogs fileDialogs;
    FakeLauncher launcher;
    FakeClock clock;
    FakeBeeper beeper;
    FakeTray tray;
    int endProgramCalls = 0;

private:
    struct Private;
    Private *d;
};

}  // namespace tarnwick::test
