#pragma once
// The page files a session's report runs hold on disk, counted together: a session runs
// several windows, and each may hold a finished run's pages while it waits for the one
// preview, so a run's bound on its page files counts those of the session's other runs too.
//
//     PageFilesCharge charge;                 // held as long as the run's pages are
//     charge.add(bytes);                      // each page written
//     if (charge.sessionBytes() > most) stop();
#include <cstdint>

namespace krv::reportwriter {

// One run's share of its session's page files; given back when it goes or is reset.
class PageFilesCharge {
public:
    PageFilesCharge();  // binds to the calling thread's session
    ~PageFilesCharge();
    PageFilesCharge(const PageFilesCharge&) = delete;
    PageFilesCharge& operator=(const PageFilesCharge&) = delete;

    void add(std::uint64_t bytes);
    void reset();                        // the run's pages are gone
    std::uint64_t sessionBytes() const;  // of every run of the session, this one's with them

private:
    struct SessionTotal;
    SessionTotal& total_;
    std::uint64_t bytes_ = 0;
};

}  // namespace krv::reportwriter
