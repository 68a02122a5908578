/*
 * Turns a libcurl result code into one translated sentence, giving codes that mean the same to the
 * user a shared one. Each case returns directly and no state is kept. The transport comes here
 * after dealing with the causes it words itself, such as an oversized reply, an HTTP error status
 * or a time-out.
 */
#include "service/NetworkErrors.h"

#include <QCoreApplication>

#include <curl/curl.h>

namespace tarnwick {

// The code arrives as a plain int, so the header needs no libcurl include; it becomes a CURLcode
// again here. Success has no case of its own, so callers pass failures only.
QString networkFailureText(int curlCode) {
    const auto code = CURLcode(curlCode);
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
            return QCoreApplication::translate(
                "NetworkErrors", "the service's host was not found (check the address and the network)");
        // Kept apart from the service's host because the user has a different setting to check.
        // The transfers in CurlTransport switch the proxy off.
        case CURLE_COULDNT_RESOLVE_PROXY:
            return QCoreApplication::translate("NetworkErrors",
                                               "the proxy's host was not found (check the proxy setting)");
        case CURLE_COULDNT_CONNECT:
            return QCoreApplication::translate("NetworkErrors", "the service refused the connection");
        // The general handshake failure; the cases below name narrower causes where libcurl can
        // tell them apart.
        case CURLE_SSL_CONNECT_ERROR:
            return QCoreApplication::translate(
                "NetworkErrors",
                "no secure connection could be made with the service (the TLS handshake failed)");
        // The code does not say which check failed, so the sentence lists the usual causes. In
        // current libcurl CURLE_SSL_CACERT is another name for this value, and a case for it would
        // be a duplicate label.
        case CURLE_PEER_FAILED_VERIFICATION:
            return QCoreApplication::translate(
                "NetworkErrors",
                "the service's certificate could not be verified: it is not signed by a trusted "
                "authority, has expired, or names another host");
        case CURLE_SSL_ISSUER_ERROR:
            return QCoreApplication::translate(
                "NetworkErrors", "the service's certificate was not issued by the expected authority");
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
            return QCoreApplication::translate("NetworkErrors",
                                               "the service's certificate does not hold the expected key");
        case CURLE_SSL_INVALIDCERTSTATUS:
            return QCoreApplication::translate(
                "NetworkErrors", "the service's certificate has been revoked or its status is unknown");
        case CURLE_SSL_CIPHER:
            return QCoreApplication::translate("NetworkErrors",
                                               "the service offers no encryption this computer accepts");
        // The fault lies in a local file, not in the certificate the service sent.
        case CURLE_SSL_CACERT_BADFILE:
            return QCoreApplication::translate(
                "NetworkErrors", "this computer's list of trusted certificate authorities could not be read");
        case CURLE_SSL_CRL_BADFILE:
            return QCoreApplication::translate("NetworkErrors",
                                               "the certificate revocation list could not be read");
        case CURLE_SSL_CERTPROBLEM:
            return QCoreApplication::translate("NetworkErrors", "the client certificate could not be used");
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
            return QCoreApplication::translate("NetworkErrors",
                                               "the secure connection could not be set up on this computer");
        case CURLE_USE_SSL_FAILED:
            return QCoreApplication::translate("NetworkErrors",
                                               "the service does not offer a secure connection");
        case CURLE_SSL_SHUTDOWN_FAILED:
            return QCoreApplication::translate("NetworkErrors",
                                               "the secure connection was not closed properly");
        // The transport also passes CURLE_GOT_NOTHING when it stops libcurl from repeating a
        // request, so that failure reads as a closed connection too.
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
            return QCoreApplication::translate("NetworkErrors", "the connection was closed without a reply");
        // Unlike the case above, part of the reply had already come.
        case CURLE_PARTIAL_FILE:
            return QCoreApplication::translate("NetworkErrors",
                                               "the connection was closed before the whole reply arrived");
        case CURLE_WEIRD_SERVER_REPLY:
            return QCoreApplication::translate("NetworkErrors", "the reply was not an HTTP reply");
        // CurlTransport allows only http and https, so an address starting with "ftp:" ends here
        // as well as a malformed one.
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return QCoreApplication::translate("NetworkErrors", "the service address is not a web address");
        // CURLE_FAILED_INIT, which the transport reports when libcurl cannot take a transfer, has
        // no case and gives "network error 2" with libcurl's description in brackets.
        default:
            return QCoreApplication::translate("NetworkErrors", "network error %1 (%2)")
                .arg(curlCode)
                .arg(QString::fromUtf8(curl_easy_strerror(code)));
    }
}

}  // namespace tarnwick
