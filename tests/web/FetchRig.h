// The browser transport as the engine drives it, for the fetch checks: each frame is its tick, then the main-thread
// queue. Requests go to the check page's own test server on 127.0.0.1 (and its other ports), read from the page's
// address: ?others=PORT,PORT&closed=PORT.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/MainThreadQueue.h"
#include "engine/html/FetchTransport.h"
#include "engine/net/WebRequest.h"

namespace pr::test {

class FetchRig {
public:
    // What the test server counted of the requests with one tag: arrived, closed by the page before their answer
    // ended, and the most it held at once.
    struct Counts {
        int arrived = 0, closed = 0, most = 0;
    };

    FetchRig();

    std::shared_ptr<WebRequest> get(const std::string& url, double timeoutSeconds);
    std::shared_ptr<WebRequest> post(const std::string& url, std::string body, const std::string& type,
                                     double timeoutSeconds);
    std::shared_ptr<WebRequest> getImage(const std::string& url, double timeoutSeconds);
    // One frame start: the transport's tick, then the queue.
    void frame();
    // A new transport in place of the one there, which goes with whatever it still carries.
    void remakeTransport();
    FetchTransport& transport() { return *transport_; }

    // PATH on the page's own server, or on its Nth port (0: the page's own).
    std::string url(const std::string& path) const { return url(0, path); }
    std::string url(std::size_t server, const std::string& path) const;
    std::size_t servers() const { return 1 + others_.size(); }
    // An address on 127.0.0.1 that nothing listens on.
    std::string closedUrl() const { return "http://127.0.0.1:" + closedPort_ + "/"; }

    // Called once a frame: asks the server for TAG's counts whenever the last answer is in. The latest counts, or none
    // yet.
    std::optional<Counts> counts(const std::string& tag);
    // The same, as all 0 while none has come.
    Counts seen(const std::string& tag) { return counts(tag).value_or(Counts{}); }

    // Milliseconds since the page started.
    static double now();

private:
    struct Asking {
        std::shared_ptr<WebRequest> request;
        std::optional<Counts> latest;
    };

    MainThreadQueue queue_;
    std::optional<FetchTransport> transport_;
    std::string origin_, closedPort_;
    std::vector<std::string> others_;
    std::map<std::string, Asking> asking_;
};

}  // namespace pr::test
