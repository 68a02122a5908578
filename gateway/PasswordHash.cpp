/*
 * Turns a password into a random salt plus a key derived with it, and checks a later guess by
 * deriving again with the stored salt and iteration count and comparing the two keys byte by byte.
 */
#include "PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace tarnwick::gateway {

namespace {

constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;

QByteArray deriveKey(const QString &password, const QByteArray &salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              kKeyBytes);
}

// Compares without stopping at the first difference, so the time taken does not
// tell how much of a guess was right.
bool sameBytes(const QByteArray &a, const QByteArray &b) {
    if (a.size() != b.size()) {
        return false;
    }
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return diff == 0;
}

}  // namespace

PasswordHash PasswordHash::derive(const QString &password, int iterations) {
    PasswordHash hash;
    hash.salt.resize(kSaltBytes);
    // The generator fills 32-bit words, here 16 / 4 = 4 of them, so kSaltBytes has to stay a
    // multiple of 4 for the whole salt to be random.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(hash.salt.data()),
                                          kSaltBytes / sizeof(quint32));
    hash.iterations = iterations;
    hash.key = deriveKey(password, hash.salt, iterations);
    return hash;
}

bool PasswordHash::matches(const QString &password) const {
    // A default-constructed hash has no salt, no key and 0 iterations; it matches no password, not
    // even an empty one.
    if (iterations <= 0 || salt.isEmpty() || key.isEmpty()) {
        return false;
    }
    return sameBytes(deriveKey(password, salt, iterations), key);
}

}  // namespace tarnwick::gateway
