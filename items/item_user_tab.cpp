/*
 * Builds the User tab. Inside a group box it lays out fifteen rows, each with a shown prompt, an
 * entry for that prompt, and an entry for the item's value. Below them is an Edit Prompts button
 * that calls the given toggle. Member-pointer tables bind row n to Un of UserDef and UDn of
 * INMaster.
 */
#include "items/item_form_parts.h"

#include <array>

#include "records/in_master.h"
#include "records/user_def.h"

namespace krv {
namespace {

using namespace form;

using Prompt = FixedString<40> UserDefRecord::*;
using Field = FixedString<40> INMasterRecord::*;

// Indexes 0..14 serve rows 1..15. The order must match userFields so that each prompt sits beside
// its own field.
constexpr std::array<Prompt, 15> promptFields = {
    &UserDefRecord::U1, &UserDefRecord::U2,  &UserDefRecord::U3,  &UserDefRecord::U4,  &UserDefRecord::U5,
    &UserDefRecord::U6, &UserDefRecord::U7,  &UserDefRecord::U8,  &UserDefRecord::U9,  &UserDefRecord::U10,
    &UserDefRecord::U11, &UserDefRecord::U12, &UserDefRecord::U13, &UserDefRecord::U14, &UserDefRecord::U15};

constexpr std::array<Field, 15> userFields = {
    &INMasterRecord::UD1,  &INMasterRecord::UD2,  &INMasterRecord::UD3,  &INMasterRecord::UD4,  &INMasterRecord::UD5,
    &INMasterRecord::UD6,  &INMasterRecord::UD7,  &INMasterRecord::UD8,  &INMasterRecord::UD9,  &INMasterRecord::UD10,
    &INMasterRecord::UD11, &INMasterRecord::UD12, &INMasterRecord::UD13, &INMasterRecord::UD14, &INMasterRecord::UD15};

// The vertical step from one row to the next.
constexpr int rowHeight = 12;

}  // namespace

// The control name of prompt n's entry, for example "?USD:U3" for n = 3. promptStringOf appends
// ":2" to it, giving "?USD:U3:2".
std::string promptEntryOf(int n) { return "?USD:U" + std::to_string(n); }
std::string promptStringOf(int n) { return promptEntryOf(n) + ":2"; }

std::vector<Part> itemUserTab(std::function<void()> editToggled) {
    std::vector<Part> parts;
    parts.push_back(groupBox("?USERGROUP", "User Defined").at(6, 20, 280, 200));
    for (int n = 1; n <= 15; ++n) {
        // Row 1 is at y = 34 and row 15 at y = 202. The shown prompt is placed one unit lower than
        // the entries.
        const int y = 22 + n * rowHeight;
        const std::size_t i = static_cast<std::size_t>(n - 1);
        // The shown prompt takes its text from the USD buffer, so read() must have filled the
        // buffer by then.
        parts.push_back(show(promptStringOf(n), USD.*promptFields[i], "@s20").at(10, y + 1, 90, 10));
        parts.push_back(entry(promptFields[i], "", "@s20").at(10, y, 90, 11).autoEntry());
        // The picture "@s40" matches the 40 characters the UD fields hold, which is twice the
        // width of a prompt.
        parts.push_back(entry(userFields[i], "", "@s40").at(104, y, 180, 11).history().letterCase().autoEntry());
    }
    parts.push_back(endGroupBox());
    // The button sits at y = 34, level with row 1 and to the right of the group box.
    parts.push_back(button(itemEditPrompts, "Edit Prompts", std::move(editToggled)).at(290, 34, 70, 12));
    return parts;
}

}  // namespace krv
