// The main window's way to the Sends window, and the numbers it takes back.
#include "ui/Form1.h"
#include "ui/SendsWindow.h"

namespace tarnwick {

SendsWindow *Form1::sendsWindow() {
    if (!sendsWindow_) {
        sendsWindow_ = new SendsWindow(
            ctx_, *bulkSend_, [this] { return isSending(); }, this);
        connect(sendsWindow_, &SendsWindow::numbersTakenBack, this, &Form1::takeBackFromSends);
    }
    return sendsWindow_;
}

void Form1::sends_Click() {
    SendsWindow *window = sendsWindow();
    window->reload();
    window->show();
    window->raise();
    window->activateWindow();
}

void Form1::sendsChanged() {
    if (sendsWindow_ && !unloading_) {
        sendsWindow_->reload();
    }
}

void Form1::takeBackFromSends(const BulkSend::TakenBack &back) {
    // The run's own text and recipients replace what the boxes held; rows imported
    // for personalising no longer stand for the number box.
    clearMerge();
    chkUnicode->setChecked(back.run.unicode);
    txtMsg->setText(back.run.text);
    txtMobil->setText(back.numbers);
    if (back.run.personal) {
        takePersonalTexts(back.personal);
    }
    txtMobil->setFocus();
}

}  // namespace tarnwick
