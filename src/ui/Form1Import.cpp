// The import side of the main window: opening the import window and the
// duplicate check of the number box.
#include <QCoreApplication>

#include "import/DuplicateCheck.h"
#include "import/ImportWindow.h"
#include "platform/MessageBoxes.h"
#include "ui/Form1.h"
#include "ui/address_Porting.h"

namespace tarnwick {

void Form1::setupImport() {
    setupMerge();
}

void Form1::connectAddressPorting() {
    // The window unloads itself when closed.
    connect(addressPorting_, &QObject::destroyed, this, [this] { addressPorting_ = nullptr; });
    connect(addressPorting_, &address_Porting::saveFailed, this, &Form1::reportFailedSave);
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
    MessageBoxes &boxes = *ctx_.platform.messageBoxes;
    const DuplicateSplit split = splitDuplicates(txtMobil->text());
    if (!split.found()) {
        boxes.show({QCoreApplication::translate("DuplicateCheck", "      No duplicate phones found"),
                    QString(), MessageBoxRequest::Buttons::Ok, MessageBoxRequest::Icon::None});
        return;
    }
    const MessageBoxAnswer answer = boxes.show(
        {QCoreApplication::translate("DuplicateCheck",
                                     "Click OK to Remove below Duplicate phones or Cancel to Keep\r\n\r\n") +
             split.duplicates,
         QCoreApplication::translate("DuplicateCheck", "Duplicate mobile phones"),
         MessageBoxRequest::Buttons::OkCancel, MessageBoxRequest::Icon::None});
    if (answer == MessageBoxAnswer::Ok) {
        txtMobil->setText(split.kept);
    }
}

}  // namespace tarnwick
