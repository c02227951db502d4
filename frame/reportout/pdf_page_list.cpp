/*
 * Stores page entries as byte rows in SpooledRows and turns them back into entries when read,
 * either one at a time by position or a window at a time.
 */
#include "frame/reportout/pdf_page_list.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace krv {
namespace {

// An entry as one row: its four sizes, its landscape byte, then its file name.
constexpr std::size_t sizeBytes = 4 * sizeof(double);
// The name starts after the four doubles (32 bytes with 8-byte doubles) and the landscape byte, so
// at byte 33.
constexpr std::size_t nameAt = sizeBytes + 1;

std::string encoded(const PdfPageEntry& entry) {
    const double sizes[4] = {entry.PWIDTH, entry.PHEIGHT, entry.MWIDTH, entry.MHEIGHT};
    std::string row(nameAt, '\0');
    std::memcpy(row.data(), sizes, sizeBytes);
    row[sizeBytes] = static_cast<char>(entry.ISLANDSCAPE);
    return row + entry.FILENAME;
}

PdfPageEntry decoded(const std::string& row) {
    PdfPageEntry entry;
    // A row too short to hold the sizes and the landscape byte yields a default entry.
    if (row.size() < nameAt) return entry;
    double sizes[4];
    std::memcpy(sizes, row.data(), sizeBytes);
    entry.PWIDTH = sizes[0];
    entry.PHEIGHT = sizes[1];
    entry.MWIDTH = sizes[2];
    entry.MHEIGHT = sizes[3];
    entry.ISLANDSCAPE = static_cast<std::uint8_t>(row[sizeBytes]);
    entry.FILENAME = row.substr(nameAt);
    return entry;
}

}  // namespace

void PdfPageList::add(const PdfPageEntry& entry) { rows_.add(encoded(entry)); }

PdfPageEntry PdfPageList::get(std::size_t position) const {
    if (position < 1 || position > rows_.size()) return {};
    return decoded(rows_.at(position - 1));
}

std::vector<PdfPageEntry> PdfPageList::window(std::size_t first, std::size_t count) const {
    std::vector<PdfPageEntry> entries;
    // The reserve is clamped so that a first past the end reserves nothing. The read's result is
    // not checked here, so a window shorter than asked is the caller's sign that reading failed.
    entries.reserve(std::min(count, rows_.size() - std::min(first, rows_.size())));
    (void)rows_.read(first, count, [&](const std::string& row) { entries.push_back(decoded(row)); });
    return entries;
}

}  // namespace krv
