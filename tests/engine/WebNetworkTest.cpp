// The real network against a loopback server: answers, connection errors, the limits, aborts and shutdown.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/MainThreadQueue.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebService.h"
#include "engine/net/curl/CurlTransport.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/LoopbackServer.h"
#include "tests/engine/OnlineWeb.h"
#include "tests/engine/TestImages.h"

namespace pr::test {

namespace {
using namespace std::chrono_literals;

constexpr std::size_t kMB = 1024 * 1024;

// A port on 127.0.0.1 that nothing listens on.
int closedPort() {
    // The zeroed address asks for port 0, so bind lets the system pick a free one and getsockname
    // reads back which it was. The socket never listens and is closed before returning, so a later
    // connect to that port is refused.
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), n);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(s);
    return ntohs(a.sin_port);
}
}  // namespace

// Handlers run on the server's threads while the test thread drives web frame by frame. State that
// both sides touch is therefore either atomic or guarded by the mutex.
class WebNetworkTest : public ::testing::Test, public OnlineWeb {
protected:
    void SetUp() override {
        on("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        on("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        // Waits up to 2000 x 5 ms = 10 s, well past the 0.5 s and 2.5 s time-outs used against it,
        // and polls closing so that teardown need not sit out the rest.
        auto hang = [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 2000 && !closing; ++i) std::this_thread::sleep_for(5ms);
            res.set_content("late", "text/plain");
        };
        on("/hang", hang);
        // Same handler under a second path, so the two cases keep separate hit counts: /hang runs
        // into its total time-out, /stall into the limit on slow transfers.
        on("/stall", hang);
        on("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        on("/passwd", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
        on("/unreached", [](const httplib::Request&, httplib::Response& res) { res.set_content("no", "text/plain"); });
        // Chunked, so the client is told no total and can only notice the cap by counting what
        // arrives. hugeSent grows only after a successful write, and 1024 chunks of 64 KB make up
        // the 64 MB at which the handler gives up by itself.
        on("/huge", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [this](std::size_t, httplib::DataSink& sink) {
                static const std::string chunk(64 * 1024, 'x');
                if (closing || hugeSent >= 64 * kMB || !sink.write(chunk.data(), chunk.size())) return false;
                hugeSent += chunk.size();
                return true;
            });
        });
        on("/huge-sized", [this](const httplib::Request&, httplib::Response& res) {
            // Giving the length up front sends it in the headers, so here the client can know the
            // answer is too big before reading the body.
            res.set_content_provider(64 * kMB, "application/octet-stream",
                                     [this](std::size_t, std::size_t length, httplib::DataSink& sink) {
                                         static const std::string chunk(64 * 1024, 'x');
                                         return !closing && sink.write(chunk.data(), std::min(length, chunk.size()));
                                     });
        });
        // One byte every 50 ms is about 20 bytes/s, fast enough to stay clear of the 1 byte/s
        // stall limit. Only the total time-out or an abort ends this one from the client's side.
        on("/drip", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(50ms);
                // A failed write is how the handler learns that the client has closed the
                // connection; dripEnded passes that on to the test thread.
                if (!closing && sink.write(".", 1)) return true;
                dripEnded = true;
                return false;
            });
        });
        on("/thumb.png",
           [this](const httplib::Request&, httplib::Response& res) { res.set_content(thumb, "image/png"); });
        on("/page.html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>not a picture</html>", "text/html");
        });
        on("/gone.png", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("missing", "text/plain");
        });
        // Registered directly because on() only adds GET routes. count() must come before the
        // lock: it takes the same mutex, which is not recursive, so calling it with the lock held
        // would deadlock.
        server.http().Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            count("/echo");
            std::lock_guard lock(mutex);
            postBody = req.body;
            postType = req.get_header_value("Content-Type");
            res.set_content("thanks", "text/plain");
        });
        ASSERT_TRUE(server.start());
    }
    // The client goes first, ending its transfers while the server is still up. The server itself
    // stops later, when the fixture's members are destroyed.
    void TearDown() override {
        web.reset();
        // Handlers still waiting let go, so the server can stop.
        closing = true;
    }

    void on(const std::string& path, httplib::Server::Handler handler) {
        server.http().Get(path, [this, path, handler](const httplib::Request& req, httplib::Response& res) {
            // Counted before the handler runs, so a test can wait for a hit on /hang or /drip
            // while that handler is still busy.
            count(path);
            handler(req, res);
        });
    }
    void count(const std::string& path) {
        std::lock_guard lock(mutex);
        ++hits[path];
    }
    int hitsOf(const std::string& path) {
        std::lock_guard lock(mutex);
        // A path nobody asked for reads as 0, since the lookup inserts a zero count.
        return hits[path];
    }
    std::atomic<bool> closing{false};
    std::atomic<std::size_t> hugeSent{0};
    std::atomic<bool> dripEnded{false};
    std::mutex mutex;
    std::map<std::string, int> hits;
    std::string postBody, postType;
    const std::string thumb = TestImages::png(64, 32, 4);
    // Last, so it stops (and its handler threads end) before the state those handlers use goes away.
    LoopbackServer server;
};

