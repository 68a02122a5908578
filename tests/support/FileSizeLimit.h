#pragma once

#include <sys/resource.h>
#include <csignal>

namespace tarnwick::test {

// While it lives, no file of this process can grow beyond limit bytes: a write past
// it fails with EFBIG, as a write to a full disk fails with ENOSPC. It fails the
// same way whatever the file system and without any privilege.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        // The write past the limit would also raise SIGXFSZ, which ends the process.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lowered = old_;
        lowered.rlim_cur = limit;
        ok_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool ok() const { return ok_; }

private:
    rlimit old_{};
    bool ok_ = false;
};

}  // namespace tarnwick::test
