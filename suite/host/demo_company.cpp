/*
 * Builds a demo company in a data folder. It makes the folders and the company, points the
 * thread's data session at the folder, and opens every file the demo uses. It then writes, in
 * order, items and prices, assembly members, locations, areas and stock, the system record and a
 * user, rows for other modules' pickers, the history and the company name, stopping at the first
 * failure. Nearly every row goes through keep, which adds a row only when its key is not found, so
 * a second run keeps the rows already there. The files are closed whatever happened; only then are
 * the report files written and the company counted for describeCompany.
 */
#include "suite/host/demo_company.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/private_files.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/data/file_use.h"
#include "platform/runtime/data/read_status.h"
#include "records/records.h"
#include "suite/company_setup.h"
#include "suite/host/demo_history.h"
#include "suite/host/demo_reports.h"

namespace krv::host {
namespace {

// Prices, costs and reorder levels are text, parsed with Decimal::fromText in addItems. The last
// two fields have defaults, so plain items list only seven values.
struct DemoItem {
    const char* id;
    const char* description;
    const char* unit;
    const char* category;
    const char* price;
    const char* cost;
    const char* reorderLevel;
    bool serialized = false;
    const char* assemblyType = "N";  // "A" built from its members, "B" sold as its members
};

constexpr DemoItem demoItems[] = {
    {"PVC-050", "1/2\" PVC pipe, 10 ft", "EA", "Plumbing", "4.25", "2.10", "100"},
    {"CU-075", "3/4\" copper pipe, 10 ft", "EA", "Plumbing", "28.50", "17.80", "50"},
    {"GLUE-PVC", "PVC cement, 8 oz", "EA", "Plumbing", "7.95", "4.20", "12"},
    {"WIRE-12", "12 AWG THHN wire, 500 ft", "RL", "Electrical", "89.00", "61.25", "20"},
    {"BOX-4SQ", "4\" square junction box", "EA", "Electrical", "3.10", "1.45", "0"},
    {"HTR-40", "40 gal electric water heater", "EA", "Plumbing", "649.00", "412.00", "1", true},
    {"KIT-PVC", "PVC repair kit", "EA", "Plumbing", "19.95", "8.40", "0", false, "A"},
    {"BND-BATH", "Bathroom rough-in bundle", "EA", "Plumbing", "189.00", "0", "0", false, "B"},
};

// The members of the assembly and of the bundle, per unit of their parent.
struct DemoMember {
    const char* parent;
    const char* member;
    double quantity;
    const char* unit;
};

// Quantities are per unit of the parent: each BND-BATH takes 6 PVC-050, 4 CU-075, 1 GLUE-PVC and 2
// BOX-4SQ.
constexpr DemoMember demoMembers[] = {
    {"KIT-PVC", "PVC-050", 2, "EA"}, {"KIT-PVC", "GLUE-PVC", 1, "EA"},  {"BND-BATH", "PVC-050", 6, "EA"},
    {"BND-BATH", "CU-075", 4, "EA"}, {"BND-BATH", "GLUE-PVC", 1, "EA"}, {"BND-BATH", "BOX-4SQ", 2, "EA"},
};

// The accounts every stock item posts to.
constexpr const char* inventoryAccount = "1400";
constexpr const char* incomeAccount = "4000";

struct DemoStock {
    const char* item;
    const char* location;
    const char* area;
    int quantity;
};

// Each row becomes an INItem stock row and also counts toward its item's OnHand.
constexpr DemoStock demoStock[] = {
    {"PVC-050", "MAIN", "A1", 120}, {"PVC-050", "TRUCK1", "BED", 15}, {"CU-075", "MAIN", "A1", 40},
    {"GLUE-PVC", "MAIN", "A1", 24}, {"WIRE-12", "MAIN", "A2", 12},    {"WIRE-12", "TRUCK1", "BED", 2},
    {"BOX-4SQ", "MAIN", "A2", 200}, {"HTR-40", "MAIN", "A2", 2},
};

// Adds the row that `fill` puts in the buffer unless a row with its `key` is there already. A
// row that cannot be read is no row to add: false, the thread's error naming the file and the
// driver's reason.
template <class Fill>
bool keep(File& file, const KeyRef& key, Fill fill) {
    // The buffer is cleared and filled once so get has the key fields to look up. It is cleared
    // and filled again before add, so the row added is exactly what fill sets, whatever the lookup
    // left behind.
    file.clear();
    fill();
    ReadStatus read;
    // took is true when the row was found: there is nothing to add, and the row on file is kept
    // unchanged.
    if (read.took(file.get(key))) return true;
    // Separates a read error from "not found", so a row that cannot be read is never added over
    // again.
    if (read.failed()) return false;
    file.clear();
    fill();
    return file.add() == errors::noError;
}

bool addItems() {
    for (const DemoItem& item : demoItems) {
        Decimal onHand;
        // The on-hand total is the sum of the item's stock rows: PVC-050 gives 120 + 15 = 135, and
        // KIT-PVC, with none, gives 0.
        for (const DemoStock& stock : demoStock) {
            if (std::string_view(stock.item) == item.id) onHand += Decimal(stock.quantity);
        }
        bool kept = keep(INMaster, INMasterRecord::KeyItemID, [&] {
            INM.ItemID = item.id;
            INM.Description = item.description;
            INM.Unit = item.unit;
            INM.SellUnit1 = item.unit;
            INM.Category = item.category;
            INM.LastCost = Decimal::fromText(item.cost);
            // AverageCost holds a double, so the parsed cost is converted.
            INM.AverageCost = Decimal::fromText(item.cost).toDouble();
            INM.OnHand = onHand;
            INM.ReOrderLevel = Decimal::fromText(item.reorderLevel);
            INM.EvalMethod = "AVG";
            INM.AssemblyType = item.assemblyType;
            INM.Exempt = std::string_view(item.assemblyType) == "B" ? 1 : 0;  // a bundle's stock is its members'
            INM.GLAccount = inventoryAccount;
            INM.IncomeAccount = incomeAccount;
            INM.Active = 1;
            INM.Taxable = 1;
            INM.Serialized = item.serialized ? 1 : 0;
            INM.DateChanged = clock().today();
        });
        // The short-circuit skips the price row once the master row has failed.
        kept = kept && keep(INPrice, INPriceRecord::KeyItemLevel, [&] {
            INP.ItemID = item.id;
            INP.Level = 1;
            INP.Price = Decimal::fromText(item.price);
            INP.Unit = item.unit;
        });
        if (!kept) return false;
    }
    return true;
}

// The members of the assembly and the bundle, on a company without any members yet (one in
// use keeps its own).
bool addMembers() {
    // Members bypass keep: if any member row exists, none are added, so a company in use keeps its
    // own set.
    if (INAsmbly.records() != 0) return true;
    for (const DemoMember& member : demoMembers) {
        INAsmbly.clear();
        INA.ItemID = member.parent;
        INA.MemberItemID = member.member;
        INA.Quantity = member.quantity;
        INA.UnitName = member.unit;
        if (INAsmbly.add() != errors::noError) return false;
    }
    return true;
}

bool addPlaces() {
    struct Place {
        const char* location;
        const char* description;
        const char* type;
    };
    for (const Place& place : {Place{"MAIN", "Main Warehouse", "W"}, Place{"TRUCK1", "Service Truck 1", "T"}}) {
        if (!keep(INLoc, INLocRecord::KeyLocationID, [&] {
                INL.LocationID = place.location;
                INL.Description = place.description;
                INL.Type = place.type;
            })) {
            return false;
        }
    }
    // For areas, the third field carries the bin id rather than a type.
    for (const Place& area : {Place{"MAIN", "Aisle 1 - Plumbing", "A1"}, Place{"MAIN", "Aisle 2 - Electrical", "A2"},
                              Place{"TRUCK1", "Truck bed", "BED"}}) {
        if (!keep(INBin, INBinRecord::KeyLocBin, [&] {
                INBN.LocationID = area.location;
                INBN.BinID = area.type;
                INBN.Description = area.description;
            })) {
            return false;
        }
    }
    // Record ids run from 1 to 8 in demoStock order; a stock row already filed under the same
    // item, location and bin keeps its own id.
    std::uint32_t recordId = 0;
    for (const DemoStock& stock : demoStock) {
        ++recordId;
        if (!keep(INItem, INItemRecord::KeyItemLocBin, [&] {
                INI.RecordID = recordId;
                INI.ItemID = stock.item;
                INI.LocationID = stock.location;
                INI.BinID = stock.area;
                INI.QuantityOnHand = Decimal(stock.quantity);
            })) {
            return false;
        }
    }
    return true;
}

bool addSystemAndUser() {
    // The system record is added only to an empty file; an existing one is left as it is, without
    // a key lookup.
    if (Systems.records() == 0) {
        Systems.clear();
        SYS.CostingMethod = "A";
        SYS.AutoTicketNumber = 1;
        SYS.NextTicketNumber = 1000;
        SYS.AutoPONumber = 1;
        SYS.NextPONumber = 5005;  // above the history's orders 5001 to 5004
        SYS.CompanyAddress1 = "100 Main Street";
        SYS.CompanyCity = "Burlington";
        SYS.CompanyState = "VT";
        SYS.CompanyZip = "05401";
        SYS.CompanyPhone = "802-555-0100";
        if (Systems.add() != errors::noError) return false;
    }
    return keep(UserFile, UserFileRecord::KeyUserID, [] {
        USR.RecordID = 1;
        USR.UserID = demoUserId;
        USR.FirstName = "Avery";
        USR.LastName = "Admin";
        USR.ItemRights = 1;
        USR.LocationRights = 1;
        USR.BackupBeforePosting = 1;
        USR.ItemTabRights = "11111111";
    });
}

// A few rows of the other modules, so that their pickers have something to offer.
bool addNeighbours() {
    // Each later keep is reached only while kept is true, so nothing more is written after the
    // first failure.
    bool kept = keep(APVendor, APVendorRecord::KeyVendorID, [] {
        APV.VendorID = 1;
        APV.VendorName = "Green Mountain Supply";
        APV.Address = "25 Pine Street";
        APV.City = "Burlington";
        APV.State = "VT";
        APV.ZipCode = "05401";
    });
    kept = kept && keep(APVendor, APVendorRecord::KeyVendorID, [] {
               APV.VendorID = 2;
               APV.VendorName = "Champlain Electric Supply";
               APV.City = "Winooski";
               APV.State = "VT";
           });
    for (const auto& customer : {std::pair{1, "Lakeside Clinic"}, std::pair{2, "Maple Street Homes"}}) {
        kept = kept && keep(ARCust, ARCustRecord::KeyCustomerID, [&] {
                   ARC.CustomerID = customer.first;
                   ARC.CustomerName = customer.second;
                   ARC.PriceLevel = 1;
               });
    }
    for (const auto& job :
         {std::pair{"J-1001", "Lakeside Clinic renovation"}, std::pair{"J-1002", "Maple Street duplex"},
          std::pair{"J-1003", "Harbor Street bathrooms"}}) {
        kept = kept && keep(JCHeader, JCHeaderRecord::KeyJobID, [&] {
                   JCH.JobID = job.first;
                   JCH.JobName = job.second;
                   JCH.Active = 1;
               });
    }
    for (const auto& account :
         {std::pair{"1400", "Inventory"}, std::pair{"4000", "Sales"}, std::pair{"5000", "Cost of goods sold"}}) {
        kept = kept && keep(GLMaster, GLMasterRecord::KeyAccount, [&] {
                   GLM.Account = account.first;
                   GLM.Description = account.second;
               });
    }
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int period = 1; period <= 12; ++period) {
        // Periods 1 to 12 take their names from months[period - 1]; period 3, for example, is
        // "Mar".
        kept = kept && keep(GLFiscal, GLFiscalRecord::KeyFiscalPeriodDown, [&] {
            GLF.FiscalPeriod = static_cast<std::uint16_t>(period);
            GLF.FiscalPeriodName = months[period - 1];
        });
    }
    kept = kept && keep(EQHeader, EQHeaderRecord::KeyEquipmentID, [] {
        EQH.EquipmentID = "TRK-01";
        EQH.Description = "Service truck";
    });
    return kept;
}

// A name the user gave the company since is kept.
bool nameCompany(const std::string& folder) {
    // setCompanyName runs only when the folder has no name yet.
    return !suite::companyName(folder).empty() || suite::setCompanyName(folder, demoCompanyName);
}

// INMaster, INPrice and INItem are also among the history's files; the std::find check lists each
// file once, so it is opened and closed only once.
std::vector<File*> demoFiles() {
    std::vector<File*> files{&INMaster, &INPrice,  &INAsmbly, &INLoc,    &INBin,    &INItem,   &Systems,
                             &UserFile, &APVendor, &ARCust,   &JCHeader, &GLMaster, &GLFiscal, &EQHeader};
    for (File* file : demoHistoryFiles())
        if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
    return files;
}

}  // namespace

