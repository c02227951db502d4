/*
 * TestFolder gives TempFolder a fixed name for these tests. writeFile and readFile move bytes in
 * binary mode, so contents compare exactly, embedded zeros and line endings included.
 */
#pragma once
// A fresh native folder for one test, removed afterwards.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/runtime/core/temp_folder.h"

namespace krv {

class TestFolder : public TempFolder {
public:
    TestFolder() : TempFolder("krv-os-test") {}
};

inline void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace krv
