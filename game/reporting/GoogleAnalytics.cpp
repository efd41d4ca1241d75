/*
 * Builds a screen-view hit as one GET address, hands it to the shared HTTP client and logs the
 * answer. report adds a new layer to the screen and calls call_google_analytics, which asks hitUrl
 * for the address; an empty address means reporting is off and ends the call there. The endpoint
 * and tracking identifier sit in one static object shared by all layers and are read when an
 * address is built, so setSettings changes later hits and leaves those already sent alone.
 */
#include "game/reporting/GoogleAnalytics.h"

#include <cstdio>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/run/Director.h"

#ifndef TRESSALY_ANALYTICS_ENDPOINT
#define TRESSALY_ANALYTICS_ENDPOINT ""
#endif
#ifndef TRESSALY_ANALYTICS_TRACKING_ID
#define TRESSALY_ANALYTICS_TRACKING_ID ""
#endif

namespace {

struct Settings {
    std::string endpoint;
    std::string trackingId;
};

// Gives the endpoint the form hitUrl needs before it appends "/collect?": a scheme in front and no
// slash at the end. Empty input must return early, because adding the scheme and trimming slashes
// would turn it into "https:", which enabled() would count as set.
std::string normalisedEndpoint(std::string endpoint) {
    if (endpoint.empty()) return endpoint;
    if (endpoint.find("://") == std::string::npos) endpoint = "https://" + endpoint;
    while (!endpoint.empty() && endpoint.back() == '/') endpoint.pop_back();
    return endpoint;
}

// Built on the first call, so the build values are already normalised for whoever asks first,
// whatever the order in which static objects start up.
Settings& settings() {
    static Settings s{normalisedEndpoint(TRESSALY_ANALYTICS_ENDPOINT), TRESSALY_ANALYTICS_TRACKING_ID};
    return s;
}

}  // namespace

GoogleAnalytics::GoogleAnalytics() { setTouchEnabled(true); }

engine::RefPtr<GoogleAnalytics> GoogleAnalytics::create() {
    return engine::RefPtr<GoogleAnalytics>(new GoogleAnalytics());
}

void GoogleAnalytics::report(engine::Node& screen, const char* screenName) {
    engine::RefPtr<GoogleAnalytics> analytics = create();
    screen.addChild(analytics);
    analytics->call_google_analytics(screenName);
}

void GoogleAnalytics::setSettings(const std::string& endpoint, const std::string& trackingId) {
    settings() = {normalisedEndpoint(endpoint), trackingId};
}

void GoogleAnalytics::useBuildSettings() { setSettings(TRESSALY_ANALYTICS_ENDPOINT, TRESSALY_ANALYTICS_TRACKING_ID); }

bool GoogleAnalytics::enabled() { return !settings().endpoint.empty() && !settings().trackingId.empty(); }

std::string GoogleAnalytics::hitQuery(const std::string& screenName, engine::Size window,
                                      const std::string& trackingId) {
    // The casts drop fractions: a window of 767.9 by 1024 is reported as "767x1024".
    const std::string sr = std::to_string(static_cast<int>(window.width)) + "x" +
                           std::to_string(static_cast<int>(window.height));
    const std::string clientId = std::string(kApplicationName) + trackingId;
    // The parts are joined without escaping, so the screen name and tracking identifier must
    // already be fit for a URL, free of spaces, "&" and "#".
    return "v=1&ul=en-us&t=appview&sr=" + sr + "&an=" + kApplicationName + "&a=448166238&tid=" +
           trackingId + "&aid=" + kApplicationId + "&cid=" + clientId + "&_u=.sB&av=" +
           kApplicationVersion + "&_v=ma1b3&cd=" + screenName + "&qt=2500&z=185";
}

std::string GoogleAnalytics::hitUrl(const std::string& screenName, engine::Size window) {
    if (!enabled()) return {};
    return settings().endpoint + "/collect?" + hitQuery(screenName, window, settings().trackingId);
}

void GoogleAnalytics::call_google_analytics(const char* screenName) {
    // This must come before hitUrl, whose parameter is a std::string: building one from a null
    // pointer is undefined.
    if (!screenName) return;
    const std::string url = hitUrl(screenName, engine::Director::instance().winSize());
    if (url.empty()) return;  // a build without reporting sends nothing
    // A counted reference copied into the callback, so the layer is still there to log the answer
    // if its scene has gone meanwhile.
    engine::RefPtr<GoogleAnalytics> self(this);
    engine::HttpClient::shared().get(
        url, kRequestTag, [self](const engine::HttpResponse& r) { self->onHttpRequestCompleted(r); }, self);
}

void GoogleAnalytics::onHttpRequestCompleted(const engine::HttpResponse& response) {
    if (!response.tag.empty()) engine::logf(engine::LogLevel::Debug, "analytics", "%s completed", response.tag.c_str());
    // snprintf cuts longer text to 63 characters and ends it properly. With status 200 and this
    // class's own tag the line takes 39.
    char status[64];
    std::snprintf(status, sizeof status, "HTTP Status Code: %d, tag = %s", response.statusCode,
                  response.tag.c_str());
    engine::logf(engine::LogLevel::Debug, "analytics", "response code: %d", response.statusCode);
    engine::logf(engine::LogLevel::Debug, "analytics", "response code: %s", status);
    if (response.statusCode == 200) engine::log(engine::LogLevel::Debug, "analytics", "Success. Thank You");
    if (response.failed) {
        engine::log(engine::LogLevel::Warning, "analytics", "response failed");
        engine::logf(engine::LogLevel::Warning, "analytics", "error buffer: %s", response.error.c_str());
        return;
    }
    // The answer's size and its first bytes only: a server may answer anything, and a
    // few megabytes a screen written out whole would swamp the log.
    constexpr size_t kShown = 48;
    std::string shown;
    for (size_t i = 0; i < response.body.size() && i < kShown; ++i) {
        const unsigned char c = static_cast<unsigned char>(response.body[i]);
        // Printable ASCII is kept and other bytes become dots, so a line break or zero byte in the
        // body cannot split or end the log line: "ok" and a newline show as "ok.".
        shown += c >= 0x20 && c < 0x7f ? char(c) : '.';
    }
    // The byte count is the body's full size, not the shown part. A body of 50 bytes prints 48
    // characters and "...", one of exactly 48 has no dots.
    engine::logf(engine::LogLevel::Debug, "analytics", "Http Test, dump data: %zu bytes: %s%s", response.body.size(),
                 shown.c_str(), response.body.size() > kShown ? "..." : "");
}
