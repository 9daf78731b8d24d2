// The browser network as the game drives it, for the fetch checks: a web service online through FetchTransport, each
// frame its tick and then the main-thread queue; and a bare FetchTransport beside it, for what only the transport
// itself can show. Requests go to the check page's own test server on 127.0.0.1 (and its other ports), read from
// the page's address: ?others=PORT,PORT&closed=PORT.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/MainThreadQueue.h"
#include "engine/html/FetchTransport.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebService.h"

namespace pr::test {

class FetchRig {
public:
    // What the test server counted of the requests with one tag: arrived, closed by the page before their answer
    // ended, and the most it held at once.
    struct Counts {
        int arrived = 0, closed = 0, most = 0;
    };

    FetchRig();

    WebService& web() { return web_; }
    // The bare transport, made on first use and ticked with the frames from then on.
    FetchTransport& transport();
    // The bare transport goes, with whatever it still carries.
    void dropTransport() { transport_.reset(); }
    // A request started on the bare transport.
    std::shared_ptr<WebRequest> startBare(std::shared_ptr<WebRequest> request);

    // One frame start: the service's tick (and the bare transport's), then the queue.
    void frame();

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
    WebService web_;
    std::optional<FetchTransport> transport_;
    std::string origin_, closedPort_;
    std::vector<std::string> others_;
    std::map<std::string, Asking> asking_;
};

}  // namespace pr::test
