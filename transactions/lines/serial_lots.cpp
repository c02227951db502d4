#include "transactions/lines/serial_lots.h"

#include <functional>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/key_order.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/in_purch.h"
#include "records/in_serial.h"
#include "records/in_tk_det.h"
#include "records/lot_consumption.h"
#include "records/posted_tickets.h"
#include "records/short_write.h"
#include "records/ticket_lines.h"
#include "records/write_refusal.h"
#include "transactions/lines/used_serial_ids.h"
#include "transactions/lines/write_failure.h"

namespace krv {

namespace {

constexpr std::size_t listedLength = 20;        // characters of a serial number a list row shows
constexpr int refused = -1;                     // a short write's steps that changed their mind
constexpr const char* savingINPurch = " Saving INPurch";
// How the line forms name a new serial number's row that could not be numbered or written.
constexpr const char* errorAutoIncrementing = "Error AutoIncrementing INSerial";
constexpr const char* errorInserting = "Error Inserting INSerial";

// A number INSerial reserved for a new row that was not written goes back when this ends,
// once the failure, if any, has been shown.
struct ReservationGivenBack {
    ReservationGivenBack() = default;
    ReservationGivenBack(const ReservationGivenBack&) = delete;
    ReservationGivenBack& operator=(const ReservationGivenBack&) = delete;
    ~ReservationGivenBack() {
        if (INSerial.hasReservation()) (void)INSerial.cancelReserve();
    }
};

// The INSerial row of serial id `id` into INS: 0 when read, 35 when there is none (or no id),
// else the runtime code of the failed read.
int readSerialRow(std::int32_t id) {
    if (id <= 0) return errors::recordNotFound;
    INSerial.clear();
    INS.SerialID = id;
    return INSerial.get(INSerialRecord::KeySerialID);
}

// Such a sentence, with the runtime's error text on the line below.
void showNewSerialFailure(const char* sentence) { ui::message(std::string(sentence) + "|" + threadError().text); }

// Calls `visit` with INPU holding each lot of `itemId` (KeyItemID order) while it returns 0;
// the runtime code of a failed read or of the visit.
int forEachLotOf(std::string_view itemId, const std::function<int()>& visit) {
    INPurch.clear();
    INPU.ItemID = itemId;
    if (int code = INPurch.set(INPurchRecord::KeyItemID)) return code;
    int read = 0;
    while ((read = INPurch.next()) == 0 && INPU.ItemID == itemId)
        if (int code = visit()) return code;
    if (read != 0 && read != errors::recordNotAvailable) return read;
    clearError();
    return 0;
}

bool heldBy(const INPurchRecord& lot, char letter, std::uint32_t detailId) {
    return lot.TagStatus == std::string_view(&letter, 1) && lot.TagDetailID == static_cast<std::int32_t>(detailId);
}

bool heldByAnother(const INPurchRecord& lot, char letter, std::uint32_t detailId) {
    const bool held = !Decimal(lot.QuantityTaken).isZero() || !lot.TagStatus.blank();
    return held && !heldBy(lot, letter, detailId);
}

bool unused(const INPurchRecord& lot) { return Decimal(lot.QuantityUsed) <= Decimal(0); }

int writeHold(char letter, std::uint32_t detailId) {
    INPU.QuantityTaken = 1;
    INPU.TagStatus = std::string_view(&letter, 1);
    INPU.TagDetailID = static_cast<std::int32_t>(detailId);
    return INPurch.put();
}

int writeRelease() {
    INPU.QuantityTaken = 0;
    INPU.TagStatus.clear();
    INPU.TagDetailID = 0;
    return INPurch.put();
}

// SerialLotTag inside the caller's short write over INPurch; `code` gets the runtime code of
// a failure.
SerialHold holdSerialLot(char letter, int& code) {
    const std::string itemId = INTD.ItemID.clipped();
    const std::uint32_t detailId = INTD.DetailID;
    const std::int32_t serialId = INTD.SerialID;
    bool taken = false, onFile = false, inStock = false;
    code = forEachLotOf(itemId, [&] {
        if (serialId == 0 || INPU.SerialID != serialId) return 0;
        onFile = true;
        if (!unused(INPU)) return 0;
        inStock = true;
        taken = taken || heldByAnother(INPU, letter, detailId);
        return 0;
    });
    if (code) return SerialHold::Failed;
    if (taken) return SerialHold::HeldByAnotherLine;
    if (onFile && !inStock) return SerialHold::UsedUp;
    code = forEachLotOf(itemId, [&] {
        if (INPU.SerialID == 0 || !unused(INPU) || heldByAnother(INPU, letter, detailId)) return 0;
        if (INPU.SerialID == serialId) return writeHold(letter, detailId);
        if (heldBy(INPU, letter, detailId)) return writeRelease();  // the line moved to another serial number
        return 0;
    });
    return code ? SerialHold::Failed : SerialHold::Held;
}

// A list row's cut of `serialNo`: its first characters, clipped as every row is.
std::string listedCut(std::string_view serialNo) { return clip(serialNo.substr(0, listedLength)); }

// Whether `text` names the stored serial number: the same number, or a list row's cut of it
// (which loses the blanks at its end, as any row does).
bool namesStoredNumber(const INSerialRecord& serial, std::string_view text) {
    const std::string typed = clip(text);
    return serial.SerialNo.clipped() == typed || listedCut(serial.SerialNo.view()) == typed;
}

// Buffers of their own for looking for a serial number elsewhere, so that the form's INS and
// INTD and the rows their files read last stay as they were.
thread_local INSerialRecord otherSerial;
thread_local File serialCheck(&INSerialRecord::declaration, &otherSerial);
thread_local INTkDetRecord otherLine;
thread_local File lineCheck(&INTkDetRecord::declaration, &otherLine);

// Whether serial id `id`, not `own`, is numbered `text` in any letter case: a storekeeper
// typing "wh-2001" means the piece numbered "WH-2001".
int numberedAlike(std::int32_t id, std::int32_t own, std::string_view text, bool& alike) {
    alike = false;
    if (id <= 0 || id == own) return 0;
    serialCheck.clear();
    otherSerial.SerialID = id;
    const int read = serialCheck.get(INSerialRecord::KeySerialID);
    if (read == errors::recordNotFound) {
        clearError();
        return 0;
    }
    if (read != 0) return read;
    alike = compareClippedNoCase(otherSerial.SerialNo.view(), text) == 0;
    return 0;
}

// Whether another unposted line of `itemId` than `detailId` carries a serial numbered `text`
// (not `own`).
int onAnotherLine(std::string_view itemId, std::uint32_t detailId, std::int32_t own, std::string_view text,
                  bool& found) {
    lineCheck.clear();
    otherLine.ItemID = itemId;
    if (int code = lineCheck.set(INTkDetRecord::KeyItemID)) return code;
    int read = 0;
    while (!found && (read = lineCheck.next()) == 0 && otherLine.ItemID == itemId) {
        if (otherLine.DetailID == detailId) continue;
        bool alike = false;
        if (int code = numberedAlike(otherLine.SerialID.get(), own, text, alike)) return code;
        if (!alike) continue;
        bool posted = false;
        if (int code = linePosted(otherLine, posted)) return code;
        found = !posted;
    }
    if (read != 0 && read != errors::recordNotAvailable) return read;
    clearError();
    return 0;
}

// A serial number is one piece: `text` given to INTD's item is refused while the item has it,
// in any letter case, in stock (an open lot) or on another unposted line. `own` is the serial
// id the line holds.
int refuseSerialTaken(std::string_view text, std::int32_t own) {
    if (int code = openFiles({&serialCheck, &lineCheck})) return code;
    const std::string itemId = INTD.ItemID.clipped();
    const INTkDetRecord line = INTD;
    bool taken = false;
    int code = forEachLotOf(itemId, [&] {
        if (taken || !isOpenLot(INPU)) return 0;
        return numberedAlike(INPU.SerialID.get(), own, text, taken);
    });
    if (code == 0 && !taken) code = onAnotherLine(itemId, line.DetailID, own, text, taken);
    if (code || !taken) return code;
    return refuseWrite("Duplicate Serial Number", "Serial number " + clip(text) + " of item " + itemId +
                                                      " is already in stock or on another line; nothing was saved.");
}

}  // namespace

SerialChoices serialChoiceList(SerialRule rule) {
    SerialChoices choices;
    if (!choices.read.took(openFiles({&INPurch, &INSerial}))) return choices;
    const std::uint32_t detailId = INTD.DetailID;
    const std::int32_t heldSerial = INTD.SerialID;
    (void)choices.read.took(forEachLotOf(INTD.ItemID.clipped(), [&] {
        const std::uint32_t serialId = static_cast<std::uint32_t>(INPU.SerialID.get());
        const bool heldByLine = detailId != 0 && INPU.TagDetailID == static_cast<std::int32_t>(detailId);
        const bool own = heldByLine && (rule == SerialRule::TicketLine || INPU.SerialID == heldSerial);
        if (serialId == 0 || !(INPU.LocationID == INTD.LocationFrom) || !(INPU.BinID == INTD.BinFrom)) return 0;
        if (!Decimal(INPU.QuantityUsed).isZero()) return 0;
        if (!Decimal(INPU.QuantityTaken).isZero() && !heldByLine) return 0;
        if (rule == SerialRule::TicketLine && serialId != static_cast<std::uint32_t>(INTD.SerialID.get()) &&
            serialUsed(serialId))
            return 0;
        INSerial.clear();
        INS.SerialID = static_cast<std::int32_t>(serialId);
        if (const int read = INSerial.get(INSerialRecord::KeySerialID); !choices.read.took(read)) {
            if (choices.read.failed()) return read;
            INSerial.clear();  // a lot whose serial row is gone is listed without its number
        }
        if (own) {
            choices.ownSerialNo = INS.SerialNo.clipped();
            INTD.SerialID = static_cast<std::int32_t>(serialId);
        }
        choices.rows.push_back({listedCut(INS.SerialNo.view()), INPU.PurchaseID, serialId});
        return 0;
    }));
    if (choices.read.failed()) {  // a part of the lots is no choice
        choices.rows.clear();
        choices.ownSerialNo.clear();
        INTD.SerialID = heldSerial;
        return choices;
    }
    std::stable_sort(choices.rows.begin(), choices.rows.end(), [](const SerialChoice& a, const SerialChoice& b) {
        return compareKeyText(a.SerialNo, b.SerialNo) < 0;
    });
    clearError();
    return choices;
}

SerialHold serialLotTag(char letter) {
    SerialHold hold = SerialHold::Failed;
    const int code = inWriteTransaction({&INPurch}, [&] {
        int failed = 0;
        hold = holdSerialLot(letter, failed);
        return hold == SerialHold::Held ? 0 : (failed ? failed : refused);
    });
    if (code != 0 && hold == SerialHold::Failed) ui::message(threadError().text + savingINPurch);
    return hold;
}

int releaseSerialLot(std::string_view itemId, std::uint32_t detailId, std::int32_t serialId, char letter) {
    if (serialId == 0) return 0;
    return forEachLotOf(itemId, [&] {
        return INPU.SerialID == serialId && heldBy(INPU, letter, detailId) ? writeRelease() : 0;
    });
}

SerialOk serialNumberOnOk(std::string_view text, std::vector<SerialChoice>& list, char letter) {
    if (clip(text).empty()) return SerialOk::BlankSerialNo;
    const std::int32_t chosen = INTD.SerialID;
    if (chosen == 0 && INSerial.reserve() != 0) {   // a new serial number's row takes the next id
        showNewSerialFailure(errorAutoIncrementing);
        return SerialOk::Failed;
    }
    std::string operation;
    SerialHold hold = SerialHold::Failed;
    const int code = inWriteTransaction({&INSerial, &INPurch, &INTkDet}, [&] {
        operation = " Getting INSerial";
        const int found = readSerialRow(chosen);
        if (found != 0 && found != errors::recordNotFound) return found;
        const bool keeps = found == 0 && namesStoredNumber(INS, text);
        if (!keeps) {
            operation = " Saving INSerial";
            if (int rc = refuseSerialTaken(text, found == 0 ? chosen : 0)) return rc;
        }
        if (found == 0 && !keeps) {
            INS.SerialNo = text;
            operation = " Saving INSerial";
            if (int rc = INSerial.put()) return rc;
        } else if (found != 0) {
            const std::int32_t reserved = INSerial.hasReservation() ? INS.SerialID.get() : 0;
            INSerial.clear();
            INS.SerialID = reserved;   // 0 (a row gone since it was chosen): the next free id
            INS.SerialNo = text;
            operation = errorInserting;
            if (int rc = INSerial.add()) return rc;
            INTD.SerialID = INS.SerialID;
        }
        operation = savingINPurch;
        int failed = 0;
        hold = holdSerialLot(letter, failed);
        return hold == SerialHold::Held ? 0 : (failed ? failed : refused);
    });
    if (code != 0) {
        ReservationGivenBack unused;
        INTD.SerialID = chosen;
        if (hold == SerialHold::HeldByAnotherLine) {
            ui::message("Serial number " + clip(text) + " has just been chosen on another line.|Choose another serial number.",
                        "Serial Number In Use", ui::MessageIcon::Exclamation);
            return SerialOk::HeldByAnotherLine;
        }
        if (hold == SerialHold::UsedUp) {
            ui::message("Serial number " + clip(text) + " of item " + INTD.ItemID.clipped() +
                            " has already left stock.|Choose another serial number.",
                        "Serial Number Used", ui::MessageIcon::Exclamation);
            return SerialOk::UsedUp;
        }
        if (operation == errorInserting) {
            showNewSerialFailure(errorInserting);
        } else {
            showWriteFailure(operation);
        }
        return SerialOk::Failed;
    }
    if (INSerial.hasReservation()) (void)INSerial.cancelReserve();   // the row was on file after all
    const std::uint32_t serialId = static_cast<std::uint32_t>(INTD.SerialID.get());
    std::erase_if(list, [&](const SerialChoice& row) { return row.SerialID == serialId; });
    noteSerialUsed(serialId);
    return SerialOk::Saved;
}

int saveAdditionSerial(std::string_view text, std::string& operation) {
    const std::int32_t chosen = INTD.SerialID;
    operation = " Saving INSerial";
    const int found = readSerialRow(chosen);
    if (found != 0 && found != errors::recordNotFound) return found;
    if (found == 0 && INS.SerialNo.clipped() == clip(text)) return 0;
    if (int rc = refuseSerialTaken(text, chosen)) return rc;
    if (found == 0) {
        INS.SerialNo = text;
        return INSerial.put();
    }
    INSerial.clear();
    INS.SerialID = chosen > 0 ? chosen : 0;  // a missing row keeps its id; 0 takes the next free one
    INS.SerialNo = text;
    operation = chosen > 0 ? " Inserting INSerial" : " Adding INSerial";
    if (int rc = INSerial.add()) return rc;
    INTD.SerialID = INS.SerialID;
    return 0;
}

int dropAdditionSerial(std::string& operation) {
    const std::int32_t id = INTD.SerialID;
    if (id == 0) return 0;
    operation = " Deleting INSerial";
    INSerial.clear();
    INS.SerialID = id;
    const int found = INSerial.get(INSerialRecord::KeySerialID);
    if (found == errors::recordNotFound) {
        clearError();
    } else if (int rc = found ? found : INSerial.remove()) {
        return rc;
    }
    INTD.SerialID = 0;
    return 0;
}

namespace {

// Lines whose holds could not be given back when their save failed (another station held the
// write lock past the waits): given back at a later moment (retryUnreleasedHolds).
thread_local std::vector<INTkDetRecord> unreleasedHolds;

void forgetUnreleased(std::uint32_t detailId) {
    std::erase_if(unreleasedHolds, [&](const INTkDetRecord& line) { return line.DetailID == detailId; });
}

// Gives back what the serial steps of `line` took beyond the stored line's own hold; the
// runtime code. The serial the steps noted in USEDSERIALID goes once that is done.
int giveBackHolds(const INTkDetRecord& line) {
    const char letter = holdLetter(lineKind(line));
    const std::uint32_t detailId = line.DetailID;
    std::int32_t storedSerial = 0;
    const int code = inWriteTransaction({&INPurch, &lineCheck}, [&] {
        lineCheck.clear();
        otherLine.DetailID = detailId;
        const int found = lineCheck.get(INTkDetRecord::KeyDetailID);
        if (found != 0 && found != errors::recordNotFound) return found;
        clearError();
        if (found == 0 && otherLine.ItemID == line.ItemID) storedSerial = otherLine.SerialID;
        return forEachLotOf(line.ItemID.clipped(), [&] {
            if (INPU.SerialID == 0 || !unused(INPU)) return 0;
            if (INPU.SerialID != storedSerial) return heldBy(INPU, letter, detailId) ? writeRelease() : 0;
            return heldByAnother(INPU, letter, detailId) ? 0 : writeHold(letter, detailId);
        });
    });
    if (code == 0 && line.SerialID != storedSerial) dropSerialUsed(static_cast<std::uint32_t>(line.SerialID.get()));
    return code;
}

}  // namespace

void restoreStoredHolds(const INTkDetRecord& line) {
    if (line.SerialID == 0) return;
    forgetUnreleased(line.DetailID);
    if (giveBackHolds(line) == 0) return;
    ui::message(threadError().text + savingINPurch);
    unreleasedHolds.push_back(line);
}

void retryUnreleasedHolds(std::uint32_t savingDetailId) {
    if (savingDetailId != 0) forgetUnreleased(savingDetailId);  // its serial steps just set its holds
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): a copy, as the retries change it
    const ThreadError before = threadError();
    std::erase_if(unreleasedHolds, [](const INTkDetRecord& line) { return giveBackHolds(line) == 0; });
    setThreadError(before);
}

}  // namespace krv
