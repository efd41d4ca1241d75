// HttpResponse: the answer to one GET, as the completion callback sees it. A plain
// value type.
#pragma once
#include <string>

namespace engine {

struct HttpResponse {
    std::string url;
    std::string tag;         // the tag the request was made with
    int statusCode = 0;      // 0 when no HTTP answer arrived
    std::string body;
    bool failed = false;     // no answer (refused, timed out, not allowed) or a non-2xx status
    std::string error;       // why it failed ("" when it did not)
};

}  // namespace engine
