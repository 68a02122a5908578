#pragma once

#include <QString>
#include <QStringList>

namespace tarnwick {

class AsyncRead;

// What the sending logic needs of the main window: its boxes, labels and lists,
// the two transfer channels, and the import window's fields. The window answers
// through its controls, so setting a box runs that box's own change handling.
class SendWindow {
public:
    virtual ~SendWindow() = default;

    virtual QString numbersText() const = 0;  // the number box, CR LF line breaks
    virtual void setNumbersText(const QString &text) = 0;
    virtual QString messageText() const = 0;  // the SMS text box
    virtual void setMessageText(const QString &text) = 0;
    virtual bool unicodeTicked() const = 0;
    virtual void setUnicodeTicked(bool ticked) = 0;
    virtual QString totalCountCaption() const = 0;

    virtual QString countryText() const = 0;  // the country list's current text
    virtual int countryIndex() const = 0;     // -1 when nothing is selected
    virtual int countryCount() const = 0;
    virtual void selectCountry(int index) = 0;

    virtual QString creditCaption() const = 0;
    virtual void setCreditCaption(const QString &caption) = 0;

    // Adds text at the end of the progress log.
    virtual void appendLog(const QString &text) = 0;

    // Empties the import window's file, sheet, column and row fields, creating the
    // window (hidden, with its load handling) when it does not exist.
    virtual void clearImportFields() = 0;

    // The numbers history as shown, and the additions a send makes to both histories.
    virtual QStringList phoneHistory() const = 0;
    virtual void addToPhoneHistory(const QString &entry) = 0;
    virtual void addToTextHistory(const QString &entry) = 0;
    // Writes both history lists to their files.
    virtual void saveHistories() = 0;

    // The channel the send requests go out on, and the login window's channel that
    // carries the credit update (the login window is created when missing).
    virtual AsyncRead *sendChannel() = 0;
    virtual AsyncRead *creditChannel() = 0;

    // True once the window has started closing down: nothing more may be sent.
    virtual bool isClosing() const = 0;

    // While a send goes on, nothing may change the number box, the text box, the
    // Unicode box or the country list: the send records what it took at its start.
    virtual void setComposerLocked(bool locked) = 0;

    // A batch run started (total batches) or ended; done batches while it runs.
    virtual void batchRunStarted(int totalBatches) = 0;
    virtual void batchRunProgress(int doneBatches) = 0;
    virtual void batchRunEnded() = 0;

    // Where the numbers a run did not send go when it ends (stopped, refused, no
    // readable answer). False: back into the number box, and the journal run is
    // closed. True: the journal run stays unfinished, so the next start (of either
    // front end) offers them back; a front end without a number box to come back to
    // says true.
    virtual bool keepsUnsentInJournal() const { return false; }
};

}  // namespace tarnwick
