#include "platform/kits/pdf/pdf_cross_reference_lines.h"

#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstring>
#include <utility>

namespace krv::pdf {
namespace {

constexpr std::size_t kLineBytes = 20;
constexpr std::size_t kCopyBytes = kLineBytes * 4096;

// A line never recorded reads back as zero bytes: such a table is not written.
bool wholeLines(const char* lines, std::size_t bytes) {
    // A newline must end every line, so checking each twentieth byte finds gaps. Recording objects
    // 3 and 5 but not 4 leaves bytes 80 to 99 zero.
    for (std::size_t end = kLineBytes; end <= bytes; end += kLineBytes)
        if (lines[end - 1] != '\n') return false;
    return true;
}

}  // namespace

std::optional<CrossReferenceLines> CrossReferenceLines::create(const std::filesystem::path& folder,
                                                               std::string& error) {
    std::string name = (folder / "krv-xref-XXXXXX").string();
    const int descriptor = ::mkstemp(name.data());  // made for its owner alone
    if (descriptor < 0) {
        error = "cannot make a temporary file in " + folder.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // Unnamed at once: the file goes when it is closed, or when the process ends.
    ::unlink(name.c_str());
    std::FILE* file = ::fdopen(descriptor, "w+b");
    if (file == nullptr) {
        error = "cannot make a temporary file in " + folder.string() + ": " + std::strerror(errno);
        ::close(descriptor);
        return std::nullopt;
    }
    std::setvbuf(file, nullptr, _IOFBF, kCopyBytes);
    CrossReferenceLines lines(file);
    lines.put(0, "0000000000 65535 f \n");
    return lines;
}

CrossReferenceLines::CrossReferenceLines(CrossReferenceLines&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)), nextLine_(other.nextLine_), failed_(other.failed_) {}

CrossReferenceLines& CrossReferenceLines::operator=(CrossReferenceLines&& other) noexcept {
    // Swapping hands this object's old file to other, whose destructor closes it.
    std::swap(file_, other.file_);
    std::swap(nextLine_, other.nextLine_);
    std::swap(failed_, other.failed_);
    return *this;
}

CrossReferenceLines::~CrossReferenceLines() {
    if (file_ != nullptr) std::fclose(file_);
}

void CrossReferenceLines::record(std::uint32_t number, std::uint64_t offset) {
    char line[kLineBytes + 1];
    std::snprintf(line, sizeof line, "%010" PRIu64 " 00000 n \n", offset);
    put(number, line);
}

void CrossReferenceLines::put(std::uint32_t number, const char* line) {
    // Objects mostly come in the order of their numbers: a seek only for those that do not.
    if (number != nextLine_ && ::fseeko(file_, static_cast<off_t>(number * kLineBytes), SEEK_SET) != 0) {
        failed_ = true;
    }
    if (std::fwrite(line, 1, kLineBytes, file_) != kLineBytes) failed_ = true;
    nextLine_ = std::uint64_t{number} + 1;
}

void CrossReferenceLines::copyTo(std::FILE* pdf, std::uint32_t count) {
    // Flushed before the rewind so that buffered lines are in the file when read back. nextLine_
    // then follows the reads, so a later put knows where the file stands.
    if (std::fflush(file_) != 0 || ::fseeko(file_, 0, SEEK_SET) != 0) failed_ = true;
    nextLine_ = 0;
    char buffer[kCopyBytes];
    for (std::uint64_t left = std::uint64_t{count} * kLineBytes; left > 0 && !failed_;) {
        const std::size_t wanted = left < kCopyBytes ? static_cast<std::size_t>(left) : kCopyBytes;
        const std::size_t read = std::fread(buffer, 1, wanted, file_);
        // A short read, an incomplete line or a short write stops the copy, and part of the table
        // may already be in pdf.
        if (read != wanted || !wholeLines(buffer, read) || std::fwrite(buffer, 1, read, pdf) != read) failed_ = true;
        left -= read;
        nextLine_ += read / kLineBytes;
    }
}

}  // namespace krv::pdf
