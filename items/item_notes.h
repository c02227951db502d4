#pragma once
// The item's notes on the item form's Notes / User tab: the list of the item's notes with a
// mark on each tagged one, Insert, Change and Delete through the note form, tagging, and
// printing of the tagged notes. A note is tagged while its record id is in TAGQUE2; the tags
// are emptied when the form opens and when it closes.
//
//     spec.parts.push_back(group(std::make_shared<ItemNotes>(*this)));   // on the tab; the window
//                                                                         // runs the note form as Run(8)
#include <string>
#include <vector>

#include "frame/form/declared_form.h"
#include "frame/form/form_group.h"
#include "platform/runtime/core/fixed_string.h"

namespace krv {

class ItemNotes : public form::FormGroup {
public:
    static constexpr int noteForm = 8;   // the window's numbered procedure running the note form

    explicit ItemNotes(form::DeclaredForm& window);
    ~ItemNotes();
    ItemNotes(const ItemNotes&) = delete;
    ItemNotes& operator=(const ItemNotes&) = delete;

    std::vector<form::Part> parts() override;
    // The space bar is taken from the list's locator.
    void opened() override;
    // The space bar in the list, and a click on a row's tag mark, tag or untag that note;
    // true when `event` was one of them.
    bool event(const ui::Event& event) override;

private:
    void edit(Request request);
    void print();
    void toggleTag();
    void tagAll();
    void untagAll();
    void refreshKeepingRow();

    form::DeclaredForm& window_;
    FixedString<1> tagMark_;
};

// Empties the tagged notes.
void clearNoteTags();
// Whether the note with `recordId` is tagged.
bool noteTagged(std::int32_t recordId);

}  // namespace krv
