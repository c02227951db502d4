#pragma once
// The page files a session's reports hold on disk, counted together against one budget: a
// session runs several windows, and each may hold a finished run's pages while it waits for
// its preview, so a report's bound on its page files counts those of the session's other
// reports too. Every report's pages are charged as its engine writes them (report.h), the
// designed reports' and the module's own alike.
//
//     PageFilesCharge charge;                       // held as long as the report's pages are
//     if (charge.take(page, most) != PageRoom::Taken) stop();   // each page before it is written
#include <cstdint>
#include <string_view>

namespace krv::report {

// The settings file of the report writer, whose section [Limits] bounds every report's output.
inline constexpr std::string_view kReportLimitsIni = "ReportWriter.ini";
inline constexpr std::uint64_t kDefaultPageFilesMegabytes = 512;

// The most one session's page files may take together, in bytes: PageFilesMB= in section
// [Limits] of kReportLimitsIni in the INI folder, or kDefaultPageFilesMegabytes
// when it holds no whole number above zero.
std::uint64_t pageFilesBudget();

enum class PageRoom {
    Taken,        // the page is charged
    PastOwn,      // the report's own pages would pass the budget
    PastSession,  // with the pages the session's other reports hold, they would
};

// One report's share of its session's page files; given back when it goes or is reset.
class PageFilesCharge {
public:
    PageFilesCharge();  // binds to the calling thread's session
    ~PageFilesCharge();
    PageFilesCharge(const PageFilesCharge&) = delete;
    PageFilesCharge& operator=(const PageFilesCharge&) = delete;

    // Charges `bytes` when the session's page files stay within `most` with them, checked
    // and charged at once so that two of the session's reports never pass it together.
    PageRoom take(std::uint64_t bytes, std::uint64_t most);
    void giveBack(std::uint64_t bytes);  // a page charged was not written after all
    void reset();                        // the report's pages are gone
    std::uint64_t ownBytes() const { return bytes_; }
    std::uint64_t sessionBytes() const;  // of every report of the session, this one's with them

private:
    struct SessionTotal;
    SessionTotal& total_;
    std::uint64_t bytes_ = 0;
};

}  // namespace krv::report
