/*
 * Sends every report run in a test to a scripted previewer and a printer sink, with temp files and
 * ini files in the test's own temp folder, so nothing reaches a real device. The builders write
 * through the shared record buffers INT, INTD and INAH, so each one leaves its record in the
 * buffer for the next step. A test builds tickets, then lines, assemblies and components, tags the
 * batches it wants, runs a report, and reads the result back through previewedPages or exportRows.
 */
#pragma once
// A company with stock files, a previewer and printer that keep what they were given, and
// builders of pick tickets, assembly tickets and their lines, for the tests of the printed
// ticket reports.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "frame/reportout/report_output_flags.h"
#include "platform/kits/preview/printer_sink.h"
#include "platform/kits/preview/scripted_previewer.h"
#include "platform/runtime/core/date_time.h"
#include "platform/runtime/core/ini_file.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/report/metafile/metafile_reader.h"
#include "records/globals.h"
#include "tests/transactions/transactions_fixture.h"

namespace krv::test {

// A scripted previewer that also keeps each page file's records.
class PageKeepingPreviewer : public preview::ScriptedPreviewer {
public:
    // Each page file is read back before the base previewer handles the call. A read that fails
    // records a test failure with its error text. pages is cleared on each call, so it holds only
    // the last preview's pages.
    long show(const preview::PreviewArguments& arguments, preview::PreviewFlags& flags) override {
        pages.clear();
        for (const std::string& name : arguments.pages) {
            metafile::Metafile page;
            std::string error;
            EXPECT_TRUE(metafile::readMetafile(nativePath(name), page, error)) << error;
            pages.push_back(std::move(page));
        }
        return ScriptedPreviewer::show(arguments, flags);
    }
    std::vector<metafile::Metafile> pages;
};

class TicketReportTest : public TransactionsTest {
protected:
    // temp is a member, so it is constructed before this body runs and its path is ready here.
    // Preview is turned on and email, export and PDF are turned off, so a report run ends in the
    // previewer. The tag and export queues are emptied of anything an earlier test left.
    TicketReportTest() {
        setTempFolder(temp.string());
        IniFile::setIniFolder(modulePath(temp.string()));
        GLO.DATAPATH = modulePath(folder.path());
        GLO.COMPANYNAME = "Korvale Test Co";
        GLO.PRINTPREVIEW = 1;
        GLO.EMAILME = 0;
        GLO.EXPORTME = 0;
        GeneratePdfFlag = 0;
        ViewPdfFlag = 0;
        GLO.TAGQUE.free();
        GLO.RXQUEUE.free();
        EXPECT_EQ(openFiles({&INTicket, &INTkDet, &INAsHd, &INMaster}), 0);
    }
    // The ini and temp folders are reset so that later code does not write into this test's temp
    // folder after it is deleted.
    ~TicketReportTest() override {
        GLO.TAGQUE.free();
        IniFile::setIniFolder("");
        setTempFolder("");
    }

    // Every ticket built here is dated in December 2026, and day picks the day of the month.
    static long december(int day) { return dateFromCivil(2026, 12, day); }

    // A ticket of `batch` with its number and description; `posted` marks it posted.
    static std::uint32_t ticket(std::uint16_t batch, const char* type, const char* number, const char* description,
                                bool posted = false) {
        // addTicket stores the ticket and leaves it in INT, so the fields set below are written
        // over that stored record by the put.
        std::uint32_t id = addTicket(batch, type, december(14));
        INT.TicketNumber = number;
        INT.Description = description;
        INT.Posted = posted ? 1 : 0;
        EXPECT_EQ(INTicket.put(), 0);
        return id;
    }

    // A plain line taken from MAIN / A1 unless `from` and `area` say otherwise; `to` fills the
    // destination fields of its type.
    static void line(std::uint32_t ticketId, const char* type, const char* item, const char* quantity,
                     const std::vector<const char*>& to = {}, const char* from = "MAIN", const char* area = "A1") {
        primeLine(ticketId, type, item, quantity);
        INTD.LocationFrom = from;
        INTD.BinFrom = area;
        const std::string kind = type;
        // Missing entries of to read as blank. For example, a Location line with to = {"TRUCK1"}
        // gets LocationTo TRUCK1 and a blank BinTo. A type other than these four gets no
        // destination at all.
        auto part = [&](std::size_t n) { return n < to.size() ? to[n] : ""; };
        if (kind == "Location") INTD.LocationTo = part(0), INTD.BinTo = part(1);
        if (kind == "Job") INTD.JobID = part(0), INTD.CostCode = part(1);
        if (kind == "Equipment") INTD.EquipmentID = part(0), INTD.CostCategory = part(1);
        if (kind == "GL Account") INTD.Account = part(0);
        saveLine();
    }

    static std::uint32_t assembly(std::uint32_t ticketId, const char* item, const char* quantity, const char* location,
                                  const char* bin) {
        return addAssemblyHeader(ticketId, item, quantity, location, bin);
    }

    static void component(std::uint32_t assemblyId, const char* item, const char* quantity, const char* extended,
                          const char* from = "MAIN", const char* area = "A1") {
        // A component has ticket 0 and a blank type. It belongs to its assembly only through
        // AssemblyID, and its extended quantity is set from text apart from the quantity.
        primeLine(0, "", item, quantity);
        INTD.AssemblyID = assemblyId;
        INTD.ExtQuantity = Decimal::fromText(extended);
        INTD.LocationFrom = from;
        INTD.BinFrom = area;
        saveLine();
    }

    static void tag(std::initializer_list<std::int32_t> batches) {
        // Each batch number becomes one tag row, which is what the report reads to choose its
        // batches.
        for (std::int32_t batch : batches) GLO.TAGQUE.add(TagQueueRow{batch});
    }

    // The text lines of each previewed page, runs of blanks read as one.
    std::vector<std::vector<std::string>> previewedPages() const {
        // Exactly one preview is expected. With none, an empty list is returned so the test fails
        // without indexing past the end.
        EXPECT_EQ(previewer.calls().size(), 1u);
        std::vector<std::vector<std::string>> pages;
        if (previewer.calls().empty()) return pages;
        for (const auto& page : previewer.calls()[0].pageLines) {
            pages.emplace_back();
            for (const std::string& text : page) pages.back().push_back(singleSpaced(text));
        }
        return pages;
    }

    static std::string singleSpaced(const std::string& text) {
        // Blank runs are squeezed first and then the ends are trimmed. For example, "  A   B  "
        // becomes " A B " and then "A B". A line of only blanks gives "".
        std::string spaced = std::regex_replace(text, std::regex(" +"), " ");
        const auto first = spaced.find_first_not_of(' ');
        return first == std::string::npos ? "" : spaced.substr(first, spaced.find_last_not_of(' ') - first + 1);
    }

    static std::vector<std::string> exportRows() {
        std::vector<std::string> rows;
        GLO.RXQUEUE.locked([&](auto& queue) {
            // The rows are copied while the queue is held locked; the 0 is what the callback
            // returns to locked.
            for (const RxQueueRow& row : queue.rows()) rows.push_back(krv::clip(row.Text));
            return 0;
        });
        return rows;
    }

    TempFolder temp{"krv-ticket-report"};
    PageKeepingPreviewer previewer;
    preview::PrinterSink printer;
    // These members are declared after previewer and printer, so the install happens once both
    // exist and is undone before either is destroyed.
    preview::ScopedPreviewer previewerInstalled{previewer};
    preview::ScopedPrintService printerInstalled{printer};
};

}  // namespace krv::test
