#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <latch>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/data/data_session.h"
#include "records/ticket_lines.h"
#include "suite/krvmisc.h"
#include "transactions/lines/line_commitment.h"
#include "transactions/lines/remove_ticket_line.h"
#include "transactions/lines/serial_lots.h"
#include "transactions/lines/whole_ticket_removal.h"
#include "transactions_fixture.h"

namespace krv::test {
namespace {

constexpr std::uint16_t pickBatch = 5;
constexpr int writers = 4;
constexpr int ticketsPerWriter = 12;
constexpr int postings = 12;

// What a writer was told it did to one ticket: the quantity of its one line as last saved, 0
// when the ticket was removed or its first save refused.
struct Reported {
    bool pick = false;
    long quantity = 0;
};

// Several users enter, change and remove adjustments and pick lines (some of a serial-tracked
// item) while another posts, again and again. Whatever each was told, the files agree with
// it: the lines are those reported done, the area's on hand and the item's own total fell by
// exactly the posted lines, the commitment is the unposted pick lines', the lots were used by
// exactly what was posted, and a serial lot is held only by a kept, unposted line.
class ConcurrentTicketWrites : public TransactionsTest {
protected:
    ConcurrentTicketWrites() {
        addStock("PIPE", "MAIN", "A1", "100000");
        INMaster.clear();
        INM.ItemID = "PIPE";
        EXPECT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
        INM.OnHand = Decimal(100000);
        EXPECT_EQ(INMaster.put(), 0);
        addLot({"PIPE", 79100, "100000", 1.0});
        INBatch.clear();
        INB.BatchID = pickBatch;
        EXPECT_EQ(INBatch.add(), 0);
        addStock("SAW", "MAIN", "A1", std::to_string(writers * ticketsPerWriter).c_str());
        for (int i = 0; i < writers * ticketsPerWriter; ++i) {
            serials_.push_back(addSerial(("SN-" + std::to_string(i)).c_str()));
            addLot({"SAW", 79100, "1", 80.0, "0", serials_.back()});
        }
        setCostingMethod('F');
        GLO.TAGQUE.free();
        GLO.TAGQUE.add(TagQueueRow{pickBatch});
    }
    ~ConcurrentTicketWrites() override { GLO.TAGQUE.free(); }

    // One writer: each ticket gets a line, has it changed, and every third is removed.
    void write(int number, ScriptedUser& own) {
        for (int i = 0; i < ticketsPerWriter; ++i) {
            const bool pick = (i + number) % 2 == 0;
            const int added = inWriteTransaction({&INTicket}, [&] {
                INTicket.clear();
                INT.BatchID = pick ? pickBatch : adjustmentBatchID;
                INT.Type = pick ? "T" : "";
                return INTicket.add();
            });
            ASSERT_EQ(added, 0);
            const std::uint32_t ticket = INT.TicketID;
            Reported done{pick, 0};
            auto answerAny = [&] {
                if (own.done()) own.answerMessage("", 1);   // a refusal, or a write that waited too long
            };
            primeLine(ticket, pick ? "Job" : "Remove", "PIPE", "1");
            INTD.LocationFrom = "MAIN";
            INTD.BinFrom = "A1";
            INTD.Filled = pick ? 1 : 0;  // posting takes the filled lines of a pick ticket
            answerAny();
            if (saveCommittedLine(nullptr) == 0) done.quantity = 1;
            const std::uint32_t line = INTD.DetailID;
            if (pick && done.quantity != 0) addSerialLine(ticket, serials_[(number - 1) * ticketsPerWriter + i], own);
            if (done.quantity != 0) {
                INTkDet.clear();
                INTD.DetailID = line;
                if (INTkDet.get(INTkDetRecord::KeyDetailID) == 0) {
                    INTD.Quantity = Decimal(3);
                    answerAny();
                    if (saveCommittedLine(nullptr) == 0) done.quantity = 3;
                }
                if (i % 3 == 0) {
                    answerAny();
                    if (removeWholeTicket(ticket, TicketHeader::Keep) == 0) {   // its number is not given again
                        done.quantity = 0;
                        std::lock_guard lock(reportedLock_);
                        for (auto& [serial, held] : serialLines_)
                            if (held.ticket == ticket) held.kept = false;
                    }
                }
            }
            std::lock_guard lock(reportedLock_);
            reported_[ticket] = done;
        }
    }

