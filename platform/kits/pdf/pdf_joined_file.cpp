/*
 * Writes the joined file's bytes straight to the caller's FILE and counts them, so that each
 * object's offset can be noted in the temporary table as the object starts. finish() then adds the
 * catalogue, copies that table out and ends the file with a trailer that points at the table.
 */
#include "platform/kits/pdf/pdf_joined_file.h"

#include <utility>

namespace krv::pdf {

std::optional<JoinedFile> JoinedFile::create(std::FILE* file, const std::filesystem::path& folder, std::string& error) {
    std::optional<CrossReferenceLines> lines = CrossReferenceLines::create(folder, error);
    if (!lines) return std::nullopt;
    return JoinedFile(file, std::move(*lines));
}

JoinedFile::JoinedFile(std::FILE* file, CrossReferenceLines lines) : file_(file), lines_(std::move(lines)) {
    // A 1 MiB buffer, so that the many small pieces of object text reach the file in large blocks.
    std::setvbuf(file_, nullptr, _IOFBF, 1 << 20);
}

void JoinedFile::beginObject(std::uint32_t number) {
    lines_.record(number, written_);
    write(std::to_string(number) + " 0 obj\n");
}

void JoinedFile::write(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
    written_ += bytes.size();
}

void JoinedFile::finish(std::string_view info) {
    beginObject(kCatalog);
    write("<< /Type /Catalog\n   /Pages " + std::to_string(kPageTree) + " 0 R\n>>\nendobj\n");
    // The table starts at the current byte count, so startxref must state this value; it is taken
    // before the xref header is written.
    const std::uint64_t table = written_;
    // Numbers 0 to next_ - 1 make up the table, so next_ is both the subsection's count and the
    // trailer's /Size.
    write("xref\n0 " + std::to_string(next_) + "\n");
    lines_.copyTo(file_, next_);
    std::string trailer =
        "trailer\n<< /Size " + std::to_string(next_) + "\n   /Root " + std::to_string(kCatalog) + " 0 R\n";
    if (!info.empty()) trailer.append("   /Info ").append(info).append("\n");
    trailer += ">>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
    write(trailer);
}

}  // namespace krv::pdf
