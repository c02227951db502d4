#pragma once
// The item list's report-writer object: the kit's CRuntimeReport over the view of INMaster
// with its vendor lines (INVendor joined by item), snapshots of both record buffers and of
// COMPANYNAME for group footers, and the pages shown through the output sequence of every
// report (preview, print, PDF, e-mail and the export of the detail bands' values). The data
// is read at one moment of the company, from OpenData to CloseData.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/kits/report_writer/runtime_report.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/data/read_snapshot.h"
#include "platform/runtime/data/view.h"
#include "records/in_master.h"
#include "records/in_vendor.h"

namespace krv {

class ItemListReport : public reportwriter::CRuntimeReport {
public:
    // `response` is the procedure's response.
    explicit ItemListReport(long& response);
    ~ItemListReport() override;

    // A record buffer's bytes at the last snapshot and at the one before it.
    template <std::size_t N>
    struct Snapshots {
        std::array<std::uint8_t, N> CurrentBuffer{};
        std::array<std::uint8_t, N> PreviousBuffer{};
    };
    Snapshots<sizeof(INVendorRecord)> INV;  // of ::INV
    Snapshots<sizeof(INMasterRecord)> INM;  // of ::INM
    FixedString<40> currentCompanyName;
    FixedString<40> previousCompanyName;

    report::Report* report = nullptr;  // the report the kit handed over last

    void PreviewPages() override;
    bool OpenData() override;
    void FetchNext() override;
    void CloseData() override;
    void SaveRecordBuffers() override;
    void RestoreRecordBuffers() override;
    void RestorePreviousBuffers() override;
    void TakeReport() override { report = Report; }
    void TakeReportAgain() override { report = Report; }

private:
    long& response_;
    std::unique_ptr<View> view_;
    std::optional<ReadSnapshot> moment_;  // from the data's opening to its closing
};

}  // namespace krv
