#pragma once
// The largest picture any decoder of the system takes, in pixels (width times height). Every
// decoder checks the size a picture declares in its header against it before it allocates
// anything for the pixels, so that a small file declaring a huge size costs nothing. A
// setting of the host; about 40 megapixels by default.
//
//     if (std::string refusal = pictureOverBudget(width, height); !refusal.empty()) return fail(refusal);
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace krv {

inline constexpr std::uint64_t defaultPicturePixelBudget = 40'000'000;

void setPicturePixelBudget(std::uint64_t pixels);   // 0 restores the default
std::uint64_t picturePixelBudget();

// Why a picture declaring `width` by `height` pixels is not decoded; empty when it fits.
std::string pictureOverBudget(std::int64_t width, std::int64_t height);

// The width and height a PNG declares in its header; none when `head` (its first 24 bytes
// or more) is no PNG header.
std::optional<std::pair<std::int64_t, std::int64_t>> pngDeclaredSize(std::span<const std::uint8_t> head);

}  // namespace krv
