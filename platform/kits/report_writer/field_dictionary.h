#pragma once
// The field dictionary a procedure hands to the kit (CRuntimeReport::LevelString): the
// names a person may place on a report, in one text of elements separated by "|", five
// elements per entry: the name shown, the entry's kind, its level, the bound name and the
// picture.
//
//     @ProcessedFiles|1|0|PrintItemListFM||'INMaster'|2|-1|INMaster||Item ID Number|5|2|INM:ItemID|@s15|...
//
// Kind 1 opens a section ("@ProcessedFiles", "@Others"), 2 and 4 a file or a data heading
// ("'INMaster'", "@Data"), 5 is a field; the text ends with a "|".
#include <string>
#include <string_view>
#include <vector>

namespace krv::reportwriter {

struct DictionaryField {
    std::string heading;  // the file or data heading it stands under ("INMaster", "@Data")
    std::string shown;    // "Item ID Number"
    std::string name;     // the bound name, "INM:ItemID"
    std::string picture;  // "@s15"
};

struct FieldDictionary {
    std::vector<DictionaryField> fields;

    // The field with the bound name (matched without regard to case), or null.
    const DictionaryField* find(std::string_view name) const;
    // The fields under one heading, in order.
    std::vector<DictionaryField> under(std::string_view heading) const;
};

// The name a field is shown by in the designer's tree: its shown name, unless that is only its
// bound name with its words split in the wrong places ("ABCR anking" for INM:ABCRanking), when
// the bound name's own words are shown ("ABC Ranking").
std::string treeNameOf(const DictionaryField& field);

// False with the fault in `error` when the text is not a dictionary (a count of elements
// that is not a multiple of five, an entry kind that is not a number).
[[nodiscard]] bool parseFieldDictionary(std::string_view text, FieldDictionary& dictionary, std::string& error);

}  // namespace krv::reportwriter
