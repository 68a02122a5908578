// Sending from the main window: the Send button, the replies to the batches, the
// progress bar and Stop button of a batch run, and the boxes that show the send's
// questions, notices and results.
#include <QElapsedTimer>
#include <QHash>
#include <QMenu>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Blanks.h"
#include "sending/SendFormat.h"
#include "ui/Form1.h"
#include "ui/address_Porting.h"
#include "ui/logon.h"

namespace tarnwick {

// The send as the main window shows it: its events go into the window's controls,
// its questions and notices into message boxes.
class FormSendEvents : public QObject, public SendEvents {
public:
    explicit FormSendEvents(Form1 &form) : QObject(&form), f_(form) {
        logTimer_.setSingleShot(true);
        connect(&logTimer_, &QTimer::timeout, this, [this] { flushLog(); });
    }

    void showNumbers(const QString &numbers) override {
        flushLog();
        if (f_.isPersonalised()) {
            f_.mergeNumbers_ = numbers;  // the same recipients, normalised or handed back
        }
        f_.txtMobil->setText(numbers);
    }
    bool takesPersonalTexts() const override { return true; }
    void showPersonal(const QList<PersonalText> &recipients) override { f_.takePersonalTexts(recipients); }
    void showText(const QString &text) override { f_.txtMsg->setText(text); }
    void showUnicode(bool unicode) override { f_.chkUnicode->setChecked(unicode); }

    void logLine(const QString &line) override {
        pendingLog_ += line + QStringLiteral("\r\n");
        // A batch run logs a few lines a batch: the log takes them ten times a second
        // at most, so it is laid out and painted once for many batches, not for each.
        if (!batchRun_) {
            flushLog();
        } else if (!logTimer_.isActive()) {
            logTimer_.start(100);
        }
    }

    void creditChanged(std::int32_t credit) override {
        f_.credit_ = credit;
        f_.lblCredit->setText(QString::number(credit));
    }

    void notice(const SendNotice &notice) override {
        flushLog();
        switch (notice.kind) {
            case SendNotice::Kind::NoCredit:
                boxes().information(SendTexts::noCredit());
                break;
            case SendNotice::Kind::CreditShort:
                boxes().information(SendTexts::creditShort(trimBlanks(f_.lblCredit->text()), notice.needed));
                break;
            case SendNotice::Kind::SentLogNotWritten:
                boxes().show({SendTexts::sentLogNotWritten(notice.path, notice.error), QString(),
                              MessageBoxRequest::Buttons::Ok, MessageBoxRequest::Icon::Critical});
                break;
        }
    }

    SendAnswer ask(const SendQuestion &question) override {
        flushLog();
        return boxes().show(Form1::sendQuestionBox(question, f_.totalCount->text())) == MessageBoxAnswer::Ok
                   ? SendAnswer::Yes
                   : SendAnswer::No;
    }

    void sendingStarted(const SendStart &start) override {
        batchRun_ = start.batchRun;
        setComposerLocked(true);
        f_.sendsChanged();
        if (start.batchRun) {
            f_.cmdSend->setEnabled(false);
            f_.sendProgress->setRange(0, start.batches);
            f_.sendProgress->setValue(0);
            sinceProgress_.invalidate();
            f_.sendProgress->setVisible(true);
            f_.cmdStop->setEnabled(true);
            f_.cmdStop->setVisible(true);
        }
    }

    void progress(const SendProgress &progress) override {
        // A progress bar repaints itself at once on every new value: ten times a
        // second is plenty for the eye and keeps painting out of a fast run.
        if (progress.done == f_.sendProgress->maximum() || !sinceProgress_.isValid() ||
            sinceProgress_.elapsed() >= 100) {
            f_.sendProgress->setValue(progress.done);
            sinceProgress_.start();
        }
    }

    void saveHistories() override {
        f_.ReadWriteHphone(-1);
        f_.ReadWriteHsent(-1);
    }

    void creditUpdateDue(const QString &tag, const QString &url) override {
        // The login window's channel carries it, and its reply handling shows the count.
        AsyncRead *channel = f_.logonWindow()->transfer();
        channel->setPropName(tag);
        channel->setDataFromURL(url);
    }

