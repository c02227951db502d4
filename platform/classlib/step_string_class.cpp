/*
 * Places a text within the range between a low and a high text as a percentage, and finds the text
 * at a percentage. It treats the four characters after the prefix shared by both limits as one
 * base-256 number and interpolates linearly between the limits' numbers. SetLimit must run before
 * either lookup.
 */
#include "platform/classlib/step_string_class.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/core/fixed_string.h"

namespace krv {

std::string StepStringClass::normal(std::string_view value) const {
    return caseSensitive ? clip(value) : upper(clip(value));
}

void StepStringClass::SetLimit(std::string_view low, std::string_view high) {
    low_ = normal(low);
    high_ = normal(high);
    // Limits "Apple" and "Apricot" normalise to "APPLE" and "APRICOT", which share the prefix
    // "AP".
    std::size_t shared = 0;
    while (shared < low_.size() && shared < high_.size() && low_[shared] == high_[shared]) ++shared;
    prefix_ = low_.substr(0, shared);
}

double StepStringClass::weight(std::string_view value) const {
    double w = 0;
    for (int i = 0; i < significant; ++i) {
        std::size_t at = prefix_.size() + static_cast<std::size_t>(i);
        unsigned char c = at < value.size() ? static_cast<unsigned char>(value[at]) : 0;
        // A missing character counts as 0, so a value that ends at the prefix weighs less than any
        // longer value after it.
        w = w * 256 + c;
    }
    return w;
}

int StepStringClass::GetPercentile(std::string_view value) const {
    const std::string v = normal(value);
    if (v <= low_) return 0;
    if (v >= high_) return 100;
    if (v.compare(0, prefix_.size(), prefix_) != 0) return v < prefix_ ? 0 : 100;
    const double low = weight(low_), high = weight(high_);
    if (high <= low) return 0;
    // With limits "A" and "C" the prefix is empty and the weights are 65·256³ and 67·256³. "B"
    // weighs 66·256³, which gives 50.
    return std::clamp(static_cast<int>(std::lround((weight(v) - low) * 100 / (high - low))), 0, 100);
}

std::string StepStringClass::GetValue(int percentile) const {
    const double low = weight(low_), high = weight(high_);
    double w = low + (high - low) * std::clamp(percentile, 0, 100) / 100.0;
    std::string tail(significant, '\0');
    for (int i = significant - 1; i >= 0; --i) {
        tail[static_cast<std::size_t>(i)] = static_cast<char>(static_cast<unsigned long long>(w) % 256);
        w = std::floor(w / 256);
    }
    while (!tail.empty() && tail.back() == '\0') tail.pop_back();
    return prefix_ + tail;
}

}  // namespace krv