bool createDemoCompany(const std::string& folder, DemoSummary& summary) {
    std::string notMade;
    if (!makePrivateFolders(folder, notMade)) {
        // The folder that could not be made is reported with EACCES, so the caller gets a reason
        // even without a driver error.
        setDriverError(EACCES, notMade, folder);
        return false;
    }
    if (!suite::createCompany(folder)) return false;
    setDataFolder(folder);
    bool opened = true;
    // A file that is already open is used as it is. After the first open fails, no more files are
    // opened and nothing is written.
    for (File* file : demoFiles()) opened = opened && (file->isOpen() || file->open() == errors::noError);
    // The order matters: the history prices its lines from the INMaster and INPrice rows that
    // addItems writes, and its lots come from the INItem rows that addPlaces writes.
    bool written = opened && addItems() && addMembers() && addPlaces() && addSystemAndUser() && addNeighbours() &&
                   addDemoHistory() && nameCompany(folder);
    // The error is captured before the closes, because a close can replace the thread's error.
    ThreadError failure = threadError();
    bool closed = true;
    for (File* file : demoFiles()) {
        // Only the first close failure is recorded, and it replaces the saved error only when all
        // writing succeeded, so a write error stays the one reported.
        if (file->isOpen() && file->close() != errors::noError && closed) {
            closed = false;
            if (written) failure = threadError();
        }
    }
    if (!written || !closed) {
        setThreadError(failure);  // with the driver's reason
        return false;
    }
    std::string reportsNotWritten;
    // The report files are written only after the data files are closed.
    if (!writeDemoReports(folder, reportsNotWritten)) {
        setDriverError(EACCES, reportsNotWritten, folder);
        return false;
    }
    return summarizeCompany(summary);
}

