/*
 * Ties serial-tracked lots (INPurch rows) to ticket lines: a hold is QuantityTaken 1, a one-letter
 * TagStatus and the line's DetailID in TagDetailID, and a release clears all three.
 * serialChoiceList lists the lots that INTD's line may pick, and serialLotTag and serialNumberOnOk
 * take the hold in a short write. Every pass over lots goes through forEachLotOf, which leaves
 * INPU holding the row being visited for the helpers to read and write.
 */
#include "transactions/serial_lots.h"

#include <algorithm>
#include <functional>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/in_purch.h"
#include "records/in_serial.h"
#include "records/in_tk_det.h"
#include "records/short_write.h"
#include "transactions/used_serial_ids.h"

namespace krv {

namespace {

constexpr std::size_t listedLength = 20;        // characters of a serial number a list row shows
constexpr int refused = -1;                     // a short write's steps that changed their mind
constexpr const char* savingINPurch = " Saving INPurch";

// Calls `visit` with INPU holding each lot of `itemId` (KeyItemID order) while it returns 0;
// the runtime code of a failed read or of the visit.
int forEachLotOf(std::string_view itemId, const std::function<int()>& visit) {
    INPurch.clear();
    INPU.ItemID = itemId;
    if (int code = INPurch.set(INPurchRecord::KeyItemID)) return code;
    int read = 0;
    while ((read = INPurch.next()) == 0 && INPU.ItemID == itemId)
        if (int code = visit()) return code;
    // Running off the file's end (recordNotAvailable) ends the scan normally, as reaching another
    // item does; any other code is a failure.
    if (read != 0 && read != errors::recordNotAvailable) return read;
    clearError();
    return 0;
}

bool heldBy(const INPurchRecord& lot, char letter, std::uint32_t detailId) {
    // Both must match: a lot tagged "T" for DetailID 57 is held by ('T', 57), not by ('P', 57).
    return lot.TagStatus == std::string_view(&letter, 1) && lot.TagDetailID == static_cast<std::int32_t>(detailId);
}

bool heldByAnother(const INPurchRecord& lot, char letter, std::uint32_t detailId) {
    // Any taken quantity or any tag counts as a hold, whoever set it; only this line's own hold
    // with this letter is excluded.
    const bool held = !Decimal(lot.QuantityTaken).isZero() || !lot.TagStatus.blank();
    return held && !heldBy(lot, letter, detailId);
}

// A QuantityUsed of zero or below counts as unused.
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
    bool taken = false;
    // The first pass only looks: the line's serial on an unused lot held by another line or letter
    // answers HeldByAnotherLine, with nothing written.
    code = forEachLotOf(itemId, [&] {
        taken = taken || (serialId != 0 && INPU.SerialID == serialId && unused(INPU) && heldByAnother(INPU, letter, detailId));
        return 0;
    });
    if (code) return SerialHold::Failed;
    if (taken) return SerialHold::HeldByAnotherLine;
    // The second pass holds the lot of the line's serial and releases any other lot this line
    // holds: a line moved from serial 5 to 9 ends holding only 9's lot, and with serial 0 it only
    // releases.
    code = forEachLotOf(itemId, [&] {
        if (INPU.SerialID == 0 || !unused(INPU) || heldByAnother(INPU, letter, detailId)) return 0;
        if (INPU.SerialID == serialId) return writeHold(letter, detailId);
        if (heldBy(INPU, letter, detailId)) return writeRelease();  // the line moved to another serial number
        return 0;
    });
    return code ? SerialHold::Failed : SerialHold::Held;
}

// Whether `text` names the stored serial number: the same number, or a list row's cut of it.
bool namesStoredNumber(const INSerialRecord& serial, std::string_view text) {
    const std::string stored = serial.SerialNo.clipped();
    const std::string typed = clip(text);
    // A list row shows the first listedLength characters, so typing exactly that many, when they
    // start the stored number, names it: 25 stored characters with the first 20 typed is a match.
    return stored == typed || (typed.size() == listedLength && stored.starts_with(typed));
}

}  // namespace

