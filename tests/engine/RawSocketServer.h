// A bare TCP server on 127.0.0.1 for answers no web server library would give: silence, a trickle, no status line.
// Each connection runs the handler on a thread of its own; the server stops and joins them when it goes.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pr::test {

class RawSocketServer {
public:
    // Gets the connection's socket and the server's stop flag; the server closes the socket after it returns.
    using Handler = std::function<void(int fd, const std::atomic<bool>& stopping)>;

    explicit RawSocketServer(Handler handler) : handler_(std::move(handler)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&a), n) != 0 ||
            ::listen(listener_, 64) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            return;
        port_ = ntohs(a.sin_port);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    ~RawSocketServer() {
        stopping_ = true;
        if (acceptor_.joinable()) acceptor_.join();
        std::lock_guard lock(mutex_);
        for (auto& t : connections_) t.join();
        if (listener_ >= 0) ::close(listener_);
    }
    RawSocketServer(const RawSocketServer&) = delete;
    RawSocketServer& operator=(const RawSocketServer&) = delete;

    bool started() const { return port_ > 0; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int accepted() const { return accepted_.load(); }

    // Reads the request's head (up to the blank line), so that what is written next is its answer.
    static std::string readHead(int fd, const std::atomic<bool>& stopping) {
        std::string head;
        char c;
        while (!stopping && head.find("\r\n\r\n") == std::string::npos) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            if (::recv(fd, &c, 1, 0) != 1) break;
            head += c;
        }
        return head;
    }
    static void send(int fd, const std::string& text) { (void)::send(fd, text.data(), text.size(), MSG_NOSIGNAL); }
    // Holds the connection open, saying nothing, until the server stops or the client goes.
    static void holdOpen(int fd, const std::atomic<bool>& stopping) {
        char c;
        while (!stopping) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0 && ::recv(fd, &c, 1, MSG_DONTWAIT) == 0) return;
        }
    }

private:
    void acceptLoop() {
        while (!stopping_) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            ++accepted_;
            std::lock_guard lock(mutex_);
            connections_.emplace_back([this, fd] {
                handler_(fd, stopping_);
                ::close(fd);
            });
        }
    }

    Handler handler_;
    int listener_ = -1;
    int port_ = -1;
    std::atomic<bool> stopping_{false};
    std::atomic<int> accepted_{0};
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> connections_;
};

}  // namespace pr::test
