#pragma once
// Another station posting over and over while a test runs: `post` runs again and again on a
// thread of its own, in the test's company through a connection and record buffers of its
// own (it opens the files it writes), each call one committed change, until the loop stops.
//
//     PostingLoop poster(folder, [] { return moveStock(); });
//     ... print reports meanwhile ...
//     EXPECT_GT(poster.stop(), 0);   // changes committed; a failed one stopped the loop
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/data_session.h"
#include "tests/support/temp_data_folder.h"

namespace krv::test {

class PostingLoop {
public:
    PostingLoop(const TempDataFolder& folder, std::function<int()> post)
        : thread_([this, &folder, post = std::move(post)] {
              folder.useOnThisThread();
              while (!stopping_) {
                  if (post() != 0) {
                      ADD_FAILURE() << "a posting failed: " << threadError().text;
                      break;
                  }
                  ++posted_;
              }
              closeSessionConnections();
          }) {}
    ~PostingLoop() { stop(); }
    PostingLoop(const PostingLoop&) = delete;
    PostingLoop& operator=(const PostingLoop&) = delete;

    // Ends the loop; the changes it committed.
    long long stop() {
        stopping_ = true;
        if (thread_.joinable()) thread_.join();
        return posted_;
    }

private:
    std::atomic<bool> stopping_ = false;
    std::atomic<long long> posted_ = 0;
    std::thread thread_;
};

}  // namespace krv::test
