#include <QApplication>

#include "core/AppContext.h"
#include "platform/QtPlatform.h"
#include "ui/Form1.h"

using namespace tarnwick;

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tarnwick"));
    QApplication::setQuitOnLastWindowClosed(false);

    AppState state;
    AppContext context;
    context.state = &state;
    context.folder = ProgramFolder::forExecutable(QCoreApplication::applicationDirPath());
    context.settings = Settings::load(context.folder.file(QStringLiteral("tarnwick.ini")));
    context.endProgram = [] { QCoreApplication::exit(0); };

    QtPlatform qt;
    auto *form = new Form1(context);
    QtTray tray(form->windowIcon(), form->mApps);
    context.platform = qt.platform(&tray);

    form->Form_Load();
    form->show();
    const int code = QApplication::exec();
    delete form;
    return code;
}
