#include "suite/signed_in_users.h"

#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/data/presence_lock.h"
#include "records/net_user.h"
#include "records/short_write.h"

namespace krv::suite {
namespace {

constexpr std::string_view signedInWork = "signed-in";

// Runs `work` on a thread of its own working in `dataFolder`, whose connection it closes.
void inCompany(const std::string& dataFolder, const std::function<void()>& work) {
    try {
        std::thread([&] {
            setDataFolder(dataFolder);
            work();
            closeSessionConnections();
        }).join();
    } catch (const std::system_error& e) {  // no thread to be had: the rows stay as they are
        std::cerr << "krvweb: the signed-in users of " << dataFolder << " were not updated: " << e.what() << '\n';
    }
}

void logFailure(const SessionSettings& settings, const char* step) {
    std::cerr << "krvweb: " << step << " of " << settings.userId << " in " << settings.companyId << ": "
              << threadError().text << " Saving NetUser\n";
}

// Reads the row of `userId` in `companyId` into NET: 0, the runtime's "not found", or a failure.
int readRow(const FixedString<3>& userId, std::string_view companyId) {
    NetUser.clear();
    NET.UserID = userId;
    NET.CompanyID = companyId;
    return NetUser.get(NetUserRecord::KeyUserCompany);
}

// Removes the company's rows, other than `userId`'s, whose users no session holds signed in
// and that carry no posting mark.
int removeLeftRows(const FixedString<3>& userId, std::string_view companyId) {
    std::vector<FixedString<3>> left;
    NetUser.clear();
    if (int code = NetUser.set()) return code;
    int code = 0;
    while ((code = NetUser.next()) == 0)
        if (NET.CompanyID == companyId && !(NET.UserID == userId) && NET.PostingProcess.blank() &&
            !presenceHeld(signedInWork, NET.UserID.clipped(), companyId))
            left.push_back(NET.UserID);
    if (code != errors::recordNotAvailable) return code;
    for (const FixedString<3>& user : left) {
        const int found = readRow(user, companyId);
        if (found == errors::recordNotFound) continue;
        if (int rc = found ? found : NetUser.remove()) return rc;
    }
    clearError();
    return 0;
}

// The user's own row, added when missing, naming the company the user works in.
int writeOwnRow(const FixedString<3>& userId, std::string_view companyId) {
    const int found = readRow(userId, companyId);
    if (found != 0 && found != errors::recordNotFound) return found;
    NET.CurrentCompany = companyId;
    return found == 0 ? NetUser.put() : NetUser.add();
}

// Removes the user's row unless another session of the user holds it or it carries a posting mark.
int removeOwnRow(const FixedString<3>& userId, std::string_view companyId) {
    if (presenceHeld(signedInWork, userId.clipped(), companyId)) return 0;
    const int found = readRow(userId, companyId);
    if (found == errors::recordNotFound) {
        clearError();
        return 0;
    }
    if (found != 0) return found;
    return NET.PostingProcess.blank() ? NetUser.remove() : 0;
}

class SignedIn {
public:
    explicit SignedIn(SessionSettings settings) : settings_(std::move(settings)) {
        inCompany(settings_.dataFolder, [this] {
            if (!lock_.emplace().take(signedInWork, settings_.userId, settings_.companyId, PresenceLock::Mode::Shared))
                logFailure(settings_, "The presence lock");
            const FixedString<3> user(settings_.userId);
            if (inWriteTransaction({&NetUser}, [&] {
                    if (int code = removeLeftRows(user, settings_.companyId)) return code;
                    return writeOwnRow(user, settings_.companyId);
                }) != 0)
                logFailure(settings_, "The sign-in");
        });
    }
    SignedIn(const SignedIn&) = delete;
    SignedIn& operator=(const SignedIn&) = delete;

    ~SignedIn() {
        inCompany(settings_.dataFolder, [this] {
            lock_.reset();
            const FixedString<3> user(settings_.userId);
            if (inWriteTransaction({&NetUser}, [&] { return removeOwnRow(user, settings_.companyId); }) != 0)
                logFailure(settings_, "The sign-out");
        });
    }

private:
    SessionSettings settings_;
    std::optional<PresenceLock> lock_;
};

}  // namespace

std::shared_ptr<void> signInToCompany(const SessionSettings& settings) { return std::make_shared<SignedIn>(settings); }

}  // namespace krv::suite
