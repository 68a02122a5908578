#pragma once

#include <QByteArray>
#include <QString>

namespace tarnwick::gateway {

// A password as the gateway keeps it: a random salt and a PBKDF2-HMAC-SHA256 key
// derived from the password with that salt. The password itself is never stored.
struct PasswordHash {
    static constexpr int kDefaultIterations = 20000;

    QByteArray salt;
    QByteArray key;
    int iterations = 0;

    // Derives a new hash with a fresh random salt.
    static PasswordHash derive(const QString &password, int iterations = kDefaultIterations);

    bool matches(const QString &password) const;
};

}  // namespace tarnwick::gateway
