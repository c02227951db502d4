/*
 * Creates a new, empty page file in the report's temporary folder and returns its name. The name
 * is four digits from the clock followed by the page number as at least four digits. The leading
 * digits count upward until an exclusive create succeeds. A blank folder gives a blank name at
 * once. Any other failure sets the thread's error and also gives a blank name.
 */
#include "frame/reportout/report_page_file_name.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/report/report.h"

namespace krv {

std::string ReportPageFileName(report::Report& report, long page) {
    std::string folder = clip(report.temporaryFolder());
    if (folder.empty()) return {};
    char clockDigits[16];
    // For example, a clock value of 12345678 gives stamp 5678, so page 3 first tries 56780003.wmf.
    std::snprintf(clockDigits, sizeof clockDigits, "%08ld", clock().now());
    long stamp = std::stol(std::string(clockDigits).substr(4, 4));
    for (int attempt = 0; attempt < 10000; ++attempt) {
        char leaf[48];
        std::snprintf(leaf, sizeof leaf, "%04ld%04ld.wmf", (stamp + attempt) % 10000, page);
        std::string name = (folder + "\\" + leaf).substr(0, 260);
        // The exclusive create fails with EEXIST on a name already taken, which moves to the next
        // stamp; all 10000 stamps are tried before giving up.
        int fd = ::open(nativePath(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        if (errno != EEXIST) {
            setDriverError(errno, "cannot create the page file " + name + ": " + std::strerror(errno), folder);
            return {};
        }
    }
    setErrorText(errors::fileSystemError, "no page file could be created for page " + std::to_string(page), folder);
    return {};
}

}  // namespace krv
