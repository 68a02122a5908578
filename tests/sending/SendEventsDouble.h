// A front end of the send as plain values: what the send showed and asked, in order.
#pragma once

#include <QList>
#include <QStringList>
#include <functional>

#include "sending/SendEvents.h"
#include "service/AsyncRead.h"

namespace tarnwick::test {

// Stands in for the window in tests of the send: it records what it is told and answers questions
// from a prepared list. Everything is public, so a test sets answers and hooks before the start
// and reads the records afterwards.
class SendEventsDouble : public SendEvents {
public:
    // The first three hold the last value shown; log grows with every line.
    QString numbers, message, credit, log;
    bool unicode = false;
    QStringList phones, texts, notices;
    int historySaves = 0;
    QList<SendQuestion> questions;
    QList<SendAnswer> answers;  // taken in order; Yes when none is left
    QList<SendResult> results;
    QStringList steps;  // the name of every event, in order
    AsyncRead send, credits;
    // Called when a box would be shown, before it is answered.
    std::function<void()> whileABoxShows;

    void showNumbers(const QString &text) override {
        steps.append(QStringLiteral("numbers"));
        numbers = text;
    }
    void showText(const QString &text) override {
        steps.append(QStringLiteral("text"));
        message = text;
    }
    void showUnicode(bool ticked) override {
        steps.append(QStringLiteral("unicode"));
        unicode = ticked;
    }
    void logLine(const QString &line) override {
        steps.append(QStringLiteral("log"));
        log += line + QStringLiteral("\r\n");
    }
    void creditChanged(std::int32_t count) override {
        steps.append(QStringLiteral("credit"));
        credit = QString::number(count);
    }
    void notice(const SendNotice &n) override {
        steps.append(QStringLiteral("notice"));
        // The hook runs before the notice is recorded, so code in it still sees the list without
        // this one, as while a real box is open.
        if (whileABoxShows) {
            whileABoxShows();
        }
        // credit is the text left by the last creditChanged(), and is empty if none came before.
        notices.append(n.kind == SendNotice::Kind::NoCredit ? SendTexts::noCredit()
                                                            : SendTexts::creditShort(credit, n.needed));
    }
    SendAnswer ask(const SendQuestion &q) override {
        steps.append(QStringLiteral("ask"));
        if (whileABoxShows) {
            whileABoxShows();
        }
        questions.append(q);
        // Answers are used up from the front. A test that wants No to a later question must also
        // list the answers to those before it.
        return answers.isEmpty() ? SendAnswer::Yes : answers.takeFirst();
    }
    void sendingStarted(const SendStart &) override { steps.append(QStringLiteral("started")); }
    // Called on each batch's progress, as a front end would take it.
    std::function<void(const SendProgress &)> onProgress;
    void progress(const SendProgress &p) override {
        steps.append(QStringLiteral("progress"));
        if (onProgress) {
            onProgress(p);
        }
    }
    void saveHistories() override {
        steps.append(QStringLiteral("save histories"));
        ++historySaves;
    }
    void creditUpdateDue(const QString &tag, const QString &url) override {
        steps.append(QStringLiteral("credit update"));
        // The tag is set before the read gets its URL, so it is in place by the time the read can
        // end.
        credits.setPropName(tag);
        credits.setDataFromURL(url);
    }
    void addToHistories(const HistoryAdditions &a) override {
        steps.append(QStringLiteral("histories"));
        // The addition itself decides, from the entries held so far, whether its numbers are
        // added.
        if (a.addsNumbers(phones)) {
            phones.append(a.numbersEntry);
        }
        // An empty entry means there is no text to add.
        if (!a.textEntry.isEmpty()) {
            texts.append(a.textEntry);
        }
    }
    void finished(const SendResult &result) override {
        steps.append(QStringLiteral("finished"));
        results.append(result);
    }
};

}  // namespace tarnwick::test