    void addToHistories(const HistoryAdditions &additions) override {
        QStringList phones;
        for (int i = 0; i < f_.Hphone->count(); ++i) {
            phones.append(f_.Hphone->itemText(i));
        }
        if (additions.addsNumbers(phones)) {
            f_.addToHphone(additions.numbersEntry);
        }
        if (!additions.textEntry.isEmpty()) {
            f_.addToHsent(additions.textEntry);
        }
    }

    void finished(const SendResult &result) override {
        flushLog();
        f_.sendsChanged();  // the run is over and its journal entry written
        AppState &s = f_.state();
        switch (result.reason) {
            case SendResult::Reason::AllAccepted:
            case SendResult::Reason::NotAllSent:
                setComposerLocked(false);
                if (result.unsentNumbers.isEmpty()) {
                    f_.clearMerge();  // every row got its text
                }
                if (batchRun_) {
                    f_.sendProgress->setVisible(false);
                    f_.cmdStop->setVisible(false);
                    f_.cmdSend->setEnabled(true);
                }
                break;
            case SendResult::Reason::EmptyInput:
                boxes().information(SendTexts::emptyInput());
                break;
            case SendResult::Reason::NotEnoughCredit:
                // The number box keeps its normalised list.
                boxes().information(SendTexts::creditShort(trimBlanks(f_.lblCredit->text()), result.needed));
                break;
            case SendResult::Reason::SampleList:
                boxes().show({SendTexts::sampleList(), SendTexts::sampleTitle(),
                              MessageBoxRequest::Buttons::Ok, MessageBoxRequest::Icon::Information});
                f_.txtMobil->setText(QString());
                if (s.AccountCountryIndex >= 0 && s.AccountCountryIndex < f_.Country_Code->count()) {
                    f_.Country_Code->setCurrentIndex(s.AccountCountryIndex);
                }
                clearImportFields();
                s.ImportFile.clear();
                break;
            case SendResult::Reason::JournalFailed:
                boxes().show({SendTexts::journalFailed(result.journalError, result.journalPath), QString(),
                              MessageBoxRequest::Buttons::Ok, MessageBoxRequest::Icon::Critical});
                break;
            case SendResult::Reason::ProgramIncomplete:
                boxes().show({SendTexts::programIncomplete(result.journalError), QString(),
                              MessageBoxRequest::Buttons::Ok, MessageBoxRequest::Icon::Critical});
                break;
            case SendResult::Reason::DoNotSendList:
                boxes().show({SendTexts::doNotSendList(result), QString(), MessageBoxRequest::Buttons::Ok,
                              result.excluded > 0 ? MessageBoxRequest::Icon::Information
                                                  : MessageBoxRequest::Icon::Critical});
                break;
            case SendResult::Reason::ShutDown:  // the window is closing
                if (f_.finishingSend_) {
                    // The batch on its way has ended: the close goes on, after this event.
                    QTimer::singleShot(0, &f_, [form = &f_] {
                        form->Form_Unload();
                        form->close();
                    });
                }
                break;
            case SendResult::Reason::Cancelled:
            case SendResult::Reason::RepeatDeclined:
            case SendResult::Reason::Busy:
                break;
        }
    }

private:
    MessageBoxes &boxes() { return *f_.ctx_.platform.messageBoxes; }

    void flushLog() {
        logTimer_.stop();
        if (!pendingLog_.isEmpty()) {
            f_.returnLog->appendText(pendingLog_);
            pendingLog_.clear();
        }
    }

    // Empties the import window's file, sheet, column and row fields, creating the
    // window (hidden, with its load handling) when it does not exist.
    void clearImportFields() { f_.addressPortingWindow()->clearFields(); }

    // While a send goes on, nothing may change the number box, the text box, the
    // Unicode box or the country list: the send records what it took at its start.
    // Unlocking gives each control back the state it had: a country list that a
    // login disabled stays disabled.
    void setComposerLocked(bool locked) {
        f_.txtMobil->setReadOnly(locked);
        f_.txtMsg->setReadOnly(locked);
        // Everything else that writes into the boxes or the country list.
        const std::initializer_list<QWidget *> controls{f_.chkUnicode, f_.Country_Code,   f_.Hphone,
                                                        f_.hSent,      f_.iAddress_Clear, f_.Label7,
                                                        f_.phoneFile,  f_.Command1};
        if (locked && wasEnabled_.isEmpty()) {
            for (QWidget *w : controls) {
                wasEnabled_.insert(w, w->isEnabled());
                w->setEnabled(false);
            }
        } else if (!locked) {
            for (QWidget *w : controls) {
                w->setEnabled(wasEnabled_.value(w, w->isEnabled()));
            }
            wasEnabled_.clear();
            f_.applyMergeLock();
        }
    }

