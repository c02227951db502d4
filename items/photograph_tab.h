#pragma once
// The item form's Photograph tab: the item's picture, the name of its file, and the choice
// of another file, read only where pictures may be read from (picture_files.h). The picture
// is kept with the item's Images row ("Item", the item's id, "Item Photograph"); a file that
// no longer exists or may not be read is shown from that kept copy, written to a temporary
// file the tab deletes when the form closes. The picture is fitted into the window
// with its proportions kept. The Images row follows the file's name when the item is saved.
//
//     spec.parts.push_back(group(std::make_shared<PhotographTab>(*this)));   // on the tab
//     PhotographTab& photo_ = group<PhotographTab>();                       // a member of the form
//     photo_.save(reports);                                                  // in the save's transaction
#include <string>
#include <vector>

#include "frame/form/declared_form.h"
#include "frame/form/form_group.h"
#include "items/item_picture.h"
#include "items/item_save_writes.h"
#include "platform/runtime/core/fixed_string.h"

namespace krv {

// Where a picture of `width` by `height` goes in a window of `windowWidth` by `windowHeight`:
// no taller than the window less 80, no wider than 410, centred across the window and on the
// picture area below the tabs.
PhotoPlace fitPhotograph(int width, int height, int windowWidth, int windowHeight);

class PhotographTab : public form::FormGroup {
public:
    explicit PhotographTab(form::DeclaredForm& window);
    ~PhotographTab();
    PhotographTab(const PhotographTab&) = delete;
    PhotographTab& operator=(const PhotographTab&) = delete;

    std::vector<form::Part> parts() override;
    // Shows the picture of the item in the INMaster buffer.
    void opened() override;
    // OK's check: a file named that may not or cannot be read is refused with a message (false).
    bool readyToSave();
    // Writes, changes or deletes the item's Images row as the file's name says, when the
    // name was changed; failures are added to `reports`.
    void save(SaveReports& reports);

private:
    void chooseFile();
    void fileNamed();
    void openPicture();
    bool pointerMoved();
    void show(const std::string& picture);
    void fit();

    form::DeclaredForm& window_;
    FixedString<250> photoFile_;
    bool changed_ = false;
    ExtractedPicture extracted_;   // the kept copy shown when the file named cannot be
};

}  // namespace krv
