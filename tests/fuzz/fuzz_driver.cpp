// A small mutation fuzzer: it needs no compiler support, so the targets build with the rest
// of the tree and run under the same AddressSanitizer and UndefinedBehaviorSanitizer build.
// Mutations are random but repeatable (a fixed seed), so that a finding in CI is found again
// by running the target the same way.
#include "tests/fuzz/fuzz_driver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Only mutated inputs are cut to this size (65536 bytes), after mutation. Seeds and replayed files
// run at whatever length they have.
constexpr std::size_t maxInputSize = 64 * 1024;

// If the file cannot be read, this returns an empty input, which is still run.
Bytes readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The input being run, saved by the sanitizer's death callback so that a finding can be replayed.
const Bytes* current = nullptr;

#if defined(__SANITIZE_ADDRESS__)
// The name depends only on the input's bytes, so the same finding saved twice in one build
// overwrites the same file.
void saveCurrentInput() {
    if (!current) return;
    const std::string name = "crash-" + std::to_string(std::hash<std::string>{}(std::string(current->begin(), current->end())));
    std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(current->data()),
                                                static_cast<std::streamsize>(current->size()));
    std::cerr << "fuzz: the failing input is saved as " << name << "\n";
}
#endif

// `current` points at the input only while the target runs. A death outside a run therefore saves
// nothing.
void runOne(const Bytes& input) {
    current = &input;
    LLVMFuzzerTestOneInput(input.data(), input.size());
    current = nullptr;
}

// Each call to `next` copies a randomly chosen seed and applies one to four mutations to the copy.
class Mutator {
public:
    explicit Mutator(const std::vector<Bytes>& seeds) : seeds_(seeds) {}

    Bytes next() {
        Bytes input = seeds_[pick(seeds_.size())];
        const std::size_t steps = 1 + pick(4);
        for (std::size_t i = 0; i < steps; ++i) mutate(input);
        if (input.size() > maxInputSize) input.resize(maxInputSize);
        return input;
    }

private:
    // Returns a uniform value from 0 to bound-1, or 0 when bound is 0. Callers can pass an empty
    // size without a special case.
    std::size_t pick(std::size_t bound) { return bound == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_); }
    std::uint8_t anyByte() { return static_cast<std::uint8_t>(pick(256)); }

    void mutate(Bytes& input) {
        static constexpr std::uint8_t edgeBytes[] = {0x00, 0x01, 0x7F, 0x80, 0xFF, '0', '9', ' ', '\n', '-', '.'};
        // The position runs up to and including the size, so an insertion can append at the end.
        const std::size_t at = pick(input.size() + 1);
        // An empty input draws only case 0 or 1, the two insertions. Every other case indexes or
        // erases existing bytes.
        switch (pick(input.empty() ? 2 : 8)) {
            case 0: input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), anyByte()); break;
            case 1: {  // a piece of another seed
                const Bytes& other = seeds_[pick(seeds_.size())];
                // `from` runs from 0 to other.size(), and `length` from 0 to the bytes left after
                // `from`. The piece therefore stays inside `other` and may be empty. For example,
                // a 5-byte seed with from 3 gives a length of 0 to 2.
                const std::size_t from = pick(other.size() + 1), length = pick(other.size() - from + 1);
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), other.begin() + static_cast<std::ptrdiff_t>(from),
                             other.begin() + static_cast<std::ptrdiff_t>(from + length));
                break;
            }
            case 2: input[pick(input.size())] ^= static_cast<std::uint8_t>(1u << pick(8)); break;
            case 3: input[pick(input.size())] = anyByte(); break;
            case 4: input[pick(input.size())] = edgeBytes[pick(std::size(edgeBytes))]; break;
            case 5: {  // a run cut out
                // Example: with size 10 and from 7, the length is 1 to 3, so the cut never passes
                // the end and is at most 16 bytes.
                const std::size_t from = pick(input.size()), length = 1 + pick(std::min<std::size_t>(input.size() - from, 16));
                input.erase(input.begin() + static_cast<std::ptrdiff_t>(from),
                            input.begin() + static_cast<std::ptrdiff_t>(from + length));
                break;
            }
            case 6: {  // a run repeated
                const std::size_t from = pick(input.size()), length = 1 + pick(std::min<std::size_t>(input.size() - from, 16));
                Bytes run(input.begin() + static_cast<std::ptrdiff_t>(from), input.begin() + static_cast<std::ptrdiff_t>(from + length));
                // The run is inserted 1 to 8 times, all before its first copy at `from`.
                for (std::size_t n = 1 + pick(8); n > 0; --n) input.insert(input.begin() + static_cast<std::ptrdiff_t>(from), run.begin(), run.end());
                break;
            }
            // Reached only when the draw is 7. A 4-byte field becomes 00 00 00 00 or FF FF FF FF,
            // and may then have its last byte's top bit flipped, giving 00 00 00 80 or FF FF FF
            // 7F.
            default: {  // a 16- or 32-bit field set to an edge value, as sizes and counts are
                const std::size_t width = pick(2) ? 2 : 4;
                // An input shorter than the chosen width is left unchanged by this step.
                if (input.size() < width) break;
                const std::size_t from = pick(input.size() - width + 1);
                const std::uint8_t fill = pick(2) ? 0xFF : 0x00;
                for (std::size_t i = 0; i < width; ++i) input[from + i] = fill;
                if (pick(2)) input[from + width - 1] ^= 0x80;
                break;
            }
        }
    }

    // This is a reference to the caller's vector, so a Mutator must not outlive the seeds passed
    // to it.
    const std::vector<Bytes>& seeds_;
    std::mt19937_64 random_{20261214};
};

}  // namespace

// If the first argument is not a folder, every argument is replayed as a file. If it is a folder,
// each seed runs once unmutated, then mutated inputs run until SECONDS have passed. If SECONDS is
// missing or not a number, `atof` gives 0 and no mutated input runs.
int main(int argc, char** argv) {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(saveCurrentInput);
#endif
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " CORPUS_FOLDER [SECONDS] | FILE...\n";
        return 2;
    }
    if (!fs::is_directory(argv[1])) {
        for (int i = 1; i < argc; ++i) runOne(readFile(argv[i]));
        return 0;
    }
    std::vector<fs::path> seedFiles;
    for (const auto& entry : fs::directory_iterator(argv[1])) {
        if (entry.is_regular_file()) seedFiles.push_back(entry.path());
    }
    std::sort(seedFiles.begin(), seedFiles.end());  // the same mutations on every machine
    std::vector<Bytes> seeds;
    for (const fs::path& file : seedFiles) seeds.push_back(readFile(file));
    // A folder holding no regular files, only subfolders for example, ends with exit code 2.
    if (seeds.empty()) {
        std::cerr << "no seeds in " << argv[1] << "\n";
        return 2;
    }
    for (const Bytes& seed : seeds) runOne(seed);
    const double seconds = argc > 2 ? std::atof(argv[2]) : 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    Mutator mutator(seeds);
    // The count starts at the number of seeds, because each seed has already run once.
    std::size_t runs = seeds.size();
    while (std::chrono::steady_clock::now() < end) {
        runOne(mutator.next());
        ++runs;
    }
    std::cout << argv[0] << ": " << runs << " inputs without a fault\n";
    return 0;
}
