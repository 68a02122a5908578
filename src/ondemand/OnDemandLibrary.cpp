/*
 * Opens a shared library once, on the first request for a symbol, and looks functions up in it. A
 * failed open is remembered, so later calls return null without another try.
 */
#include "ondemand/OnDemandLibrary.h"

#include <dlfcn.h>

#include <cstdio>

namespace tarnwick::ondemand {

void *OnDemandLibrary::symbol(const char *name) {
    std::call_once(opened_, [this] {
        handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            std::fprintf(stderr, "tarnwick: %s cannot be loaded: %s\n", soname_, dlerror());
        }
    });
    if (!handle_) {
        return nullptr;
    }
    void *found = dlsym(handle_, name);
    if (!found) {
        std::fprintf(stderr, "tarnwick: %s has no %s\n", soname_, name);
    }
    return found;
}

}  // namespace tarnwick::ondemand
