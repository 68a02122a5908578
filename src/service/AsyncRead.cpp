#include "service/AsyncRead.h"

#include "core/TextFile.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTemporaryFile>

namespace tarnwick {

AsyncRead::AsyncRead(QObject *parent) : QObject(parent), network_(new QNetworkAccessManager(this)) {
    network_->setCache(nullptr);
}

AsyncRead::~AsyncRead() = default;

QNetworkReply *AsyncRead::start(const QString &url) {
    QNetworkRequest request{QUrl(url, QUrl::StrictMode)};
    if (!request.url().isValid()) {
        request.setUrl(QUrl(url));
    }
    // Always a fresh copy from the server.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setTransferTimeout(timeoutMs_);
    ++inFlight_;
    return network_->get(request);
}

void AsyncRead::setDataFromURL(const QString &url) {
    dataFromUrl_ = url;
    if (url.isEmpty()) {
        return;
    }
    const QString tag = propName_;  // the tag is fixed when the transfer starts
    QNetworkReply *reply = start(url);
    connect(reply, &QNetworkReply::finished, this, [this, reply, tag] { finished(reply, tag, false); });
}

void AsyncRead::setFileFromURL(const QString &url) {
    fileFromUrl_ = url;
    if (url.isEmpty()) {
        return;
    }
    QNetworkReply *reply = start(url);
    connect(reply, &QNetworkReply::finished, this,
            [this, reply] { finished(reply, QStringLiteral("FileFromURL"), true); });
}

void AsyncRead::finished(QNetworkReply *reply, const QString &tag, bool toFile) {
    reply->deleteLater();
    --inFlight_;
    AsyncProperty prop;
    prop.PropertyName = tag;
    const bool ok = reply->error() == QNetworkReply::NoError;
    prop.StatusCode = ok ? AsyncProperty::kComplete : 0;
    prop.FailureReason = failureReasonOf(*reply, timeoutMs_);
    if (ok) {
        const QByteArray bytes = reply->readAll();
        if (toFile) {
            // Keep the bytes in a temporary file, then copy it to its destination.
            QTemporaryFile temp;
            temp.setAutoRemove(true);
            if (temp.open() && temp.write(bytes) == bytes.size() && temp.flush()) {
                prop.Value = temp.fileName().toUtf8();
                if (!destFileName_.isEmpty()) {
                    // Through the checked save: a failed copy keeps the old file.
                    TextFile::writeBytes(destFileName_, bytes);
                }
            }
        } else {
            prop.Value = bytes;
            dataFromUrl_ = decode(bytes, codePage_);
        }
    }
    emit AsyncReadComplete(prop);
}

QString AsyncRead::failureReasonOf(const QNetworkReply &reply, int timeoutMs) {
    const QNetworkReply::NetworkError error = reply.error();
    if (error == QNetworkReply::NoError) {
        return {};
    }
    // The network layer's own error texts name the address: only codes and the
    // server's status go into the reason.
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 400) {
        const QString phrase =
            QString::fromLatin1(reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray())
                .simplified()
                .left(60);
        return QStringLiteral("HTTP %1 %2").arg(status).arg(phrase).trimmed();
    }
    switch (error) {
        case QNetworkReply::RemoteHostClosedError:
            return QStringLiteral("the connection was closed without a reply");
        case QNetworkReply::OperationCanceledError:
        case QNetworkReply::TimeoutError:
            return QStringLiteral("no reply within %1 s").arg((timeoutMs + 999) / 1000);
        case QNetworkReply::ConnectionRefusedError:
            return QStringLiteral("the service refused the connection");
        case QNetworkReply::HostNotFoundError:
            return QStringLiteral("the service's host was not found");
        default:
            return QStringLiteral("network error %1").arg(int(error));
    }
}

QString AsyncRead::decode(const QByteArray &bytes, const QString &codePage) {
    QString text;
    text.reserve(bytes.size());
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
