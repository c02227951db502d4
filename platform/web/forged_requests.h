#pragma once
// Requests a page of another site makes the browser send. A browser names the page's origin
// on every POST (Origin, and Sec-Fetch-Site in newer ones): a POST from another origin is
// refused whatever it carries. A sign-in from a browser must also carry the sign-in form's
// token, which the page fetches first (GET /api/signin) and which only a page of this host
// can read; its cookie comes back with the sign-in, and the two must match. Clients that are
// not browsers send no Origin, and no page of another site can make them sign in.
#include <string>

#include "platform/web/http_message.h"

namespace krv::web {

inline constexpr const char* signInCookieName = "krv_signin";

// True when the request is a POST that names an origin other than this host's own.
bool fromAnotherSite(const HttpRequest& request);
// True when a sign-in comes from a browser without the token of a sign-in form of this host
// (header X-CSRF-Token or field csrf, matching the sign-in cookie).
bool lacksSignInToken(const HttpRequest& request);

}  // namespace krv::web
