#pragma once
// The "Distribution Detail" group of the pick ticket form: the distribution list (?LIST) with
// its marks (?TAG, ?TAGALL, ?UNTAGALL), a click in the first column of an assembly header
// expanding or collapsing it for every user, and ?INSERT / ?CHANGE / ?DELETE through the line
// form and the assembly form; the list is rebuilt after each change. The ticket form owns the
// rest of the window and stores the marks at OK (distribution_list.h).
//
//   std::unique_ptr<DistributionGroup> distribution = makeDistributionGroup(host);
//   for (form::Part& part : distribution->parts({8, 150, 420, 120})) spec.parts.push_back(std::move(part));
//   distribution->rebuild();   // a pick ticket opened for a change
#include <functional>
#include <memory>
#include <vector>

#include "frame/form/declared_form.h"

namespace krv {

// What the ticket form offers its distribution group.
struct DistributionHost {
    bool viewOnly = false;               // the form only views: the group changes nothing
    std::function<void()> rowsChanged;   // the rows were rebuilt (the form resets its type box)
};

class DistributionGroup {
public:
    virtual ~DistributionGroup() = default;
    // The group's controls, placed inside `area` (dialog units) below the group's title.
    virtual std::vector<form::Part> parts(const form::Box& area) = 0;
    // The form's window is open (its files too).
    virtual void opened(form::DeclaredForm& window) = 0;
    // BuildDistributionList for the ticket in INT, shown with its first row highlighted.
    virtual void rebuild() = 0;
    // Whether the list holds no rows.
    virtual bool empty() const = 0;
};

std::unique_ptr<DistributionGroup> makeDistributionGroup(DistributionHost host);

}  // namespace krv
