/*
 * Sends a PDF as an e-mail attachment through libcurl's SMTP support. readMailSettings copies the
 * settings file name under settingsMutex and reads and checks section SMTP. sendMail then checks
 * the recipient and the attachment, reads the password, builds the headers and a two-part MIME
 * body, and performs the transfer. Header texts go through oneLine, and then headerText or
 * mailbox, so they stay on one line and non-ASCII names become UTF-8 encoded words. The mode-2
 * entry function chains these steps and reports any failure through the thread's error, returning
 * 1 or 0.
 */
#include "platform/kits/preview/mailer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/kits/preview/mail_addressee.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/ini_file.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/core/windows1252.h"

namespace krv::preview {
namespace {

constexpr const char* kSection = "SMTP";
constexpr const char* kPasswordVariable = "KRV_SMTP_PASSWORD";

// Guards settingsFile. setMailSettingsFile writes it, and readMailSettings copies it under the
// lock so that the INI file itself is read without holding the lock.
std::mutex settingsMutex;
std::string settingsFile = "KRVMAIL.INI";

// Header texts never carry a line break into the message's header.
std::string oneLine(std::string_view text) {
    // Each CR or LF becomes a space, so a caller's text cannot end a header line and start
    // another. For example, "Hi\r\nBcc: x" becomes "Hi  Bcc: x", still one line.
    std::string result(text);
    for (char& c : result)
        if (c == '\r' || c == '\n') c = ' ';
    return clip(result);
}

// Accepts only a bare address. It must contain an '@', and it must have no byte at or below space,
// no byte at or above 0x7F, and no angle bracket, comma or double quote. Wrapping it in angle
// brackets later then yields exactly one mailbox. For example, "a b@c" fails on the space, and an
// empty text fails at once.
bool plainAddress(const std::string& address) {
    if (address.empty() || address.find('@') == std::string::npos) return false;
    for (unsigned char c : address)
        if (c <= ' ' || c >= 0x7F || c == '<' || c == '>' || c == ',' || c == '"') return false;
    return true;
}

// Standard padded base64: every 3 input bytes give 4 digits. A final group of 1 byte ends in "=="
// and one of 2 bytes ends in "=". For example, "Ma" is 0x4D6100, whose 6-bit groups 19, 22 and 4
// give "TWE=".
std::string base64(std::string_view bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The first byte of a group always exists because i < size, so only the second and third
        // are tested.
        unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) value |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) value |= static_cast<unsigned char>(bytes[i + 2]);
        out += digits[(value >> 18) & 63];
        out += digits[(value >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(value >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[value & 63] : '=';
    }
    return out;
}

// A header text in UTF-8, encoded when it is not plain ASCII.
std::string headerText(std::string_view text1252) {
    // Line breaks are removed before converting from Windows-1252. If every UTF-8 byte is
    // printable ASCII (0x20 to 0x7E), the text is used as it is. Otherwise the whole text becomes
    // one =?UTF-8?B?...?= encoded word.
    std::string utf8 = windows1252::toUtf8(oneLine(text1252));
    bool ascii = std::all_of(utf8.begin(), utf8.end(), [](unsigned char c) { return c >= ' ' && c < 0x7F; });
    return ascii ? utf8 : "=?UTF-8?B?" + base64(utf8) + "?=";
}

// An empty display name gives just "<address>". Otherwise quotes and backslashes are escaped with
// a backslash, and the name is put in double quotes, unless headerText turned it into an encoded
// word. An encoded word is used unquoted, since the test on its "=?" prefix picks that case.
std::string mailbox(std::string_view name, const std::string& address) {
    std::string shown = oneLine(name);
    if (shown.empty()) return "<" + address + ">";
    std::string quoted;
    for (char c : shown) quoted += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    std::string encoded = headerText(quoted);
    return (encoded.rfind("=?", 0) == 0 ? encoded : "\"" + encoded + "\"") + " <" + address + ">";
}

// The environment variable, when set, wins even over a configured file. With neither present, the
// password stays empty and the call succeeds. O_NOFOLLOW makes the open fail when the last path
// element is a symbolic link.
bool readPassword(const MailSettings& settings, std::string& password, std::string& error) {
    if (const char* fromEnvironment = std::getenv(kPasswordVariable)) {
        password = fromEnvironment;
        return true;
    }
    if (settings.passwordFile.empty()) return true;  // a server without authentication
    std::string path = nativePath(settings.passwordFile);
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = "The mail password file " + path + " cannot be read: " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    // The checks run on the already open descriptor, so the file checked is the file read. It must
    // be a regular file owned by the effective user, with no group or other permission bits (mode
    // & 077).
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0) {
        ::close(fd);
        error = "The mail password file " + path + " must belong to this user and be readable by nobody else.";
        return false;
    }
    // A single read of at most 512 bytes is taken as the whole password.
    char buffer[512];
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (got < 0) {
        error = "The mail password file " + path + " cannot be read.";
        return false;
    }
    // Trailing CR and LF are stripped, so "secret\r\n" becomes "secret".
    password.assign(buffer, static_cast<std::size_t>(got));
    while (!password.empty() && (password.back() == '\n' || password.back() == '\r')) password.pop_back();
    return true;
}

// Local time with a numeric zone offset from %z, such as +0200, in the day, month and time layout
// of a mail Date header.
std::string dateHeader() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[64];
    std::strftime(text, sizeof text, "Date: %a, %d %b %Y %H:%M:%S %z", &local);
    return text;
}

