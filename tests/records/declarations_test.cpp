// Every shared file's declaration must describe its record exactly: the fields cover every
// byte once, in order, the data layer can store it, and each key reference names its key.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/runtime/data/internal/table_layout.h"
#include "tests/records/shared_files.h"

namespace {

using DeclFn = const krv::FileDecl& (*)();

// Walks each shared file's fields in declared order, with next holding the byte where the
// following field must begin, so a gap or an overlap shows as an offset mismatch. For example,
// sizes 4, 10 and 2 must sit at offsets 0, 4 and 14, leaving next at 16, which must equal
// recordSize.
TEST(Declarations, FieldsCoverTheRecordInOrderAndCanBeStored) {
    for (krv::File* file : sharedFiles()) {
        const krv::FileDecl& decl = file->declaration();
        SCOPED_TRACE(std::string(decl.name));
        std::uint32_t next = 0;
        std::set<std::string_view> names;
        for (const krv::FieldDecl& field : decl.fields) {
            EXPECT_EQ(field.offset, next) << field.name;
            // insert reports false in .second for a name already in the set, so a repeated field
            // name fails even when its offsets line up.
            EXPECT_TRUE(names.insert(field.name).second) << "declared twice: " << field.name;
            next = field.offset + field.size;
        }
        // An empty field list leaves next at 0 and passes only with a recordSize of 0.
        EXPECT_EQ(next, decl.recordSize);
        // The declaration must also pass TableLayout's own check, whose problem() text the test
        // expects to be empty.
        EXPECT_EQ(krv::TableLayout::of(decl).problem(), "");
    }
}

// Fixes the field count of seven layouts, so a field added to or dropped from any of them fails
// with that file's name.
TEST(Declarations, FieldCountsOfTheSharedLayouts) {
    const struct {
        // A pointer to a static declaration() accessor, so each case names a record type without
        // needing its file.
        DeclFn file;
        std::size_t fields;
    } cases[] = {
        {&INMasterRecord::declaration, 60}, {&INVendorRecord::declaration, 9},
        {&INCnvrtRecord::declaration, 4},   {&INAsmblyRecord::declaration, 5},
        {&INTicketRecord::declaration, 21}, {&INBatchRecord::declaration, 13},
        {&POLimitsRecord::declaration, 40},
    };
    for (const auto& c : cases) EXPECT_EQ(c.file().fields.size(), c.fields) << c.file().name;
}

// Each KeyRef carries its file and an index into that file's key list; every case checks that the
// index lands on the key declared under the given name, so INPU.KeyItemDate must reach a key named
// KeyItemDate.
TEST(Declarations, KeyReferencesNameTheirKeys) {
    const struct {
        krv::KeyRef key;
        const char* name;
    } cases[] = {
        {INM.KeyItemID, "KeyItemID"},           {INM.KeyRecordID, "KeyRecordID"},
        {INP.KeyItemID, "KeyItemID"},           {INP.KeyItemLevel, "KeyItemLevel"},
        {INP.KeyLevelItem, "KeyLevelItem"},     {INP.KeyRecordID, "KeyRecordID"},
        {INV.KeyItemID, "KeyItemID"},           {INV.KeyItemVendor, "KeyItemVendor"},
        {INV.KeyRecordID, "KeyRecordID"},       {INC.KeyItemUnit, "KeyItemUnit"},
        {INC.KeyRecordID, "KeyRecordID"},       {INA.KeyItemID, "KeyItemID"},
        {INA.KeyRecordID, "KeyRecordID"},       {INL.KeyLocationID, "KeyLocationID"},
        {INL.KeyRecordID, "KeyRecordID"},       {INBN.KeyBinID, "KeyBinID"},
        {INBN.KeyLocBin, "KeyLocBin"},          {INBN.KeyLocationID, "KeyLocationID"},
        {INBN.KeyRecordID, "KeyRecordID"},      {INT.KeyTicketID, "KeyTicketID"},
        {INT.KeyBatchID, "KeyBatchID"},         {INT.KeyPosted, "KeyPosted"},
        {INTD.KeyTicketID, "KeyTicketID"},      {INTD.KeyAssemblyID, "KeyAssemblyID"},
        {INTD.KeyDetailID, "KeyDetailID"},      {INTD.KeyItemID, "KeyItemID"},
        {INAH.KeyRecordID, "KeyRecordID"},      {INAH.KeyTicketID, "KeyTicketID"},
        {INB.KeyBatchID, "KeyBatchID"},         {INB.KeySortID, "KeySortID"},
        {INS.KeySerialID, "KeySerialID"},       {INS.KeySerialNo, "KeySerialNo"},
        {INPU.KeyItemID, "KeyItemID"},          {INPU.KeyItemDate, "KeyItemDate"},
        {INPU.KeySerialNo, "KeySerialNo"},      {INPU.KeyOpenItemDate, "KeyOpenItemDate"},
        {INI.KeyItemID, "KeyItemID"},
        {INI.KeyItemLocBin, "KeyItemLocBin"},   {INI.KeyLocBin, "KeyLocBin"},
        {NET.KeyUserCompany, "KeyUserCompany"}, {POL.KeyLimitID, "KeyLimitID"},
        {POL.KeyReport, "KeyReport"},           {ML.KeyRecordID, "KeyRecordID"},
        {LL.KeyLimit, "KeyLimit"},              {LL.KeyRecordID, "KeyRecordID"},
        {API.KeyVendorInvoiceNo, "KeyVendorInvoiceNo"}, {APV.KeyVendorID, "KeyVendorID"},
        {ARI.KeyInvoiceID, "KeyInvoiceID"},     {ARI.KeyCustomerID, "KeyCustomerID"},
        {ARI.KeyCustomerInvoiceNo, "KeyCustomerInvoiceNo"}, {ARD.KeyInvoiceID, "KeyInvoiceID"},
        {ARC.KeyCustomerID, "KeyCustomerID"},   {GLF.KeyFiscalPeriodDown, "KeyFiscalPeriodDown"},
        {GLT.KeyRecordID, "KeyRecordID"},       {GLM.KeyAccount, "KeyAccount"},
        {JCH.KeyJobID, "KeyJobID"},             {JCH.KeyJobName, "KeyJobName"},
        {JCC.KeyRecordID, "KeyRecordID"},       {JCC.KeyJobCodeType, "KeyJobCodeType"},
        {JCD.KeyCostCode, "KeyCostCode"},       {EQH.KeyEquipmentID, "KeyEquipmentID"},
        {EQC.KeyCostCategory, "KeyCostCategory"}, {POM.KeyPOID, "KeyPOID"},
        {POD.KeyRecordID, "KeyRecordID"},       {USR.KeyUserID, "KeyUserID"},
        {DPL.KeyFieldName, "KeyFieldName"},     {DPL.KeyRecordID, "KeyRecordID"},
        {NOTE.KeyRecordID, "KeyRecordID"},      {NOTE.KeyEntityID, "KeyEntityID"},
        {IMG.KeyRecordID, "KeyRecordID"},       {IMG.KeyTypeStringID, "KeyTypeStringID"},
        {IMG.KeyTypeNumericID, "KeyTypeNumericID"}, {USD.KeyRecordID, "KeyRecordID"},
        {USD.KeyFile, "KeyFile"},               {USL.KeyRecordID, "KeyRecordID"},
    };
    for (const auto& c : cases) {
        // The reference itself says which declaration it indexes.
        const krv::FileDecl& decl = c.key.file();
        // ASSERT stops the test before keys[index] is read when the index is past the end of the
        // list.
        ASSERT_LT(c.key.index, static_cast<int>(decl.keys.size())) << decl.name << " " << c.name;
        // The message names the file because key names such as KeyRecordID repeat across many
        // files.
        EXPECT_EQ(decl.keys[c.key.index].name, c.name) << decl.name;
    }
}

}  // namespace
