/*
 * Two header checks on a request: fromAnotherSite refuses cross-origin POSTs, and lacksSignInToken
 * asks browsers for the sign-in form's token.
 */
#include "platform/web/forged_requests.h"

#include "platform/web/password_hash.h"

namespace krv::web {

namespace {

bool fromBrowser(const HttpRequest& request) {
    return request.hasHeader("Origin") || request.hasHeader("Sec-Fetch-Site");
}

}  // namespace

bool fromAnotherSite(const HttpRequest& request) {
    if (request.method != "POST") return false;
    std::string site = request.header("Sec-Fetch-Site");
    // Only same-origin, or none for an address typed by the user, gets through to the Origin
    // check.
    if (!site.empty() && site != "same-origin" && site != "none") return true;
    if (!request.hasHeader("Origin")) return false;
    std::string origin = request.header("Origin"), host = request.header("Host");
    // With no Host, no origin can match, so any named Origin is refused.
    return host.empty() || (origin != "http://" + host && origin != "https://" + host);
}

bool lacksSignInToken(const HttpRequest& request) {
    if (!fromBrowser(request)) return false;
    std::string expected = request.cookie(signInCookieName);
    if (expected.empty()) return true;
    for (const std::string& token : {request.param("csrf"), request.header("X-CSRF-Token")}) {
        if (!token.empty() && sameSecret(token, expected)) return false;
    }
    return true;
}

}  // namespace krv::web
