#pragma once
// RXQUEUE: the export rows of the report being printed (tab-separated cells), or the
// candidates of a job-name choice. A report of many pages makes more export rows than
// memory should hold, so a report spools them: once spoolIn has named a folder, the rows
// added go on to a file there, a few at a time, and forEachRow reads the file's rows and then
// those still held. Emptying the queue ends the spool, so a caller that fills it afterwards
// (the job-name choice) finds every row it adds held in memory, as a queue holds them.
//
//   GLO.RXQUEUE.free();
//   GLO.RXQUEUE.add(RxQueueRow{"Korvale Co"});
//   GLO.RXQUEUE.spoolIn(nativeTempFolder);       // the report's rows go to a file from here
//   GLO.RXQUEUE.forEachRow([](const std::string& row) { ... });
#include <functional>
#include <string>
#include <utility>

#include "platform/runtime/core/queue.h"
#include "platform/runtime/core/text_spool.h"

// One export row or one candidate: the text as it was given, however long.
struct RxQueueRow {
    std::string Text;
};

class RxQueue : public krv::SharedQueue<RxQueueRow> {
    using Base = krv::SharedQueue<RxQueueRow>;

public:
    // Rows added from now on are spooled to a new file in the native folder `folder`. False,
    // with the thread's error set, when no file can be made there: the rows are then held in
    // memory, as any queue holds them.
    bool spoolIn(const std::string& folder);

    // Appends `row`; while spooling, the rows held go to the file once a few have gathered
    // (when the file cannot take them they stay held, and nothing is lost).
    void add(const RxQueueRow& row);
    using Base::add;

    // Empties the queue and ends the spool.
    void free();

    // Runs `work(*this)` holding the queue's lock, so that what it empties ends the spool too.
    template <class F>
    decltype(auto) locked(F&& work) {
        return Base::locked([&](Base&) -> decltype(auto) { return std::forward<F>(work)(*this); });
    }

    // Every row in order, the spooled ones first; the queue stays as it is. False, with the
    // thread's error set, when the spooled rows could not be read back whole.
    bool forEachRow(const std::function<void(const std::string&)>& visit);

    // The rows in the file (records() counts those held in memory).
    std::size_t spooledRecords();

private:
    void spill();

    krv::TextSpool spool_;
};
