// The file the joiner writes: objects numbered as they are handed out and written one after
// the other, each one's place noted in a cross-reference table kept in a temporary file, and
// at the end that table and the trailer. Nothing it keeps grows with the objects written.
//
//     std::optional<JoinedFile> joined = JoinedFile::create(file, folder, error);
//     const std::uint32_t font = joined->newNumber();
//     joined->beginObject(font);
//     joined->write("<< /Type /Font ... >>\nendobj\n");
//     joined->finish(info);
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/kits/pdf/pdf_cross_reference_lines.h"

namespace krv::pdf {

class JoinedFile {
public:
    // The numbers of the joined file's catalogue and of the root of its page tree; every
    // other object gets a number from newNumber().
    static constexpr std::uint32_t kCatalog = 1;
    static constexpr std::uint32_t kPageTree = 2;
    static constexpr std::uint32_t kFirstNumbered = 3;

    // Writes to `file`, which stays the caller's to close, with its cross-reference table
    // kept in a temporary file in `folder`; nothing, with the reason in `error`, when that
    // file cannot be made.
    static std::optional<JoinedFile> create(std::FILE* file, const std::filesystem::path& folder, std::string& error);

    std::uint32_t newNumber() { return next_++; }
    // Starts object `number`: its text is written next.
    void beginObject(std::uint32_t number);
    void write(std::string_view bytes);
    // Ends the file with the catalogue, the cross-reference table and the trailer, whose
    // /Info is `info` when that is not empty. Every number handed out must have been written.
    void finish(std::string_view info);
    // True once anything could not be written.
    bool failed() const { return failed_ || lines_.failed(); }

private:
    JoinedFile(std::FILE* file, CrossReferenceLines lines);

    std::FILE* file_;
    CrossReferenceLines lines_;
    std::uint64_t written_ = 0;
    std::uint32_t next_ = kFirstNumbered;
    bool failed_ = false;
};

}  // namespace krv::pdf
