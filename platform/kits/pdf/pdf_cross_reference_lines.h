// The cross-reference table of a PDF being written, kept in a temporary file rather than in
// memory: one fixed 20-byte line per object number, put in its place as each object is
// written, in any order, and copied into the PDF at its end. However many objects the PDF
// gets, the table costs no memory. The file has no name from the moment it is made, so
// nothing is left of it whichever way the writing ends.
//
//     std::optional<CrossReferenceLines> lines = CrossReferenceLines::create(folder, error);
//     lines->record(7, offsetOfObject7);
//     lines->copyTo(pdf, 8);   // the lines of objects 0 to 7
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace krv::pdf {

class CrossReferenceLines {
public:
    // A new table in a file in `folder` whose line 0 is the head of the free list; nothing,
    // with the reason in `error`, when no file can be made there.
    static std::optional<CrossReferenceLines> create(const std::filesystem::path& folder, std::string& error);

    CrossReferenceLines(CrossReferenceLines&& other) noexcept;
    CrossReferenceLines& operator=(CrossReferenceLines&& other) noexcept;
    CrossReferenceLines(const CrossReferenceLines&) = delete;
    CrossReferenceLines& operator=(const CrossReferenceLines&) = delete;
    ~CrossReferenceLines();

    // Object `number` starts `offset` bytes into the PDF. Every number below the count
    // given to copyTo is recorded once before it, except 0.
    void record(std::uint32_t number, std::uint64_t offset);
    // Writes the lines of objects 0 to count - 1 to `pdf`.
    void copyTo(std::FILE* pdf, std::uint32_t count);
    // True once a line could not be written or read back.
    bool failed() const { return failed_; }

private:
    explicit CrossReferenceLines(std::FILE* file) : file_(file) {}
    void put(std::uint32_t number, const char* line);

    std::FILE* file_ = nullptr;
    std::uint64_t nextLine_ = 0;  // where the file stands, in lines
    bool failed_ = false;
};

}  // namespace krv::pdf
