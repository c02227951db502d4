/*
 * Keeps 255 key slots in which 0 marks a free slot; callers use positions 1 to 255, stored at
 * index position - 1.
 */
#include "platform/runtime/ui/alert_keys.h"

#include <algorithm>

namespace krv::ui {

bool AlertKeys::alert(int key, int position) {
    if (position == 0) {
        // Position 0 fills the lowest free slot; nothing stops the same key from sitting in
        // several slots.
        auto free = std::find(keys_.begin(), keys_.end(), 0);
        if (free == keys_.end()) return false;
        *free = key;
        return true;
    }
    if (position < 1 || position > slots) return false;
    keys_[position - 1] = key;
    return true;
}

void AlertKeys::clear(int key) { std::replace(keys_.begin(), keys_.end(), key, 0); }

void AlertKeys::clearAll() { keys_.fill(0); }

int AlertKeys::at(int position) const {
    if (position < 1 || position > slots) return 0;
    return keys_[position - 1];
}

bool AlertKeys::isAlerted(int key) const {
    // Key 0 is never alerted, since 0 means an empty slot.
    return key != 0 && std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

}  // namespace krv::ui
