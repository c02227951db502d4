#pragma once
// The closed sets of words the records store: each choice with the letter or word written to
// the record and the text the user is shown for it, stated once here. Code names a choice by
// its enum and never spells the stored word itself.
//
//   INTD.ValueType = stored(DestinationType::GLAccount);                  // "GL Account"
//   if (storedAs<DestinationType>(INTD.Type.view()) == DestinationType::Job) ...
//   if (holds(INT.Type, TicketType::Assembly)) ...
//   if (storedAs<AssemblyType>(INM.AssemblyType.view()) == AssemblyType::Bundle) ...
//   dropList(&INTkDetRecord::ValueType, "Offset Type", storedWords({DestinationType::GLAccount, ...}))
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace krv {

// One choice of a vocabulary: what the record holds and what the user reads (blank for a
// word the windows never show).
template <class Choice>
struct Term {
    Choice choice;
    std::string_view stored;
    std::string_view shown;
};

// Specialised below for every vocabulary: `static constexpr std::array terms`.
template <class Choice>
struct Vocabulary;

// Where a line's stock goes: a pick line's INTD:Type, a ticket's INT:DefaultType, an
// adjustment's offset INTD:ValueType and a batch's INB:DefaultDetailType.
enum class DestinationType : std::uint8_t { Location, Job, Equipment, GLAccount };

template <>
struct Vocabulary<DestinationType> {
    static constexpr std::array terms{Term<DestinationType>{DestinationType::Location, "Location", "Location"},
                                      Term<DestinationType>{DestinationType::Job, "Job", "Job"},
                                      Term<DestinationType>{DestinationType::Equipment, "Equipment", "Equipment"},
                                      Term<DestinationType>{DestinationType::GLAccount, "GL Account", "GL Account"}};
};

// Where an assembly's components go (INAH:DetailType). The assembly form shows and stores the
// account choice spelt with a slash, unlike the pick lines.
enum class AssemblyDetailType : std::uint8_t { GLAccount, Job, Equipment };

template <>
struct Vocabulary<AssemblyDetailType> {
    static constexpr std::array terms{
        Term<AssemblyDetailType>{AssemblyDetailType::GLAccount, "G/L Account", "G/L Account"},
        Term<AssemblyDetailType>{AssemblyDetailType::Job, "Job", "Job"},
        Term<AssemblyDetailType>{AssemblyDetailType::Equipment, "Equipment", "Equipment"}};
};

// An adjustment line's INTD:Type: stock added to or removed from a location; shown as the
// adjustment form's two radios.
enum class AdjustmentType : std::uint8_t { Add, Remove };

template <>
struct Vocabulary<AdjustmentType> {
    static constexpr std::array terms{Term<AdjustmentType>{AdjustmentType::Add, "Add", "&Add to Inventory"},
                                      Term<AdjustmentType>{AdjustmentType::Remove, "Remove", "&Remove from Inventory"}};
};

// INT:Type of a ticket of a pick-ticket batch; adjustments leave it blank. The ticket form
// shows it as its "Create Assemblies" box, so the letters have no text of their own.
enum class TicketType : std::uint8_t { Pick, Assembly };

template <>
struct Vocabulary<TicketType> {
    static constexpr std::array terms{Term<TicketType>{TicketType::Pick, "T", ""},
                                      Term<TicketType>{TicketType::Assembly, "A", ""}};
};

// How a receipt is held for an unposted line (INPU:TagStatus); blank when free. Never shown.
enum class LotHold : std::uint8_t { TicketLine, ComponentLine };

template <>
struct Vocabulary<LotHold> {
    static constexpr std::array terms{Term<LotHold>{LotHold::TicketLine, "T", ""},
                                      Term<LotHold>{LotHold::ComponentLine, "A", ""}};
};

// INM:AssemblyType. A blank type counts as none (itemAssemblyType).
enum class AssemblyType : std::uint8_t { None, Assembly, Bundle };

template <>
struct Vocabulary<AssemblyType> {
    static constexpr std::array terms{
        Term<AssemblyType>{AssemblyType::Assembly, "A", "Assembly (Component Items Merged to Create New Item)"},
        Term<AssemblyType>{AssemblyType::Bundle, "B", "Bundle (Component Items Picked as a Group)"},
        Term<AssemblyType>{AssemblyType::None, "N", "None"}};
};

// INL:Type.
enum class LocationType : std::uint8_t { Warehouse, Truck };

template <>
struct Vocabulary<LocationType> {
    static constexpr std::array terms{Term<LocationType>{LocationType::Warehouse, "W", "Warehouse"},
                                      Term<LocationType>{LocationType::Truck, "T", "Truck"}};
};

// The company's costing method (the Systems row's CostingMethod); the shown text is the basis
// the adjustment form names for a removal's value.
enum class CostingMethod : std::uint8_t { Fifo, Lifo, Standard, Average, Last };

template <>
struct Vocabulary<CostingMethod> {
    static constexpr std::array terms{Term<CostingMethod>{CostingMethod::Fifo, "F", "a First In First Out (FIFO)"},
                                      Term<CostingMethod>{CostingMethod::Lifo, "L", "a Last In First Out (LIFO)"},
                                      Term<CostingMethod>{CostingMethod::Standard, "S", "a Standard Cost"},
                                      Term<CostingMethod>{CostingMethod::Average, "A", "an Average Cost"},
                                      Term<CostingMethod>{CostingMethod::Last, "C", "a Last Cost"}};
};

// How an item's stock is picked (INM:DefaultPickMethod): a serial-tracked item by its serial
// numbers, any other by the age of its lots.
enum class PickMethod : std::uint8_t { Serialized, Fifo, Lifo };

template <>
struct Vocabulary<PickMethod> {
    static constexpr std::array terms{Term<PickMethod>{PickMethod::Serialized, "Serialized", "Serialized"},
                                      Term<PickMethod>{PickMethod::Fifo, "FIFO", "FIFO"},
                                      Term<PickMethod>{PickMethod::Lifo, "LIFO", "LIFO"}};
};

// The cost type a job's cost code ends in: the letter after the code's number (JCC:CostCode,
// INTD:CostCode); shown in the job-cost library's type menu.
enum class CostType : std::uint8_t { Labor, Material, Subcontract, Equipment, General, Burden };

template <>
struct Vocabulary<CostType> {
    static constexpr std::array terms{Term<CostType>{CostType::Labor, "L", "Labor"},
                                      Term<CostType>{CostType::Material, "M", "Material"},
                                      Term<CostType>{CostType::Subcontract, "S", "Subcontract"},
                                      Term<CostType>{CostType::Equipment, "E", "Equipment"},
                                      Term<CostType>{CostType::General, "G", "General"},
                                      Term<CostType>{CostType::Burden, "B", "Burden"}};
};

// The report a bill-of-materials format prints (its POL:Sequence), as its form offers them.
enum class BomReport : std::uint8_t { BillOfMaterials, ItemScope, JobScope };

template <>
struct Vocabulary<BomReport> {
    static constexpr std::array terms{
        Term<BomReport>{BomReport::BillOfMaterials, "1", "Bill of Materials (shows all component parts)"},
        Term<BomReport>{BomReport::ItemScope, "2", "Item Scope of Supply (shows associated bundles)"},
        Term<BomReport>{BomReport::JobScope, "3", "Job Scope of Supply"}};
};

// The measure an Inventory Ranking format ranks its items by (its POL:Sequence), highest first;
// any other letter keeps the items in item order.
enum class RankBy : std::uint8_t {
    UnitPrice,
    UnitCost,
    TargetProfit,
    TargetMargin,
    UnitsSold,
    GrossRevenue,
    CostOfGoodsSold,
    GrossProfit,
    GrossMargin,
    MarginVariance
};

template <>
struct Vocabulary<RankBy> {
    static constexpr std::array terms{Term<RankBy>{RankBy::UnitPrice, "A", "Unit Price"},
                                      Term<RankBy>{RankBy::UnitCost, "B", "Unit Cost"},
                                      Term<RankBy>{RankBy::TargetProfit, "C", "Target Profit"},
                                      Term<RankBy>{RankBy::TargetMargin, "D", "Target Margin"},
                                      Term<RankBy>{RankBy::UnitsSold, "E", "Units Sold"},
                                      Term<RankBy>{RankBy::GrossRevenue, "F", "Gross Revenue"},
                                      Term<RankBy>{RankBy::CostOfGoodsSold, "G", "Cost of Goods Sold"},
                                      Term<RankBy>{RankBy::GrossProfit, "H", "Gross Profit"},
                                      Term<RankBy>{RankBy::GrossMargin, "I", "Gross Margin"},
                                      Term<RankBy>{RankBy::MarginVariance, "J", "Margin Variance"}};
};

// How a bill-of-materials format lists its priced lines (its POL:SortDetail). A format on
// assemblies shows the first choice as "by Assembly Item".
enum class BomSorting : std::uint8_t { ByBundle, ByComponent, ByVendorId, ByVendorName };

template <>
struct Vocabulary<BomSorting> {
    static constexpr std::array terms{Term<BomSorting>{BomSorting::ByBundle, "B", "by Bundle Item"},
                                      Term<BomSorting>{BomSorting::ByComponent, "C", "by Component Item"},
                                      Term<BomSorting>{BomSorting::ByVendorId, "I", "by Vendor ID"},
                                      Term<BomSorting>{BomSorting::ByVendorName, "N", "by Vendor Name"}};
};

// Where a printed form puts the company's logo beside its name and address (the logo's
// IMG:LogoPlacement); any other word prints both at their designed places. Never shown.
enum class LogoPlacement : std::uint8_t { TextsOnly, Neither, LogoOnly, Beside };

template <>
struct Vocabulary<LogoPlacement> {
    static constexpr std::array terms{
        Term<LogoPlacement>{LogoPlacement::TextsOnly, "N", ""}, Term<LogoPlacement>{LogoPlacement::Neither, "B", ""},
        Term<LogoPlacement>{LogoPlacement::LogoOnly, "L", ""}, Term<LogoPlacement>{LogoPlacement::Beside, "C", ""}};
};

template <class Choice>
constexpr const Term<Choice>& termOf(Choice choice) {
    const auto& terms = Vocabulary<Choice>::terms;
    return *std::find_if(terms.begin(), terms.end(), [choice](const Term<Choice>& t) { return t.choice == choice; });
}

// The word or letter the record holds for `choice`.
template <class Choice>
constexpr std::string_view stored(Choice choice) {
    return termOf(choice).stored;
}

// The stored letter of a one-letter vocabulary.
template <class Choice>
constexpr char letter(Choice choice) {
    return stored(choice).front();
}

// The text the user reads for `choice`.
template <class Choice>
constexpr std::string_view shown(Choice choice) {
    return termOf(choice).shown;
}

// Whether a record's field holds `choice`'s word (trailing blanks ignored).
template <class Field, class Choice>
bool holds(const Field& field, Choice choice) {
    return field == stored(choice);
}

// The choice a record's word stands for, trailing blanks ignored; none for any other word.
template <class Choice>
constexpr std::optional<Choice> storedAs(std::string_view word) {
    while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
    for (const Term<Choice>& t : Vocabulary<Choice>::terms)
        if (t.stored == word) return t.choice;
    return std::nullopt;
}

// The choice a stored letter stands for.
template <class Choice>
constexpr std::optional<Choice> storedAs(char letter) {
    return storedAs<Choice>(std::string_view(&letter, 1));
}

// The stored words of `choices`, in the order given, as a drop list offers them.
template <class Choice>
std::vector<std::string> storedWords(std::initializer_list<Choice> choices) {
    std::vector<std::string> words;
    for (Choice c : choices) words.emplace_back(stored(c));
    return words;
}

}  // namespace krv
