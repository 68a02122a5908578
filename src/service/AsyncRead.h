#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <memory>

namespace tarnwick {

struct Settings;
class Transfers;

// How a transfer ended, handed to the owner with the completion.
struct AsyncProperty {
    static constexpr int kComplete = 6;  // all data received

    QString PropertyName;  // the tag the transfer was started with
    int StatusCode = 0;    // kComplete, or a failure
    QByteArray Value;      // in-memory download: the bytes; file download: the temporary file's path
    // The HTTP status the server answered with; 0 when no status line arrived.
    int HttpStatus = 0;
    // Why a failed transfer failed, in words fit for the user: an HTTP status, a
    // dropped connection, a time-out. Never the address, which may carry a password.
    QString FailureReason;
};

// Background URL download. The owner sets the tag (PropName), then the URL
// (DataFromURL); the reply comes back through AsyncReadComplete, after which the
// owner reads the decoded reply from DataFromURL. A failed transfer leaves
// DataFromURL as it was (the URL) and still raises the event.
//
// A transfer is never repeated: a request whose connection breaks may already
// have been carried out by the service, so it fails instead of going out a second
// time. Connections are kept for the next transfer for a short while. The deadline covers the whole
// transfer, and a reply larger than the cap fails. A redirect (3xx) is a failed
// transfer: it is never followed. The transfers themselves are a plugin's (Transport),
// opened with the first transfer; when it cannot be used, every transfer fails at
// once with the reason, naming the file.
class AsyncRead : public QObject {
    Q_OBJECT

public:
    explicit AsyncRead(QObject *parent = nullptr);
    ~AsyncRead() override;

    const QString &PropName() const { return propName_; }
    void setPropName(const QString &tag) { propName_ = tag; }

    const QString &DataFromURL() const { return dataFromUrl_; }
    // Stores the URL and, unless it is empty, starts an in-memory download tagged
    // with the current PropName.
    void setDataFromURL(const QString &url);

    const QString &FileFromURL() const { return fileFromUrl_; }
    // Stores the URL and, unless it is empty, starts a download into a temporary
    // file tagged "FileFromURL"; a finished download is copied to DestFileName.
    void setFileFromURL(const QString &url);

    const QString &DestFileName() const { return destFileName_; }
    void setDestFileName(const QString &path) { destFileName_ = path; }

    // Time-out, reply cap and code page from the program's settings.
    void applySettings(const Settings &settings);

    // A transfer not complete after this long fails. Defaults to 60 s.
    void setTimeoutMs(int ms) { timeoutMs_ = ms; }
    // A reply larger than this fails. Defaults to 1 MiB.
    void setMaxReplyBytes(qint64 bytes) { maxReplyBytes_ = bytes; }
    // The double-byte code page of replies (a name QStringDecoder knows).
    void setCodePage(const QString &name) { codePage_ = name; }

    // The reply bytes as text: bytes 0..128 one character each, 129..255 the lead
    // byte of a two-byte character of the code page; a trailing lead byte and an
    // unconvertible pair append nothing.
    static QString decode(const QByteArray &bytes, const QString &codePage);

    // Transfers started and not yet completed.
    int inFlight() const;

    // Why no transfer can go out (the transfers' plugin or its library is missing or
    // unusable), naming the file; empty when they can. Opens the plugin.
    static QString transportError();

signals:
    void AsyncReadComplete(const tarnwick::AsyncProperty &AsyncProp);

private:
    struct Ended;

    void start(const QString &url, const QString &tag, bool toFile);
    void finish(const QString &tag, bool toFile, const Ended &ended);

    std::unique_ptr<Transfers> transfers_;  // made with the first transfer
    int failing_ = 0;                       // transfers failing for want of the plugin
    QString propName_;
    QString dataFromUrl_;
    QString fileFromUrl_;
    QString destFileName_;
    QString codePage_ = QStringLiteral("GBK");
    int timeoutMs_ = 60000;
    qint64 maxReplyBytes_ = 1024 * 1024;
};

}  // namespace tarnwick
