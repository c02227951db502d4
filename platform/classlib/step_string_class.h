#pragma once
// Steps through a range of text values by percentage, as a list's scroll thumb does over a
// browse ordered by a text field: where a value lies between the first and last values,
// and which value lies at a given point. Texts compare without regard to case unless told.
#include <string>
#include <string_view>

namespace krv {

class StepStringClass {
public:
    // The values at the top and bottom of the range.
    void SetLimit(std::string_view low, std::string_view high);
    // Where `value` lies, 0 (at or before the low value) to 100 (at or after the high one).
    int GetPercentile(std::string_view value) const;
    // A value that lies at `percentile` (0 to 100).
    std::string GetValue(int percentile) const;

    bool caseSensitive = false;

private:
    // The first characters after the shared prefix as one number, for interpolation.
    static constexpr int significant = 4;
    double weight(std::string_view value) const;
    std::string normal(std::string_view value) const;

    std::string low_, high_, prefix_;
};

}  // namespace krv
