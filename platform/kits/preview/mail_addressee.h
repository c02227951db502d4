#pragma once
// The addressee of a report mailed as a PDF, asked of the person when the module gives none:
// a small window "Email Report (pdf)" with the address, the name and the subject, each
// prefilled with what the module gave. Texts are Windows-1252.
//
//     MailAddressee asked{toAddress, toName, subject};
//     if (!askMailAddressee(asked)) return;   // cancelled: nothing is sent
#include <string>

namespace krv::preview {

struct MailAddressee {
    std::string address;
    std::string name;
    std::string subject;
};

// Shows the window on the calling thread until OK (true, `addressee` as typed) or Cancel
// (false, `addressee` unchanged).
bool askMailAddressee(MailAddressee& addressee);

}  // namespace krv::preview