// All requests run side by side on one service, so the waiting is about as long as the slowest
// case rather than the sum of them all.
TEST_F(WebNetworkTest, EachAnswerAndEachFailureEndsAsItShould) {
    struct Case {
        const char* name;
        std::string url;
        double timeout;
        WebResult result;
        long code;
        std::string text;
        std::string error;
        // Requests the server saw on that path; -1 when it is not the server's.
        int hits;
        std::string path;
    };
    const std::string refused = "http://127.0.0.1:" + std::to_string(closedPort()) + "/";
    // The time-outs choose which limit is met first: /hang at 0.5 s ends before the 1 s stall
    // limit can apply, while /stall with 2.5 s allowed is caught by it. /loop is seen 6 times, the
    // first request plus 5 followed redirects. The ftp address swaps the first four letters of the
    // server's own URL, so a fetch that ignored the scheme would show up as a hit on /unreached.
    const std::vector<Case> cases = {
        {"ok", server.url("/ok"), 5, WebResult::Success, 200, "hello", "", 1, "/ok"},
        {"server error keeps its body", server.url("/fail"), 5, WebResult::ProtocolError, 500, "broken", "HTTP 500", 1,
         "/fail"},
        {"no answer within the time-out", server.url("/hang"), 0.5, WebResult::ConnectionError, 0, "",
         "timed out after 0.5 s", 1, "/hang"},
        {"stalled for a second", server.url("/stall"), 2.5, WebResult::ConnectionError, 0, "",
         "stalled: under 1 byte/s for 1 s", 1, "/stall"},
        {"slow drip", server.url("/drip"), 0.5, WebResult::ConnectionError, 0, "", "timed out after 0.5 s", 1, "/drip"},
        {"redirect loop", server.url("/loop"), 5, WebResult::ConnectionError, 0, "", "more than 5 redirects", 6,
         "/loop"},
        {"redirect to a file", server.url("/passwd"), 5, WebResult::ConnectionError, 0, "",
         "redirected to an address that is not http or https", 1, "/passwd"},
        {"streamed answer over the cap", server.url("/huge"), 10, WebResult::ConnectionError, 0, "",
         "answer larger than 8 MB", 1, "/huge"},
        {"announced answer over the cap", server.url("/huge-sized"), 10, WebResult::ConnectionError, 0, "",
         "answer larger than 8 MB", 1, "/huge-sized"},
        {"nobody listening", refused, 5, WebResult::ConnectionError, 0, "", "connection refused", -1, ""},
        {"ftp is never fetched", "ftp" + server.url("/unreached").substr(4), 5, WebResult::ConnectionError, 0, "",
         "only http and https addresses are fetched", 0, "/unreached"},
    };
    // Filled in the order of cases, so index i pairs a request with its case; the post is added
    // last and checked separately after the loop.
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (const Case& c : cases) requests.push_back(web->get(c.url, c.timeout));
    std::string sent(100 * 1000, '\0');
    // Multiplying by 7 and keeping the low byte goes through all 256 values, e.g. index 37 gives
    // 259 and so 3. The very first byte is zero, so a body handled as a C string would arrive
    // empty.
    for (std::size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<char>(i * 7);
    auto post = web->post(server.url("/echo"), sent, "application/octet-stream", 5);
    requests.push_back(post);
    // Even the refused and ftp requests are still open here: results are only handed over during a
    // frame, and none has run yet.
    for (const auto& r : requests) EXPECT_FALSE(r->isDone()) << r->url();

    ASSERT_TRUE(frameUntil([&] { return allDone(requests); }));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const WebRequest& r = *requests[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.result(), c.result);
        EXPECT_EQ(r.responseCode(), c.code);
        EXPECT_EQ(r.text(), c.text);
        EXPECT_EQ(r.error(), c.error);
        // Compares two truths: progress is exactly 1 for a success and for nothing else, so the
        // 500 answer stays below 1 although its body arrived whole.
        EXPECT_EQ(r.downloadProgress() == 1.0f, c.result == WebResult::Success) << r.downloadProgress();
        if (c.hits >= 0) {
            EXPECT_EQ(hitsOf(c.path), c.hits);
        }
    }
    EXPECT_EQ(post->result(), WebResult::Success) << post->error();
    EXPECT_EQ(post->text(), "thanks");
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(postBody, sent);
        EXPECT_EQ(postType, "application/octet-stream");
    }
    // The client stopped reading at the cap: of 64 MB offered, the server got rid of little more than 8 MB (what the
    // loopback socket buffers hold on top).
    EXPECT_LT(hugeSent.load(), 24 * kMB);
    EXPECT_EQ(web->inFlight(), 0u);
}

