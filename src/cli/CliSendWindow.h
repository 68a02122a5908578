#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "core/AppContext.h"
#include "core/History.h"
#include "sending/SendWindow.h"
#include "service/AsyncRead.h"

namespace tarnwick {
class BulkSend;
}

namespace tarnwick::cli {

// The send as the command line shows it: the "boxes" are plain fields filled from
// the options, the progress log goes to standard output, a batch run shows a
// one-line bar on a terminal and plain lines otherwise. Unsent numbers stay in the
// send journal, where `send --resume` and the window's next start find them.
class CliSendWindow : public QObject, public SendWindow {
    Q_OBJECT

public:
    explicit CliSendWindow(AppContext &context, QObject *parent = nullptr);

    void setEngine(BulkSend *engine) { engine_ = engine; }
    void setCountry(const QString &text, int index) {
        country_ = text;
        countryIndex_ = index;
    }
    // Reads both histories from their files.
    void loadHistories();
    // Writes the entries this process added to both history files, on top of what
    // the files hold now (another process may have added its own meanwhile).
    bool saveAddedHistories();

    QString numbersText() const override { return numbers_; }
    void setNumbersText(const QString &text) override { numbers_ = text; }
    QString messageText() const override { return text_; }
    void setMessageText(const QString &text) override { text_ = text; }
    bool unicodeTicked() const override { return unicode_; }
    void setUnicodeTicked(bool ticked) override;
    QString totalCountCaption() const override;

    QString countryText() const override { return country_; }
    int countryIndex() const override { return countryIndex_; }
    int countryCount() const override;
    void selectCountry(int index) override;

    QString creditCaption() const override { return credit_; }
    void setCreditCaption(const QString &caption) override { credit_ = caption; }

    void appendLog(const QString &text) override;
    void clearImportFields() override {}

    QStringList phoneHistory() const override { return phones_; }
    void addToPhoneHistory(const QString &entry) override;
    void addToTextHistory(const QString &entry) override;
    void saveHistories() override {}  // after the run, see saveAddedHistories

    AsyncRead *sendChannel() override { return &send_; }
    AsyncRead *creditChannel() override { return &creditChannel_; }
    bool isClosing() const override { return false; }
    void setComposerLocked(bool locked) override { locked_ = locked; }

    void batchRunStarted(int totalBatches) override;
    void batchRunProgress(int doneBatches) override;
    void batchRunEnded() override;
    bool keepsUnsentInJournal() const override { return true; }

    bool isLocked() const { return locked_; }

private:
    void drawBar();
    void clearBar();
    int acceptedSoFar();

    AppContext &ctx_;
    BulkSend *engine_ = nullptr;
    QString numbers_;
    QString text_;
    bool unicode_ = false;
    QString country_;
    int countryIndex_ = -1;
    QString credit_ = QStringLiteral("0");
    QStringList phones_;
    QStringList texts_;
    History::Store phoneStore_;
    History::Store textStore_;
    bool phonesAdded_ = false;
    bool textsAdded_ = false;
    int phoneCount_ = 0;
    int textCount_ = 0;
    AsyncRead send_;
    AsyncRead creditChannel_;
    bool locked_ = false;
    bool terminal_ = false;
    bool barShown_ = false;
    int total_ = 0;
    int done_ = 0;
    QElapsedTimer elapsed_;
};

}  // namespace tarnwick::cli
