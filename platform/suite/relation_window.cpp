/*
 * Ties a window manager to a relation manager. initOver sets the procedure name and runs the base
 * Init. Only if Init succeeds does it open the relation and its primary file, and then attach the
 * window. Kill closes the relation after the base Kill and returns the base Kill's code.
 */
#include "platform/suite/relation_window.h"

#include <utility>

namespace krv::suite {

RelationWindow::RelationWindow(RelationManager& relation, std::string procedure)
    : relation_(relation), procedure_(std::move(procedure)) {}

int RelationWindow::initOver(ui::Window& window) {
    procedureName = procedure_;
    if (int rc = WindowManager::Init()) return rc;
    relation_.Open();
    relation_.Me().UseFile();
    setWindow(window);
    return 0;
}

int RelationWindow::Kill() {
    int rc = WindowManager::Kill();
    relation_.Close();
    return rc;
}

}  // namespace krv::suite
