/*
 * Records what the program asks of its platform and answers from fields the test has set, without
 * opening a window or another program. TestContext joins these doubles, the shared state and a
 * temporary program folder in one AppContext. That context holds plain pointers to the members
 * beside it, so it must not be used after its TestContext is gone.
 */
#include "support/Doubles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tarnwick::test {

MessageBoxAnswer FakeMessageBoxes::show(const MessageBoxRequest &request) {
    // Recorded before onShow runs, so the callback already finds this box in shown; an answer it
    // queues can still serve this same box.
    shown.append(request);
    if (onShow) {
        onShow(request);
    }
    if (answers.isEmpty()) {
        // The user presses Enter: the box's default button.
        return request.buttons == MessageBoxRequest::Buttons::Ok ? MessageBoxAnswer::Ok
                                                                 : request.defaultAnswer;
    }
    return answers.takeFirst();
}

QStringList FakeMessageBoxes::texts() const {
    QStringList out;
    for (const auto &r : shown) {
        out.append(r.text);
    }
    return out;
}

QString FakeFileDialogs::openExistingFile(const QString &, const QString &startFolder) {
    startFolders.append(startFolder);
    // The answer is not used up: later calls return the same file until the test changes nextFile.
    return nextFile;
}

QString FakeFileDialogs::saveFile(const QString &, const QString &suggestedPath) {
    suggestedPaths.append(suggestedPath);
    return nextSaveFile;
}

bool FakeLauncher::openUrl(const QString &url) {
    urls.append(url);
    return works;
}

bool FakeLauncher::openInEditor(const QString &path) {
    editedFiles.append(path);
    return works;
}

bool FakeTray::add(const QString &tip) {
    // The tip is kept even when the tray is unavailable and the icon is not shown.
    tooltip = tip;
    shown = available;
    return available;
}

struct TestContext::Private {
    QTemporaryDir dir;
};

TestContext::TestContext() : d(new Private) {
    context.state = &state;
    context.folder = ProgramFolder(d->dir.path());
    context.settings.serviceRoot = QStringLiteral("http://127.0.0.1:9");  // tests set their own server
    context.settings.transferTimeoutMs = 5000;
    context.platform.messageBoxes = &messageBoxes;
    context.platform.fileDialogs = &fileDialogs;
    context.platform.launcher = &launcher;
    context.platform.clock = &clock;
    context.platform.beeper = &beeper;
    context.platform.tray = &tray;
    // Only counts the call; the test carries on. The lambda holds this object's address.
    context.endProgram = [this] { ++endProgramCalls; };
}

TestContext::~TestContext() {
    // Deletes the temporary folder and all files the test wrote there.
    delete d;
}

QString TestContext::folder() const {
    return d->dir.path();
}

QString TestContext::file(const QString &name) const {
    return d->dir.path() + QLatin1Char('/') + name;
}

void TestContext::writeFile(const QString &name, const QByteArray &bytes) const {
    QFile f(file(name));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(bytes);
    }
}

QByteArray TestContext::readFile(const QString &name) const {
    QFile f(file(name));
    // A missing file and an empty one both give an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace tarnwick::test
