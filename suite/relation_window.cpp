#include "suite/relation_window.h"

#include <utility>

namespace krv::suite {

RelationWindow::RelationWindow(RelationManager& relation, std::string procedure)
    : relation_(relation), procedure_(std::move(procedure)) {}

Level RelationWindow::initOver(ui::Window& window) {
    procedureName = procedure_;
    if (Level rc = WindowManager::Init(); rc != Level::Benign) return rc;
    relation_.Open();
    setWindow(window);
    return relation_.Me().UseFile();  // a file that cannot be opened was reported: no window
}

Level RelationWindow::Kill() {
    Level rc = WindowManager::Kill();
    relation_.Close();
    return rc;
}

}  // namespace krv::suite
