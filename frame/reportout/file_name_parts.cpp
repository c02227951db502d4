/*
 * Splits a path into drive, folder, name and extension, keeps FLAGS in step with which parts are
 * present, and joins the parts again; each checking setter answers pdfFailed and leaves its part
 * unchanged when the text does not fit that part's form.
 */
#include "frame/reportout/file_name_parts.h"

#include <cctype>

#include "frame/reportout/pdf_document_base.h"
#include "frame/reportout/text_fit.h"

namespace krv {

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isDrive(std::string_view text) {
    return text.size() == 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':';
}

}  // namespace

// For example, flags 6 with bit 2 cleared gives 4, and flags 6 with bit 16 set gives 22.
std::int16_t SetFlagBit(std::int16_t flags, std::int16_t bit, bool on) {
    return static_cast<std::int16_t>(on ? flags | bit : flags & ~bit);
}

void FileNameParts::Clear() {
    FLAGS = 0;
    DRIVE.clear();
    DIRECTORY.clear();
    NAME.clear();
    EXT.clear();
}

std::int16_t FileNameParts::Split(std::string_view path, bool addBackslash) {
    Clear();
    std::string text = trimmedText(path, 260);
    // With addBackslash, a trailing separator is added so the last part is read as a folder:
    // "D:\Out" gives DIRECTORY "\Out\" and no name.
    if (addBackslash && !text.empty() && !isSeparator(text.back())) text += '\\';
    std::string_view rest = text;
    if (rest.size() >= 2 && isDrive(rest.substr(0, 2))) {
        DRIVE = rest.substr(0, 2);
        rest.remove_prefix(2);
    }
    std::size_t lastSeparator = rest.find_last_of("\\/");
    if (lastSeparator != std::string_view::npos) {
        DIRECTORY = rest.substr(0, lastSeparator + 1);
        rest.remove_prefix(lastSeparator + 1);
    }
    // A final "." or ".." is a folder, not a name with an empty extension.
    if (rest == "." || rest == "..") {
        DIRECTORY += std::string(rest) + "\\";
        rest = {};
    }
    // Only the last dot starts the extension: "a.tar.gz" gives NAME "a.tar" and EXT ".gz", while
    // ".profile" gives an empty name.
    std::size_t dot = rest.find_last_of('.');
    if (dot != std::string_view::npos) {
        EXT = rest.substr(dot);
        rest = rest.substr(0, dot);
    }
    NAME = rest;
    if (!DIRECTORY.empty() && !isSeparator(DIRECTORY.back())) DIRECTORY += '\\';
    // For "D:\Out\rep.pdf" the flags are extension, fileName, directory and drive: 2 + 4 + 8 + 16
    // = 30.
    bool wild = (NAME + EXT).find_first_of("*?") != std::string::npos;
    FLAGS = SetFlagBit(FLAGS, fileparts::wildcards, wild);
    FLAGS = SetFlagBit(FLAGS, fileparts::extension, HasExt());
    FLAGS = SetFlagBit(FLAGS, fileparts::fileName, !NAME.empty());
    FLAGS = SetFlagBit(FLAGS, fileparts::directory, HasDirectory());
    FLAGS = SetFlagBit(FLAGS, fileparts::drive, HasDrive());
    return FLAGS;
}

std::string FileNameParts::Merge() const {
    std::string directory = DIRECTORY;
    if (!directory.empty() && !isSeparator(directory.back())) directory += '\\';
    // A folder stored without its trailing separator gets one here, and the joined path is cut to
    // 259 characters.
    return (DRIVE + directory + NAME + EXT).substr(0, 259);
}

std::uint8_t FileNameParts::SetExt(std::string_view text) {
    std::string ext = trimmedText(text, 255);
    if (!ext.empty() && ext[0] != '.') return pdfFailed;
    EXT = ext;
    FLAGS = SetFlagBit(FLAGS, fileparts::extension, HasExt());
    return pdfOk;
}

void FileNameParts::SetName(std::string_view text) {
    NAME = trimmedText(text, 255);
    FLAGS = SetFlagBit(FLAGS, fileparts::fileName, !NAME.empty());
}

std::uint8_t FileNameParts::SetDirectory(std::string_view text) {
    std::string directory = trimmedText(text, 255);
    // A folder must start with a dot or a separator and end with a separator: "\Out\" and ".\"
    // pass, "Out\" fails.
    if (!directory.empty() &&
        !((directory[0] == '.' || isSeparator(directory[0])) && isSeparator(directory.back()))) {
        return pdfFailed;
    }
    DIRECTORY = directory;
    FLAGS = SetFlagBit(FLAGS, fileparts::directory, HasDirectory());
    return pdfOk;
}

std::uint8_t FileNameParts::SetDrive(std::string_view text) {
    // A drive is a letter and its colon alone: "C:\Temp" is refused, not cut to "C:".
    std::string drive = trimmedText(text, text.size());
    if (!drive.empty() && !isDrive(drive)) return pdfFailed;
    DRIVE = drive;
    FLAGS = SetFlagBit(FLAGS, fileparts::drive, HasDrive());
    return pdfOk;
}

}  // namespace krv
