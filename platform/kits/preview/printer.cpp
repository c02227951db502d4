/*
 * Prints spooled report pages. pagesToPdf draws every page file into one PDF with cairo, and
 * CupsPrintService hands that PDF to lp, started with posix_spawnp. When lp cannot start or finds
 * no printer, a copy of the PDF is offered to a browser-printing desktop. The service in use and
 * the copy count are process-wide. A service set with setPrintService replaces the built-in one
 * until it is cleared. The copy count is stored atomically and never below 1. printPages reads
 * both and delegates.
 */
#include "platform/kits/preview/printer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/kits/os/temp_files.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/report/metafile/metafile_player.h"
#include "platform/runtime/report/metafile/metafile_reader.h"
#include "platform/runtime/ui/desktop.h"

// Passed to posix_spawnp so that lp inherits this process's environment.
extern char** environ;

namespace krv::preview {
namespace {

std::mutex serviceMutex;
PrintService* currentService = nullptr;
std::atomic<int> copiesSetting{1};

// Runs a program with an argument vector (never a shell) and collects what it wrote.
bool runProgram(const std::vector<std::string>& arguments, std::string& output, int& status, std::string& error) {
    int pipeEnds[2];
    // Both ends are close-on-exec, so the spawned program receives only the dup2 copies on stdout
    // and stderr, which are merged into one output.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawnp searches PATH for argv[0] and returns an error number rather than setting
    // errno.
    int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        error = std::strerror(spawned);
        return false;
    }
    char buffer[512];
    ssize_t got;
    // Reads until end-of-file, retrying on EINTR. Another read error stops collecting output, but
    // the child is still waited for below.
    while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        output.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    // True means only that the program ran; the caller decodes status to learn how it exited.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

std::string firstLine(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    // An empty first line, for example empty output, becomes "no message".
    return line.empty() ? "no message" : line;
}

// Hands the printed PDF to a desktop that prints through its browser, as a copy that outlives
// the print's own folder; false when the desktop takes none (or with `error` set when the copy
// cannot be made).
bool offerToBrowser(const std::string& pdf, const std::string& jobName, std::string& error) {
    // A desktop without fileToPrint takes nothing, and false returns with error left empty.
    if (!ui::Desktop::current().fileToPrint) return false;
    char folder[261] = {};
    char kept[261] = {};
    std::error_code ec;
    if (!GetTempPathA(sizeof folder, folder) || !GetTempFileNameA(folder, "PRN", 0, kept) ||
        !std::filesystem::copy_file(pdf, nativePath(kept), std::filesystem::copy_options::overwrite_existing, ec)) {
        error = "The pages could not be kept for the browser" + (ec ? ": " + ec.message() : std::string(".")) ;
        return false;
    }
    return ui::offerToPrint(nativePath(kept), (jobName.empty() ? std::string("Report") : jobName) + ".pdf");
}

}  // namespace

bool pagesToPdf(const SpooledRows& pages, const std::string& nativePdf, std::string& error) {
    // The initial 612x792-point size is replaced for each page before it is drawn. The size is the
    // page's inches times 72, so an 8.27x11.69-inch page becomes 595x842 points.
    cairo_surface_t* surface = cairo_pdf_surface_create(nativePdf.c_str(), 612, 792);
    cairo_t* cr = cairo_create(surface);
    bool ok = true;
    for (const std::string& name : pages) {
        metafile::Metafile page;
        // Stops at the first unreadable page, with the reader's error. The surface is still
        // finished and destroyed below.
        if (!metafile::readMetafile(nativePath(name), page, error)) {
            ok = false;
            break;
        }
        cairo_pdf_surface_set_size(surface, page.widthInches() * 72, page.heightInches() * 72);
        metafile::playMetafile(page, cr);
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    // The surface status is checked only after finishing, which writes the file, and only when
    // every page was read.
    if (ok && cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        error = std::string("cannot write ") + nativePdf + ": " + cairo_status_to_string(cairo_surface_status(surface));
        ok = false;
    }
    cairo_surface_destroy(surface);
    return ok;
}

bool CupsPrintService::print(const SpooledRows& pages, int copies, const std::string& jobName) {
    std::string error;
    std::optional<TempFolder> folder = TempFolder::create("krv-print", error);
    if (!folder) {
        setErrorText(errors::fileSystemError, "Printing failed: " + error);
        return false;
    }
    std::string pdf = (*folder / "pages.pdf").string();
    bool printed = false;
    if (!pagesToPdf(pages, pdf, error)) {
        setErrorText(errors::fileSystemError, "Printing failed: " + error);
    } else {
        // Copies below 1 become 1. The "--" ends lp's options, so a path beginning with '-' is not
        // taken as one.
        std::vector<std::string> arguments{"lp", "-n", std::to_string(copies < 1 ? 1 : copies)};
        if (!jobName.empty()) arguments.insert(arguments.end(), {"-t", jobName});
        if (!destination_.empty()) arguments.insert(arguments.end(), {"-d", destination_});
        arguments.insert(arguments.end(), {"--", pdf});
        std::string output;
        int status = 0;
        std::string noPrinter;   // why nothing can reach a printer of this system
        if (!runProgram(arguments, output, status, error)) {
            noPrinter = "Printing failed: the printing service (lp) cannot be started: " + error;
        } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            printed = true;
        } else if (output.find("destination") != std::string::npos || output.find("No default") != std::string::npos) {
            noPrinter = "No printer is configured. Set a default printer for this system, then print again. (" +
                        firstLine(output) + ")";
        } else {
            setErrorText(errors::fileSystemError, "Printing failed: " + firstLine(output));
        }
        // A person at a browser prints on their own printer, through the browser.
        if (!noPrinter.empty()) {
            error.clear();
            // When the browser takes the copy, the print counts as done, with no error set.
            printed = offerToBrowser(pdf, jobName, error);
            if (!printed) setErrorText(errors::fileSystemError, noPrinter + (error.empty() ? "" : " " + error));
        }
    }
    return printed;
}

PrintService& printService() {
    // The built-in service is made on first use. A replacement is returned only while it is set,
    // and its owner keeps it alive.
    static CupsPrintService cups;
    std::lock_guard lock(serviceMutex);
    return currentService ? *currentService : cups;
}

void setPrintService(PrintService* replacement) {
    std::lock_guard lock(serviceMutex);
    currentService = replacement;
}

int printerCopies() { return copiesSetting.load(); }
void setPrinterCopies(int copies) { copiesSetting.store(copies < 1 ? 1 : copies); }

bool printPages(const SpooledRows& pages, const std::string& jobName) {
    // An empty page list counts as printed, with nothing sent.
    if (pages.empty()) return true;
    return printService().print(pages, printerCopies(), jobName);
}

}  // namespace krv::preview
