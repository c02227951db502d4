/*
 * Fills page-number markers in place inside finished page files. For each page in vector order,
 * the metafile is read and each text record's string is located with textSpot. filledIn rewrites
 * the marker at the same length, and pwrite overwrites exactly those bytes at the string's file
 * offset. The file's size and record layout therefore never change. A page's file is opened for
 * writing only when its first marker is found.
 */
#include "platform/kits/preview/page_of_pages.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/report/metafile/metafile_reader.h"

namespace krv::preview {
namespace {

// Where the string of a text record starts in the file, and how long it is.
struct TextSpot {
    std::size_t offset = 0;
    std::size_t length = 0;
};

bool textSpot(const metafile::Metafile& page, const metafile::MetafileRecord& record, TextSpot& spot) {
    // Parameters are little-endian 16-bit words: the word at byte 4 is the string length and the
    // one at byte 6 the options. A clipping or opaque option puts an 8-byte rectangle before the
    // string, moving its start from byte 8 to byte 16.
    if (record.function != metafile::Function::ExtTextOut || record.parameters.size() < 8) return false;
    auto word = [&](std::size_t i) { return record.parameters[i] | record.parameters[i + 1] << 8; };
    std::size_t start = (word(6) & (metafile::kTextClipped | metafile::kTextOpaque)) ? 16 : 8;
    std::size_t length = static_cast<std::size_t>(word(4));
    if (start + length > record.parameters.size()) return false;
    // The file offset is the parameters' distance from the start of page.bytes, so the parameters
    // must lie inside page.bytes.
    spot.offset = static_cast<std::size_t>(record.parameters.data() - page.bytes.data()) + start;
    spot.length = length;
    return true;
}

// The text with the marker replaced, at the same length; empty when it has no marker.
std::string filledIn(std::string_view text, std::string_view marker, const std::string& value) {
    // Only the first occurrence of the marker is replaced. Example: text "Page @@@@    " (13
    // bytes), marker "@@@@", value "10 of 12". Then extra is 4 and all 4 following blanks are
    // consumed, giving "Page 10 of 12", again 13 bytes. A shorter value is blank-padded by the
    // resize.
    std::size_t at = text.find(marker);
    if (marker.empty() || at == std::string_view::npos) return {};
    std::string_view rest = text.substr(at + marker.size());
    // Blanks after the marker make room for a value longer than the marker.
    std::size_t extra = value.size() > marker.size() ? value.size() - marker.size() : 0;
    std::size_t blanks = std::min(std::min(rest.find_first_not_of(' '), rest.size()), extra);
    std::string result = std::string(text.substr(0, at)) + value + std::string(rest.substr(blanks));
    result.resize(text.size(), ' ');
    return result;
}

}  // namespace

// Pages are numbered from 1 in vector order, and n is the vector's size. On a read or write
// failure, -1 is returned at once, and pages already changed stay changed.
long ASSGNPGOFPG(const std::vector<std::string>& pages, std::string_view marker) {
    long changed = 0;
    long total = static_cast<long>(pages.size());
    for (long index = 0; index < total; ++index) {
        const std::string& name = pages[static_cast<std::size_t>(index)];
        std::string path = nativePath(name);
        metafile::Metafile page;
        std::string error;
        if (!metafile::readMetafile(path, page, error)) {
            setErrorText(errors::fileSystemError, error, name);
            return -1;
        }
        std::string value = std::to_string(index + 1) + " of " + std::to_string(total);
        int fd = -1;
        for (const metafile::MetafileRecord& record : page.records) {
            TextSpot spot;
            if (!textSpot(page, record, spot)) continue;
            std::string_view text(reinterpret_cast<const char*>(page.bytes.data() + spot.offset), spot.length);
            std::string replaced = filledIn(text, marker, value);
            if (replaced.empty()) continue;
            if (fd < 0) fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
            // A short write counts as a failure, as does a failed open.
            if (fd < 0 || ::pwrite(fd, replaced.data(), replaced.size(), static_cast<off_t>(spot.offset)) !=
                              static_cast<ssize_t>(replaced.size())) {
                setErrorText(errors::fileSystemError, std::string("cannot write ") + path + ": " + std::strerror(errno),
                             name);
                if (fd >= 0) ::close(fd);
                return -1;
            }
            ++changed;
        }
        if (fd >= 0) ::close(fd);
    }
    return changed;
}

}  // namespace krv::preview
