#pragma once
// The binary file driver: reads and writes a number of bytes at a byte position of any
// file, for files the module keeps outside the database (page files rewritten in place).
// Paths are in the module's form. Errors set the thread's error state: 2 when the file
// does not exist, 5 when it cannot be opened, 33 when a read passes the end, 90 with the
// system's code and message for other failures.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace krv {

// Reads `size` bytes at `position` into `out`; 33 when fewer bytes are there (`*read`,
// when given, gets how many came).
int readBytes(std::string_view modulePath, std::uint64_t position, void* out, std::size_t size,
              std::size_t* read = nullptr);
// Writes `size` bytes at `position`, creating the file when `create` is set.
int writeBytes(std::string_view modulePath, std::uint64_t position, const void* data, std::size_t size,
               bool create = false);
// The size of the file in bytes, or -1 with the error set.
long long fileBytes(std::string_view modulePath);

}  // namespace krv
