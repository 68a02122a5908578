// Draws the main window as a new user sees it with a list and a text filled in, and
// saves it as a PNG: tools/screenshot.sh runs it under Xvfb for the README.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "../tests/support/WindowControls.h"
#include "platform/AppContext.h"
#include "ui/Form1.h"

using namespace tarnwick;

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: tarnwick-screenshot OUTPUT.png\n", stderr);
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir folder;
    AppState state;
    AppContext context;
    context.state = &state;
    context.folder = ProgramFolder(folder.path(), QCoreApplication::applicationDirPath());
    context.endProgram = [] {};

    Form1 form(context);
    form.Form_Load();
    form.resize(900, 640);
    ctl<TextBox>(form, "txtMobil")
        ->setText(QStringLiteral("447700900123,447700900456,447700900789,254712345678,12065550143"));
    ctl<TextBox>(form, "txtMsg")->setText(QStringLiteral("The shop opens at 9 tomorrow. See you there!"));
    ctl<QLabel>(form, "CurrentUsr")->setText(QStringLiteral("Login account : demo@example.com"));
    form.showCredit(QStringLiteral("500"));
    ctl<QLabel>(form, "lblCredit0")->setVisible(true);
    ctl<QLabel>(form, "lblCredit")->setVisible(true);
    ctl<TextBox>(form, "returnLog")->appendText(QStringLiteral("12/16 09:05:04 480\r\n"));
    form.show();
    int code = 1;
    QTimer::singleShot(1500, &app, [&] {
        code = form.grab().save(output) ? 0 : 1;
        app.quit();
    });
    app.exec();
    return code;
}
