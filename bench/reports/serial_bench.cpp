// The serial number reports' data pass over the large bench company (bench_company.h), with
// serial numbers on every tenth ticket line and receivables line, every other item
// serial-numbered, posted invoices (a third of them charged to a job) and most jobs on file:
// the events read once and grouped once by job and item, then walked item by item as the
// tracking report and job by job as the report by job, next to hand-written SQLite C code
// computing the same rows and sums on the same database, in paired rounds. The serial marks go
// into a copy of the company (serial-company inside its folder), made once, so that the other
// benchmarks' company stays as it is. Ends with
//   ratio serial_tracking_data_pass X   (ours divided by raw SQLite; the goal is at most 2)
//   ratio serial_by_job_data_pass X
// and exits 1 when a goal is missed or the two sides disagree.
//   bench_reports_serial [COMPANY_FOLDER]   (default: bench-company beside the program)
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "bench/reports/bench_company.h"
#include "bench/support/paired_rounds.h"
#include "bench/support/raw_sqlite.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/data_session.h"
#include "records/records.h"
#include "records/short_write.h"
#include "reports/serial/serial_events.h"

namespace {

constexpr const char* serialMark = "serial-company.done";
constexpr int jobs = 300;
constexpr int invoices = 40000;

struct Figures {
    long long rows = 0;
    long long blocks = 0;  // item headers: one per item (per job in the report by job)
    krv::Decimal amount;
    bool operator==(const Figures& other) const {
        return rows == other.rows && blocks == other.blocks && amount == other.amount;
    }
};

void exec(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "?";
        sqlite3_free(message);
        throw std::runtime_error(text + " in " + sql);
    }
}

// The copy of the bench company with its serial marks, jobs and invoices, made once.
std::string serialCompany(const std::string& folder) {
    const std::filesystem::path copy = std::filesystem::path(folder) / "serial-company";
    if (std::filesystem::exists(copy / serialMark)) return copy.string();
    std::fprintf(stderr, "making the serial company in %s (once)\n", copy.c_str());
    std::filesystem::remove_all(copy);
    std::filesystem::create_directories(copy);
    // The runtime's connections are closed: the company is whole in its database file.
    std::filesystem::copy_file(std::filesystem::path(folder) / "company.db", copy / "company.db");
    sqlite3* db = nullptr;
    if (krv::bench::openCompany(copy / "company.db", &db, SQLITE_OPEN_READWRITE) != SQLITE_OK)
        throw std::runtime_error("cannot open");
    exec(db, "UPDATE INMaster SET Serialized = 1 WHERE rowid % 2 = 0");
    exec(db, "UPDATE INTkDet SET SerialID = 1 + DetailID % 5000 WHERE DetailID % 10 = 0");
    exec(db, "UPDATE ARDetail SET SerialID = 1 + rowid % 5000 WHERE rowid % 10 = 0");
    sqlite3_close(db);

    krv::setDataFolder(copy.string());
    if (krv::openFiles({&JCHeader, &ARInv}) != 0) throw std::runtime_error("cannot open the jobs");
    const int written = krv::inWriteTransaction({&JCHeader, &ARInv}, [] {
        for (int n = 0; n < jobs; ++n) {
            if (n % 7 == 3) continue;  // a job no longer on file
            JCHeader.clear();
            JCH.JobID = "JOB" + std::to_string(n);
            JCH.JobName = "Job number " + std::to_string(n);
            if (const int added = JCHeader.add()) return added;
        }
        for (int id = 1; id <= invoices; ++id) {
            // Another benchmark may have put invoices of these numbers in the company first:
            // they become this one's.
            ARInv.clear();
            ARI.InvoiceID = id;
            const int found = ARInv.get(ARInvRecord::KeyInvoiceID);
            if (found != 0 && found != krv::errors::recordNotFound) return found;
            ARInv.clear();
            ARI.InvoiceID = id;
            ARI.Posted = id % 4 != 0 ? 1 : 0;
            ARI.CustomerID = id % 50;
            ARI.InvoiceNo = "S-" + std::to_string(id);
            ARI.InvoiceDate = 80000 + id / 100;
            ARI.JobID = id % 3 == 0 ? "JOB" + std::to_string(id % jobs) : std::string();
            if (const int written = found == 0 ? ARInv.put() : ARInv.add()) return written;
        }
        return 0;
    });
    if (written != 0) throw std::runtime_error("cannot write the jobs and invoices: " + krv::threadError().text);
    std::ofstream(copy / serialMark) << "made\n";
    return copy.string();
}

// Every event the report lists, walked as the report walks it.
Figures ours(bool byJob) {
    Figures figures;
    krv::SerialEventPass pass(krv::SerialLimits{.byJob = byJob});
    if (const krv::ReadStatus read = pass.run(); read.failed()) throw std::runtime_error(read.failure().text);
    auto walk = [&](const krv::ItemEvents& items) {
        std::string lastItem;
        pass.forEachListed(items, [&](const std::string&, const krv::SerialEvent& event) {
            if (INM.ItemID.clipped() != lastItem) {
                lastItem = INM.ItemID.clipped();
                ++figures.blocks;
            }
            ++figures.rows;
            figures.amount += event.amount;
        });
    };
    if (!byJob) {
        if (auto events = pass.jobs().find(""); events != pass.jobs().end()) walk(events->second);
        return figures;
    }
    JCHeader.clear();
    if (JCHeader.setToStart(JCHeaderRecord::KeyJobID) != 0) throw std::runtime_error("cannot read the jobs");
    while (JCHeader.next() == 0)
        if (auto job = pass.jobs().find(JCH.JobID.clipped()); job != pass.jobs().end()) walk(job->second);
    return figures;
}

