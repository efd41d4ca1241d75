// GoogleAnalytics: the invisible layer each full-screen scene adds to report its one
// screen view as a Measurement-Protocol GET. Nothing waits for the answer; it is only
// logged. A build that names no endpoint or tracking identifier sends nothing at all.
// Lifetime: a layer in its scene; a request in flight keeps it alive until the answer
// has been delivered on the main thread.
#pragma once
#include <string>

#include "engine/base/Size.h"
#include "engine/net/HttpResponse.h"
#include "engine/scene/Layer.h"

class GoogleAnalytics : public engine::Layer {
public:
    static constexpr const char* kApplicationName = "Tressaly";
    static constexpr const char* kApplicationId = "com.plumwick.tressaly";
    static constexpr const char* kApplicationVersion = "1.0.0";
    static constexpr const char* kRequestTag = "POST test1";

    // A plain layer with touch on (it handles no touches).
    static engine::RefPtr<GoogleAnalytics> create();
    // Adds a reporter to `screen` and sends that screen's view: what every screen's
    // init does once.
    static void report(engine::Node& screen, const char* screenName);

    // Sends the screen view for this scene (nothing when reporting is off).
    void call_google_analytics(const char* screenName);
    // Logs the answer (main thread).
    void onHttpRequestCompleted(const engine::HttpResponse& response);

    // Where hits go and the property they count for; the build's values by default.
    // An endpoint without a scheme means HTTPS. Empty values turn reporting off.
    static void setSettings(const std::string& endpoint, const std::string& trackingId);
    // Back to the build's values.
    static void useBuildSettings();
    // True when hits are sent.
    static bool enabled();
    // The hit's query (without "?"), parts in their fixed order, values verbatim.
    static std::string hitQuery(const std::string& screenName, engine::Size window,
                                const std::string& trackingId);
    // The whole address of a hit for the current settings ("" when reporting is off).
    static std::string hitUrl(const std::string& screenName, engine::Size window);

protected:
    GoogleAnalytics();
};
