#pragma once
// The 255 alert-key slots of a control or a window. A key in any slot is alerted: pressing it
// raises PreAlertKey and AlertKey instead of its ordinary action.
#include <array>

namespace krv::ui {

class AlertKeys {
public:
    static constexpr int slots = 255;

    // Puts `key` in slot `position` (1..255), or in the first free slot when 0. Returns
    // false when the position is out of range or no slot is free.
    bool alert(int key, int position = 0);
    void clear(int key);     // every slot holding `key`
    void clearAll();
    int at(int position) const;  // 0 when empty or out of range
    bool isAlerted(int key) const;

private:
    std::array<int, slots> keys_{};
};

}  // namespace krv::ui
