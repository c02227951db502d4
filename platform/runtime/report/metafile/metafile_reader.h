// Reads a page file into its header values and records.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/runtime/report/metafile/metafile_types.h"

namespace krv::metafile {

struct MetafileRecord {
    std::uint16_t function = 0;
    std::span<const std::uint8_t> parameters;  // into Metafile::bytes
};

struct Metafile {
    Rect box;                 // the page in logical units
    int unitsPerInch = 0;
    std::uint16_t version = 0;
    std::uint32_t fileWords = 0;
    std::uint16_t objectCount = 0;
    std::uint32_t maxRecordWords = 0;
    std::vector<std::uint8_t> bytes;
    std::vector<MetafileRecord> records;  // without the end record

    Metafile() = default;
    Metafile(const Metafile& other) { *this = other; }
    Metafile& operator=(const Metafile& other);
    Metafile(Metafile&&) = default;
    Metafile& operator=(Metafile&&) = default;

    double widthInches() const { return double(box.right - box.left) / unitsPerInch; }
    double heightInches() const { return double(box.bottom - box.top) / unitsPerInch; }
};

// Parses a complete page file. Returns false with a message in error when the
// bytes are not a placeable metafile, are cut short, or describe an empty page.
bool parseMetafile(std::vector<std::uint8_t> bytes, Metafile& out, std::string& error);
bool readMetafile(const std::filesystem::path& path, Metafile& out, std::string& error);

// The signed 16-bit parameter at word index i of a record (0 when missing).
int parameterWord(const MetafileRecord& record, std::size_t i);

}  // namespace krv::metafile
