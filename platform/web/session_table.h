#pragma once
// The signed-in users' sessions by id. Thread-safe; sessions are ended outside its lock.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/web/web_session.h"

namespace krv::web {

class SessionTable {
public:
    void add(std::shared_ptr<WebSession> session);
    std::shared_ptr<WebSession> find(const std::string& id) const;
    std::shared_ptr<WebSession> take(const std::string& id);   // removed from the table
    // Removes the sessions last seen more than `idleMs` before `nowMs` (`graceMs` for those
    // whose page was closed).
    std::vector<std::shared_ptr<WebSession>> takeIdle(std::int64_t nowMs, std::int64_t idleMs, std::int64_t graceMs);
    std::vector<std::shared_ptr<WebSession>> takeAll();
    // Removes the sessions of `user` of `company` (a user signing in again ends them).
    std::vector<std::shared_ptr<WebSession>> takeUser(const std::string& user, const std::string& company);
    std::size_t size() const;
    std::vector<std::shared_ptr<WebSession>> all() const;

private:
    std::vector<std::shared_ptr<WebSession>> takeWhere(const std::function<bool(const WebSession&)>& taken);

    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<WebSession>> sessions_;
};

}  // namespace krv::web
