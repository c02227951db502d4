/*
 * Builds what the web host serves of a loaded module: the menu entries and the hooks run around
 * each session thread. Each row of the procedures table is looked up in the module by its name and
 * kept only when the lookup returns an entry, so the menu holds just the exported windows. The
 * extra report entries wrap exported procedures: they set report-writer globals, run a filter
 * first, or look procedures up when they are chosen. Every entry and hook captures the raw module
 * pointer, which is why the module must outlive the menu and the host.
 */
#include "suite/web/module_menu.h"

#include <string>
#include <string_view>

#include "platform/kits/report_writer/frb_globals.h"
#include "platform/runtime/data/data_session.h"
#include "records/globals.h"
#include "suite/favorite_reports.h"
#include "suite/host/demo_reports.h"
#include "suite/inventory_listing_filter.h"
#include "suite/session.h"
#include "suite/signed_in_users.h"

namespace krv::web {
namespace {

// One menu row: the subsystem it is listed under, the exported procedure's name (also used as the
// entry's name), and the caption shown.
struct Procedure {
    const char* subsystem;
    const char* name;
    const char* caption;
};

// The module's windows a user opens from the menu, by subsystem.
const Procedure procedures[] = {
    {"Items", "BrowseINMaster", "Browse the Item File"},
    {"Items", "BrowseINLoc", "Locations"},
    {"Items", "EditINMasterInPlace", "Inventory Price File Edit in Place"},
    {"Items", "TestAdiQueueHandler", "Items in a List Edited in Place (not saved)"},
    {"Adjustments", "BrowseINAdjust", "Inventory Adjustments"},
    {"Adjustments", "BrowseINAdjustNew", "Inventory Adjustments in Batches"},
    {"Adjustments", "EnterInventoryCount", "Physical Inventory Count"},
    {"Pick Tickets", "BrowseINBatch", "Inventory Pick Tickets"},
    {"Reports", "BrowseINCountLimits", "Physical Count Worksheet"},
    {"Reports", "BrowseINLocListLimits", "Location Listing"},
    {"Reports", "BrowseINMasterListLimits", "Item Listing"},
    {"Reports", "BrowseINReorderLimits", "Reorder Report"},
    {"Reports", "BrowseINStockStatLimits", "Stock Status"},
    {"Reports", "BrowseINValuationLimits", "Inventory Valuation"},
    {"Reports", "BrowseBOMLimits", "Bill of Materials"},
    {"Reports", "BrowseINHistoryLimits", "Inventory History"},
    {"Reports", "BrowseINProfitLimits", "Inventory Profitability"},
    {"Reports", "BrowseINRankingLimits", "Inventory Ranking"},
    {"Reports", "BrowseINTicketListLimits", "Pick Ticket History"},
    {"Reports", "BrowseINSalesListLimits", "Price by Sales Level"},
    {"Reports", "BrowseINSerialLimits", "Serial Number Tracking"},
    {"Reports", "BrowseINPurchaseListLimits", "Purchase Price Listing"},
    {"Reports", "BrowseINPriceListLimits", "Price List"},
};

}  // namespace

// A null module gives an empty menu. With any module, Favorite Reports is always added, even when
// none of the table's procedures are exported.
std::vector<MenuEntry> moduleMenu(const host::ModuleHost* module) {
    std::vector<MenuEntry> menu;
    if (!module) return menu;
    for (const Procedure& p : procedures) {
        // Entries keep the table's order, so each subsystem's windows appear in the order listed
        // above.
        if (auto entry = module->procedure(p.name)) menu.push_back({p.subsystem, p.name, p.caption, entry});
    }
    // The item list a person designs: the report-writer kit's globals name the company's
    // Reports folder and the mode for the module's chooser of report files.
    if (auto chooser = module->procedure("ChooseItemListReport")) {
        // Each mode pairs an entry with the value written to FRB::REPORTEDITACTION: 0 for
        // "ItemListDesigned", 1 for "DesignItemList". Both entries call the same chooser.
        struct Mode {
            const char* name;
            const char* caption;
            long design;
        };
        for (const Mode mode :
             {Mode{"ItemListDesigned", "Item List (designed)", 0}, Mode{"DesignItemList", "Design Item List", 1}}) {
            // The search path is built when the entry runs, not when the menu is built, so it
            // follows the GLO.DATAPATH of that moment. For example, a clipped data path "C:\Data"
            // gives "C:\Data\" followed by host::reportsFolderName.
            menu.push_back({"Reports", mode.name, mode.caption, [chooser, design = mode.design] {
                                FRB::REPORTSEARCHPATH =
                                    GLO.DATAPATH.clipped() + "\\" + std::string(host::reportsFolderName);
                                // Both globals are set before chooser() is called, so the chooser
                                // starts with this mode and this folder.
                                FRB::REPORTEDITACTION = design;
                                chooser();
                            }});
        }
    }
    // The Inventory Listing takes its filter from its caller: the host asks for one.
    if (auto print = module->procedure("PrintINMaster")) {
        // The print procedure is never called directly: the filter receives it and decides when it
        // runs.
        menu.push_back(
            {"Reports", "PrintINMaster", "Inventory Listing", [print] { suite::InventoryListingFilter(print); }});
    }
    // The suite's favourites launcher opens the module's report lists for one favourite.
    menu.push_back({"Reports", "FavoriteReports", "Favorite Reports", [module] {
                        // Procedures are looked up by name each time the launcher asks, not when
                        // the menu is built. A name the module does not export comes back as an
                        // empty entry.
                        suite::FavoriteReports(
                            [module](std::string_view name) { return module->procedure(std::string(name)); });
                    }});
    return menu;
}

// The hook calls an exported procedure by name and does nothing for a null module or a missing
// name. That is why a host with no module still gets working session callbacks.
SessionHooks moduleSessionHooks(const host::ModuleHost* module) {
    auto hook = [module](const char* name) {
        if (auto entry = module ? module->procedure(name) : nullptr) entry();
    };
    // Order matters here: the module's thread start runs before the suite's session starts, and on
    // the end hook the module's thread end runs before the session's connections are closed.
    return {[hook](const HostUser& user) {
                hook("KRVIN_ThreadStart");
                suite::startSession({user.dataPath, user.userId, user.companyId});
            },
            [hook] {
                hook("KRVIN_ThreadEnd");
                closeSessionConnections();
            },
            [](const HostUser& user) {
                // Sign-in never touches the module; its result is whatever signInToCompany returns
                // for the user's data path, user and company.
                return suite::signInToCompany({user.dataPath, user.userId, user.companyId});
            }};
}

}  // namespace krv::web
