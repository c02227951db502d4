#include "platform/runtime/core/text_spool.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/runtime/core/thread_error.h"

namespace krv {
namespace {

// Each row is its length in four bytes, least significant first, then its bytes.
constexpr std::size_t lengthBytes = 4;
// A read from any row starts at the mark before it and passes over fewer rows than the
// marks lie apart: this many at first, twice as many each time the marks reach their most,
// when every other one is let go, so that a spool of any length keeps a few kilobytes of them.
constexpr std::size_t firstRowsPerMark = 32;
constexpr std::size_t marksMost = 1024;

bool failed(const std::string& path) {
    const int reason = errno ? errno : EIO;
    setDriverError(reason, std::strerror(reason), path);
    return false;
}

}  // namespace

bool TextSpool::start(const std::string& folder) {
    stop();
    rowsPerMark_ = firstRowsPerMark;
    std::string name = (std::filesystem::path(folder) / "krv-rows-XXXXXX").string();
    errno = 0;
    const int descriptor = ::mkstemp(name.data());  // made for its owner alone
    if (descriptor < 0) return failed(name);
    file_ = ::fdopen(descriptor, "w+b");
    if (file_ == nullptr) {
        const bool reported = failed(name);
        ::close(descriptor);
        ::unlink(name.c_str());
        return reported;
    }
    path_ = name;
    clearError();
    return true;
}

void TextSpool::stop() {
    if (file_ == nullptr) return;
    std::fclose(file_);
    ::unlink(path_.c_str());
    file_ = nullptr;
    path_.clear();
    rows_ = 0;
    bytes_ = 0;
    marks_.clear();
}

bool TextSpool::append(const std::vector<std::string>& rows) {
    if (file_ == nullptr) {
        errno = EBADF;
        return failed(path_);
    }
    errno = 0;
    bool written = true;
    for (const std::string& row : rows) {
        const auto length = static_cast<std::uint32_t>(row.size());
        unsigned char prefix[lengthBytes];
        for (std::size_t n = 0; n < lengthBytes; ++n) prefix[n] = static_cast<unsigned char>(length >> (8 * n));
        written = std::fwrite(prefix, 1, lengthBytes, file_) == lengthBytes &&
                  std::fwrite(row.data(), 1, row.size(), file_) == row.size();
        if (!written) break;
    }
    written = written && std::fflush(file_) == 0;
    if (!written) {
        // What part of the rows reached the file is taken back, so that none is there twice
        // when they are given again.
        const bool reported = failed(path_);
        std::clearerr(file_);
        if (::ftruncate(::fileno(file_), static_cast<off_t>(bytes_)) == 0)
            std::fseek(file_, static_cast<long>(bytes_), SEEK_SET);
        return reported;
    }
    for (const std::string& row : rows) {
        if (rows_ % rowsPerMark_ == 0) mark();
        ++rows_;
        bytes_ += lengthBytes + row.size();
    }
    clearError();
    return true;
}

void TextSpool::mark() {
    if (marks_.size() == marksMost) {
        for (std::size_t n = 1; n < marksMost / 2; ++n) marks_[n] = marks_[2 * n];
        marks_.resize(marksMost / 2);
        rowsPerMark_ *= 2;
    }
    marks_.push_back(bytes_);
}

bool TextSpool::forEach(const std::function<void(const std::string&)>& visit) const {
    return readFrom(0, rows_, visit);
}

bool TextSpool::read(std::size_t first, std::size_t count, const std::function<void(const std::string&)>& visit) const {
    if (first >= rows_) return true;
    return readFrom(first, first + std::min(count, rows_ - first), visit);
}

bool TextSpool::readFrom(std::size_t first, std::size_t end,
                         const std::function<void(const std::string&)>& visit) const {
    if (file_ == nullptr || first >= end) return true;
    errno = 0;
    std::FILE* in = std::fopen(path_.c_str(), "rb");
    if (in == nullptr) return failed(path_);
    std::size_t n = first - first % rowsPerMark_;
    bool whole = std::fseek(in, static_cast<long>(marks_[n / rowsPerMark_]), SEEK_SET) == 0;
    std::string row;
    for (; n < end && whole; ++n) {
        unsigned char prefix[lengthBytes];
        whole = std::fread(prefix, 1, lengthBytes, in) == lengthBytes;
        if (!whole) break;
        std::uint32_t length = 0;
        for (std::size_t b = 0; b < lengthBytes; ++b) length |= static_cast<std::uint32_t>(prefix[b]) << (8 * b);
        if (n < first) {
            whole = std::fseek(in, static_cast<long>(length), SEEK_CUR) == 0;
            continue;
        }
        row.resize(length);
        whole = std::fread(row.data(), 1, length, in) == length;
        if (whole) visit(row);
    }
    std::fclose(in);
    if (!whole) {
        if (errno == 0) errno = EIO;
        return failed(path_);
    }
    return true;
}

}  // namespace krv
