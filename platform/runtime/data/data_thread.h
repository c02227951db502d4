#pragma once
// Work done on a second thread over the calling thread's company while the calling thread
// goes on with its own: the second thread works in the same data folder through a
// connection of its own, with its own record buffers, file positions and last error (the
// files it reads it opens itself), and closes its connections when the work ends. Its last
// error comes back with its result. It sees what is committed, never a transaction the
// calling thread has open; under the calling thread's read snapshot (read_snapshot.h) it
// reads at the snapshot's moment. What the calling thread hands on (thread_handover.h) is in
// force on it.
//
//     DataThread<std::vector<Row>> stock([] { return readStockRows(); });   // opens INItem
//     costLots();                                       // meanwhile, on the calling thread
//     std::vector<Row> rows = stock.result();           // waits; errorCode() is the work's
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <utility>

#include "platform/runtime/core/session_scope.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/core/thread_handover.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/data/read_snapshot.h"

namespace krv {

// Runs `work` on the calling (new) thread in `folder`, bound to the session `scope` of the
// thread that asked for it and reading through `reader` when that holds one, and closes the
// thread's connections after it, also when it throws; the thread's last error as the work
// left it.
ThreadError workInDataFolder(const std::string& folder, SessionScope& scope, SnapshotReader& reader,
                             const std::function<void()>& work);

template <class T>
class DataThread {
public:
    explicit DataThread(std::function<T()> work)
        : result_(std::async(std::launch::async,
                             [folder = dataFolder(), scope = &sessionScope(), handover = ThreadHandover(),
                              reader = SnapshotReader::ofCallingThread(), work = std::move(work)]() mutable {
                                 const std::shared_ptr<void> inForce = handover.putInForce();
                                 T value{};
                                 ThreadError error = workInDataFolder(folder, *scope, reader, [&] { value = work(); });
                                 return std::pair(std::move(value), std::move(error));
                             })) {}
    // Going, it waits for the work to end.
    DataThread(const DataThread&) = delete;
    DataThread& operator=(const DataThread&) = delete;

    // Waits for the work and gives its result; the calling thread's last error becomes the
    // work's. Once only. An exception the work threw is thrown here.
    T result() {
        auto [value, error] = result_.get();
        setThreadError(std::move(error));
        return std::move(value);
    }

private:
    std::future<std::pair<T, ThreadError>> result_;
};

}  // namespace krv
