// The import side of the main window: opening the import window and the
// duplicate check of the number box.
#include "import/DuplicateCheck.h"
#include "ui/Form1.h"
#include "ui/address_Porting.h"

namespace tarnwick {

void Form1::setupImport() {}

void Form1::phoneFile_Click() {
    // The box's instruction text goes before any numbers come in.
    if (txtMobil->text().contains(QStringLiteral("Put mobile # here"))) {
        txtMobil->setText(QString());
    }
    address_Porting *window = addressPortingWindow();
    window->show();
    window->raise();
    window->activateWindow();
}

void Form1::Command1_Click() {
    const std::optional<QString> kept = checkDuplicatePhones(txtMobil->text(), *ctx_.platform.messageBoxes);
    if (kept) {
        txtMobil->setText(*kept);
    }
}

}  // namespace tarnwick