TEST_F(WebNetworkTest, ImageAnswersArriveDecodedAndBadOnesFail) {
    auto good = web->getImage(server.url("/thumb.png"), 5);
    auto page = web->getImage(server.url("/page.html"), 5);
    auto gone = web->getImage(server.url("/gone.png"), 5);
    auto plain = web->get(server.url("/thumb.png"), 5);
    ASSERT_TRUE(frameUntil([&] { return allDone({good, page, gone, plain}); }));

    EXPECT_EQ(good->result(), WebResult::Success) << good->error();
    EXPECT_EQ(good->downloadProgress(), 1.0f);
    ASSERT_NE(good->image(), nullptr);
    EXPECT_EQ(good->image()->width, 64);
    EXPECT_EQ(good->image()->height, 32);
    EXPECT_EQ(good->image()->rgba, TestImages::picture(64, 32, 4));
    EXPECT_EQ(good->text(), "") << "the file's bytes are dropped once decoded";

    // The server answered this one normally; failing to decode turns it into a connection error
    // with code 0, as if no answer had come.
    EXPECT_EQ(page->result(), WebResult::ConnectionError);
    EXPECT_EQ(page->responseCode(), 0);
    EXPECT_EQ(page->error(), "image refused: unknown bytes, not a PNG or JPEG image");
    EXPECT_EQ(page->image(), nullptr);
    EXPECT_LT(page->downloadProgress(), 1.0f);

    // An HTTP error is reported as such before any decoding, so the body stays readable as text.
    EXPECT_EQ(gone->result(), WebResult::ProtocolError);
    EXPECT_EQ(gone->responseCode(), 404);
    EXPECT_EQ(gone->text(), "missing");
    EXPECT_EQ(gone->image(), nullptr);

    // The same address fetched with a plain get keeps the raw bytes and decodes nothing.
    EXPECT_EQ(plain->text(), thumb);
    EXPECT_EQ(plain->image(), nullptr);
}

TEST_F(WebNetworkTest, AbortEndsTheRequestAtTheNextFrameStartAndLetsGoOfTheTransfer) {
    auto r = web->get(server.url("/drip"), 30);
    // Waits until the server has the request, so the abort meets a running transfer. The 30 s
    // time-out is far enough off not to be what ends it.
    ASSERT_TRUE(frameUntil([&] { return hitsOf("/drip") == 1; }));
    r->abort();
    EXPECT_FALSE(r->isDone());
    // One frame stepped by hand, to show that a single tick is enough to finish the aborted
    // request.
    now += 1.0 / 60.0;
    web->tick(now);
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
    EXPECT_EQ(r->error(), "aborted");
    // The connection closes, so the server's next write fails.
    EXPECT_TRUE(frameUntil([&] { return dripEnded.load(); }));
    // The transfer winding down afterwards must not overwrite the result already given.
    EXPECT_EQ(r->error(), "aborted");
}

TEST_F(WebNetworkTest, ShuttingDownWithTransfersInFlightEndsThemAsAborted) {
    std::vector<std::shared_ptr<WebRequest>> requests = {web->get(server.url("/hang"), 30),
                                                         web->get(server.url("/drip"), 30),
                                                         web->post(server.url("/echo"), "x", "text/plain", 30)};
    ASSERT_TRUE(frameUntil([&] { return hitsOf("/hang") == 1 && hitsOf("/drip") == 1; }));
    // One more that the worker has not taken yet.
    requests.push_back(web->get(server.url("/ok"), 30));
    // Destroying the service has to finish the requests by itself, since no tick follows. The
    // test's shared pointers keep them readable afterwards.
    web.reset();
    for (const auto& r : requests) {
        ASSERT_TRUE(r->isDone()) << r->url();
        // The wait above does not cover the post, so it may have completed before the shutdown;
        // both endings are accepted.
        if (r->url() == server.url("/echo") && r->result() == WebResult::Success) continue;
        EXPECT_EQ(r->error(), "aborted") << r->url();
    }
}

// The request made while online keeps its real transfer, and the one made after the switch is
// answered offline. The single hit at the end shows that the second never reached the server.
TEST_F(WebNetworkTest, GoingBackToTheResponderLetsTransfersAlreadySentFinish) {
    EXPECT_TRUE(web->online());
    auto sent = web->get(server.url("/ok"), 5);
    web->responder();
    EXPECT_FALSE(web->online());
    auto scripted = web->get(server.url("/ok"), 5);
    ASSERT_TRUE(frameUntil([&] { return sent->isDone() && scripted->isDone(); }));
    EXPECT_EQ(sent->text(), "hello");
    EXPECT_EQ(scripted->error(), "no network (offline)");
    EXPECT_EQ(hitsOf("/ok"), 1);
}

TEST_F(WebNetworkTest, AnOnlineEngineHandsTheAnswerOverAtAFrameStart) {
    Log::setEchoStderr(false);
    EngineOptions o;
    o.assetRoot = coreAssets();
    o.netOnline = true;
    o.network = CurlTransport::factory();
    Engine engine(o);
    ASSERT_TRUE(engine.web().online());
    auto r = engine.web().get(server.url("/ok"), 5);
    // A real-time limit well beyond the request's own 5 s, so a request that never ends fails the
    // checks below instead of hanging the test.
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (!r->isDone() && std::chrono::steady_clock::now() < end) {
        engine.stepFixed();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(r->result(), WebResult::Success);
    EXPECT_EQ(r->text(), "hello");
    Log::setEchoStderr(true);
}

}  // namespace pr::test
