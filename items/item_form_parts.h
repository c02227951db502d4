#pragma once
// The item form's tabs as declared parts (form_declaration.h), one function per tab or
// group of tabs; the window (update_in_master.cpp) puts them on its sheet and holds their
// behaviour.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/form/declared_form.h"
#include "frame/form/form_declaration.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/fixed_string.h"

namespace krv {

class PriceEditor;

// Controls of the item form that hold no field of the item, named once.
inline constexpr form::ControlName itemSerialButton{"?SERIALBUTTON"};
inline constexpr form::ControlName itemCostCodeLookup{"?LOOKUPCOSTCODE"};
inline constexpr form::ControlName itemUnitShown{"?INM:Unit:2"};   // the unit beside the default price
inline constexpr form::ControlName itemEditPrompts{"?EDITUSERDEFINED"};
inline constexpr form::ControlName itemTabs{"?CURRENTTAB"};  // the form's sheet
inline constexpr form::ControlName itemOkButton{"?OK"};
// The marks of the fields an item needs, and their legend: shown while the wizard is.
inline constexpr form::ControlName itemRequiredLegend{"?REQUIREDFIELDLEGEND"};
inline constexpr form::ControlName itemRequiredMarks[] = {
    {"?REQUIREDFIELD1"}, {"?REQUIREDFIELD2"}, {"?REQUIREDFIELD3"}};

// The item's figures the form shows but never writes: copies, so that taking the window's
// controls back into their variables leaves the record's own values as they were read
// (a cost shown to two places keeps its four).
struct ItemShownValues {
    FixedString<8> unit;
    Decimal onHand, onOrder, lastCost;
    double averageCost = 0;

    void read();   // from the INMaster buffer
};

// The item's quantity and costing groups, which the exempt state disables.
inline constexpr form::ControlName itemQuantityGroups[] = {{"?QUANTITYGROUP"}, {"?QUANTITYGROUP2"}};

// The item categories offered: the values of the drop list "INM Category", added and
// changed by the window's procedure itemCategoryForm.
inline constexpr std::string_view itemCategoryList = "INM Category";
inline constexpr int itemCategoryForm = 9;

// The item form (UpdateINMaster) as the General tab's controls name it: what each of them
// runs when it is used.
class ItemFormWindow : public form::DeclaredForm {
public:
    using DeclaredForm::DeclaredForm;

    virtual void categorySelected() = 0;     // the category list gets the focus
    virtual void categoryAccepted() = 0;
    virtual void unitAccepted() = 0;
    virtual void exemptAccepted() = 0;
    virtual void serializedAccepted() = 0;
    virtual void serialHistoryPressed() = 0;
    virtual void costCodeLookupPressed() = 0;
};

// General: id, UPC, description, category, accounts, flags, unit, cost code, and the
// quantity and costing groups.
std::vector<form::Part> itemGeneralTab(ItemShownValues& shown);

// Pricing / POS, Conversions, Vendor Pricing and In Stock: the item's lists, with the texts
// their rows show besides their files' fields.
class ItemListTabs {
public:
    // `askChild` runs the update form of a conversion (Run 6) or vendor line (Run 5) list.
    std::vector<form::Part> parts(PriceEditor& prices, ItemShownValues& shown,
                                  const std::function<Response(int form, Request request)>& askChild);

    // The lists' Insert, Change and Delete buttons.
    static const std::vector<std::string>& updateButtons();

    static constexpr int conversionForm = 6;
    static constexpr int vendorForm = 5;

private:
    void describeConversion();
    void describeVendorLine(ReadStatus& read);
    void describeStock();

    FixedString<40> conversion_;
    FixedString<50> vendorName_;
    FixedString<1> defaultMark_;
    Decimal available_;
};

// Notes / User: the fifteen user-defined fields with their prompts; "Edit Prompts" calls
// `editToggled`.
std::vector<form::Part> itemUserTab(std::function<void()> editToggled);

// The use names of the prompts' strings and entries of row `n` (1 to 15).
std::string promptStringOf(int n);
std::string promptEntryOf(int n);

}  // namespace krv
