// A web server on 127.0.0.1 for the network tests: an ephemeral port, its own thread, stopped when it goes.
#pragma once

#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace pr::test {

class LoopbackServer {
public:
    // Add the handlers to http() first.
    httplib::Server& http() { return server_; }

    // False when no port could be had.
    bool start() {
        // One request per connection, so stopping never waits on a connection the client keeps open.
        server_.set_keep_alive_max_count(1);
        // Enough workers that handlers kept waiting never hold up the others.
        server_.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only reaches a server that is listening.
        for (int i = 0; i < 5000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return server_.is_running();
    }
    ~LoopbackServer() {
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    static constexpr std::size_t kWorkers = 24;
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
};

}  // namespace pr::test
