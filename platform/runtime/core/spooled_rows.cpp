#include "platform/runtime/core/spooled_rows.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/core/text_spool.h"

namespace krv {
namespace {

// Rows `at` reads in one go: enough to read in one call, few enough to hold no matter how
// long the list.
constexpr std::size_t rowsPerWindow = 64;

}  // namespace

// The rows of a list and its copies. Rows once added never change, so a list is its storage
// and the number of rows it owns.
struct SpooledRows::Storage {
    mutable std::mutex mutex;
    TextSpool spool;
    bool spoolTried = false;
    std::vector<std::string> held;  // the rows after those in the file

    std::size_t rows() const { return spool.rows() + held.size(); }

    void append(std::string row) {
        held.push_back(std::move(row));
        if (held.size() < TextSpool::rowsPerAppend) return;
        if (!spoolTried) {
            spoolTried = true;
            // Without a temporary folder the rows stay in memory.
            const std::filesystem::path folder = tempFolderBase();
            if (!folder.empty()) (void)spool.start(folder.string());
        }
        // When the file cannot take them the rows stay held, and nothing is lost.
        if (spool.started() && spool.append(held)) held.clear();
    }

    bool read(std::size_t first, std::size_t end, const std::function<void(const std::string&)>& visit) const {
        const std::size_t inFile = spool.rows();
        if (first < inFile && !spool.read(first, std::min(end, inFile) - first, visit)) return false;
        for (std::size_t n = std::max(first, inFile); n < end; ++n) visit(held[n - inFile]);
        return true;
    }
};

void SpooledRows::add(std::string row) {
    if (storage_) {
        std::lock_guard lock(storage_->mutex);
        // Rows added to a copy after this list was taken from it are not this list's.
        if (storage_->rows() == count_) {
            storage_->append(std::move(row));
            ++count_;
            return;
        }
    }
    auto own = std::make_shared<Storage>();
    if (storage_) {
        std::lock_guard lock(storage_->mutex);
        (void)storage_->read(0, count_, [&](const std::string& kept) { own->append(kept); });
    }
    own->append(std::move(row));
    count_ = own->rows();
    storage_ = std::move(own);
}

void SpooledRows::clear() {
    storage_.reset();
    count_ = 0;
    window_.clear();
}

std::string SpooledRows::at(std::size_t index) const {
    if (index < windowFirst_ || index - windowFirst_ >= window_.size()) {
        window_.clear();
        windowFirst_ = index;
        window_.reserve(rowsPerWindow);
        if (!read(index, rowsPerWindow, [&](const std::string& row) { window_.push_back(row); })) window_.clear();
    }
    if (index < windowFirst_ || index - windowFirst_ >= window_.size()) return {};
    return window_[index - windowFirst_];
}

bool SpooledRows::read(std::size_t first, std::size_t count,
                       const std::function<void(const std::string&)>& visit) const {
    if (!storage_ || first >= count_) return true;
    std::lock_guard lock(storage_->mutex);
    return storage_->read(first, first + std::min(count, count_ - first), visit);
}

std::optional<std::vector<std::string>> SpooledRows::toVector() const {
    std::vector<std::string> rows;
    rows.reserve(count_);
    if (!read(0, count_, [&](const std::string& row) { rows.push_back(row); })) return std::nullopt;
    return rows;
}

std::size_t SpooledRows::held() const {
    if (!storage_) return 0;
    std::lock_guard lock(storage_->mutex);
    return storage_->held.size();
}

}  // namespace krv
