// The import side of the main window: opening the import window and the
// duplicate check of the number box.
#include "import/DuplicateCheck.h"
#include "import/ImportWindow.h"
#include "ui/Form1.h"
#include "ui/address_Porting.h"

namespace tarnwick {

void Form1::setupImport() {
    setupMerge();
}

void Form1::connectAddressPorting() {
    connect(addressPorting_, &address_Porting::numbersChosen, this,
            [this](const QString &numbers, address_Porting::HandOver how) {
                takeImportedNumbers(numbers, static_cast<int>(how));
            });
    connect(addressPorting_, &address_Porting::sampleLoaded, this, &Form1::selectSampleCountry);
    connect(addressPorting_, &address_Porting::rowsChosen, this, &Form1::takeImportedRows);
}

// "Replace" puts the numbers in place of the box's text; "Append" after it.
void Form1::takeImportedNumbers(const QString &numbers, int how) {
    if (how == static_cast<int>(address_Porting::HandOver::Replace)) {
        txtMobil->setText(numbers);
    } else {
        txtMobil->setText(appendImported(txtMobil->text(), numbers));
    }
}

void Form1::selectSampleCountry() {
    if (Country_Code->count() > kSampleCountryIndex) {
        Country_Code->setCurrentIndex(kSampleCountryIndex);
    }
}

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
