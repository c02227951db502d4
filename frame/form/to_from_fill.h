#pragma once
// The To entry of a From-To pair, getting the focus while blank (or 0), takes the From
// value, so that a range of one value needs one typing.
//
//     ToFromFill pairs(window, {{"?POL:POFrom", "?POL:POTo"}});
//     ... in TakeSelected: pairs.fill(selected control);
#include <string>
#include <utility>
#include <vector>

#include "frame/form/declared_form.h"

namespace krv::form {

class ToFromFill {
public:
    ToFromFill(DeclaredForm& window, const std::vector<std::pair<std::string, std::string>>& pairs);

    // `control` got the focus: when it is a To entry of a pair and blank, it takes its From
    // value. True when it did.
    bool fill(int control);

private:
    ui::Window& window_;
    std::vector<std::pair<int, int>> pairs_;   // from, to
};

}  // namespace krv::form
