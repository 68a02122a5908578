/*
 * Copies byte ranges out of a memory buffer, a file or a chain of scattered sectors. Each read
 * checks its range against the source's size first and returns true only once all n bytes are in
 * place. ChainSource turns its own offsets into offsets of the source beneath it.
 */
#include "workbooks/ByteSource.h"

#include <algorithm>
#include <cstring>

namespace tarnwick::workbooks {

bool BufferSource::read(qint64 at, char *out, qint64 n) const {
    // The test subtracts because at + n could overflow.
    if (at < 0 || n < 0 || at > bytes_.size() || n > bytes_.size() - at) {
        return false;
    }
    std::memcpy(out, bytes_.constData() + at, std::size_t(n));
    return true;
}

std::shared_ptr<FileSource> FileSource::open(const QString &path) {
    auto source = std::shared_ptr<FileSource>(new FileSource);
    source->file_.setFileName(path);
    if (path.isEmpty() || !source->file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return nullptr;
    }
    source->size_ = source->file_.size();
    return source;
}

bool FileSource::read(qint64 at, char *out, qint64 n) const {
    if (at < 0 || n < 0 || at > size_ || n > size_ - at) {
        return false;
    }
    if (file_.pos() != at && !file_.seek(at)) {
        return false;
    }
    // A read may deliver less than asked, so it repeats; after a failure, out may be partly
    // filled.
    while (n > 0) {
        const qint64 got = file_.read(out, n);
        if (got <= 0) {
            return false;
        }
        out += got;
        n -= got;
    }
    return true;
}

bool ChainSource::read(qint64 at, char *out, qint64 n) const {
    if (at < 0 || n < 0 || at > size_ || n > size_ - at) {
        return false;
    }
    while (n > 0) {
        const std::size_t index = std::size_t(at / unit_);
        const qint64 offset = at % unit_;
        // Sectors that follow each other in the source are read in one go.
        std::size_t run = 1;
        // With 512-byte sectors 5, 6, 9, reading 1200 bytes at 100 first takes 924 bytes from 5
        // and 6, then 276 from 9.
        while (index + run < sectors_.size() && sectors_[index + run] == sectors_[index] + run &&
               qint64(run) * unit_ - offset < n) {
            ++run;
        }
        const qint64 from = first_ + qint64(sectors_[index]) * unit_ + offset;
        const qint64 want = std::min<qint64>(n, qint64(run) * unit_ - offset);
        const qint64 there = std::clamp<qint64>(under_->size() - from, 0, want);
        if (there > 0 && !under_->read(from, out, there)) {
            return false;
        }
        std::memset(out + there, 0, std::size_t(want - there));
        out += want;
        at += want;
        n -= want;
    }
    return true;
}

}  // namespace tarnwick::workbooks
