/*
 * Holds the sessions in a map from id to shared pointer behind one mutex that every method holds
 * for its whole body. find and all hand out extra references and leave the table as it was. take,
 * takeIdle, takeUser and takeAll move sessions out, so the caller holds them and can end them
 * after the lock is released. takeIdle and takeUser both go through takeWhere, which tests each
 * entry with a predicate while the lock is held.
 */
#include "platform/web/session_table.h"

namespace krv::web {

void SessionTable::add(std::shared_ptr<WebSession> session) {
    std::lock_guard lock(mutex_);
    // The id is read into a local first because in the assignment below the right side is
    // evaluated before the left, so reading it there would go through the moved-from pointer.
    std::string id = session->id();
    // A session whose id is already in the table replaces the earlier one, and the table drops its
    // reference to the earlier session without ending it.
    sessions_[id] = std::move(session);
}

std::shared_ptr<WebSession> SessionTable::find(const std::string& id) const {
    std::lock_guard lock(mutex_);
    auto it = sessions_.find(id);
    return it == sessions_.end() ? nullptr : it->second;
}

std::shared_ptr<WebSession> SessionTable::take(const std::string& id) {
    std::lock_guard lock(mutex_);
    auto it = sessions_.find(id);
    if (it == sessions_.end()) return nullptr;
    // Moving out before the erase hands the table's reference to the caller; erasing first would
    // release it.
    auto session = std::move(it->second);
    sessions_.erase(it);
    return session;
}

std::vector<std::shared_ptr<WebSession>> SessionTable::takeWhere(const std::function<bool(const WebSession&)>& taken) {
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<WebSession>> sessions;
    for (auto it = sessions_.begin(); it != sessions_.end();) {
        // The predicate runs under the table's lock, so it must not call back into this table,
        // whose mutex is not recursive.
        if (taken(*it->second)) {
            sessions.push_back(std::move(it->second));
            // erase returns the next entry, so the iterator advances only in the else branch.
            it = sessions_.erase(it);
        } else {
            ++it;
        }
    }
    return sessions;
}

std::vector<std::shared_ptr<WebSession>> SessionTable::takeIdle(std::int64_t nowMs, std::int64_t idleMs,
                                                                  std::int64_t graceMs) {
    return takeWhere([&](const WebSession& session) {
        // The test is strictly greater than: with nowMs 100000, lastSeen 40000 and idleMs 60000
        // the session stays, because 60000 is not more than 60000; if it has left and graceMs is
        // 10000, it is taken.
        return nowMs - session.lastSeen() > (session.left() ? graceMs : idleMs);
    });
}

std::vector<std::shared_ptr<WebSession>> SessionTable::takeAll() {
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<WebSession>> all;
    // The map is cleared after every pointer has been moved out, so none of its emptied entries
    // are left behind.
    for (auto& [id, session] : sessions_) all.push_back(std::move(session));
    sessions_.clear();
    return all;
}

std::vector<std::shared_ptr<WebSession>> SessionTable::takeUser(const std::string& user, const std::string& company) {
    return takeWhere([&](const WebSession& session) {
        // Both ids are compared exactly as the session holds them.
        return session.user().userId == user && session.user().companyId == company;
    });
}

std::size_t SessionTable::size() const {
    std::lock_guard lock(mutex_);
    return sessions_.size();
}

std::vector<std::shared_ptr<WebSession>> SessionTable::all() const {
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<WebSession>> live;
    for (const auto& [id, session] : sessions_) live.push_back(session);
    return live;
}

}  // namespace krv::web
