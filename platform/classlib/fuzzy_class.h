#pragma once
// The fuzzy text matcher: how well a text matches what a person asked for, 0 (not at all)
// to 100 (the same text).
#include <string_view>

namespace krv {

namespace FuzzyOption {
enum : int { IgnoreCase = 1, WordOnly = 2 };
}

class FuzzyClass {
public:
    virtual ~FuzzyClass() = default;
    virtual void Init();
    virtual void Kill();
    // IgnoreCase 1: letters match whatever their case. WordOnly 1: a query word matches
    // only a whole word of the text, not part of one.
    void SetOption(int option, int value);

    // The share of the query's words found in `text`, in percent; 100 when both are the
    // same apart from blanks (and case, when ignored).
    virtual int Match(std::string_view text, std::string_view query) const;

private:
    bool ignoreCase_ = true;
    bool wordOnly_ = false;
};

}  // namespace krv
