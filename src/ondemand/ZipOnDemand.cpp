// libzip, opened when the first workbook package (.xlsx, .ods) is opened.
#define ZIP_EXTERN  // these stand-ins stay inside the program
#include <zip.h>

#include <cstring>

#include "ondemand/OnDemandLibrary.h"

namespace {

tarnwick::ondemand::OnDemandLibrary libzip("libzip.so.4");

}  // namespace

extern "C" {

// Without the library or this function the caller gets nullptr and ZIP_ER_INTERNAL, the same shape
// as a failure of libzip itself, so it needs no separate check.
zip_t *zip_open(const char *path, int flags, int *error) {
    const auto f = ONDEMAND_FUNCTION(libzip, zip_open);
    if (!f) {
        // The caller may pass null when it does not want the code.
        if (error) {
            *error = ZIP_ER_INTERNAL;
        }
        return nullptr;
    }
    return f(path, flags, error);
}

void zip_discard(zip_t *archive) {
    // Checked before the lookup, so discarding nothing does not load the library.
    if (archive) {
        ONDEMAND_FUNCTION(libzip, zip_discard)(archive);
    }
}

zip_int64_t zip_name_locate(zip_t *archive, const char *name, zip_flags_t flags) {
    return ONDEMAND_FUNCTION(libzip, zip_name_locate)(archive, name, flags);
}

zip_file_t *zip_fopen_index(zip_t *archive, zip_uint64_t index, zip_flags_t flags) {
    return ONDEMAND_FUNCTION(libzip, zip_fopen_index)(archive, index, flags);
}

zip_int64_t zip_fread(zip_file_t *file, void *buffer, zip_uint64_t size) {
    return ONDEMAND_FUNCTION(libzip, zip_fread)(file, buffer, size);
}

int zip_fclose(zip_file_t *file) {
    return ONDEMAND_FUNCTION(libzip, zip_fclose)(file);
}

void zip_stat_init(zip_stat_t *st) {
    const auto f = ONDEMAND_FUNCTION(libzip, zip_stat_init);
    if (f) {
        f(st);
    } else {
        // This function returns nothing and so cannot report a missing library. Zeroing leaves no
        // bit set in valid, so no field passes for filled in.
        std::memset(st, 0, sizeof *st);
    }
}

int zip_stat_index(zip_t *archive, zip_uint64_t index, zip_flags_t flags, zip_stat_t *st) {
    return ONDEMAND_FUNCTION(libzip, zip_stat_index)(archive, index, flags, st);
}

}  // extern "C"
