#pragma once
// The suite's small update forms: one entry per field of one file's record, OK (Enter) and Cancel,
// run by the request in GLOBALREQUEST (1 insert, 2 change, 3 delete without a window,
// 6 view) through the class library's window manager, which writes the record.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/classlib/relation_manager.h"
#include "platform/runtime/ui/binding.h"

namespace krv::suite {

struct RecordFormEntry {
    std::string useName;                  // "?NOTE:Heading"
    std::string prompt;                   // "&Heading:"
    std::shared_ptr<ui::Binding> binding; // the record field shown
    std::string picture;                  // "@s20"
    bool required = false;
    // The record's field it shows (1-based, in declaration order): the history key puts back
    // its value from the last record the form saved, or the one a refused save kept; 0: none.
    int historyField = 0;
};

struct RecordFormSpec {
    std::string procedureName;            // "UPDATENOTES"
    std::string caption;
    RelationManager& relation;            // the file whose record is edited
    std::vector<RecordFormEntry> entries;
    std::function<void()> prime = {};     // fills a new record after it was blanked
    // Checks the record before it is written: blank when it may be, else the reason shown
    // (the form stays open, nothing is written).
    std::function<std::string()> validate = {};
};

// Runs the form on the calling thread; returns its response (also in GLOBALRESPONSE).
Response runRecordForm(const RecordFormSpec& spec);

}  // namespace krv::suite
