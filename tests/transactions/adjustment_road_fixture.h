#pragma once
// A company ready for adjustments outside batches: item PIPE with 20 on hand at MAIN/A1 and
// two open lots (4 at 5.00, then 10 at 6.00), GL account 5000, user ADM (Ada Admin) with
// location rights, costing by FIFO, and a previewer that keeps the pages shown. A list
// watcher notes what the adjustment list shows each time its window waits.
#include <string>
#include <vector>

#include "platform/kits/preview/scripted_previewer.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/ui/keys.h"
#include "tests/items/list_watching_user.h"
#include "tests/support/place_fixtures.h"
#include "transactions_fixture.h"

namespace krv::test {

// Notes every new state of `list` in turn.
class ListHistoryUser : public ListWatchingUser {
public:
    using ListWatchingUser::ListWatchingUser;
    void awaitInput(ui::Window& window) override {
        if (window.number(listName_)) {
            ListWatchingUser::awaitInput(window);
            if (history.empty() || history.back() != texts()) history.push_back(texts());
            return;
        }
        ListWatchingUser::awaitInput(window);
    }
    std::vector<std::vector<std::string>> history;

private:
    std::string listName_ = "?List";
};

class AdjustmentRoad : public TransactionsTest {
protected:
    AdjustmentRoad() {
        GLO.CONTROLPATH = modulePath(folder.path());
        GLO.DATAPATH = modulePath(folder.path());
        GLO.COMPANYNAME = "Korvale Test Co";
        GLO.PRINTPREVIEW = 1;
        GLO.TAGQUE.free();
        setCostingMethod('F');
        addItem("PIPE", 1.75, 2.5);
        INM.Description = "Steel pipe";
        EXPECT_EQ(INMaster.put(), 0);
        addStock("PIPE", "MAIN", "A1", "20");
        addLot({"PIPE", 80000, "4", 5.00});
        addLot({"PIPE", 80010, "10", 6.00});
        EXPECT_EQ(openFiles({&INLoc, &INBin, &GLMaster, &UserLog}), 0);
        addPlace("MAIN", "A1");
        addRow(GLMaster, [] { GLM.Account = "5000"; });
        addUser("ADM", "Ada", "Admin");
    }
    ~AdjustmentRoad() override { GLO.TAGQUE.free(); }

    static void addUser(const char* id, const char* first, const char* last) {
        addRow(UserFile, [&] {
            USR.UserID = id;
            USR.FirstName = first;
            USR.LastName = last;
            USR.LocationRights = 1;
        });
    }

    // Types a removal of `quantity` PIPE from MAIN/A1 offset to account 5000 into the open form.
    static ScriptedUser& typeRemoval(ScriptedUser& who, const char* description, const char* quantity) {
        return who.in("UpdateINAdjust")
            .type("?TransDescription", description).press(ui::key::tab)
            .click("?FromTo:Radio2")
            .type("?INTD:ItemID", "PIPE").press(ui::key::tab)
            .type("?INTD:LocationFrom", "MAIN").press(ui::key::tab)
            .type("?INTD:BinFrom", "A1").press(ui::key::tab)
            .type("?INTD:Quantity", quantity).press(ui::key::tab)
            .type("?INTD:Account", "5000").press(ui::key::tab);
    }

    // The unposted adjustments of `batch` as "description: type item quantity".
    static std::vector<std::string> unposted(std::uint16_t batch) {
        std::vector<std::string> rows;
        INTicket.clear();
        INT.BatchID = batch;
        if (INTicket.set(INTicketRecord::KeyBatchID) != 0) return rows;
        while (INTicket.next() == 0 && INT.BatchID == batch) {
            if (INT.Posted != 0) continue;
            const INTicketRecord header = INT;
            INTkDet.clear();
            INTD.TicketID = header.TicketID;
            const bool line = INTkDet.get(INTkDetRecord::KeyTicketID) == 0;
            rows.push_back(header.Description.clipped() + ": " +
                           (line ? INTD.Type.clipped() + " " + INTD.ItemID.clipped() + " " +
                                       Decimal(INTD.Quantity).toString()
                                 : std::string("no line")));
            INT = header;
        }
        return rows;
    }

    // An unposted adjustment of `batch` stored directly: its ticket id.
    static std::uint32_t storeAdjustment(std::uint16_t batch, const char* description, const char* type,
                                         const char* quantity, const char* location = "MAIN", const char* area = "A1") {
        const std::uint32_t ticket = addTicket(batch, "", 82000);
        INT.Description = description;
        EXPECT_EQ(INTicket.put(), 0);
        primeLine(ticket, type, "PIPE", quantity);
        (std::string(type) == "Add" ? INTD.LocationTo : INTD.LocationFrom) = location;
        (std::string(type) == "Add" ? INTD.BinTo : INTD.BinFrom) = area;
        INTD.Account = "5000";
        saveLine();
        return ticket;
    }

    // Every line of every page the previewer was shown, in order.
    std::vector<std::string> previewedLines() const {
        std::vector<std::string> lines;
        for (const auto& call : previewer.calls())
            for (const auto& page : call.pageLines) lines.insert(lines.end(), page.begin(), page.end());
        return lines;
    }

    static std::vector<std::string> exportRows() {
        std::vector<std::string> rows;
        GLO.RXQUEUE.locked([&](auto& queue) {
            for (const auto& row : queue.rows()) rows.push_back(clip(row.Text));
            return 0;
        });
        return rows;
    }

    preview::ScriptedPreviewer previewer;
    preview::ScopedPreviewer previewerInstalled{previewer};
};

}  // namespace krv::test
