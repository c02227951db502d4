/*
 * Builds the declarations of the four test files: each one's table name, prefix, record size,
 * fields in layout order and keys. Each declaration is a function-local static built on first
 * call. The KeyRef constants pick a key by its position in that list. Every thread gets its own
 * record buffers and File objects, and Parts and PartsAlias share a declaration but read into
 * separate buffers.
 */
#include "tests/platform/runtime/data/part_record.h"

namespace krv::test {

const FileDecl& PartRecord::declaration() {
    static const FileDecl decl{
        "Parts",
        "PRT",
        sizeof(PartRecord),
        {KRV_FIELD(PartRecord, RecordID), KRV_FIELD(PartRecord, Code), KRV_FIELD(PartRecord, Name),
         KRV_FIELD(PartRecord, Price), KRV_FIELD(PartRecord, Spare1), KRV_FIELD(PartRecord, Added),
         KRV_FIELD(PartRecord, AddedAt), KRV_FIELD(PartRecord, Rank), KRV_FIELD(PartRecord, Weight),
         KRV_FIELD(PartRecord, Active), KRV_FIELD(PartRecord, Spare2)},
        {
            {"KeyRecordID", {{"RecordID"}}, true, false, true},
            {"KeyCode", {{"Code"}}, true, true, false},
            {"KeyPriceDesc", {{"Price", true}, {"Name"}}, false, false, false},
            {"KeyAddedRank", {{"Added"}, {"Rank", true}}, false, false, false},
            {"KeyName", {{"Name"}}, false, false, false},
        }};
    return decl;
}
// A KeyRef holds the declaration function and not the object, so no namespace-scope object needs
// the declaration built first. The index must match the key's place in the list above, so
// reordering the keys means renumbering these.
const KeyRef PartRecord::KeyRecordID{&PartRecord::declaration, 0};
const KeyRef PartRecord::KeyCode{&PartRecord::declaration, 1};
const KeyRef PartRecord::KeyPriceDesc{&PartRecord::declaration, 2};
const KeyRef PartRecord::KeyAddedRank{&PartRecord::declaration, 3};
const KeyRef PartRecord::KeyName{&PartRecord::declaration, 4};

const FileDecl& StockRecord::declaration() {
    static const FileDecl decl{
        "Stock",
        "STK",
        sizeof(StockRecord),
        {KRV_FIELD(StockRecord, RecordID), KRV_FIELD(StockRecord, Code), KRV_FIELD(StockRecord, Place),
         KRV_FIELD(StockRecord, Quantity)},
        {{"KeyCodePlace", {{"Code"}, {"Place"}}, true, true, false}}};
    return decl;
}
const KeyRef StockRecord::KeyCodePlace{&StockRecord::declaration, 0};

const FileDecl& LineRecord::declaration() {
    static const FileDecl decl{
        "Lines",
        "LIN",
        sizeof(LineRecord),
        {KRV_FIELD(LineRecord, TicketID), KRV_FIELD(LineRecord, Text), KRV_FIELD(LineRecord, LineNo)},
        {{"KeyTicketLine", {{"TicketID"}, {"LineNo"}}, true, false, true}}};
    return decl;
}
const KeyRef LineRecord::KeyTicketLine{&LineRecord::declaration, 0};

// Designated initializers leave every member not named at its default value.
const FileDecl& LotRecord::declaration() {
    static const FileDecl decl{
        .name = "Lots",
        .prefix = "LOT",
        .recordSize = sizeof(LotRecord),
        .fields = {KRV_FIELD(LotRecord, Code), KRV_FIELD(LotRecord, Received), KRV_FIELD(LotRecord, Quantity),
                   KRV_FIELD(LotRecord, Used)},
        .keys = {{.name = "KeyOpenCodeReceived",
                  .components = {{"Code"}, {"Received"}},
                  .only = {"Used", "Quantity"}}}};
    return decl;
}
const KeyRef LotRecord::KeyOpenCodeReceived{&LotRecord::declaration, 0};

// Because these are thread_local, a test thread that opens Parts opens its own File with its own
// buffer and does not touch the main thread's.
thread_local PartRecord PRT;
thread_local PartRecord PRT2;
thread_local File Parts(&PartRecord::declaration, &PRT);
thread_local File PartsAlias(&PartRecord::declaration, &PRT2);
thread_local StockRecord STK;
thread_local File Stock(&StockRecord::declaration, &STK);
thread_local LineRecord LIN;
thread_local File Lines(&LineRecord::declaration, &LIN);
thread_local LotRecord LOT;
thread_local File Lots(&LotRecord::declaration, &LOT);

}  // namespace krv::test
