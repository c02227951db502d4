// A web host serving the item form, for its browser test:
//   krvweb_itemform FOLDER PASSWORD
// makes the demo company in FOLDER/DEMO with the users ADM (every tab of the item form) and
// LIM (no Vendor Pricing tab), both with PASSWORD, serves on 127.0.0.1 at a free port,
// prints "URL http://..." and runs until its standard input closes. Its menu adds an item,
// changes the first item in id order and changes the serial-numbered item SERIAL-KIT, as the
// item list's Insert and Change do.
#include <vector>

#include "items/update_in_master.h"
#include "platform/classlib/levels.h"
#include "platform/web/web_host.h"
#include "records/file_managers.h"
#include "tests/support/fixture_web_host.h"
#include "tests/support/item_fields.h"

namespace {

constexpr const char* serialItem = "SERIAL-KIT";

// Changes the item `id`, or the first in id order when none is named.
void runItemForm(krv::Request request, const char* id = nullptr) {
    if (request == krv::Request::Change) {
        AccessINMaster.Open();
        INM.ItemID = id ? id : "";
        const bool found =
            id ? AccessINMaster.TryFetch(INMasterRecord::KeyItemID).found()
               : AccessINMaster.SetKeyStart(INMasterRecord::KeyItemID).found() && AccessINMaster.TryNext().found();
        AccessINMaster.Close();
        if (!found) return;
    }
    GLO.GLOBALREQUEST = krv::toByte(request);
    UpdateINMaster();
}

// An item counted by serial numbers.
bool addSerialItem() {
    AccessINMaster.Open();
    AccessINMaster.PrimeRecord();
    krv::test::fillItem(
        {.id = serialItem, .description = "Serial-numbered meter kit", .unit = "EA", .type = "N", .glAccount = "1400"});
    INM.Active = 1;
    INM.Serialized = 1;
    const bool added = AccessINMaster.Insert() == krv::Level::Benign;
    AccessINMaster.Close();
    return added;
}

// LIM may not see the item form's Vendor Pricing tab.
bool addLimitedUser() {
    AccessUserFile.Open();
    AccessUserFile.PrimeRecord();
    USR.UserID = "LIM";
    USR.ItemRights = 1;
    USR.ItemTabRights = "11101111";
    const bool added = AccessUserFile.Insert() == krv::Level::Benign;
    AccessUserFile.Close();
    return added;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<krv::web::MenuEntry> menu = {
        {"Items", "AddItem", "Add an Item", [] { runItemForm(krv::Request::Insert); }},
        {"Items", "ChangeItem", "Change the First Item", [] { runItemForm(krv::Request::Change); }},
        {"Items", "ChangeSerialItem", "Change the Serial Item", [] { runItemForm(krv::Request::Change, serialItem); }},
    };
    return krv::test::serveDemoCompany("krvweb_itemform", argc, argv, {"ADM", "LIM"},
                                       [] { return addLimitedUser() && addSerialItem(); }, std::move(menu));
}