    Form1 &f_;
    QHash<QWidget *, bool> wasEnabled_;  // while locked: what each control was before
    bool batchRun_ = false;
    QElapsedTimer sinceProgress_;
    QString pendingLog_;  // lines of a batch run not yet in the progress log
    QTimer logTimer_;
};

MessageBoxRequest Form1::sendQuestionBox(const SendQuestion &question, const QString &totalCaption) {
    MessageBoxRequest box;
    switch (question.kind) {
        case SendQuestion::Kind::Confirm:
        case SendQuestion::Kind::ConfirmRepeat:
            box = {SendTexts::confirmation(question, totalCaption), SendTexts::confirmTitle(),
                   MessageBoxRequest::Buttons::OkCancel, MessageBoxRequest::Icon::None};
            break;
        case SendQuestion::Kind::ResumeOffer:
            box = {SendTexts::resumeOffer(question), QString(), MessageBoxRequest::Buttons::YesNo,
                   MessageBoxRequest::Icon::Information};
            break;
        case SendQuestion::Kind::ResendUnknown:
            box = {tr("%1 of %2 numbers of this send may have been delivered already: no "
                      "readable answer came for them. Check the delivered log first. Put "
                      "them back in the number box to send them again?")
                       .arg(question.notSent)
                       .arg(question.total),
                   QString(), MessageBoxRequest::Buttons::YesNo, MessageBoxRequest::Icon::Information};
            if (!question.notes.isEmpty()) {
                box.text += QStringLiteral("\n\n") + question.notes.join(QLatin1Char('\n'));
            }
            break;
    }
    // Enter gives the answer the engine names as safe, never one of the window's choosing.
    box.defaultAnswer =
        question.safeDefault() == SendAnswer::Yes ? MessageBoxAnswer::Ok : MessageBoxAnswer::Cancel;
    return box;
}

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

    bulkSend_ = new BulkSend(ctx_, *AsyncRead1, *new FormSendEvents(*this), this);
    connect(cmdStop, &QPushButton::clicked, this, &Form1::cmdStop_Click);
    connect(log, &QMenu::aboutToShow, this, [this] {
        const QString email = state().Email;
        const QString note = email.isEmpty() ? QString() : bulkSend_->sharedNote(email);
        sharedAccount->setEnabled(!email.isEmpty());
        sharedAccount->setChecked(!note.isEmpty());
        sharedAccount->setToolTip(note);
    });
    connect(sharedAccount, &QAction::triggered, this, [this](bool checked) {
        const QString email = state().Email;
        if (email.isEmpty()) {
            return;
        }
        if (!bulkSend_->setShared(email, checked ? tr("noted by the user") : QString())) {
            returnLog->appendText(tr("The note could not be kept: ") + bulkSend_->journal().lastError() +
                                  QStringLiteral("\r\n"));
        }
    });
}

bool Form1::isSending() const {
    return bulkSend_->isRunning();
}

void Form1::showCredit(const QString &caption) {
    lblCredit->setText(caption);
    credit_ = SendFormat::creditOf(caption);
    bulkSend_->setCredit(credit_);
}

void Form1::cmdSend_Click() {
    const AppState &s = state();
    SendRequest request;
    request.text = txtMsg->text();
    request.numbers = txtMobil->text();
    request.unicode = chkUnicode->isChecked();
    request.country = Country_Code->currentText();
    request.countryIndex = Country_Code->currentIndex();
    request.account = {s.Email, s.Password, s.LoginEmail};
    request.credit = credit_;
    request.importedFrom = s.ImportFile;
    if (isPersonalised()) {
        if (mergeRecipients_.isEmpty()) {
            ctx_.platform.messageBoxes->information(
                tr("No row gets a text, so nothing is sent.") +
                (mergeNote_.isEmpty() ? QString() : QStringLiteral("\r\n") + mergeNote_));
            return;
        }
        request.personal = mergeRecipients_;
        request.personalSource = tr("%1, %n row(s)", nullptr, int(mergeRecipients_.size())).arg(mergeSource_);
    }
    bulkSend_->start(request);
}

void Form1::cmdStop_Click() {
    cmdStop->setEnabled(false);
    bulkSend_->stopAfterBatch();
}

}  // namespace tarnwick
