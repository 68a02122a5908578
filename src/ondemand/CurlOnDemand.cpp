// libcurl, opened when the first transfer is made. The transfer objects of the
// windows are made when the program starts, so the global set-up and the multi
// handles wait too: a multi handle here is a stand-in that keeps its options and
// becomes libcurl's own when the first transfer is added to it. Until then it has
// nothing to do: no sockets, no timers, no messages.
#include <curl/curl.h>

#include <cstdarg>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "ondemand/OnDemandLibrary.h"

namespace {

tarnwick::ondemand::OnDemandLibrary libcurl("libcurl.so.4");

// An option's value as curl's variadic functions take it, by the option's number range.
struct OptionValue {
    enum class Kind { Long, Pointer, Function, OffT } kind = Kind::Long;
    long number = 0;
    void *pointer = nullptr;
    void (*function)() = nullptr;
    curl_off_t offset = 0;
};

OptionValue readValue(int option, va_list &args) {
    OptionValue v;
    if (option < CURLOPTTYPE_OBJECTPOINT) {
        v.kind = OptionValue::Kind::Long;
        v.number = va_arg(args, long);
    } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
        v.kind = OptionValue::Kind::Pointer;
        v.pointer = va_arg(args, void *);
    } else if (option < CURLOPTTYPE_OFF_T) {
        v.kind = OptionValue::Kind::Function;
        v.function = va_arg(args, void (*)());
    } else if (option < CURLOPTTYPE_BLOB) {
        v.kind = OptionValue::Kind::OffT;
        v.offset = va_arg(args, curl_off_t);
    } else {
        v.kind = OptionValue::Kind::Pointer;  // a struct curl_blob *
        v.pointer = va_arg(args, void *);
    }
    return v;
}

// Calls a variadic setter of libcurl with the value as the type it reads.
template <typename Result, typename Handle, typename Option>
Result passOn(Result (*setter)(Handle *, Option, ...), Handle *handle, Option option, const OptionValue &v) {
    switch (v.kind) {
        case OptionValue::Kind::Long:
            return setter(handle, option, v.number);
        case OptionValue::Kind::Pointer:
            return setter(handle, option, v.pointer);
        case OptionValue::Kind::Function:
            return setter(handle, option, v.function);
        case OptionValue::Kind::OffT:
            return setter(handle, option, v.offset);
    }
    return setter(handle, option, v.pointer);
}

std::once_flag globalInit;
long globalFlags = CURL_GLOBAL_DEFAULT;
CURLcode globalResult = CURLE_OK;

// libcurl's global set-up with the flags the program asked for, before its first real use.
bool ready() {
    std::call_once(globalInit, [] {
        const auto init = ONDEMAND_FUNCTION(libcurl, curl_global_init);
        globalResult = init ? init(globalFlags) : CURLE_FAILED_INIT;
    });
    return globalResult == CURLE_OK;
}

// A multi handle as the program holds it.
struct StandInMulti {
    CURLM *real = nullptr;
    std::vector<std::pair<CURLMoption, OptionValue>> options;
};

StandInMulti *standIn(CURLM *multi) {
    return static_cast<StandInMulti *>(multi);
}

// libcurl's multi handle behind the stand-in, made with the options kept so far.
CURLM *realMulti(StandInMulti *m) {
    if (!m->real && ready()) {
        const auto init = ONDEMAND_FUNCTION(libcurl, curl_multi_init);
        const auto setopt = ONDEMAND_FUNCTION(libcurl, curl_multi_setopt);
        m->real = init && setopt ? init() : nullptr;
        if (m->real) {
            for (const auto &[option, value] : m->options) {
                passOn(setopt, m->real, option, value);
            }
        }
    }
    return m->real;
}

}  // namespace

extern "C" {

CURLcode curl_global_init(long flags) {
    globalFlags = flags;  // used when libcurl is opened
    return CURLE_OK;
}

CURL *curl_easy_init(void) {
    const auto f = ONDEMAND_FUNCTION(libcurl, curl_easy_init);
    return ready() && f ? f() : nullptr;
}

void curl_easy_cleanup(CURL *handle) {
    if (handle) {
        ONDEMAND_FUNCTION(libcurl, curl_easy_cleanup)(handle);
    }
}

CURLcode curl_easy_setopt(CURL *handle, CURLoption option, ...) {
    va_list args;
    va_start(args, option);
    const OptionValue value = readValue(option, args);
    va_end(args);
    const auto f = ONDEMAND_FUNCTION(libcurl, curl_easy_setopt);
    return f ? passOn(f, handle, option, value) : CURLE_FAILED_INIT;
}

const char *curl_easy_strerror(CURLcode code) {
    const auto f = ONDEMAND_FUNCTION(libcurl, curl_easy_strerror);
    return f ? f(code) : "libcurl cannot be loaded";
}

curl_slist *curl_slist_append(curl_slist *list, const char *text) {
    const auto f = ready() ? ONDEMAND_FUNCTION(libcurl, curl_slist_append) : nullptr;
    return f ? f(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist *list) {
    if (list) {
        ONDEMAND_FUNCTION(libcurl, curl_slist_free_all)(list);
    }
}

CURLM *curl_multi_init(void) {
    return new (std::nothrow) StandInMulti;
}

CURLMcode curl_multi_setopt(CURLM *multi, CURLMoption option, ...) {
    if (!multi) {
        return CURLM_BAD_HANDLE;
    }
    va_list args;
    va_start(args, option);
    const OptionValue value = readValue(option, args);
    va_end(args);
    StandInMulti *m = standIn(multi);
    if (!m->real) {
        m->options.emplace_back(option, value);
        return CURLM_OK;
    }
    return passOn(ONDEMAND_FUNCTION(libcurl, curl_multi_setopt), m->real, option, value);
}

CURLMcode curl_multi_add_handle(CURLM *multi, CURL *easy) {
    if (!multi) {
        return CURLM_BAD_HANDLE;
    }
    CURLM *real = realMulti(standIn(multi));
    return real ? ONDEMAND_FUNCTION(libcurl, curl_multi_add_handle)(real, easy) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_remove_handle(CURLM *multi, CURL *easy) {
    if (!multi) {
        return CURLM_BAD_HANDLE;
    }
    StandInMulti *m = standIn(multi);
    // A handle never added to a stand-in is not in it: nothing to remove.
    return m->real ? ONDEMAND_FUNCTION(libcurl, curl_multi_remove_handle)(m->real, easy) : CURLM_OK;
}

CURLMcode curl_multi_socket_action(CURLM *multi, curl_socket_t socket, int events, int *running) {
    if (!multi) {
        return CURLM_BAD_HANDLE;
    }
    StandInMulti *m = standIn(multi);
    if (!m->real) {
        *running = 0;
        return CURLM_OK;
    }
    return ONDEMAND_FUNCTION(libcurl, curl_multi_socket_action)(m->real, socket, events, running);
}

CURLMsg *curl_multi_info_read(CURLM *multi, int *left) {
    StandInMulti *m = multi ? standIn(multi) : nullptr;
    if (!m || !m->real) {
        *left = 0;
        return nullptr;
    }
    return ONDEMAND_FUNCTION(libcurl, curl_multi_info_read)(m->real, left);
}

CURLMcode curl_multi_cleanup(CURLM *multi) {
    if (!multi) {
        return CURLM_BAD_HANDLE;
    }
    StandInMulti *m = standIn(multi);
    const CURLMcode result = m->real ? ONDEMAND_FUNCTION(libcurl, curl_multi_cleanup)(m->real) : CURLM_OK;
    delete m;
    return result;
}

}  // extern "C"
