// Sending from the main window: the Send button, the replies to the batches, and
// the progress bar and Stop button of a batch run.
#include <QElapsedTimer>
#include <QProgressBar>
#include <QVBoxLayout>

#include "sending/SendWindow.h"
#include "ui/Form1.h"
#include "ui/address_Porting.h"
#include "ui/logon.h"

namespace tarnwick {

// The main window as the sending logic sees it.
class FormSendWindow : public QObject, public SendWindow {
public:
    explicit FormSendWindow(Form1 &form) : QObject(&form), f_(form) {}

    QString numbersText() const override { return f_.txtMobil->text(); }
    void setNumbersText(const QString &text) override { f_.txtMobil->setText(text); }
    QString messageText() const override { return f_.txtMsg->text(); }
    void setMessageText(const QString &text) override { f_.txtMsg->setText(text); }
    bool unicodeTicked() const override { return f_.chkUnicode->isChecked(); }
    void setUnicodeTicked(bool ticked) override { f_.chkUnicode->setChecked(ticked); }
    QString totalCountCaption() const override { return f_.totalCount->text(); }

    QString countryText() const override { return f_.Country_Code->currentText(); }
    int countryIndex() const override { return f_.Country_Code->currentIndex(); }
    int countryCount() const override { return f_.Country_Code->count(); }
    void selectCountry(int index) override { f_.Country_Code->setCurrentIndex(index); }

    QString creditCaption() const override { return f_.lblCredit->text(); }
    void setCreditCaption(const QString &caption) override { f_.lblCredit->setText(caption); }

    void appendLog(const QString &text) override { f_.returnLog->appendText(text); }

    void clearImportFields() override { f_.addressPortingWindow()->clearFields(); }

    QStringList phoneHistory() const override {
        QStringList entries;
        for (int i = 0; i < f_.Hphone->count(); ++i) {
            entries.append(f_.Hphone->itemText(i));
        }
        return entries;
    }
    void addToPhoneHistory(const QString &entry) override { f_.addToHphone(entry); }
    void addToTextHistory(const QString &entry) override { f_.addToHsent(entry); }
    void saveHistories() override {
        f_.ReadWriteHphone(-1);
        f_.ReadWriteHsent(-1);
    }

    AsyncRead *sendChannel() override { return f_.AsyncRead1; }
    AsyncRead *creditChannel() override { return f_.logonWindow()->transfer(); }

    bool isClosing() const override { return f_.unloading_; }

    void setComposerLocked(bool locked) override {
        f_.txtMobil->setReadOnly(locked);
        f_.txtMsg->setReadOnly(locked);
        // Everything else that writes into the boxes or the country list.
        for (QWidget *w :
             std::initializer_list<QWidget *>{f_.chkUnicode, f_.Country_Code, f_.Hphone, f_.hSent,
                                              f_.iAddress_Clear, f_.Label7, f_.phoneFile, f_.Command1}) {
            w->setEnabled(!locked);
        }
    }

    void batchRunStarted(int totalBatches) override {
        f_.cmdSend->setEnabled(false);
        f_.sendProgress->setRange(0, totalBatches);
        f_.sendProgress->setValue(0);
        sinceProgress_.invalidate();
        f_.sendProgress->setVisible(true);
        f_.cmdStop->setEnabled(true);
        f_.cmdStop->setVisible(true);
    }
    void batchRunProgress(int doneBatches) override {
        // A progress bar repaints itself at once on every new value: ten times a
        // second is plenty for the eye and keeps painting out of a fast run.
        if (doneBatches == f_.sendProgress->maximum() || !sinceProgress_.isValid() ||
            sinceProgress_.elapsed() >= 100) {
            f_.sendProgress->setValue(doneBatches);
            sinceProgress_.start();
        }
    }
    void batchRunEnded() override {
        f_.sendProgress->setVisible(false);
        f_.cmdStop->setVisible(false);
        f_.cmdSend->setEnabled(true);
    }

private:
    Form1 &f_;
    QElapsedTimer sinceProgress_;
};

void Form1::setupSending() {
    sendProgress = new QProgressBar(centralWidget());
    sendProgress->setObjectName(QStringLiteral("sendProgress"));
    sendProgress->setFormat(QStringLiteral("%v / %m"));
    sendProgress->setAccessibleName(tr("Batches sent"));
    sendProgress->setVisible(false);
    cmdStop = new QPushButton(tr("Stop"), centralWidget());
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    cmdStop->setToolTip(tr("Stop sending after the batch on its way"));
    cmdStop->setVisible(false);
    const int at = sideLayout_->indexOf(cmdSend) + 1;
    sideLayout_->insertWidget(at, sendProgress);
    sideLayout_->insertWidget(at + 1, cmdStop);

    bulkSend_ = new BulkSend(ctx_, *new FormSendWindow(*this), this);
    connect(cmdStop, &QPushButton::clicked, this, &Form1::cmdStop_Click);
}

bool Form1::isSending() const {
    return bulkSend_->isRunning();
}

BulkSend::BatchStart Form1::SendBatch(const QString &numbers, const QString &text, const QString &tag) {
    return bulkSend_->SendBatch(numbers, text, tag);
}

void Form1::cmdSend_Click() {
    bulkSend_->cmdSend_Click();
}

void Form1::cmdStop_Click() {
    cmdStop->setEnabled(false);
    bulkSend_->stopAfterBatch();
}

void Form1::AsyncRead1_AsyncReadComplete(const AsyncProperty &prop) {
    bulkSend_->AsyncRead1_AsyncReadComplete(prop);
}

}  // namespace tarnwick
