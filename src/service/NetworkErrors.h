#pragma once

#include <QString>

namespace tarnwick {

// A failed transfer's cause as a sentence for the user, from libcurl's error
// code: what went wrong with the name lookup, the connection or the secure
// connection (TLS), never the address. Codes without a sentence of their own get
// libcurl's short description and the number.
QString networkFailureText(int curlCode);

}  // namespace tarnwick
