// A window of the host over one file: the relation opens with the window and its file is read
// from the start, and the relation closes again with the window.
#pragma once

#include <string>

#include "platform/classlib/relation_manager.h"
#include "platform/classlib/window_manager.h"
#include "platform/runtime/ui/window.h"

namespace krv::suite {

class RelationWindow : public WindowManager {
public:
    Level Kill() override;

protected:
    RelationWindow(RelationManager& relation, std::string procedure);

    // Names the procedure, runs the manager's Init, opens the relation and takes `window`;
    // returns Init's code.
    Level initOver(ui::Window& window);

private:
    RelationManager& relation_;
    std::string procedure_;
};

}  // namespace krv::suite
