// Printing report pages. The pages (metafile page files) are played into one PDF
// document that goes to the system's printing service (CUPS `lp`) with the copy count.
// Tests install a PrintService of their own that records what would print.
#pragma once

#include <string>

#include "platform/runtime/core/spooled_rows.h"

namespace krv::preview {

class PrintService {
public:
    virtual ~PrintService() = default;
    // Prints the page files (names in the module's form) as one job. False, with the
    // thread's error set to a message for the user, when nothing could be printed.
    virtual bool print(const SpooledRows& pages, int copies, const std::string& jobName) = 0;
    // Whether the service makes copies itself (otherwise the page list is repeated).
    virtual bool makesCopies() const { return true; }
};

// The system's printing service: `lp` with the destination given, or the default
// destination when none is. Without any printer, a desktop that prints through its browser
// (ui::offerToPrint) is handed the PDF instead.
class CupsPrintService : public PrintService {
public:
    explicit CupsPrintService(std::string destination = {}) : destination_(std::move(destination)) {}
    bool print(const SpooledRows& pages, int copies, const std::string& jobName) override;

private:
    std::string destination_;
};

// The service in use (CUPS unless one was set); nullptr goes back to CUPS. The caller
// keeps the replacement alive while it is set.
PrintService& printService();
void setPrintService(PrintService* replacement);

// The printer's copies setting, which the report output saves, sets and restores.
int printerCopies();
void setPrinterCopies(int copies);

// Prints the pages on the service in use with the printer's copies setting.
bool printPages(const SpooledRows& pages, const std::string& jobName);

// Writes the pages into one PDF file (each page at its own size). False with a
// message in error when a page cannot be read or the file cannot be written.
bool pagesToPdf(const SpooledRows& pages, const std::string& nativePdf, std::string& error);

}  // namespace krv::preview