SerialChoices serialChoiceList() {
    SerialChoices choices;
    if (openFiles({&INPurch, &INSerial}) != 0) return choices;
    const std::uint32_t detailId = INTD.DetailID;
    (void)forEachLotOf(INTD.ItemID.clipped(), [&] {
        const std::uint32_t serialId = static_cast<std::uint32_t>(INPU.SerialID.get());
        const bool own = detailId != 0 && INPU.TagDetailID == static_cast<std::int32_t>(detailId);
        // Only serial-numbered lots at the line's source location and bin, never used, and not
        // taken by another line are offered.
        if (serialId == 0 || !(INPU.LocationID == INTD.LocationFrom) || !(INPU.BinID == INTD.BinFrom)) return 0;
        if (!Decimal(INPU.QuantityUsed).isZero()) return 0;
        if (!Decimal(INPU.QuantityTaken).isZero() && !own) return 0;
        // A serial that serialUsed reports is hidden, except the one the line already has.
        if (serialId != static_cast<std::uint32_t>(INTD.SerialID.get()) && serialUsed(serialId)) return 0;
        INSerial.clear();
        INS.SerialID = static_cast<std::int32_t>(serialId);
        if (INSerial.get(INSerialRecord::KeySerialID) != 0) INSerial.clear();
        // The lot this line holds sets the line's serial and the whole number to show as chosen.
        if (own) {
            choices.ownSerialNo = INS.SerialNo.clipped();
            INTD.SerialID = static_cast<std::int32_t>(serialId);
        }
        choices.rows.push_back({clip(INS.SerialNo.view().substr(0, listedLength)), INPU.PurchaseID, serialId});
        return 0;
    });
    std::stable_sort(choices.rows.begin(), choices.rows.end(),
                     [](const SerialChoice& a, const SerialChoice& b) { return a.SerialNo < b.SerialNo; });
    clearError();
    return choices;
}

SerialHold serialLotTag(char letter) {
    SerialHold hold = SerialHold::Failed;
    const int code = inWriteTransaction({&INPurch}, [&] {
        int failed = 0;
        hold = holdSerialLot(letter, failed);
        // Anything but Held rolls the write back: a failed read or write returns its code, and a
        // lot held elsewhere returns refused (-1).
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
    // The line's serial before OK, restored on failure because the add below may replace
    // INTD.SerialID.
    const std::int32_t chosen = INTD.SerialID;
    std::string operation;
    SerialHold hold = SerialHold::Failed;
    const int code = inWriteTransaction({&INSerial, &INPurch}, [&] {
        int found = errors::recordNotFound;
        // An id of 0 or less counts as not found, so the text is added as a new number.
        if (chosen > 0) {
            INSerial.clear();
            INS.SerialID = chosen;
            found = INSerial.get(INSerialRecord::KeySerialID);
            operation = " Getting INSerial";
            // Only recordNotFound falls through to the add; any other read error ends the write.
            if (found != 0 && found != errors::recordNotFound) return found;
        }
        // The line's own row with another number is renamed in place; a text that names the stored
        // number writes nothing.
        if (found == 0 && !namesStoredNumber(INS, text)) {
            INS.SerialNo = text;
            operation = " Saving INSerial";
            if (int rc = INSerial.put()) return rc;
        } else if (found != 0) {
            INSerial.clear();
            INS.SerialNo = text;
            operation = " Inserting INSerial";
            if (int rc = INSerial.add()) return rc;
            INTD.SerialID = INS.SerialID;
        }
        // The hold is taken in the same write, so a lot held elsewhere meanwhile also rolls back
        // the INSerial change.
        operation = savingINPurch;
        int failed = 0;
        hold = holdSerialLot(letter, failed);
        return hold == SerialHold::Held ? 0 : (failed ? failed : refused);
    });
    if (code != 0) {
        const std::string reason = threadError().text;
        INTD.SerialID = chosen;
        if (hold == SerialHold::HeldByAnotherLine) {
            ui::message("Serial number " + clip(text) + " has just been chosen on another line.|Choose another serial number.",
                        "Serial Number In Use", ui::MessageIcon::Exclamation);
            return SerialOk::HeldByAnotherLine;
        }
        ui::message(reason + operation);
        return SerialOk::Failed;
    }
    const std::uint32_t serialId = static_cast<std::uint32_t>(INTD.SerialID.get());
    // The saved serial leaves the choice list and is noted as used.
    std::erase_if(list, [&](const SerialChoice& row) { return row.SerialID == serialId; });
    noteSerialUsed(serialId);
    return SerialOk::Saved;
}

}  // namespace krv
