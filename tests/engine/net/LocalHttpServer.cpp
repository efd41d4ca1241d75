/*
 * Accepts loopback connections on one background thread and handles them one after another: read
 * the request head, record its first line, ask the route for an answer, then send it and close. An
 * empty answer parks the socket until destruction. The test thread reads the recorded lines under
 * a mutex, while the stop flag and connection count are atomic.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

LocalHttpServer::LocalHttpServer(Route route) : route_(std::move(route)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, which is read back below.
    addr.sin_port = 0;
    // A server that cannot listen would only show as timeouts in every test that asks it.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener_, 16) != 0)
        ADD_FAILURE() << "the local HTTP server cannot listen: " << std::strerror(errno);
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, once the listener and port are set, because the thread uses the listener at
    // once.
    thread_ = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    // The loops poll for 20 ms at a time, so they notice the flag soon. Joining before closing
    // means no thread still uses the sockets.
    stop_ = true;
    thread_.join();
    for (int fd : held_) ::close(fd);
    ::close(listener_);
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LocalHttpServer::requestLines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LocalHttpServer::waitForRequests(size_t count, int timeoutMs) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (requestLines().size() >= count) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

std::string LocalHttpServer::reply(int status, const std::string& body, const std::string& extraHeaders) {
    // Each extra header must bring its own \r\n, since the blank line that ends the head follows
    // directly.
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

void LocalHttpServer::serve() {
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) continue;
        ++connections_;
        std::string head;
        char buffer[4096];
        // A head may arrive in several pieces, so reading goes on until the blank line.
        while (head.find("\r\n\r\n") == std::string::npos && !stop_) {
            pollfd c{fd, POLLIN, 0};
            if (::poll(&c, 1, 20) <= 0) continue;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            head.append(buffer, static_cast<size_t>(n));
        }
        const std::string line = head.substr(0, head.find("\r\n"));
        {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
        }
        // Called on the server thread without the lock, so a slow route does not block
        // requestLines().
        const std::string answer = route_(line);
        if (answer.empty()) {
            std::lock_guard lock(mutex_);
            held_.push_back(fd);  // silent until the server goes away
            continue;
        }
        ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
        ::close(fd);
    }
}
