/*
 * Parses and builds the parts of HTTP messages: it reads headers, cookies and parameters from a
 * request, sets headers and bodies on a response, and splits targets, form bodies and multipart
 * bodies into fields. Header names and header parameter names are compared case-insensitively
 * through sameName, while cookie names and multipart field names must match exactly. setTarget and
 * addFormFields both feed addFields, which percent-decodes each name and value into request.params
 * in the order the calls are made. Missing or malformed input yields an empty string or nullopt,
 * never an error.
 */
#include "platform/web/http_message.h"

#include <algorithm>
#include <cctype>

#include "platform/runtime/core/ascii_text.h"

namespace krv::web {

namespace {

// Each char is cast to unsigned char because std::tolower is undefined for negative values, which
// non-ASCII bytes would give.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trimmed(std::string_view text) { return trimBlanks(text, " \t"); }

// -1 marks a character that is not a hex digit, so decoded can leave a broken escape as it was
// written.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent-decoding; in the fields of a query or form '+' stands for a space as well.
std::string decoded(std::string_view text, bool plusIsSpace = true) {
    std::string out;
    out.reserve(text.size());
    // A '%' is decoded only when two hex digits follow; otherwise it is copied as is. With
    // plusIsSpace, "a%2Fb+c" becomes "a/b c", and "%zz" stays "%zz".
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+' && plusIsSpace) {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// "a=1&&b" adds ("a","1") and ("b",""). The empty field between "&&" is skipped, and a field
// without '=' gets an empty value.
void addFields(Params& params, std::string_view text) {
    while (!text.empty()) {
        std::size_t end = text.find('&');
        std::string_view field = text.substr(0, end);
        // When no '&' is left, the rest becomes empty, so the loop ends after the last field.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (field.empty()) continue;
        std::size_t equals = field.find('=');
        std::string name = decoded(field.substr(0, equals));
        std::string value = equals == std::string_view::npos ? std::string() : decoded(field.substr(equals + 1));
        params.emplace(std::move(name), std::move(value));
    }
}

// The value of parameter `name` in a header value such as `form-data; name="file"`.
std::string headerParameter(std::string_view value, std::string_view name) {
    // Only text after a ';' is searched, so the leading token, such as form-data, is never taken
    // as a parameter. Searching "name" in `form-data; name="file"; filename="a.txt"` gives "file";
    // "filename" does not match because its first letters differ. A missing parameter and an empty
    // value both give "".
    std::size_t pos = 0;
    while ((pos = value.find(';', pos)) != std::string_view::npos) {
        std::string_view rest = trimmed(value.substr(++pos));
        if (rest.size() > name.size() && sameName(rest.substr(0, name.size()), name) && rest[name.size()] == '=') {
            rest.remove_prefix(name.size() + 1);
            if (!rest.empty() && rest.front() == '"') {
                // A quoted value ends at the next quote, with no escapes; an unclosed quote runs
                // to the end.
                std::size_t close = rest.find('"', 1);
                return std::string(rest.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
            }
            return std::string(trimmed(rest.substr(0, rest.find(';'))));
        }
    }
    return {};
}

}  // namespace

// The first header with a matching name wins.
std::string HttpRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (sameName(key, name)) return value;
    }
    return {};
}

bool HttpRequest::hasHeader(std::string_view name) const {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return sameName(h.first, name); });
}

std::string HttpRequest::cookie(std::string_view name) const {
    std::string all = header("Cookie");
    std::string_view rest(all);
    while (!rest.empty()) {
        std::size_t end = rest.find(';');
        std::string_view part = trimmed(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // The name is compared exactly and must be followed directly by '=', so "sid" matches
        // "sid=xyz" but not "sidx=1". The value is returned undecoded.
        if (part.size() > name.size() && part.substr(0, name.size()) == name && part[name.size()] == '=') {
            return std::string(part.substr(name.size() + 1));
        }
    }
    return {};
}

// Replaces the value of the first header with the same name, keeping that header's spelling; a
// header is appended only when none matches.
void HttpResponse::setHeader(std::string name, std::string value) {
    for (auto& [key, old] : headers) {
        if (sameName(key, name)) {
            old = std::move(value);
            return;
        }
    }
    headers.emplace_back(std::move(name), std::move(value));
}

std::string HttpResponse::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (sameName(key, name)) return value;
    }
    return {};
}

