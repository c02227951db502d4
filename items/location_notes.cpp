/*
 * Reads and deletes the Notes rows of one location through the Notes buffer, opening and closing
 * the file around each call.
 */
#include "items/location_notes.h"

#include "platform/classlib/levels.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/file_managers.h"

namespace krv {

// Gives the record ids of the location's notes in KeyEntityID order. The walk stops at the first
// row of another file or entity, or at a failed read.
std::vector<std::uint32_t> locationNoteIds(std::string_view locationId) {
    std::vector<std::uint32_t> ids;
    AccessNotes.Open();
    NOTE.FileName = locationNotesFile;
    NOTE.EntityID = locationId;
    if (AccessNotes.SetKey(NOTE.KeyEntityID) == Level::Benign)
        while (AccessNotes.TryNext() == Level::Benign && NOTE.FileName == locationNotesFile &&
               NOTE.EntityID == locationId)
            ids.push_back(NOTE.RecordID.get());
    AccessNotes.Close();
    return ids;
}

// Gives the largest record id, read one step backward along KeyRecordID; it is 0 when nothing is
// read.
std::uint32_t lastNoteId() {
    std::uint32_t last = 0;
    AccessNotes.Open();
    if (AccessNotes.SetKeyStart(NOTE.KeyRecordID) == Level::Benign && AccessNotes.TryPrevious() == Level::Benign)
        last = NOTE.RecordID.get();
    AccessNotes.Close();
    return last;
}

// Deletes the location's notes whose record id is above `above`: ids 4, 9 and 12 with above 9
// delete only 12. Each failure is reported, and the remaining ids are still tried.
void deleteLocationNotes(std::string_view locationId, std::uint32_t above) {
    const std::vector<std::uint32_t> ids = locationNoteIds(locationId);
    AccessNotes.Open();
    for (std::uint32_t id : ids) {
        if (id <= above) continue;
        NOTE.RecordID = id;
        if (AccessNotes.TryFetch(NOTE.KeyRecordID) != Level::Benign || AccessNotes.TryDeleteRecord() != Level::Benign)
            ui::message(threadError().text + " Deleting Notes");
    }
    AccessNotes.Close();
}

}  // namespace krv
