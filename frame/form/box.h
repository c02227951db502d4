#pragma once
// A place on a window in dialog units.

namespace krv::form {

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

inline bool placed(const Box& box) { return box.width > 0 || box.height > 0; }

}  // namespace krv::form
