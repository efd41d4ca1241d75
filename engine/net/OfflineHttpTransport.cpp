/*
 * Answers each GET with a failed response right away, leaving statusCode at 0.
 */
#include "engine/net/OfflineHttpTransport.h"

namespace engine {

HttpResponse OfflineHttpTransport::get(const std::string& url) {
    HttpResponse r;
    r.url = url;
    r.failed = true;
    r.error = "no network in this build";
    return r;
}

}  // namespace engine