    // A line of ticket `ticket` taking the serial-tracked SAW `serial`, as the pick-line form
    // saves it: a number reserved, the serial's lot held, then the line.
    void addSerialLine(std::uint32_t ticket, std::int32_t serial, ScriptedUser& own) {
        primeLine(ticket, "Job", "SAW", "1");
        INTD.LocationFrom = "MAIN";
        INTD.BinFrom = "A1";
        INTD.Filled = 1;
        if (INTkDet.reserve() != 0) return;
        INTD.SerialID = serial;
        std::vector<SerialChoice> list{{"SN", 0, static_cast<std::uint32_t>(serial)}};
        INSerial.clear();
        INS.SerialID = serial;
        ASSERT_EQ(INSerial.get(INSerialRecord::KeySerialID), 0);
        const std::string serialNo = INS.SerialNo.clipped();
        if (own.done()) own.answerMessage("", 1);
        bool kept = serialNumberOnOk(serialNo, list, 'T') == SerialOk::Saved;
        if (kept) {
            if (own.done()) own.answerMessage("", 1);
            kept = saveCommittedLine(nullptr) == 0;
        }
        if (!kept && INTkDet.hasReservation()) (void)INTkDet.cancelReserve();
        std::lock_guard lock(reportedLock_);
        serialLines_[serial] = {ticket, INTD.DetailID, kept};
    }

    // The lot of SAW's serial `serial` as "used taken status detail".
    static std::string serialLot(std::int32_t serial) {
        INPurch.clear();
        INPU.ItemID = "SAW";
        INPU.SerialID = serial;
        if (INPurch.get(INPurchRecord::KeySerialNo) != 0) return "none";
        return Decimal(INPU.QuantityUsed).toString() + " " + Decimal(INPU.QuantityTaken).toString() + " " +
               (INPU.TagStatus.blank() ? "-" : INPU.TagStatus.clipped()) + " " + std::to_string(INPU.TagDetailID.get());
    }

    bool ticketPosted(std::uint32_t ticket) {
        INTicket.clear();
        INT.TicketID = ticket;
        return INTicket.get(INTicketRecord::KeyTicketID) == 0 && INT.Posted != 0;
    }

    // Each serial lot is held by its line while that line is kept and unposted, used once it is
    // posted, and free otherwise; the area commits one for each held. All posted at `final`.
    void expectSerialLots(bool final) {
        long held = 0;
        for (std::int32_t serial : serials_) {
            SCOPED_TRACE("serial " + std::to_string(serial));
            const auto line = serialLines_.find(serial);
            if (line == serialLines_.end() || !line->second.kept) {
                EXPECT_EQ(serialLot(serial), "0 0 - 0");
            } else if (final || ticketPosted(line->second.ticket)) {
                EXPECT_EQ(serialLot(serial), "1 0 - 0");
            } else {
                EXPECT_EQ(serialLot(serial), "0 1 T " + std::to_string(line->second.detailId));
                ++held;
            }
        }
        long kept = 0;
        for (const auto& [serial, line] : serialLines_) kept += line.kept ? 1 : 0;
        const long total = static_cast<long>(writers) * ticketsPerWriter;
        const long posted = final ? kept : kept - held;
        EXPECT_EQ(stockAt("SAW", "MAIN", "A1"), std::to_string(total - posted) + "/" + std::to_string(held));
    }

