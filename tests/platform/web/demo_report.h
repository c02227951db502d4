#pragma once
// A report for the demo host that ends as the module's reports do when their PDF is made:
// the file is written to the company's folder and "opened". A person in a browser gets it
// there; the web host never starts a program for it.
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/kits/os/shell_execute.h"
#include "platform/kits/preview/printer.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/list_rows.h"
#include "platform/runtime/ui/window.h"
#include "tests/platform/kits/preview/report_pages.h"

namespace krv::web::demo {

inline thread_local std::string sessionFolder;   // the signed-in user's company folder

// One page saying "Demo Report", the smallest PDF a viewer reads.
inline const char* demoReportPdf() {
    return "%PDF-1.4\n"
           "1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
           "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
           "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]/Contents 4 0 R"
           "/Resources<</Font<</F1 5 0 R>>>>>>endobj\n"
           "4 0 obj<</Length 42>>stream\nBT /F1 24 Tf 72 700 Td (Demo Report) Tj ET\nendstream endobj\n"
           "5 0 obj<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>endobj\n"
           "trailer<</Root 1 0 R>>\n%%EOF\n";
}

inline void demoReport() {
    const std::string file = sessionFolder + "/Demo Report.pdf";
    std::ofstream(file, std::ios::binary) << demoReportPdf();
    if (ShellExecuteA(0, "open", file.c_str(), nullptr, nullptr, 1) <= 32) {
        ui::message("The report " + file + " could not be opened.", "Demo Report", ui::MessageIcon::Exclamation);
    }
}

// Saves a short list where the person names it: a person in a browser downloads it.
inline void demoSave() {
    auto file = ui::askFileName("Save the List", "Demo List.txt", "Text files|*.txt", true);
    if (file) std::ofstream(nativePath(*file), std::ios::binary) << "MAIN\tMain Warehouse\r\n";
}

// Opens a file the person picks and says how large it is.
inline void demoOpen() {
    auto file = ui::askFileName("Open a Picture", "", "Pictures|*.png;*.jpg", false);
    if (!file) return;
    std::error_code ec;
    auto size = std::filesystem::file_size(nativePath(*file), ec);
    ui::message("Opened " + std::filesystem::path(nativePath(*file)).filename().string() + ", " +
                    std::to_string(ec ? 0 : size) + " bytes.",
                "Demo Open", ui::MessageIcon::Information);
}

// Shows a photograph the person picks, fitted into its box, beside the picture of a file that is
// missing, at its natural size.
inline void demoPhoto() {
    auto file = ui::askFileName("Open a Photograph", "", "Pictures|*.bmp;*.gif;*.jpg;*.png", false);
    if (!file) return;
    ui::Window window("Demo Photograph");
    window.procedureName = "DemoPhoto";
    window.width = 200;
    window.height = 120;
    const int photo = window.add(ui::ControlType::Image, "?Photo", *file);
    window.control(photo).x = 4;
    window.control(photo).y = 4;
    window.control(photo).width = 120;
    window.control(photo).height = 90;
    const int missing = window.add(ui::ControlType::Image, "?Missing", sessionFolder + "/missing.png");
    window.control(missing).x = 130;
    window.control(missing).y = 4;
    const int close = window.add(ui::ControlType::Button, "?Close", "Close");
    window.control(close).x = 150;
    window.control(close).y = 100;
    window.control(close).width = 45;
    window.control(close).height = 14;
    window.open();
    while (auto e = window.nextEvent()) {
        if (e->code == ui::EventCode::Accepted && e->control == close) window.post(ui::EventCode::CloseWindow);
    }
}

// A list of a thousand numbers, twelve rows high: the page is sent only the rows in view.
inline void demoNumbers() {
    ui::Window window("Demo Numbers");
    window.procedureName = "DemoNumbers";
    window.width = 120;
    window.height = 150;
    ui::TextRows numbers;
    for (int n = 1; n <= 1000; ++n) numbers.add({"Number " + std::to_string(n)});
    const int list = window.add(ui::ControlType::List, "?Numbers");
    window.list(list).setFormat("100L(2)|M~Number~@s20@");
    window.list(list).bind(&numbers);
    window.control(list).x = 4;
    window.control(list).y = 4;
    window.control(list).width = 110;
    window.control(list).height = ui::listHeaderHeight + 12 * ui::listRowHeight;
    window.list(list).selected = 1;
    const int close = window.add(ui::ControlType::Button, "?Close", "Close");
    window.control(close).x = 70;
    window.control(close).y = 132;
    window.control(close).width = 45;
    window.control(close).height = 14;
    window.open();
    window.select(list);
    while (auto e = window.nextEvent()) {
        if (e->code == ui::EventCode::Accepted && e->control == close) window.post(ui::EventCode::CloseWindow);
    }
}

// Prints a page at once, as the module's direct prints do: without a printer on the host, a
// person in a browser prints it there.
inline void demoPrint() {
    preview::testing::ReportPages report(1, "Demo print");
    if (!preview::printPages(report.report().pageQueue(), "Demo Print"))
        ui::message(threadError().text, "Demo Print", ui::MessageIcon::Exclamation);
}

}  // namespace krv::web::demo
