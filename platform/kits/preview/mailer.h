// Sends a report's PDF by e-mail through the SMTP server named in an INI file.
//
// Section [SMTP] of the mail settings file (KRVMAIL.INI in the INI folder unless set):
//   Host=mail.example.com   Port=587   Security=starttls|tls|none   User=reports
//   From=reports@example.com   FromName=Inventory Reports
//   PasswordFile=/home/reports/.krv-smtp-password
// The password comes from the environment (KRV_SMTP_PASSWORD) or from the password
// file, which must belong to this user and be readable by nobody else. It is never
// written to a log or a message.
#pragma once

#include <string>

namespace krv::preview {

enum class MailSecurity { None, StartTls, Tls };

struct MailSettings {
    std::string host;
    int port = 25;
    MailSecurity security = MailSecurity::StartTls;
    std::string user;
    std::string from;
    std::string fromName;
    std::string passwordFile;
};

// Texts are Windows-1252, as the module keeps them.
struct MailMessage {
    std::string toAddress;
    std::string toName;
    std::string subject;
    std::string body;            // the sender's signature
    std::string attachment;      // PDF file, module form
};

void setMailSettingsFile(std::string iniName);

// Reads the settings; false with a message in error when they are incomplete.
bool readMailSettings(MailSettings& settings, std::string& error);

// Sends the message; false with a message in error (never holding the password).
bool sendMail(const MailSettings& settings, const MailMessage& message, std::string& error);

// Mode 2 e-mails the PDF file to the address with the subject and the signature as the
// text; with no address given it first asks the person for the addressee, name and subject
// (prefilled with those given, mail_addressee.h). Returns 1 when the server accepted the
// message, 0 otherwise: the thread's error tells why, and is clear when the person cancelled.
long RUDEZODOdovuve(long mode, const std::string& pdfFile, const std::string& toAddress, const std::string& toName,
                    const std::string& subject, const std::string& signature);

}  // namespace krv::preview
