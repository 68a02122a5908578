// The main window's way to the do-not-send list's window.
#include "ui/DoNotSendWindow.h"
#include "ui/Form1.h"

namespace tarnwick {

DoNotSendWindow *Form1::doNotSendWindow() {
    if (!doNotSendWindow_) {
        doNotSendWindow_ = new DoNotSendWindow(ctx_, Country_Code->currentText(), this);
    }
    return doNotSendWindow_;
}

void Form1::doNotSend_Click() {
    // National numbers belong to the country selected now; the list as the file holds it now.
    DoNotSendWindow *window = doNotSendWindow();
    window->setCountry(Country_Code->currentText());
    window->reload();
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace tarnwick
