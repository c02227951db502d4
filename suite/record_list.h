#pragma once
// The suite's small browses: the rows of one file in key order, limited by ranges, with a
// locator, Select and Close, and, when the list has an update form, Insert, Change and
// Delete that run it. Run with request 4 (a picker), Select or a double-click answers 1
// with the chosen row in the file's record buffer and Close answers 2; run otherwise Close
// answers 1. Run with request 6 (view), it adds and deletes nothing and its form shows a row
// to view. The row in the buffer when it opens is the one highlighted first (or the row that
// follows it).
#include <functional>
#include <string>
#include <vector>

#include "platform/classlib/relation_manager.h"
#include "platform/runtime/data/file_decl.h"
#include "platform/runtime/data/view.h"

namespace krv::suite {

struct RecordListColumn {
    std::string header;
    int width = 60;                      // in dialog units
    std::function<std::string()> text;   // the column's text from the record buffer
};

// Only the rows whose field holds the value.
struct RecordListRange {
    std::string field;                   // "JCC:JobID"
    RangeValue value;
};

struct RecordListSpec {
    std::string procedureName;           // "BROWSEAPVENDOR"
    std::string caption;                 // "Select a Vendor"
    RelationManager& relation;           // the file listed
    KeyRef key;                          // its order
    std::string locatorField;            // "APV:VendorName"; blank: no locator
    std::vector<RecordListColumn> columns;   // one to three
    std::vector<RecordListRange> ranges = {};
    // The update form, run with its request in GLOBALREQUEST and the row in the buffer;
    // it answers in GLOBALRESPONSE.
    std::function<void()> form = {};
};

// Runs the list on the calling thread; returns its response (also in GLOBALRESPONSE).
Response runRecordList(const RecordListSpec& spec);

}  // namespace krv::suite
