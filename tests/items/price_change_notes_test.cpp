/*
 * Tests two item checks. priceChangeNotes compares two price snapshots, sales levels and vendor
 * prices, and returns a heading and a text for each change. costCodeValid looks up the leading
 * characters of a cost code in the job cost code file and checks the character after them. The
 * notes test compares each case's joined lines in order. The cost code test runs against a
 * temporary data folder holding two codes.
 */
#include "items/price_change_notes.h"

#include <gtest/gtest.h>

#include "items/item_ok_checks.h"
#include "tests/items/item_fixtures.h"
#include "tests/support/temp_data_folder.h"

namespace krv {
namespace {

using Lines = std::vector<std::string>;

// Joins each note as "heading: text", so a whole list of notes compares as plain strings in one
// EXPECT_EQ.
Lines texts(const std::vector<PriceNote>& notes) {
    Lines lines;
    for (const PriceNote& note : notes) lines.push_back(note.heading + ": " + note.text);
    return lines;
}

TEST(PriceChangeNotes, NameWhatChangedBetweenTheTwoSnapshots) {
    // As the expected notes show, sales rows read as level and price, and vendor rows as vendor,
    // price, unit and priority.
    const PriceSnapshot before{{{1, 10}, {3, 8}}, {{7, 4.5, "BOX", 1}, {8, 2, "EA", 2}, {9, 1, "EA", 3}}};
    struct Case {
        const char* name;
        PriceSnapshot after;
        Lines notes;
    };
    const Case cases[] = {
        {"unchanged", before, {}},
        {"level added and level deleted",
         {{{1, 10}, {2, 12.5}}, before.vendors},
         {"New Sales Price: A new sales price was added, Level: 2, Price:   12.5000.",
          "Deleted Sales Price: A sales price was deleted, Level: 3, Price:    8.0000."}},
        {"price changed",
         {{{1, 10}, {3, 123.45}}, before.vendors},
         {"Changed Sales Price: Price level 3 was changed from    8.0000 to  123.4500."}},
        // The note is the only record of a change: a price too wide for the picture, or below
        // zero, is written whole and signed.
        {"price too wide",
         {{{1, 12345.5}, {3, 8}}, before.vendors},
         {"Changed Sales Price: Price level 1 was changed from   10.0000 to 12,345.5000."}},
        {"price below zero",
         {{{1, -2.5}, {3, 8}}, before.vendors},
         {"Changed Sales Price: Price level 1 was changed from   10.0000 to -2.5000."}},
        {"vendor price too wide",
         {before.sales, {{7, 1234567.25, "BOX", 1}, {8, 2, "EA", 2}, {9, 1, "EA", 3}}},
         {"Change to Vendor Price: A vendor purchase price was changed, Vendor: 7, Price changed from    4.5000 per "
          "BOX to 1,234,567.2500 per BOX."}},
        {"priority only",
         {before.sales, {{7, 4.5, "BOX", 2}, {8, 2, "EA", 2}, {9, 1, "EA", 3}}},
         {"Change to Vendor Price: A vendor purchase price was changed, Vendor: 7, Priority changed from 1 to 2."}},
        {"unit, and vendor added and removed",
         {before.sales, {{7, 4.5, "CASE", 1}, {8, 2, "EA", 2}, {10, 3, "EA", 4}}},
         {"Change to Vendor Price: A vendor purchase price was changed, Vendor: 7, Price changed from    4.5000 per "
          "BOX to    4.5000 per CASE.",
          "New Vendor Price: A new vendor purchase price was added, Vendor: 10, Price:    3.0000 per EA, Priority: 4.",
          "Vendor Price Deleted: A vendor purchase price was deleted, Vendor: 9, Price:    1.0000 per EA, Priority: "
          "3."}},
    };
    // The expected lists fix the order. For sales, additions come before deletions. For vendors,
    // changes come first, then additions, then deletions.
    for (const Case& c : cases) EXPECT_EQ(texts(priceChangeNotes(before, c.after)), c.notes) << c.name;
}

TEST(CostCodeValid, NeedsTheNumberOnFileAndATypeLetterWithinTheCode) {
    test::TempDataFolder folder;
    test::insertRow(AccessJCCode, [] { JCD.CostCode = "100200"; });
    test::insertRow(AccessJCCode, [] { JCD.CostCode = "1234567890"; });
    struct Case {
        const char* code;
        std::size_t numberLength;
        bool valid;
    };
    // A code passes when its first numberLength characters are a code on file and the character
    // right after them is a type letter such as M, B or L. "100200m" fails on the lower case,
    // "999999M" on the lookup, and "100200 M" because a blank follows the number.
    const Case cases[] = {
        {"100200M", 6, true},   {"100200B", 6, true},   {"100200", 6, false},        {"100200m", 6, false},
        {"999999M", 6, false},  {"100200 M", 6, false}, {"1234567890L", 10, true},
        {"1234567890", 14, false},   // the type would lie past the code's fourteen characters
        {"12345678901234", 14, false},
    };
    for (const Case& c : cases) {
        ReadStatus read;
        EXPECT_EQ(costCodeValid(c.code, c.numberLength, read), c.valid) << c.code;
        // No case, passing or not, may report a failed read: refusing a code is not a read error.
        EXPECT_FALSE(read.failed()) << c.code;
    }
}

}  // namespace
}  // namespace krv
