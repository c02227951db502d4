#pragma once
// Rows the item master's tests start from: users, locations, areas, stock, notes, items and
// prices, and what the windows sent through Send To.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/classlib/levels.h"
#include "records/file_managers.h"
#include "suite/send_to.h"

namespace krv::test {

// Inserts one new row of `file`: primed with its defaults, then filled by `fill`.
template <class Fill>
void insertRow(FileManager& file, Fill fill) {
    file.Open();
    file.PrimeRecord();
    fill();
    EXPECT_EQ(file.Insert(), Level::Benign);
    file.Close();
}

inline void addUser(const char* id, bool locationRights) {
    insertRow(AccessUserFile, [&] {
        USR.UserID = id;
        USR.LocationRights = locationRights ? 1 : 0;
    });
    GLO.USERID = id;
}

inline void addLocation(const char* id, const char* description, const char* type = "W") {
    insertRow(AccessINLoc, [&] {
        INL.LocationID = id;
        INL.Description = description;
        INL.Type = type;
    });
}

inline void addArea(const char* location, const char* bin, const char* description) {
    insertRow(AccessINBin, [&] {
        INBN.LocationID = location;
        INBN.BinID = bin;
        INBN.Description = description;
    });
}

inline void addStock(const std::string& item, const char* location, const char* bin, const char* onHand,
                     const char* committed = "0") {
    insertRow(AccessINItem, [&] {
        INI.ItemID = item;
        INI.LocationID = location;
        INI.BinID = bin;
        INI.QuantityOnHand = Decimal::fromText(onHand);
        INI.QuantityCommitted = Decimal::fromText(committed);
    });
}

inline void addNote(const char* file, const char* entity, const char* heading) {
    insertRow(AccessNotes, [&] {
        NOTE.FileName = file;
        NOTE.EntityID = entity;
        NOTE.Heading = heading;
    });
}

inline void addItem(const char* id, const char* description) {
    insertRow(AccessINMaster, [&] {
        INM.ItemID = id;
        INM.Description = description;
    });
}

inline void addPrice(const char* item, int level, const char* price) {
    insertRow(AccessINPrice, [&] {
        INP.ItemID = item;
        INP.Level = static_cast<unsigned>(level);
        INP.Price = Decimal::fromText(price);
    });
}

// The headings of a location's notes, in key order.
inline std::vector<std::string> noteHeadings(const char* file, const char* entity) {
    std::vector<std::string> headings;
    AccessNotes.Open();
    NOTE.FileName = file;
    NOTE.EntityID = entity;
    if (AccessNotes.SetKey(NOTE.KeyEntityID).found())
        while (AccessNotes.TryNext().found() && NOTE.FileName == file && NOTE.EntityID == entity)
            headings.push_back(NOTE.Heading.clipped());
    AccessNotes.Close();
    return headings;
}

inline bool locationExists(const char* id) {
    AccessINLoc.Open();
    INL.LocationID = id;
    bool found = AccessINLoc.TryFetch(INL.KeyLocationID).found();
    AccessINLoc.Close();
    return found;
}

// "bin description" of each area of a location, in area order.
inline std::vector<std::string> areasOf(const char* location) {
    std::vector<std::string> areas;
    AccessINBin.Open();
    INBN.LocationID = location;
    INBN.BinID = "";
    if (AccessINBin.SetKey(INBN.KeyLocationID).found())
        while (AccessINBin.TryNext().found() && INBN.LocationID == location)
            areas.push_back(INBN.BinID.clipped() + " " + INBN.Description.clipped());
    AccessINBin.Close();
    return areas;
}

// The lines of the file Send To wrote last: the header, then one line per row.
inline std::vector<std::string> sentLines() {
    std::vector<std::string> lines;
    std::ifstream in(suite::lastSentList().file);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace krv::test
