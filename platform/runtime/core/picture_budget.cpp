/*
 * Keeps the process-wide pixel budget in an atomic, so any thread may set or read it, tests a
 * declared size against it, and reads the size a PNG header declares.
 */
#include "platform/runtime/core/picture_budget.h"

#include <algorithm>
#include <atomic>

namespace krv {

namespace {

std::atomic<std::uint64_t> budget{defaultPicturePixelBudget};

std::int64_t bigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    // The first byte is widened to 64 bits before its shift by 24, so every result lies from 0 to
    // 2^32 - 1 and is never negative.
    return (std::int64_t{bytes[at]} << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
}

}  // namespace

// 0 restores the default.
void setPicturePixelBudget(std::uint64_t pixels) { budget = pixels ? pixels : defaultPicturePixelBudget; }

std::uint64_t picturePixelBudget() { return budget; }

std::string pictureOverBudget(std::int64_t width, std::int64_t height) {
    // A zero or negative side is refused with its own reason.
    if (width <= 0 || height <= 0) return "the picture declares no size";
    const auto pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    // 5000 by 9000 is 45,000,000 pixels, over the 40,000,000 default.
    if (pixels <= budget) return {};
    return "the picture is too large (" + std::to_string(width) + " x " + std::to_string(height) +
           " pixels; at most " + std::to_string(budget.load()) + " pixels are read)";
}

std::optional<std::pair<std::int64_t, std::int64_t>> pngDeclaredSize(std::span<const std::uint8_t> head) {
    static constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                                 'I',  'H', 'D', 'R'};
    // Fewer than 24 bytes, or any difference from the 16 fixed bytes, gives none.
    if (head.size() < 24 || !std::equal(std::begin(signature), std::end(signature), head.begin())) return std::nullopt;
    // The width is big-endian at bytes 16 to 19 and the height at 20 to 23.
    return std::make_pair(bigEndian32(head, 16), bigEndian32(head, 20));
}

}  // namespace krv