// Each file is counted inside withFileOpen, and the count is accepted only when errorCode shows no
// error after records().
bool summarizeCompany(DemoSummary& summary) {
    summary.folder = dataFolder();
    struct Count {
        File* file;
        long long* into;
    };
    for (Count count : {Count{&INMaster, &summary.items}, Count{&INLoc, &summary.locations},
                        Count{&INBin, &summary.areas}, Count{&INItem, &summary.stockRows},
                        Count{&UserFile, &summary.users}}) {
        const bool counted = withFileOpen(*count.file, [&] {
            *count.into = count.file->records();
            return errorCode() == errors::noError;
        });
        if (!counted) return false;
    }
    // Cleared first, so a repeated summary does not append ids twice.
    summary.userIds.clear();
    return withFileOpen(UserFile, [&] {
        UserFile.clear();
        ReadStatus read;
        // Reads from the start of the user-id key until next stops, so the ids come in key order.
        if (read.took(UserFile.set(UserFileRecord::KeyUserID)))
            while (read.took(UserFile.next())) summary.userIds.push_back(USR.UserID.clipped());
        // The loop ends both at the end of the file and on a read error; failed tells the two
        // apart, and raiseFailure sets the thread's error.
        if (!read.failed()) return true;
        (void)read.raiseFailure();
        return false;
    });
}

namespace {

std::string counted(long long count, std::string_view noun) {
    // Adds "s" for every count but one: 1 gives "1 item", 0 gives "0 items" and 3 gives "3 areas".
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

}  // namespace

std::string describeCompany(const DemoSummary& summary) {
    std::string users;
    // Joins the ids with ", ", as in "ADM, BOB"; with no ids, the parenthesis is left out of the
    // description.
    for (const std::string& id : summary.userIds) users += (users.empty() ? "" : ", ") + id;
    return counted(summary.items, "item") + ", " + counted(summary.locations, "location") + " with " +
           counted(summary.areas, "area") + ", " + counted(summary.stockRows, "stock row") + ", " +
           counted(summary.users, "user") + (users.empty() ? "" : " (" + users + ")");
}

}  // namespace krv::host
