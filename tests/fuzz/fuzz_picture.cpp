// Display pictures read from saved formats and window declarations, and the values shown
// and typed through them: the first line is the picture, the rest the value.
#include <charconv>
#include <string_view>

#include "platform/runtime/core/picture.h"
#include "tests/fuzz/fuzz_driver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    const std::string_view pictureText = input.substr(0, lineEnd);
    const std::string_view value = lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);

    const krv::Picture picture(pictureText);
    (void)picture.format(value);
    (void)picture.deformat(value);
    double real = 0;
    std::from_chars(value.data(), value.data() + value.size(), real);  // inf, nan and 1e300 read too
    (void)picture.format(real);
    long long whole = 0;
    std::from_chars(value.data(), value.data() + value.size(), whole);
    (void)picture.format(whole);
    if (auto number = krv::Decimal::parse(value)) (void)picture.format(*number);
    return 0;
}
