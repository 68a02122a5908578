#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "core/History.h"
#include "platform/AppContext.h"
#include "sending/SendEvents.h"
#include "service/AsyncRead.h"

namespace tarnwick::cli {

// A note of the confirmation in the command line's words: the window's check box is
// the option --unicode here.
QString inCommandLineWords(QString note);

// How the command line answers a send's questions: by their kind, never by their words.
struct Answers {
    bool assumeYes = false;     // --yes
    bool allowRepeats = false;  // --allow-repeat: with --yes, send a list that got this text within a day
    bool canAsk = false;        // a terminal to ask on
};

// The send as the command line shows it: the progress log, the progress (a
// one-line bar on a terminal, plain lines otherwise) and the notices go to
// standard error, leaving standard output to the result; questions are answered by Answers or
// asked on the terminal. Unsent numbers stay in the send journal, where
// `send --resume` and the window's next start find them.
class TerminalSend : public QObject, public SendEvents {
    Q_OBJECT

public:
    TerminalSend(AppContext &context, const Answers &answers, QObject *parent = nullptr);

    // The credit count as the login reply gave it.
    void setCreditCaption(const QString &caption) { creditCaption_ = caption; }
    // Reads both histories from their files.
    void loadHistories();
    // Writes the entries this process added to both history files, on top of what
    // the files hold now (another process may have added its own meanwhile).
    bool saveAddedHistories();

    AsyncRead &sendChannel() { return send_; }
    AsyncRead &creditChannel() { return credit_; }

    // Called once a run has begun (its journal run) and when the send is over.
    std::function<void(const SendStart &)> onStarted;
    std::function<void(const SendResult &)> onFinished;

    void showNumbers(const QString &) override {}
    void showText(const QString &) override {}
    void showUnicode(bool) override {}
    void logLine(const QString &line) override;
    void creditChanged(std::int32_t credit) override;
    void notice(const SendNotice &notice) override;
    SendAnswer ask(const SendQuestion &question) override;
    void sendingStarted(const SendStart &start) override;
    void progress(const SendProgress &progress) override;
    void saveHistories() override {}  // after the run, see saveAddedHistories
    void creditUpdateDue(const QString &tag, const QString &url) override;
    void addToHistories(const HistoryAdditions &additions) override;
    void finished(const SendResult &result) override;

private:
    void drawBar();
    void clearBar();

    AppContext &ctx_;
    Answers answers_;
    QString creditCaption_;
    QStringList phones_;
    QStringList texts_;
    History::Store phoneStore_;
    History::Store textStore_;
    bool phonesAdded_ = false;
    bool textsAdded_ = false;
    int phoneCount_ = 0;
    int textCount_ = 0;
    AsyncRead send_;
    AsyncRead credit_;
    bool terminal_ = false;
    bool barShown_ = false;
    int total_ = 0;
    int done_ = 0;
    int accepted_ = 0;
    QElapsedTimer elapsed_;
};

}  // namespace tarnwick::cli
