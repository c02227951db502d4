#pragma once
// Reports and saved-format browses opened from the item form run over the thread's record
// buffers: they may leave another item in INMaster, another row in UserDef and
// GLOBALREPORTLIMIT at a value of their own. The form keeps its own state around them:
//
//     runKeepingItemForm([] { PrintBillOfMaterials(); });
//
// Afterwards the item is read again from file, so that its stored values are shown; it is
// put back from a copy when that read fails or finds another row under its id (an item not
// saved yet). The UserDef buffer is put back from its copy, so that prompts edited and not
// saved yet stay, and GLOBALREPORTLIMIT gets its value back.
#include <cstdint>
#include <functional>

namespace krv {

void runKeepingItemForm(const std::function<void()>& report);

// GLOBALREPORTLIMIT as it was when made, put back when it goes: around a bundle build, which
// reads it as the tree's starting expand flag.
class ReportLimitKept {
public:
    ReportLimitKept();
    ~ReportLimitKept();
    ReportLimitKept(const ReportLimitKept&) = delete;
    ReportLimitKept& operator=(const ReportLimitKept&) = delete;

private:
    std::uint16_t saved_;
};

}  // namespace krv
