#pragma once
// A temporary data folder with the test files open and a few parts in it.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/core/thread_error.h"
#include "tests/platform/runtime/data/part_record.h"
#include "tests/support/temp_data_folder.h"

namespace krv::test {

struct PartRow {
    const char* code;
    const char* name;
    const char* price;
    long added;
    int rank;
};

// b1 A2 c3 a10 B0, added in this order.
inline const std::vector<PartRow> sampleParts = {
    {"b1", "Widget", "12.50", 82000, 2},
    {"A2", "bolt", "-3.00", 0, 5},
    {"c3", "Anchor", "12.50", 82000, 7},
    {"a10", "Zinc", "100.00", 81000, 1},
    {"B0", "bolt", "0.00", 82500, 3},
};

inline void fillPart(PartRecord& rec, const PartRow& row) {
    rec = PartRecord{};
    rec.Code = row.code;
    rec.Name = row.name;
    rec.Price = *Decimal::parse(row.price);
    rec.Added = row.added;
    rec.Rank = static_cast<std::int16_t>(row.rank);
}

class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(Parts.open(), 0) << threadError().text;
        ASSERT_EQ(PartsAlias.open(), 0);
        ASSERT_EQ(Stock.open(), 0);
    }

    void addSampleParts() {
        for (const PartRow& row : sampleParts) {
            fillPart(PRT, row);
            ASSERT_EQ(Parts.add(), 0) << row.code << ": " << threadError().text;
        }
    }

    // Gives the parts the weights 1, 2, 3, ... in the order they were added.
    void weighInOrderAdded() {
        ASSERT_EQ(Parts.setToStart(PartRecord::KeyRecordID), 0);
        double weight = 1;
        while (Parts.next() == 0) {
            PRT.Weight = weight++;
            ASSERT_EQ(Parts.put(), 0);
        }
    }

    // Renames part `code` from another session; the result of its write.
    int renameElsewhere(const char* code, const char* name) {
        int result = -1;
        std::thread other([&] {
            folder.useOnThisThread();
            if ((result = Parts.open()) != 0) return;
            PRT.Code = code;
            if ((result = Parts.get(PartRecord::KeyCode)) != 0) return;
            PRT.Name = name;
            result = Parts.put();
        });
        other.join();
        return result;
    }

    // The codes that reading with `step` yields until it fails.
    static std::vector<std::string> codes(File& file, PartRecord& rec, int (File::*step)()) {
        std::vector<std::string> seen;
        while ((file.*step)() == 0) seen.push_back(rec.Code.clipped());
        return seen;
    }

    TempDataFolder folder;
};

}  // namespace krv::test
