// A whole PDF file in memory, its objects found through its cross-reference table, for the
// file joiner. Only a file written in one go is read: a classic cross-reference table, no
// cross-reference streams, no incremental updates, no encryption; anything else is
// refused with a message rather than read wrongly.
//
//     std::string error;
//     std::optional<ObjectFile> file = ObjectFile::read(path, error);
//     std::optional<std::size_t> body = file->objectBody(7);   // just past "7 0 obj"
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kits/pdf/pdf_syntax.h"

namespace krv::pdf {

class ObjectFile {
public:
    static std::optional<ObjectFile> read(const std::filesystem::path& path, std::string& error);

    std::string_view bytes() const { return bytes_; }
    const std::vector<syntax::Entry>& trailer() const { return trailer_; }
    // One more than the highest object number the table lists.
    std::uint32_t size() const { return static_cast<std::uint32_t>(offsets_.size()); }
    bool inUse(std::uint32_t number) const { return number < offsets_.size() && offsets_[number] != 0; }
    // Where the object's value starts (just past "N G obj"); nothing when the object is
    // not in use or is not where the table says.
    std::optional<std::size_t> objectBody(std::uint32_t number) const;
    // The entries of the object when it is a dictionary (a stream's own dictionary too).
    std::optional<std::vector<syntax::Entry>> dictionary(std::uint32_t number) const;
    // The integer an entry gives, directly or through a reference to an integer object
    // (as a stream's /Length may be).
    std::optional<std::int64_t> integer(const syntax::Entry& entry) const;

private:
    bool readCrossReference(std::string& error);

    std::string bytes_;
    std::vector<std::size_t> offsets_;  // by object number; 0: not in use
    std::vector<syntax::Entry> trailer_;
};

}  // namespace krv::pdf
