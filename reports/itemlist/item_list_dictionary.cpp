/*
 * Builds the field dictionary text that the report writer kit offers a designer, and binds each
 * name in it to a reader of its field. Both jobs are driven by the same two Entry tables.
 * dictionaryText writes one bar-separated record per entry, and bindFieldsOf looks each entry's
 * name up in INMaster and INVendor, so every field name a designer can place also has a binding.
 * itemListDictionary builds the text once per process; bindItemListNames binds into whatever
 * Bindings it is given, on every call.
 */
#include "reports/itemlist/item_list_dictionary.h"

#include <stdexcept>

#include "platform/classlib/view_manager_fields.h"
#include "records/globals.h"
#include "records/in_master.h"
#include "records/in_vendor.h"

namespace krv {

namespace {

// One field as the dictionary lists it: the label a person sees, the name used both in the
// dictionary and as the binding's key, and its display picture.
struct Entry {
    const char* shown;
    const char* name;
    const char* picture;
};

// The item fields as a person sees them, names as they stand.
const Entry itemFields[] = {
    {"Item ID Number", "INM:ItemID", "@s15"},
    {"Description", "INM:Description", "@s60"},
    {"UPC", "INM:UPC", "@n_30b"},
    {"Unit", "INM:Unit", "@s8"},
    {"Sell Unit 1", "INM:SellUnit1", "@s8"},
    {"Sell Unit 2", "INM:SellUnit2", "@s8"},
    {"Sell Unit 3", "INM:SellUnit3", "@s8"},
    {"Quantity", "INM:Quantity", "@n-20.4"},
    {"Serial No", "INM:SerialNo", "@s15"},
    {"Weight", "INM:Weight", "@n-20.3"},
    {"Warehouse", "INM:Warehouse", "@n3"},
    {"Location", "INM:Location", "@s10"},
    {"Bin ID", "INM:Bin", "@s10"},
    {"Alt Item ID", "INM:AltItemID", "@s15"},
    {"ABCR anking", "INM:ABCRanking", "@s2"},
    {"Last Cost", "INM:LastCost", "@n-20.4"},
    {"Eval Method", "INM:EvalMethod", "@s5"},
    {"Category", "INM:Category", "@s30"},
    {"Hazardous", "INM:Hazardous", "@n3"},
    {"GLA ccount", "INM:GLAccount", "@s12"},
    {"Taxable", "INM:Taxable", "@n3"},
    {"Cost Code", "INM:CostCode", "@s14"},
    {"On Hand", "INM:OnHand", "@n-20.4"},
    {"On Order", "INM:OnOrder", "@n-20.4"},
    {"Re Order Level", "INM:ReOrderLevel", "@n-21.2"},
    {"Min Stocking Level", "INM:MinStockingLevel", "@n-20.4"},
    {"Date Changed", "INM:DateChanged", "@d1"},
    {"Default Pick Method", "INM:DefaultPickMethod", "@s10"},
    {"Serialized", "INM:Serialized", "@n3"},
    {"Average Cost", "INM:AverageCost", "@n16.6"},
    {"Standard Cost", "INM:StandardCost", "@n16.6"},
    {"User Defined Field 1", "INM:UD1", "@s40"},
    {"User Defined Field 2", "INM:UD2", "@s40"},
    {"User Defined Field 3", "INM:UD3", "@s40"},
    {"User Defined Field 4", "INM:UD4", "@s40"},
    {"User Defined Field 5", "INM:UD5", "@s40"},
    {"User Defined Field 6", "INM:UD6", "@s40"},
    {"User Defined Field 7", "INM:UD7", "@s40"},
    {"User Defined Field 8", "INM:UD8", "@s40"},
    {"User Defined Field 9", "INM:UD9", "@s40"},
    {"User Defined Field 10", "INM:UD10", "@s40"},
};

// The vendor table's fields, listed under 'INVendor' and bound from INVendor's buffer.
const Entry vendorFields[] = {
    {"Item ID", "INV:ItemID", "@s15"},
    {"Vendor ID", "INV:VendorID", "@n13"},
    {"Priority", "INV:Priority", "@n3"},
    {"Catalog", "INV:Catalog", "@s20"},
    {"Purchase Unit", "INV:PurchaseUnit", "@s8"},
    {"Selling Units / Order Units", "INV:ConversionFactor", "@n6.2"},
    {"Price", "INV:Price", "@n-38.15"},
    {"Minimum Order", "INV:MinimumOrder", "@n-20.4"},
};

// Each element is followed by a bar, so records simply run on with no other separator: add(t,
// {"a", "b"}) appends "a|b|".
void add(std::string& text, std::initializer_list<const char*> elements) {
    for (const char* element : elements) (text += element) += '|';
}

std::string dictionaryText() {
    std::string text;
    // Order matters in the text: each group row comes first, each file row comes before its field
    // rows, and every record has five elements.
    add(text, {"@ProcessedFiles", "1", "0", "PrintItemListFM", ""});
    add(text, {"'INMaster'", "2", "-1", "INMaster", ""});
    for (const Entry& e : itemFields) add(text, {e.shown, "5", "2", e.name, e.picture});
    add(text, {"'INVendor'", "4", "-2", "INVendor", ""});
    for (const Entry& e : vendorFields) add(text, {e.shown, "5", "3", e.name, e.picture});
    add(text, {"@Others", "1", "0", " ", ""});
    add(text, {"@Data", "2", "-1", " ", ""});
    // CompanyName is not a field of either file: bindItemListNames binds it to GLO.COMPANYNAME
    // instead of going through findField.
    add(text, {"Company Name", "5", "2", "CompanyName", "@s50"});
    return text;
}

// The range is half-open, from first up to but not including last.
void bindFieldsOf(Bindings& bindings, const std::vector<File*>& files, const Entry* first, const Entry* last) {
    for (const Entry* e = first; e != last; ++e) {
        const FieldLocation at = findField(files, e->name);
        // A table entry naming a field that neither file has fails here, at binding time, instead
        // of leaving a name without a value.
        if (!at) throw std::logic_error(std::string("the item list names no such field: ") + e->name);
        File* file = at.file;
        const FieldDecl* field = at.field;
        // The lambda captures where the field lives, not its value, so each evaluation reads the
        // record buffer as it stands at that moment, which is the current row.
        bindings.bind(e->name, Binding{[file, field] { return fieldValue(*field, file->buffer()); }, {}});
    }
}

}  // namespace

const std::string& itemListDictionary() {
    // A function-local static is built on the first call, with its initialization serialized by
    // the language, and lasts for the program's life, so the returned reference stays valid.
    static const std::string text = dictionaryText();
    return text;
}

void bindItemListNames(Bindings& bindings) {
    const std::vector<File*> files{&INMaster, &INVendor};
    bindFieldsOf(bindings, files, std::begin(itemFields), std::end(itemFields));
    bindFieldsOf(bindings, files, std::begin(vendorFields), std::end(vendorFields));
    bindings.bind("CompanyName", GLO.COMPANYNAME);
}

}  // namespace krv