// setContent and setFile each clear the other's body, so only one of body and bodyFile is set.
void HttpResponse::setContent(std::string content, std::string type) {
    body = std::move(content);
    bodyFile.clear();
    setHeader("Content-Type", std::move(type));
}

void HttpResponse::setFile(std::string path, std::string type) {
    body.clear();
    bodyFile = std::move(path);
    setHeader("Content-Type", std::move(type));
}

void setTarget(HttpRequest& request, std::string target) {
    // The target is stored before it is split, because the views below point into request.target.
    // The path keeps '+', as plusIsSpace is false.
    request.target = std::move(target);
    std::size_t query = request.target.find('?');
    request.path = decoded(std::string_view(request.target).substr(0, query), false);
    if (query != std::string::npos) addFields(request.params, std::string_view(request.target).substr(query + 1));
}

void addFormFields(HttpRequest& request) {
    std::string type = request.header("Content-Type");
    // Only the media type before ';' counts, trimmed and compared case-insensitively, so a charset
    // parameter does not matter.
    if (sameName(trimmed(std::string_view(type).substr(0, type.find(';'))), "application/x-www-form-urlencoded")) {
        addFields(request.params, request.body);
    }
}

std::optional<UploadedFile> multipartFile(const HttpRequest& request, std::string_view field) {
    std::string type = request.header("Content-Type");
    if (!sameName(trimmed(std::string_view(type).substr(0, type.find(';'))), "multipart/form-data")) return std::nullopt;
    std::string boundary = headerParameter(type, "boundary");
    if (boundary.empty()) return std::nullopt;
    std::string delimiter = "--" + boundary;
    std::string_view body(request.body);
    // With boundary XY, "--XY\r\nContent-Disposition: form-data; name=\"f\"\r\n\r\nhi\r\n--XY--"
    // gives content "hi" for field "f". The content runs from after the blank line up to the CRLF
    // before the next delimiter.
    std::size_t at = body.find(delimiter);
    while (at != std::string_view::npos) {
        std::size_t partStart = at + delimiter.size();
        if (body.substr(partStart, 2) == "--") break;   // the closing delimiter
        std::size_t headersStart = body.find("\r\n", partStart);
        std::size_t headersEnd = headersStart == std::string_view::npos ? headersStart : body.find("\r\n\r\n", headersStart);
        if (headersEnd == std::string_view::npos) break;
        std::size_t next = body.find("\r\n" + delimiter, headersEnd + 4);
        if (next == std::string_view::npos) break;
        std::string_view partHeaders = body.substr(headersStart + 2, headersEnd - headersStart - 2);
        std::string disposition;
        // lineEnd is clamped to the size for the last line, and the step of 2 past it ends the
        // loop. A later Content-Disposition line overrides an earlier one.
        for (std::size_t line = 0; line <= partHeaders.size();) {
            std::size_t lineEnd = std::min(partHeaders.find("\r\n", line), partHeaders.size());
            std::string_view text = partHeaders.substr(line, lineEnd - line);
            std::size_t colon = text.find(':');
            if (colon != std::string_view::npos && sameName(trimmed(text.substr(0, colon)), "Content-Disposition")) {
                disposition = std::string(trimmed(text.substr(colon + 1)));
            }
            line = lineEnd + 2;
        }
        // The first part whose name equals `field` exactly is returned; its filename is empty when
        // the part has none.
        if (headerParameter(disposition, "name") == field) {
            return UploadedFile{headerParameter(disposition, "filename"),
                                std::string(body.substr(headersEnd + 4, next - headersEnd - 4))};
        }
        // Skipping the CRLF leaves `at` on the next delimiter.
        at = next + 2;
    }
    return std::nullopt;
}

}  // namespace krv::web