    void post(ScriptedUser& own) {
        for (int i = 0; i < postings; ++i) {
            if (own.done()) own.answerMessage("", 1);
            GLO.POSTTYPE = i % 2 == 0 ? PostingKind::adjustments : PostingKind::pickTickets;
            POSTINGCONTROL();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    void runSessions() {
        setClock(nullptr);
        std::latch start(writers + 1);
        auto run = [&](int number) {
            folder.useOnThisThread();
            GLO.USERID = "ADM";
            GLO.COMPANYID = "DEMO";
            ScriptedUser own(user.clock());
            openStockFiles();
            start.arrive_and_wait();
            if (number == 0) post(own);
            else write(number, own);
            closeSessionConnections();
        };
        std::vector<std::thread> sessions;
        for (int number = 0; number <= writers; ++number) sessions.emplace_back(run, number);
        for (std::thread& session : sessions) session.join();
        setClock(&user.clock());
        openStockFiles();
    }

    // Each stored line of PIPE by ticket: "quantity posted|open".
    std::map<std::uint32_t, std::string> storedLines() {
        std::map<std::uint32_t, std::string> lines;
        INTkDet.clear();
        INTD.ItemID = "PIPE";
        if (INTkDet.set(INTkDetRecord::KeyItemID) != 0) return lines;
        std::vector<INTkDetRecord> rows;
        while (INTkDet.next() == 0 && INTD.ItemID == "PIPE") rows.push_back(INTD);
        for (const INTkDetRecord& row : rows) {
            INTicket.clear();
            INT.TicketID = row.TicketID;
            const bool posted = INTicket.get(INTicketRecord::KeyTicketID) == 0 && INT.Posted != 0;
            lines[row.TicketID] += Decimal(row.Quantity).toString() + (posted ? " posted" : " open") + ";";
        }
        return lines;
    }

    std::string itemOnHand() {
        INMaster.clear();
        INM.ItemID = "PIPE";
        EXPECT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
        return Decimal(INM.OnHand).toString();
    }

    struct SerialLine {
        std::uint32_t ticket = 0;
        std::uint32_t detailId = 0;
        bool kept = false;   // saved and not removed, as its writer was told
    };

    std::vector<std::int32_t> serials_;   // one lot each, one per ticket a writer may enter
    std::mutex reportedLock_;
    std::map<std::uint32_t, Reported> reported_;
    std::map<std::int32_t, SerialLine> serialLines_;
};

TEST_F(ConcurrentTicketWrites, WhatEachUserWasToldIsWhatTheFilesHold) {
    runSessions();
    ASSERT_EQ(reported_.size(), static_cast<std::size_t>(writers * ticketsPerWriter));

    // The lines are those reported: one per ticket kept, with the quantity last saved.
    const std::map<std::uint32_t, std::string> lines = storedLines();
    long posted = 0, openPicks = 0;
    bool anyOpen = false;
    for (const auto& [ticket, done] : reported_) {
        SCOPED_TRACE("ticket " + std::to_string(ticket));
        const auto stored = lines.find(ticket);
        if (done.quantity == 0) {
            EXPECT_TRUE(stored == lines.end()) << stored->second;
            continue;
        }
        ASSERT_TRUE(stored != lines.end());
        const bool isPosted = stored->second.find("posted") != std::string::npos;
        EXPECT_EQ(stored->second, std::to_string(done.quantity) + (isPosted ? " posted;" : " open;"));
        if (isPosted) posted += done.quantity;
        else if (done.pick) openPicks += done.quantity;
        anyOpen = anyOpen || !isPosted;
    }
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(std::count_if(
                                reported_.begin(), reported_.end(), [](const auto& r) { return r.second.quantity != 0; })));
    const std::string onHand = std::to_string(100000 - posted);
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), onHand + "/" + std::to_string(openPicks));
    EXPECT_EQ(itemOnHand(), onHand);
    EXPECT_EQ(lotsOf("PIPE").front(), "100000 " + std::to_string(posted) + " 0 - 0");
    expectSerialLots(false);

    // Posting what is left leaves nothing committed and everything accounted for.
    int postings = 0;  // that posted a ticket
    for (std::uint8_t kind : {PostingKind::adjustments, PostingKind::pickTickets}) {
        GLO.POSTTYPE = kind;
        POSTINGCONTROL();
        postings += GLO.POSTTYPE == PostingKind::posted ? 1 : 0;
    }
    EXPECT_EQ(postings > 0, anyOpen);
    long kept = 0;
    for (const auto& [ticket, done] : reported_) kept += done.quantity;
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), std::to_string(100000 - kept) + "/0");
    EXPECT_EQ(itemOnHand(), std::to_string(100000 - kept));
    expectSerialLots(true);
}

}  // namespace
}  // namespace krv::test