std::set<std::string> textSet(sqlite3* db, const char* sql) {
    std::set<std::string> values;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    while (sqlite3_step(statement) == SQLITE_ROW)
        values.insert(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return values;
}

Figures raw(sqlite3* db, bool byJob) {
    const std::set<std::string> listedItems =
        textSet(db, "SELECT ItemID FROM INMaster WHERE Serialized <> 0 AND Active <> 0");
    const std::set<std::string> serials = textSet(db, "SELECT SerialID FROM INSerial");
    const std::set<std::string> jobsOnFile = textSet(db, "SELECT JobID FROM JCHeader");
    // Job (blank when not by job), item: the events' count and sum.
    std::map<std::pair<std::string, std::string>, std::pair<long long, krv::Decimal>> groups;
    auto take = [&](const char* sql, bool ticketLines) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        while (sqlite3_step(statement) == SQLITE_ROW) {
            auto text = [&](int column) {
                const unsigned char* value = sqlite3_column_text(statement, column);
                return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
            };
            if (sqlite3_column_int(statement, 4) == 0 || (ticketLines && text(3) == "A/R")) continue;
            const std::string job = byJob ? text(5) : std::string();
            if (byJob && (job.empty() || !jobsOnFile.contains(job))) continue;
            const std::string item = text(0);
            if (!listedItems.contains(item) || !serials.contains(text(1))) continue;
            auto& group = groups[{job, item}];
            ++group.first;
            group.second += krv::Decimal::fromText(text(2)).rounded(2);
        }
        sqlite3_finalize(statement);
    };
    take(
        "SELECT d.ItemID, d.SerialID, d.NetSalesPrice, d.Source, t.Posted, d.JobID FROM INTkDet d "
        "JOIN INTicket t ON t.TicketID = d.TicketID WHERE d.SerialID <> 0",
        true);
    take(
        "SELECT a.ItemID, a.SerialID, a.ExtendedPrice, 'A/R', i.Posted, i.JobID FROM ARDetail a "
        "JOIN ARInv i ON i.InvoiceID = a.InvoiceID WHERE a.SerialID <> 0 AND i.Posted <> 0",
        false);
    Figures figures;
    for (const auto& [key, group] : groups) {
        ++figures.blocks;
        figures.rows += group.first;
        figures.amount += group.second;
    }
    return figures;
}

}  // namespace

int main(int argc, char** argv) try {
    const std::string folder =
        argc > 1 ? argv[1] : (std::filesystem::path(argv[0]).parent_path() / "bench-company").string();
    krv::bench::useBenchCompany(folder);
    krv::closeSessionConnections();
    const std::string company = serialCompany(folder);
    krv::setDataFolder(company);
    if (krv::openFiles({&INTkDet, &INTicket, &INPurch, &APVendor, &ARDetail, &ARInv, &ARCust, &INMaster, &INSerial,
                        &JCHeader}) != 0)
        return 2;
    sqlite3* db = nullptr;
    if (krv::bench::openCompany(company + "/company.db", &db, SQLITE_OPEN_READONLY) != SQLITE_OK) return 2;
    krv::bench::useRuntimeSettings(db);

    bool agree = true;
    std::vector<krv::bench::PairedRatio> figures;
    for (const bool byJob : {false, true}) {
        krv::bench::PairedRatio ratio(byJob ? "serial_by_job_data_pass" : "serial_tracking_data_pass", 2.0);
        Figures oursFigures, rawFigures;
        for (int round = 0; round < 5; ++round)
            ratio.add(krv::bench::timed([&] { oursFigures = ours(byJob); }),
                      krv::bench::timed([&] { rawFigures = raw(db, byJob); }));
        std::printf("%s: %lld rows in %lld item blocks, %s in all\n", byJob ? "by job" : "tracking", oursFigures.rows,
                    oursFigures.blocks, oursFigures.amount.toString(2).c_str());
        if (!(oursFigures == rawFigures)) {
            std::fprintf(stderr, "the %s passes differ: %lld rows, %lld blocks, %s against %lld, %lld, %s\n",
                         byJob ? "by-job" : "tracking", oursFigures.rows, oursFigures.blocks,
                         oursFigures.amount.toString(2).c_str(), rawFigures.rows, rawFigures.blocks,
                         rawFigures.amount.toString(2).c_str());
            agree = false;
        }
        figures.push_back(ratio);
    }
    sqlite3_close(db);
    for (const auto& figure : figures) figure.report();
    for (const auto& figure : figures) figure.ratioLine();
    return agree && figures[0].met() && figures[1].met() ? 0 : 1;
} catch (const std::exception& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    return 2;
}
