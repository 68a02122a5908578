/*
 * Runs URL downloads in the background and reports each one's end through a signal. Both URL
 * setters store their address and hand it to start(), which gets the plugin's transfer engine on
 * first use and passes it a request with a callback. Success and failure alike end in finish(),
 * which fills an AsyncProperty and emits it. The tag travels with its transfer, while the
 * destination file name and the code page are read from the object when the transfer ends.
 */
#include "service/AsyncRead.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>

#include "core/Plugins.h"
#include "core/Settings.h"
#include "core/TextFile.h"
#include "service/Transport.h"

namespace tarnwick {

// How one transfer ended, as the transport or the missing transport tells it.
struct AsyncRead::Ended {
    bool complete = false;
    int httpStatus = 0;
    QByteArray body;
    QString failureReason;
};

namespace {

// Both statics are set once, on the first call: a failed load is not tried again, and later calls
// get the same null pointer and the same reason. The reason is declared first so that it exists
// when the load writes to it.
Transport *transport(QString *error) {
    static QString why;
    static Transport *const found = Plugins::load<Transport>(QLatin1String(kTransportPlugin), &why);
    if (!found && error) {
        *error = why;
    }
    return found;
}

}  // namespace

AsyncRead::AsyncRead(QObject *parent) : QObject(parent) {}

AsyncRead::~AsyncRead() = default;

QString AsyncRead::transportError() {
    QString error;
    transport(&error);
    return error;
}

// Transfers waiting to fail for want of the plugin never reach transfers_, so they are counted
// separately and added here.
int AsyncRead::inFlight() const {
    return (transfers_ ? transfers_->inFlight() : 0) + failing_;
}

void AsyncRead::start(const QString &url, const QString &tag, bool toFile) {
    if (!transfers_) {
        QString error;
        if (Transport *found = transport(&error)) {
            transfers_ = found->newTransfers();
        } else {
            // Nothing can go out: the transfer fails at the next turn of the event
            // loop, as any failed transfer, with the reason naming the file.
            ++failing_;
            QTimer::singleShot(0, this, [this, tag, toFile, error] {
                // Lowered before finish(), so that a slot asking inFlight() no longer counts this
                // transfer.
                --failing_;
                finish(tag, toFile, Ended{false, 0, {}, error});
            });
            return;
        }
    }
    // A strictly valid address is sent as written. Otherwise Qt's tolerant parsing repairs it: a
    // query ending in "5%" is invalid here and becomes "5%25".
    QUrl address(url, QUrl::StrictMode);
    if (!address.isValid()) {
        address = QUrl(url);
    }
    TransferRequest request;
    request.url = address.toEncoded();
    request.timeoutMs = timeoutMs_;
    request.maxReplyBytes = maxReplyBytes_;
    // The callback holds a guarded pointer, which turns null with this object, so a late
    // completion does nothing.
    QPointer<AsyncRead> self(this);
    transfers_->start(request, [self, tag, toFile](const TransferResult &result) {
        if (self) {
            self->finish(tag, toFile,
                         Ended{result.complete, result.httpStatus, result.body, result.failureReason});
        }
    });
}

void AsyncRead::applySettings(const Settings &settings) {
    // Time-out and cap are copied into a request at its start, so new values reach later transfers
    // only; a new code page also applies to replies still on their way.
    timeoutMs_ = settings.transferTimeoutMs;
    maxReplyBytes_ = settings.maxReplyBytes;
    codePage_ = settings.replyCodePage;
}

void AsyncRead::setDataFromURL(const QString &url) {
    dataFromUrl_ = url;
    if (!url.isEmpty()) {
        start(url, propName_, false);  // the tag is fixed when the transfer starts
    }
}

void AsyncRead::setFileFromURL(const QString &url) {
    fileFromUrl_ = url;
    if (!url.isEmpty()) {
        start(url, QStringLiteral("FileFromURL"), true);
    }
}

void AsyncRead::finish(const QString &tag, bool toFile, const Ended &ended) {
    AsyncProperty prop;
    prop.PropertyName = tag;
    prop.HttpStatus = ended.httpStatus;
    prop.StatusCode = ended.complete ? AsyncProperty::kComplete : 0;
    if (!ended.complete) {
        prop.FailureReason = ended.failureReason;
    } else if (toFile) {
        // Keep the bytes in a temporary file, then copy it to its destination.
        QTemporaryFile temp;
        temp.setAutoRemove(true);
        if (temp.open() && temp.write(ended.body) == ended.body.size() && temp.flush()) {
            prop.Value = temp.fileName().toUtf8();
            if (!destFileName_.isEmpty()) {
                // Through the checked save: a failed copy keeps the old file.
                TextFile::writeBytes(destFileName_, ended.body);
            }
        }
    } else {
        prop.Value = ended.body;
        // Set before the signal, so that a slot reading DataFromURL already finds the text.
        dataFromUrl_ = decode(ended.body, codePage_);
    }
    emit AsyncReadComplete(prop);
}

QString AsyncRead::decode(const QByteArray &bytes, const QString &codePage) {
    QString text;
    text.reserve(bytes.size());
    // Stateless makes each pair decode by itself, so a bad pair cannot affect the next one.
    QStringDecoder decoder(codePage.toLatin1().constData(), QStringDecoder::Flag::Stateless);
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const auto first = static_cast<unsigned char>(bytes.at(i));
        if (first <= 128) {
            text += QChar(first);
            continue;
        }
        if (i + 1 >= n) {
            break;  // a lead byte without its second byte
        }
        const char pair[2] = {bytes.at(i), bytes.at(i + 1)};
        // The second byte is consumed before the pair is judged, so a dropped pair takes both
        // bytes with it. With GBK, 41 C4 E3 gives "A", then one character for C4 E3.
        ++i;
        if (!decoder.isValid()) {
            continue;
        }
        const QString ch = decoder.decode(QByteArrayView(pair, 2));
        if (ch.isEmpty() || ch.contains(QChar::ReplacementCharacter)) {
            continue;
        }
        text += ch;
    }
    return text;
}

}  // namespace tarnwick
