// The notes kept for items, locations and tickets: the note form, the list of one owner's
// notes, and the printed notes of an item.
#include <algorithm>
#include <string>

#include "platform/kits/preview/printer.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/read_status.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/value_text.h"
#include "records/file_managers.h"
#include "suite/call_log.h"
#include "suite/failed_read_told.h"
#include "suite/krvmisc.h"
#include "suite/record_form.h"
#include "suite/record_list.h"

namespace {

// The fields of a Notes record the note form shows, for its history key.
constexpr int noteDateField = 4, noteHeadingField = 5, noteTextField = 6;

// The note form for the request in GLOBALREQUEST; a new note belongs to `owner`'s `entity`.
void editNote(const std::string& owner, const std::string& entity) {
    krv::suite::runRecordForm({
        .procedureName = "UPDATENOTES",
        .caption = "Note",
        .relation = RelateNotes,
        .entries = {{"?NOTE:Date", "&Date:", krv::ui::bindVariable(NOTE.Date), "@d1", false, noteDateField},
                    {"?NOTE:Heading", "&Heading:", krv::ui::bindVariable(NOTE.Heading), "@s20", false,
                     noteHeadingField},
                    {"?NOTE:Note", "&Note:", krv::ui::bindVariable(NOTE.Note), "@s1000", false, noteTextField}},
        .prime =
            [owner, entity] {
                NOTE.FileName = owner;
                NOTE.EntityID = entity;
                NOTE.Date = krv::clock().today();
            },
    });
}

std::string noteDate() { return krv::ui::formatValue(std::to_string(NOTE.Date.get()), "@d1"); }

// The notes of the item to print: those tagged in TAGQUE2, or all of them when none is. A read
// that fails ends the walk and goes into `read`.
std::vector<NotesRecord> notesToPrint(const std::string& owner, const std::string& entity, krv::ReadStatus& read) {
    std::vector<std::uint32_t> tagged;
    GLO.TAGQUE2.locked([&](auto& queue) {
        for (const TagQueueRow& row : queue.rows()) tagged.push_back(static_cast<std::uint32_t>(row.ID));
    });
    std::vector<NotesRecord> notes;
    AccessNotes.Open();
    NOTE.FileName = owner;
    NOTE.EntityID = entity;
    // A file that cannot be opened was reported by its manager, and prints no notes.
    bool positioned = AccessNotes.UseFile() == krv::Level::Benign && read.took(Notes.set(NotesRecord::KeyEntityID));
    while (positioned && read.took(Notes.next()) && NOTE.FileName == owner && NOTE.EntityID == entity) {
        if (tagged.empty() || std::find(tagged.begin(), tagged.end(), NOTE.RecordID.get()) != tagged.end()) {
            notes.push_back(NOTE);
        }
    }
    AccessNotes.Close();
    return notes;
}

krv::report::ReportControl printed(krv::report::ControlType type, int x, int y, int width, int height, int parent) {
    krv::report::ReportControl control;
    control.type = type;
    control.x = x;
    control.y = y;
    control.width = width;
    control.height = height;
    control.parent = parent;
    return control;
}

// Lays the notes out on pages and prints them; false with the thread's error set when a page
// could not be written or printed.
bool printNotes(const std::string& title, const std::vector<NotesRecord>& notes) {
    using namespace krv::report;
    Report report;
    int header = report.add(printed(ControlType::HeaderBand, 500, 500, 7500, 700, 0));
    ReportControl heading = printed(ControlType::String, 0, 0, 6000, 250, header);
    heading.font.height = 194;
    heading.font.weight = 700;
    heading.text = title;
    report.add(heading);
    ReportControl page = printed(ControlType::String, 6000, 0, 1500, 200, header);
    page.align = Align::Right;
    page.picture = "pPage: <<<#p";
    page.special = Special::PageNumber;
    report.add(page);

    int detail = report.add(printed(ControlType::DetailBand, 0, 0, 7500, 450, 0));
    const NotesRecord* current = nullptr;
    ReportControl date = printed(ControlType::String, 0, 0, 1200, 200, detail);
    date.source = [&] { return krv::ui::formatValue(std::to_string(current->Date.get()), "@d1"); };
    report.add(date);
    ReportControl noteHeading = printed(ControlType::String, 1300, 0, 6200, 200, detail);
    noteHeading.font.weight = 700;
    noteHeading.source = [&] { return current->Heading.clipped(); };
    report.add(noteHeading);
    ReportControl text = printed(ControlType::Text, 1300, 220, 6200, 200, detail);
    text.source = [&] { return current->Note.clipped(); };
    report.add(text);

    bool written = true;
    for (const NotesRecord& note : notes) {
        current = &note;
        written = report.print(detail) && written;
    }
    written = report.endPage() && written;
    return written && krv::preview::printPages(report.pageQueue(), title);
}

}  // namespace

void UPDATENOTES() {
    krv::suite::logCall("KRVMISC:UPDATENOTES", GLO.JOBFIELD.clipped());
    editNote(GLO.JOBFIELD.clipped(), krv::sub(GLO.REPORTFILTER.view(), 1, 20));
}

void BROWSENOTE() {
    std::string owner = GLO.JOBFIELD.clipped();
    std::string entity = krv::clip(krv::sub(GLO.REPORTFILTER.view(), 1, 15));
    std::string title = krv::clip(krv::sub(GLO.REPORTFILTER.view(), 16, 200));
    krv::suite::logCall("KRVMISC:BROWSENOTE", owner + " " + entity);
    krv::suite::runRecordList({
        .procedureName = "BROWSENOTE",
        .caption = title.empty() ? "Notes" : title,
        .relation = RelateNotes,
        .key = NotesRecord::KeyEntityID,
        .locatorField = "",
        .columns = {{"Date", 50, noteDate},
                    {"Heading", 80, [] { return NOTE.Heading.clipped(); }},
                    {"Note", 200, [] { return NOTE.Note.clipped(); }}},
        .ranges = {{"NOTE:FileName", owner}, {"NOTE:EntityID", entity}},
        .form = [owner, entity] { editNote(owner, entity); },
    });
}

void LIMITPRINTNOTES() {
    std::string owner = GLO.JOBFIELD.clipped();
    std::string entity = krv::sub(GLO.REPORTFILTER.view(), 1, 20);
    krv::suite::logCall("KRVMISC:LIMITPRINTNOTES", owner + " " + krv::clip(entity));
    krv::ReadStatus read;
    std::vector<NotesRecord> notes = notesToPrint(owner, entity, read);
    if (krv::suite::toldFailedRead(read)) return;  // nothing is printed
    if (notes.empty()) {
        krv::ui::message("There are no notes to print for " + krv::clip(entity) + ".", "Nothing to Print...",
                         krv::ui::MessageIcon::Information);
        return;
    }
    std::string title = "Notes for " + krv::clip(entity);
    if (!printNotes(title, notes)) {
        krv::ui::message("The notes could not be printed.|" + krv::threadError().text, "Print Notes",
                         krv::ui::MessageIcon::Exclamation);
    }
}
