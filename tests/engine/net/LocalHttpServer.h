// A tiny HTTP/1.1 server on 127.0.0.1 for the client's tests: it records each request
// line and answers through a route function, or holds the connection open without a
// word when the route says so.
#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LocalHttpServer {
public:
    // A full raw answer ("HTTP/1.1 200 OK\r\n..."), or "" to never answer.
    using Route = std::function<std::string(const std::string& requestLine)>;

    explicit LocalHttpServer(Route route);
    ~LocalHttpServer();

    int port() const { return port_; }
    std::string url(const std::string& path) const;
    std::vector<std::string> requestLines() const;
    // Connections accepted so far (counted before anything is read from them).
    size_t connections() const { return connections_; }
    // Waits (bounded) until this many requests have arrived.
    bool waitForRequests(size_t count, int timeoutMs = 5000) const;

    // A plain answer with this status and body.
    static std::string reply(int status, const std::string& body, const std::string& extraHeaders = "");

private:
    void serve();

    Route route_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<size_t> connections_{0};
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::vector<int> held_;
    std::thread thread_;
};
