// DISPLAYMAP: shows a map of the address in the buffer that JOBFIELD names. The map is a
// small page in the temporary folder that leads to the map service's search for the
// address; the document opener shows it.
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/kits/os/shell_execute.h"
#include "platform/kits/os/temp_files.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/windows1252.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/ap_vendor.h"
#include "records/globals.h"
#include "suite/call_log.h"
#include "suite/krvmisc.h"

namespace {

// Joins the nonblank parts with ", "; state and zip form one part. For example, "1 Main St", a
// blank Address2, "Springfield", "IL" and "62701" give "1 Main St, Springfield, IL 62701". The
// result is converted from Windows-1252 to UTF-8 before encoding.
std::string vendorAddress() {
    std::string address;
    for (const std::string& part : {APV.Address.clipped(), APV.Address2.clipped(), APV.City.clipped(),
                                    APV.State.clipped() + " " + APV.ZipCode.clipped()}) {
        std::string text = krv::clip(part);
        if (text.empty()) continue;
        if (!address.empty()) address += ", ";
        address += text;
    }
    return krv::windows1252::toUtf8(address);
}

// Keeps only the unreserved URL characters and writes every other byte as %XX in uppercase hex, so
// a space becomes %20 and a comma %2C. Reading the text as unsigned char keeps the value passed to
// isalnum non-negative for UTF-8 bytes above 127.
std::string percentEncoded(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// Escapes the five characters that are special in HTML text and quoted attributes.
std::string htmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string mapPage(const std::string& title, const std::string& address) {
    // The encoded URL is HTML-escaped again because it sits inside quoted attributes.
    std::string url = htmlEscaped("https://www.openstreetmap.org/search?query=" + percentEncoded(address));
    // A refresh of 0 sends the browser straight on to the search. The page also shows the address
    // as a link.
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + htmlEscaped(title) +
           "</title>\n<meta http-equiv=\"refresh\" content=\"0; url=" + url + "\"></head>\n<body><p><a href=\"" + url +
           "\">" + htmlEscaped(address) + "</a></p></body></html>\n";
}

// Writes the page to a new file of the temporary folder; its module path, empty on failure.
std::string writePage(const std::string& page) {
    char folder[261] = {};
    // GetTempPathA returns 0 on failure.
    if (!krv::GetTempPathA(sizeof folder, folder)) return {};
    std::string name = krv::nativePath(folder) + "/MAPXXXXXX.html";
    std::vector<char> path(name.begin(), name.end());
    path.push_back('\0');
    // mkstemps replaces the six X's and leaves the 5-character ".html" suffix in place. It creates
    // the file exclusively, so each call gets a new name.
    int fd = mkstemps(path.data(), 5);
    if (fd < 0) return {};
    // A short write counts as a failure; the file is closed either way.
    bool written = write(fd, page.data(), page.size()) == static_cast<ssize_t>(page.size());
    close(fd);
    return written ? krv::modulePath(path.data()) : std::string();
}

}  // namespace

void DISPLAYMAP() {
    krv::suite::logCall("KRVMISC:DISPLAYMAP", GLO.JOBFIELD.clipped());
    // Only "Vendor" is handled; any other JOBFIELD value returns silently after being logged.
    if (GLO.JOBFIELD != "Vendor") return;
    std::string address = vendorAddress();
    // With no address parts at all, nothing is shown and no message appears.
    if (address.empty()) return;
    std::string page = writePage(mapPage("Map of " + krv::windows1252::toUtf8(APV.VendorName.clipped()), address));
    // ShellExecuteA reports success with a value above 32. A failed write also leads to the
    // message.
    if (page.empty() || krv::ShellExecuteA(0, "open", page.c_str(), nullptr, nullptr, 1) <= 32) {
        krv::ui::message("The map of " + APV.VendorName.clipped() + " could not be shown.", "Map",
                         krv::ui::MessageIcon::Exclamation);
    }
}
