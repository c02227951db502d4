#pragma once
// What krvweb serves of the module it loaded: the menu of its windows, by subsystem, with the
// item list a person designs, the Inventory Listing and the favourites launcher, and the hooks
// that start and end each session thread in the module. An entry the library does not export
// is left out, so that the menu shows only what works.
//
//     std::unique_ptr<host::ModuleHost> module = host::ModuleHost::load(library, "", error);
//     web::WebHost host(settings, moduleMenu(module.get()), moduleSessionHooks(module.get()));
#include <vector>

#include "platform/web/menu_entry.h"
#include "platform/web/web_session.h"
#include "suite/host/module_host.h"

namespace krv::web {

// The menu of `module`'s windows (none without a module); the entries call into `module`,
// which outlives them.
std::vector<MenuEntry> moduleMenu(const host::ModuleHost* module);

// Each session thread starts the module's thread and the user's session of the suite, and
// ends them with the files it opened; a sign-in marks the user present in the company until
// the session ends.
SessionHooks moduleSessionHooks(const host::ModuleHost* module);

}  // namespace krv::web
