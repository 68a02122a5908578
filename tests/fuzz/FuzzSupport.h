#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Helpers shared by the fuzz targets.
namespace tarnwick::fuzz {

// A folder of this process's own for the files a target reads: under
// $TARNWICK_FUZZ_TMP when set, else /dev/shm when writable, else the temporary
// folder. Removed when the process ends normally.
const QString &scratchFolder();

// Writes the input over the file of that name in the scratch folder and returns
// its path; aborts when it cannot (a full disk would make every input look fine).
QString writeInput(const QString &name, const std::uint8_t *data, std::size_t size);

inline QByteArray bytesOf(const std::uint8_t *data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// Splits off the first byte of the input (0 when there is none).
inline std::uint8_t takeByte(const std::uint8_t *&data, std::size_t &size) {
    if (size == 0) {
        return 0;
    }
    --size;
    return *data++;
}

}  // namespace tarnwick::fuzz

// A rule the code under test must keep whatever the input: breaking it is a
// finding, reported like a crash.
#define FUZZ_CHECK(condition)                                                                 \
    do {                                                                                      \
        if (!(condition)) {                                                                   \
            std::fprintf(stderr, "%s:%d: rule broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                     \
        }                                                                                     \
    } while (false)
