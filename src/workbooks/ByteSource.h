#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

namespace tarnwick::workbooks {

// Bytes read at any offset of something that is not held whole: a file, or a
// stream of a compound file spread over its sectors.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual qint64 size() const = 0;
    // Copies n bytes from `at`; false when they are not all there or cannot be read.
    virtual bool read(qint64 at, char *out, qint64 n) const = 0;
};

// Bytes held in memory.
class BufferSource : public ByteSource {
public:
    explicit BufferSource(QByteArray bytes) : bytes_(std::move(bytes)) {}
    qint64 size() const override { return bytes_.size(); }
    bool read(qint64 at, char *out, qint64 n) const override;

private:
    QByteArray bytes_;
};

// A file, read where asked.
class FileSource : public ByteSource {
public:
    // nullptr when the file cannot be opened.
    static std::shared_ptr<FileSource> open(const QString &path);
    qint64 size() const override { return size_; }
    bool read(qint64 at, char *out, qint64 n) const override;

private:
    mutable QFile file_;
    qint64 size_ = 0;
};

// A stream laid out in equal sectors of another source, in the order given; the
// sector numbered s starts at first + s * unit. Bytes of a sector past the end of
// the source read as zeros (a file may end inside its last sector).
class ChainSource : public ByteSource {
public:
    ChainSource(std::shared_ptr<const ByteSource> under, std::vector<quint32> sectors, quint32 unit,
                qint64 first, qint64 size)
        : under_(std::move(under)), sectors_(std::move(sectors)), unit_(unit), first_(first), size_(size) {}
    qint64 size() const override { return size_; }
    bool read(qint64 at, char *out, qint64 n) const override;

private:
    std::shared_ptr<const ByteSource> under_;
    std::vector<quint32> sectors_;
    quint32 unit_;
    qint64 first_;
    qint64 size_;
};

}  // namespace tarnwick::workbooks
