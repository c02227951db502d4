#pragma once
// The "Distribution Detail" group of the pick ticket form: the distribution list (?LIST) with
// its marks (?TAG, ?TAGALL, ?UNTAGALL), a click in the first column of an assembly header
// expanding or collapsing it for every user, and ?INSERT / ?CHANGE / ?DELETE through the line
// form and the assembly form (also the Insert and Delete keys and a double click on the list);
// the list is rebuilt after each change. The ticket form owns the
// rest of the window and stores the marks at OK (distribution_list.h).
//
//   spec.parts.push_back(form::group(makeDistributionGroup(*this, host, {8, 150, 420, 120})));   // declared
//   DistributionGroup& distribution_ = group<DistributionGroup>();                              // a member
//   if (!distribution_.rebuild()) ...   // a pick ticket opened for a change; false once a failed read was shown
#include <functional>
#include <memory>
#include <vector>

#include "frame/form/declared_form.h"
#include "frame/form/form_group.h"

namespace krv {

// What the ticket form offers its distribution group.
struct DistributionHost {
    bool viewOnly = false;               // the form only views: the group changes nothing
    std::function<void()> rowsChanged;   // the rows were rebuilt (the form resets its type box)
    // Before a line is added, changed or deleted: true when the ticket is gone meanwhile (the
    // form told the person and closes), and nothing is done.
    std::function<bool()> ticketGone;
    std::function<void()> lineFormClosed;  // a line form the group opened has closed
};

class DistributionGroup : public form::FormGroup {
public:
    // BuildDistributionList for the ticket in INT, shown with its first row highlighted. Rows
    // that cannot be read show none: false once the record retrieval warning was shown.
    virtual bool rebuild() = 0;
    // Whether the list holds no rows.
    virtual bool empty() const = 0;
};

// The group of `window`, its controls placed inside `area` (dialog units) below its title.
std::shared_ptr<DistributionGroup> makeDistributionGroup(form::DeclaredForm& window, DistributionHost host,
                                                         const form::Box& area);

}  // namespace krv
