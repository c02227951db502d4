#pragma once
// A request as the host's routes see it, read whole by the connection, and the answer they
// give. Header names are kept in lower case; the fields of the query and of a form body are
// decoded into one list, the query's first.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/web/action_params.h"

namespace krv::web {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method;          // "GET", "POST", ...
    std::string target;          // as sent: the path and the query
    std::string path;            // the target without its query
    HeaderList headers;
    std::string body;
    Params params;
    std::string remoteAddress;   // the client's IP address as text
    // What the request holds from its headers until it is answered or its connection goes
    // (an upload's place among its session's uploads in flight, say).
    std::shared_ptr<void> held;
    // The user ("ID@COMPANY") of the live session whose cookie its headers carry, set before
    // the body is read; empty for a request without one.
    std::string signedInAs;

    std::string header(std::string_view name) const;   // empty when missing
    bool hasHeader(std::string_view name) const;
    std::string param(const std::string& name) const { return web::param(params, name); }
    bool hasParam(const std::string& name) const { return params.count(name) > 0; }
    std::string cookie(std::string_view name) const;   // empty when missing
};

struct HttpResponse {
    int status = 200;
    HeaderList headers;
    std::string body;
    std::string bodyFile;  // native: a file sent as the body in place of `body`, read as it goes out
    bool close = false;   // the connection ends after this answer

    void setHeader(std::string name, std::string value);
    std::string header(std::string_view name) const;
    void setContent(std::string content, std::string type);
    void setFile(std::string path, std::string type);
};

// How an answer is given: once, from any thread, now or later.
using Answer = std::function<void(HttpResponse)>;

// Splits `target` into the request's path and adds the query's fields to its params.
void setTarget(HttpRequest& request, std::string target);
// Adds the fields of a form body (application/x-www-form-urlencoded) to the request's params.
void addFormFields(HttpRequest& request);

// A file of a multipart/form-data body.
struct UploadedFile {
    std::string filename;
    std::string content;
};
// The file sent as field `field` of the request's multipart body; nothing when there is none.
std::optional<UploadedFile> multipartFile(const HttpRequest& request, std::string_view field);

}  // namespace krv::web
