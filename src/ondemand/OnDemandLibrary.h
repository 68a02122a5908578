#pragma once

#include <mutex>

namespace tarnwick::ondemand {

// A system library opened the first time one of its functions is needed, not when
// the program starts: the program links the functions of this folder under the
// library's own names, and each hands its call on to the library's function.
class OnDemandLibrary {
public:
    explicit OnDemandLibrary(const char *soname) : soname_(soname) {}

    // The library's function of that name, typed as the library's header declares it;
    // nullptr when the library or the function is missing (standard error tells why).
    template <typename Function>
    Function *function(const char *name) {
        return reinterpret_cast<Function *>(symbol(name));
    }

private:
    void *symbol(const char *name);

    const char *soname_;
    std::once_flag opened_;
    void *handle_ = nullptr;
};

}  // namespace tarnwick::ondemand

// The library's own function that the function of the same name here stands for,
// found once: ONDEMAND_FUNCTION(library, curl_easy_init).
#define ONDEMAND_FUNCTION(library, name)                                                    \
    ([]() -> decltype(&::name) {                                                            \
        static decltype(&::name) const found = (library).function<decltype(::name)>(#name); \
        return found;                                                                       \
    }())
