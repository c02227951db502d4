// The editors of a saved format's list limits: UPDATELIMLIST keeps the values of the list
// type in REPORTFILTER ("ItemID", "Categories" as text, "VendorID" as numbers) for the
// format in the POLimits buffer; BROWSELIMLISTUD keeps the "INMasterUD" limits, a
// user-defined field's number and the value it must hold, for the format in DECIMALVARIABLE.
#include <string>

#include "platform/runtime/core/fixed_string.h"
#include "records/file_managers.h"
#include "suite/call_log.h"
#include "suite/krvmisc.h"
#include "suite/record_form.h"
#include "suite/record_list.h"

namespace {

// The three key parts that pick one format's list of one type out of the limit list file. Each
// editor builds it once from the globals and copies it into its lambdas, so the list and its form
// keep the values they were opened with.
struct LimitList {
    std::string file;  // "POLimits"
    std::uint32_t format = 0;
    std::string type;  // "ItemID", "VendorID", "INMasterUD"
};

// Ranges the list on all three key parts. A row shows only when its LimitFile, LimitID and
// LimitType each equal those of `limits`, and LimitID is widened to long long for the range.
std::vector<krv::suite::RecordListRange> rangesOf(const LimitList& limits) {
    return {{"LL:LimitFile", limits.file},
            {"LL:LimitID", static_cast<long long>(limits.format)},
            {"LL:LimitType", limits.type}};
}

std::function<void()> primeFor(const LimitList& limits) {
    // Stamps a new row with the same three values the list is ranged on, so a row added from the
    // form falls inside the list it was added from.
    return [limits] {
        LL.LimitFile = limits.file;
        LL.LimitID = limits.format;
        LL.LimitType = limits.type;
    };
}

}  // namespace

void UPDATELIMLIST() {
    // The file comes from JOBFIELD and the format from the POLimits buffer. The type is the first
    // 20 characters of REPORTFILTER with its blanks clipped. All three are read here at entry, so
    // they must already hold the wanted values.
    LimitList limits{GLO.JOBFIELD.clipped(), POL.LimitID.get(), krv::clip(krv::sub(GLO.REPORTFILTER.view(), 1, 20))};
    krv::suite::logCall("KRVMISC:UPDATELIMLIST", limits.type);
    // Only the type "VendorID" is kept as a number in NumericValue. Every other type, "ItemID" and
    // "Categories" among them, is kept as text in StringValue.
    bool numbers = limits.type == "VendorID";
    krv::suite::runRecordList({
        .procedureName = "UPDATELIMLIST",
        .caption = "Edit List: " + limits.type,
        .relation = RelateLimList,
        .key = LimListRecord::KeyLimit,
        .locatorField = "",
        .columns = {{limits.type, 120,
                     [numbers] { return numbers ? std::to_string(LL.NumericValue.get()) : LL.StringValue.clipped(); }}},
        .ranges = rangesOf(limits),
        .form =
            [limits, numbers] {
                // The form's one entry follows `numbers` just as the column does, pictured @n10 or
                // @s30. The trailing true marks it required.
                krv::suite::runRecordForm({
                    .procedureName = "UPDATELIMLISTFORM",
                    .caption = limits.type,
                    .relation = RelateLimList,
                    .entries = {numbers ? krv::suite::RecordFormEntry{"?LL:NumericValue", "&Value:",
                                                                      krv::ui::bindVariable(LL.NumericValue), "@n10", true}
                                        : krv::suite::RecordFormEntry{"?LL:StringValue", "&Value:",
                                                                      krv::ui::bindVariable(LL.StringValue), "@s30", true}},
                    .prime = primeFor(limits),
                });
            },
    });
}

void BROWSELIMLISTUD() {
    // The format number goes through double and is cast to an unsigned 32-bit value, so a fraction
    // is dropped: 12.7 becomes format 12.
    LimitList limits{GLO.JOBFIELD.clipped(), static_cast<std::uint32_t>(GLO.DECIMALVARIABLE.get().toDouble()),
                     krv::clip(krv::sub(GLO.REPORTFILTER.view(), 1, 20))};
    krv::suite::logCall("KRVMISC:BROWSELIMLISTUD", limits.type);
    // Each row is one user-defined limit. NumericValue holds the field's number, shown as "UD"
    // plus that number (field 3 shows "UD3"), and StringValue holds the value that field must
    // have.
    krv::suite::runRecordList({
        .procedureName = "BROWSELIMLISTUD",
        .caption = "User Defined Limits",
        .relation = RelateLimList,
        .key = LimListRecord::KeyLimit,
        .locatorField = "",
        .columns = {{"Field", 40, [] { return "UD" + std::to_string(LL.NumericValue.get()); }},
                    {"Value", 120, [] { return LL.StringValue.clipped(); }}},
        .ranges = rangesOf(limits),
        .form =
            [limits] {
                krv::suite::runRecordForm({
                    .procedureName = "UPDATELIMLISTUD",
                    .caption = "User Defined Limit",
                    .relation = RelateLimList,
                    .entries = {{"?LL:NumericValue", "&Field number (1 to 15):", krv::ui::bindVariable(LL.NumericValue),
                                 "@n2", true},
                                {"?LL:StringValue", "&Value:", krv::ui::bindVariable(LL.StringValue), "@s30"}},
                    .prime = primeFor(limits),
                    .validate =
                        [] {
                            // Runs when the form is completed, before its save. An empty answer
                            // lets the save go on, and any other text is shown and keeps the form
                            // open: 0 and 16 are refused, 1 and 15 pass.
                            int field = LL.NumericValue.get();
                            return field >= 1 && field <= 15 ? std::string()
                                                             : "The field number must be from 1 to 15.";
                        },
                });
            },
    });
}
