#pragma once
// Starts a thread of the host, or says why the system would not: short of memory or past
// its count of threads, it refuses one, and whoever asked tells the person and records
// nothing for a thread that never ran.
//
//   std::string why;
//   std::optional<std::thread> worker = startThread([] { ... }, why);
//   if (!worker) return refuse("cannot start: " + why);
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace krv::web {

[[nodiscard]] std::optional<std::thread> startThread(std::function<void()> body, std::string& why);

// The next `count` starts fail as the system fails them when it has no thread to give (a
// test's way to meet that without exhausting the machine).
void failNextThreadStarts(int count);

}  // namespace krv::web
