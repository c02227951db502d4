// Objects of the PDF engine behind small integer handles. Handles count up from
// 1 and are never reused within a run, so a stale handle finds nothing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace krv::pdf {

template <typename T>
class HandleRegistry {
public:
    std::int32_t add(std::shared_ptr<T> object) {
        std::lock_guard lock(mutex_);
        std::int32_t handle = next_++;
        objects_[handle] = std::move(object);
        return handle;
    }

    std::shared_ptr<T> find(std::int32_t handle) const {
        std::lock_guard lock(mutex_);
        auto found = objects_.find(handle);
        return found == objects_.end() ? nullptr : found->second;
    }

    bool remove(std::int32_t handle) {
        std::lock_guard lock(mutex_);
        return objects_.erase(handle) > 0;
    }

private:
    mutable std::mutex mutex_;
    std::map<std::int32_t, std::shared_ptr<T>> objects_;
    std::int32_t next_ = 1;
};

}  // namespace krv::pdf
