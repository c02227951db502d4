// A local SMTP server for the mailer tests (Debian's aiosmtpd) that saves each message
// it accepts: the envelope recipients, the raw message, and the decoded parts. The
// test starts it, waits a bounded time for it to listen, and stops it itself.
#pragma once

#include <string>
#include <sys/types.h>

#include "platform/runtime/core/temp_folder.h"

namespace krv::preview::testing {

class SmtpSink {
public:
    SmtpSink();
    ~SmtpSink();
    SmtpSink(const SmtpSink&) = delete;
    SmtpSink& operator=(const SmtpSink&) = delete;

    bool ready() const { return ready_; }
    int port() const { return port_; }
    const std::string& folder() const { return folder_; }  // message-1.* files land here

private:
    TempFolder temp_{"krv-smtp"};   // goes after the sink has stopped
    std::string folder_;
    int port_ = 0;
    pid_t pid_ = -1;
    int output_ = -1;
    int input_ = -1;
    bool ready_ = false;
};

std::string readFile(const std::string& path);

}  // namespace krv::preview::testing