// curl_global_init runs exactly once per process, before the first easy handle. Threads arriving
// together wait inside call_once until it finishes.
void initialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

void setMailSettingsFile(std::string iniName) {
    std::lock_guard lock(settingsMutex);
    settingsFile = std::move(iniName);
}

// Port defaults to 25 and Security to STARTTLS. Security is upper-cased before comparing, so
// "tls", "TLS" and "ssl" all select implicit TLS. On failure, settings may already hold some of
// the values read.
bool readMailSettings(MailSettings& settings, std::string& error) {
    std::string fileName;
    {
        std::lock_guard lock(settingsMutex);
        fileName = settingsFile;
    }
    IniFile ini(fileName);
    settings.host = clip(ini.read(kSection, "Host"));
    std::string port = clip(ini.read(kSection, "Port", "25"));
    std::string security = upper(clip(ini.read(kSection, "Security", "STARTTLS")));
    settings.user = clip(ini.read(kSection, "User"));
    settings.from = clip(ini.read(kSection, "From"));
    settings.fromName = clip(ini.read(kSection, "FromName"));
    settings.passwordFile = clip(ini.read(kSection, "PasswordFile"));
    settings.port = static_cast<int>(leadingNumber(port));
    if (security == "NONE") settings.security = MailSecurity::None;
    else if (security == "TLS" || security == "SSL") settings.security = MailSecurity::Tls;
    else if (security == "STARTTLS") settings.security = MailSecurity::StartTls;
    else {
        error = "The mail settings in " + fileName + " name an unknown Security \"" + security +
                "\" (none, starttls or tls).";
        return false;
    }
    // The checks run after Security has been parsed, so an unknown Security is reported before a
    // missing Host. The port must lie in 1..65535, and From must pass plainAddress.
    if (settings.host.empty() || settings.port <= 0 || settings.port > 65535 || !plainAddress(settings.from)) {
        error = "No mail server is set up: section [SMTP] of " + fileName + " needs Host, Port and From.";
        return false;
    }
    return true;
}

