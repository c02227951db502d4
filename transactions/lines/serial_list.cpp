/*
 * Offers the lots a line may take as a drop list. refill fills rows_ and the list texts in the
 * same order, picked maps the selected row back to its lot, and save passes rows_ to OK's serial
 * steps.
 */
#include "transactions/lines/serial_list.h"

#include <string>
#include <utility>

#include "frame/failed_read_warning.h"

namespace krv {

SerialList::SerialList(form::DeclaredForm& window, form::ControlName dropList, form::Box box,
                       std::function<void()> picked)
    : window_(window), dropList_(dropList), box_(box), afterPick_(std::move(picked)) {}

std::vector<form::Part> SerialList::parts() {
    const form::Box& b = box_;
    // Accepting the drop list runs picked, which updates INTD from the chosen row.
    return {form::dropList(dropList_, chosen, "@s20").at(b.x, b.y, b.width, b.height).onAccepted([this] { picked(); })};
}

void SerialList::refill() {
    SerialChoices choices = serialChoiceList(rule_);
    (void)warnOfFailedRead(choices.read);  // and the list offers nothing
    rows_ = std::move(choices.rows);
    // When the line holds none of the listed lots, chosen keeps its earlier value.
    if (!choices.ownSerialNo.empty()) chosen = choices.ownSerialNo;
    std::vector<std::string> texts;
    for (const SerialChoice& row : rows_) texts.push_back(row.SerialNo);
    // The texts keep rows_'s order, so list position n is rows_[n-1].
    window_.setChoices(dropList_.useName, texts);
}

// The row the user picked: INTD.SerialID and `chosen` follow it. OK's pass over the controls
// leaves them as they are.
void SerialList::picked() {
    if (window_.checking()) return;
    const int row = window_.form().list(window_.control(dropList_)).selected;
    // The selection counts from 1: row 1 picks rows_[0], and row 0 (nothing selected) or a row
    // past the list changes nothing.
    if (row < 1 || row > static_cast<int>(rows_.size())) return;
    const SerialChoice& choice = rows_[static_cast<std::size_t>(row) - 1];
    chosen = choice.SerialNo;
    INTD.SerialID = static_cast<std::int32_t>(choice.SerialID);
    if (afterPick_) afterPick_();
}

// serialNumberOnOk takes rows_ itself, so a saved serial leaves the list without a refill.
SerialOk SerialList::save(std::string_view serialNo, char letter) { return serialNumberOnOk(serialNo, rows_, letter); }

}  // namespace krv
