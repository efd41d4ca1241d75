// OfflineHttpTransport: fails every request at once. What HttpClient::shared() uses
// before a host installs a client, so a build without networking still answers.
// Lifetime: owned by its HttpClient; stateless.
#pragma once
#include "engine/net/HttpTransport.h"

namespace engine {

class OfflineHttpTransport : public HttpTransport {
public:
    // Answers with a failure naming the URL.
    HttpResponse get(const std::string& url) override;
    void cancel() override {}
};

}  // namespace engine
