// Every shared file creates its table in a fresh data folder and keeps a row exactly, reserved
// bytes included; the keys refuse or accept duplicates as the module relies on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/runtime/core/thread_error.h"
#include "tests/records/shared_files.h"
#include "tests/support/temp_data_folder.h"

namespace {

class SharedFiles : public ::testing::Test {
protected:
    krv::test::TempDataFolder folder_;
};

// Puts a value of its own type into every field, so that each byte of the record is set.
void fillEveryField(const krv::FileDecl& decl, std::uint8_t* record) {
    for (const krv::FieldDecl& f : decl.fields) {
        std::uint8_t* at = record + f.offset;
        switch (f.type) {
            case krv::FieldType::String:
                for (std::uint32_t i = 0; i < f.size; ++i) at[i] = static_cast<std::uint8_t>('A' + (f.offset + i) % 26);
                at[0] = 0xE9;  // é: the text survives the trip through the table's encoding
                break;
            case krv::FieldType::Decimal:
                ASSERT_TRUE(krv::packDecimal(krv::Decimal::fromParts(f.digits >= 5 ? -12345 : 123, f.places), f.digits,
                                             f.places, at));
                break;
            case krv::FieldType::Real: {
                double value = 1234.5625 + f.offset;
                std::memcpy(at, &value, sizeof value);
                break;
            }
            case krv::FieldType::Date:
                reinterpret_cast<krv::DateField*>(at)->set(krv::dateFromCivil(2024, 2, 29));
                break;
            case krv::FieldType::Time:
                reinterpret_cast<krv::TimeField*>(at)->set(krv::timeFromClock(13, 45, 30, 12));
                break;
            default:  // integers and reserved bytes: any bit pattern, zero bytes included
                for (std::uint32_t i = 0; i < f.size; ++i) at[i] = static_cast<std::uint8_t>((f.offset + i) * 37);
                at[0] = static_cast<std::uint8_t>(at[0] | 1);  // never 0, so no number is given out
                break;
        }
    }
}

TEST_F(SharedFiles, EachFileKeepsARowByteForByte) {
    for (krv::File* file : sharedFiles()) {
        const krv::FileDecl& decl = file->declaration();
        SCOPED_TRACE(std::string(decl.name));
        ASSERT_EQ(file->open(), 0) << krv::threadError().text;
        fillEveryField(decl, file->buffer());
        std::vector<std::uint8_t> written(file->buffer(), file->buffer() + decl.recordSize);
        ASSERT_EQ(file->add(), 0) << krv::threadError().text;

        std::memset(file->buffer(), 0, decl.recordSize);
        ASSERT_EQ(file->set(), 0);
        ASSERT_EQ(file->next(), 0) << krv::threadError().text;
        std::vector<std::uint8_t> read(file->buffer(), file->buffer() + decl.recordSize);
        EXPECT_EQ(read, written);
        EXPECT_EQ(file->close(), 0);
    }
}

TEST_F(SharedFiles, AliasReadLeavesTheItemBufferAlone) {
    ASSERT_EQ(INMaster.open(), 0);
    ASSERT_EQ(INMasterAlias.open(), 0);
    for (const char* id : {"BOLT", "NUT"}) {
        INMaster.clear();
        INM.ItemID = id;
        INM.Description = std::string("Item ") + id;
        ASSERT_EQ(INMaster.add(), 0);
    }
    INM.ItemID = "BOLT";
    ASSERT_EQ(INMaster.get(INM.KeyItemID), 0);

    INM1.ItemID = "NUT";
    ASSERT_EQ(INMasterAlias.get(INM1.KeyItemID), 0);
    EXPECT_EQ(INM1.Description, "Item NUT");
    EXPECT_EQ(INM.ItemID, "BOLT");
    EXPECT_EQ(INM.Description, "Item BOLT");
}

TEST_F(SharedFiles, ItemIdsAreUniqueWhilePriceLevelsMayRepeat) {
    ASSERT_EQ(INMaster.open(), 0);
    INMaster.clear();
    INM.ItemID = "BOLT";
    ASSERT_EQ(INMaster.add(), 0);
    INMaster.clear();
    INM.ItemID = "BOLT";
    EXPECT_EQ(INMaster.add(), krv::errors::duplicateKey);
    EXPECT_EQ(krv::threadError().keyName, "KeyItemID");
    EXPECT_EQ(INMaster.records(), 1);

    ASSERT_EQ(INPrice.open(), 0);
    for (int copy = 0; copy < 2; ++copy) {
        INPrice.clear();
        INP.ItemID = "BOLT";
        INP.Level = 1;
        EXPECT_EQ(INPrice.add(), 0) << krv::threadError().text;
    }
    EXPECT_EQ(INPrice.records(), 2);
    EXPECT_NE(INP.RecordID, 0u);  // the second row was numbered as well
}

}  // namespace
