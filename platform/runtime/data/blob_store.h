#pragma once
// Byte blobs kept by number in a table of the calling thread's company database, for data
// that is no record of a declared file (the pictures kept with Images rows). The table is
// made on first use with two columns, RecordID (the number, its key) and Bytes (a blob),
// so another program reads it as plainly as the files' tables. Every operation sets the
// thread's error state (0 on success, see core/thread_error.h) and returns the code, as
// File's operations do.
//
//   BlobStore images("ImageData");
//   if (int code = images.put(17, bytes)) ...        // 90 with the driver's message
//   std::string kept;
//   if (images.get(17, kept) == 35) ...              // nothing kept for 17
#include <cstdint>
#include <string>
#include <string_view>

namespace krv {

class BlobStore {
public:
    // `table` is a name fixed by the program: letters, digits and '_' only (anything else
    // is a programming error and throws std::invalid_argument).
    explicit BlobStore(std::string_view table);

    // Keeps `bytes` under `id`, replacing what was kept there.
    [[nodiscard]] int put(std::int64_t id, std::string_view bytes);
    // The bytes kept under `id` into `bytes`; 35 when there are none (`bytes` is then left alone).
    [[nodiscard]] int get(std::int64_t id, std::string& bytes);

    const std::string& table() const { return table_; }

private:
    std::string table_;
};

}  // namespace krv