bool sendMail(const MailSettings& settings, const MailMessage& message, std::string& error) {
    // The recipient passes through oneLine before it is validated, so the address used in both the
    // envelope and the To header contains no line break.
    std::string to = oneLine(message.toAddress);
    if (!plainAddress(to)) {
        error = "\"" + to + "\" is not an e-mail address.";
        return false;
    }
    std::string attachment = nativePath(message.attachment);
    if (!std::filesystem::is_regular_file(attachment)) {
        error = "The PDF file " + attachment + " does not exist.";
        return false;
    }
    std::string password;
    // The password is read even when User is empty. In that case it is only zeroed at the end and
    // never handed to libcurl.
    if (!readPassword(settings, password, error)) return false;

    initialiseCurl();
    CURL* curl = curl_easy_init();
    if (!curl) {
        error = "The mail cannot be sent: no connection could be prepared.";
        return false;
    }
    // Tls selects the smtps scheme, which uses TLS from the first byte. StartTls keeps smtp and
    // sets CURLUSESSL_ALL, so the transfer fails if the server cannot upgrade. None sends in plain
    // text.
    std::string url = std::string(settings.security == MailSecurity::Tls ? "smtps://" : "smtp://") + settings.host +
                      ":" + std::to_string(settings.port);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    if (settings.security == MailSecurity::StartTls) curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    if (!settings.user.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, settings.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
    }
    // The SMTP envelope (MAIL FROM, RCPT TO) takes the bare addresses in angle brackets,
    // separately from the From and To header lines.
    std::string from = "<" + settings.from + ">";
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    std::string recipient = "<" + to + ">";
    curl_slist* recipients = curl_slist_append(nullptr, recipient.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);

    std::string fromHeader = "From: " + mailbox(settings.fromName, settings.from);
    std::string toHeader = "To: " + mailbox(message.toName, to);
    std::string subjectHeader = "Subject: " + headerText(message.subject);
    curl_slist* headers = nullptr;
    // curl_slist_append copies each string, so the temporary dateHeader() text may end after the
    // loop. For SMTP, libcurl sends CURLOPT_HTTPHEADER entries as the message headers.
    for (const std::string& header : {dateHeader(), fromHeader, toHeader, subjectHeader})
        headers = curl_slist_append(headers, header.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    // The first part is the body in UTF-8 with a CRLF appended, sent quoted-printable. The second
    // part is read by libcurl from the attachment file and sent base64.
    curl_mime* mime = curl_mime_init(curl);
    curl_mimepart* text = curl_mime_addpart(mime);
    std::string body = windows1252::toUtf8(message.body) + "\r\n";
    curl_mime_data(text, body.c_str(), CURL_ZERO_TERMINATED);
    curl_mime_type(text, "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "quoted-printable");
    curl_mimepart* file = curl_mime_addpart(mime);
    curl_mime_filedata(file, attachment.c_str());
    curl_mime_type(file, "application/pdf");
    curl_mime_encoder(file, "base64");
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);

    // The error buffer and all strings handed to libcurl must stay alive until curl_easy_perform
    // returns. Connecting may take 20 seconds and the whole transfer 300. NOSIGNAL keeps libcurl
    // from using signals for timeouts.
    char curlError[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 300L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    CURLcode result = curl_easy_perform(curl);
    if (result != CURLE_OK) {
        // libcurl's own buffer text is preferred over the generic code text. Every occurrence of
        // the password is then replaced by "***", so the returned message never holds it.
        error = "The mail to " + to + " was not sent: " + (curlError[0] ? curlError : curl_easy_strerror(result));
        if (!password.empty())
            for (std::size_t at; (at = error.find(password)) != std::string::npos;) error.replace(at, password.size(), "***");
    }
    // All curl objects are released whether or not the send succeeded, and the password bytes are
    // overwritten before the string is destroyed.
    curl_mime_free(mime);
    curl_slist_free_all(headers);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    std::fill(password.begin(), password.end(), '\0');
    return result == CURLE_OK;
}

long RUDEZODOdovuve(long mode, const std::string& pdfFile, const std::string& toAddress, const std::string& toName,
                    const std::string& subject, const std::string& signature) {
    // Only mode 2 is handled; any other mode sets an error and returns 0.
    if (mode != 2) {
        setErrorText(errors::fileSystemError, "The mailer has no mode " + std::to_string(mode) + ".");
        return 0;
    }
    MailSettings settings;
    std::string error;
    // Settings are read before the person is asked for an addressee, so a missing server is
    // reported without opening the dialog.
    if (!readMailSettings(settings, error)) {
        setErrorText(errors::fileSystemError, error, pdfFile);
        return 0;
    }
    MailAddressee addressee{clip(toAddress), clip(toName), clip(subject)};
    // The dialog is shown only when no address was given. Cancelling clears the thread's error so
    // that 0 then means "not sent, nothing wrong".
    if (addressee.address.empty() && !askMailAddressee(addressee)) {
        clearError();  // the person cancelled: nothing to report
        return 0;
    }
    // The signature becomes the text body of the mail.
    MailMessage message{addressee.address, addressee.name, addressee.subject, signature, pdfFile};
    if (!sendMail(settings, message, error)) {
        setErrorText(errors::fileSystemError, error, pdfFile);
        return 0;
    }
    return 1;
}

}  // namespace krv::preview
