// The real transport against servers that misbehave on purpose, on 127.0.0.1: each case holds its own bound on the
// time to fail, the requests made, the files held open and the time to quit.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/ProcessSampler.h"
#include "engine/Log.h"
#include "engine/analytics/AnalyticsService.h"
#include "engine/net/WebTransport.h"
#include "engine/net/curl/CurlTransport.h"
#include "tests/engine/AnalyticsRig.h"
#include "tests/engine/AtOnceCounter.h"
#include "tests/engine/LoopbackServer.h"
#include "tests/engine/OnlineWeb.h"
#include "tests/engine/RawSocketServer.h"
#include "tests/engine/TestImages.h"

namespace pr::test {

namespace {
using namespace std::chrono_literals;

// Wide enough for a loaded two-core machine and the sanitizer builds; the faults these catch were off by seconds.
constexpr double kSlack = 1.5;
}  // namespace

TEST(HostileNetworkTest, SilentAndTricklingServersFailAtTheirTimeOutAndQuittingDoesNotWaitForThem) {
    RawSocketServer silent([](int fd, const std::atomic<bool>& stopping) {
        RawSocketServer::readHead(fd, stopping);
        RawSocketServer::holdOpen(fd, stopping);
    });
    // Fast enough never to count as stalled, too slow ever to finish.
    RawSocketServer trickle([](int fd, const std::atomic<bool>& stopping) {
        RawSocketServer::readHead(fd, stopping);
        RawSocketServer::send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
        for (int i = 0; i < 1000 && !stopping; ++i) {
            RawSocketServer::send(fd, "x");
            std::this_thread::sleep_for(200ms);
        }
    });
    ASSERT_TRUE(silent.started() && trickle.started());
    OnlineWeb net;
    std::vector<std::shared_ptr<WebRequest>> rs = {net.web->get(silent.url("/"), 2), net.web->get(trickle.url("/"), 2)};
    const double took =
        OnlineWeb::secondsOf([&] { ASSERT_TRUE(net.frameUntil([&] { return OnlineWeb::allDone(rs); })); });
    // Silence is a stall, given up after half the time-out; a trickle never stalls and runs into the time-out.
    EXPECT_EQ(rs[0]->error(), "stalled: under 1 byte/s for 1 s");
    EXPECT_EQ(rs[1]->error(), "timed out after 2 s");
    EXPECT_GE(took, 1.9);
    EXPECT_LT(took, 2.0 + kSlack);

    auto pending = net.web->get(silent.url("/"), 60);
    ASSERT_TRUE(net.frameUntil([&] { return silent.accepted() == 2; }));
    EXPECT_LT(OnlineWeb::secondsOf([&] { net.web.reset(); }), kSlack);
    EXPECT_EQ(pending->error(), "aborted");
}

TEST(HostileNetworkTest, AnswersThatAreNotHttpSaySo) {
    struct Case {
        const char* answer;
        const char* error;
    };
    const Case cases[] = {
        {"hello, no status line here\n", "the server's answer has no HTTP status line"},
        {"HTTP/1.1 two hundred\r\n\r\n", "the server's status line is unreadable"},
        {"HTTP/1.1 2000 OK\r\n\r\n", "the server's status line is unreadable"},
        {"HTTP/7.0 200 OK\r\n\r\n", "the server's status line is unreadable"},
        {"", "the server closed the connection without an answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        RawSocketServer server([&c](int fd, const std::atomic<bool>& stopping) {
            RawSocketServer::readHead(fd, stopping);
            RawSocketServer::send(fd, c.answer);
        });
        ASSERT_TRUE(server.started());
        OnlineWeb net;
        auto r = net.web->get(server.url("/"), 5);
        ASSERT_TRUE(net.frameUntil([&] { return r->isDone(); }));
        EXPECT_EQ(r->result(), WebResult::ConnectionError);
        EXPECT_EQ(r->error(), c.error);
    }
}

// Requests that all arrive at once: the server counts how many it holds at the same time.
class CrowdTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.http().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            const AtOnceCounter::Visit visit(atOnce);
            ++served;
            for (int i = 0; i < 10 && !closing; ++i) std::this_thread::sleep_for(5ms);
            res.set_content("ok", "text/plain");
        });
        server.http().Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 6000 && !closing; ++i) std::this_thread::sleep_for(5ms);
            res.set_content("late", "text/plain");
        });
        ASSERT_TRUE(server.start());
    }
    void TearDown() override {
        net.web.reset();
        closing = true;
    }

    std::atomic<bool> closing{false};
    AtOnceCounter atOnce;
    std::atomic<int> served{0};
    OnlineWeb net;
    LoopbackServer server;
};

TEST_F(CrowdTest, ManyRequestsRunAFewAtATimeAndHoldFewFiles) {
    const long filesBefore = ProcessSampler::openFiles();
    std::vector<std::shared_ptr<WebRequest>> rs;
    for (int i = 0; i < 300; ++i) rs.push_back(net.web->get(server.url("/slow"), 60));
    long mostFiles = 0;
    ASSERT_TRUE(net.frameUntil([&] {
        mostFiles = std::max(mostFiles, ProcessSampler::openFiles());
        return OnlineWeb::allDone(rs);
    }));
    for (const auto& r : rs) EXPECT_EQ(r->text(), "ok") << r->error();
    EXPECT_EQ(served.load(), 300);
    EXPECT_LE(atOnce.most(), static_cast<int>(WebTransport::kMaxTransfersAtOnce));
    // Each transfer holds a socket and its name lookup a pair more; the server's side of each connection too.
    EXPECT_LT(mostFiles - filesBefore, 10 * static_cast<long>(WebTransport::kMaxTransfersAtOnce));
}

TEST_F(CrowdTest, AWaitingRequestEndsAtItsOwnTimeOutAndAnAbortedOneNeverStarts) {
    std::vector<std::shared_ptr<WebRequest>> hangers;
    for (std::size_t i = 0; i < WebTransport::kMaxTransfersAtOnce; ++i)
        hangers.push_back(net.web->get(server.url("/hang"), 60));
    auto waiting = net.web->get(server.url("/slow"), 1);
    auto dropped = net.web->get(server.url("/slow"), 60);
    dropped->abort();
    const double took = OnlineWeb::secondsOf([&] { ASSERT_TRUE(net.frameUntil([&] { return waiting->isDone(); })); });
    EXPECT_EQ(waiting->error(), "timed out after 1 s");
    EXPECT_LT(took, 1.0 + kSlack);
    EXPECT_EQ(dropped->error(), "aborted");
    for (const auto& h : hangers) h->abort();
    ASSERT_TRUE(net.frameUntil([&] { return OnlineWeb::allDone(hangers); }));
    // The slots are free again, and neither of the two ever reached the server.
    auto after = net.web->get(server.url("/slow"), 10);
    ASSERT_TRUE(net.frameUntil([&] { return after->isDone(); }));
    EXPECT_EQ(after->text(), "ok");
    EXPECT_EQ(served.load(), 1);
}

TEST(HostileNetworkTest, APictureSlowToDecodeHoldsUpNoOtherRequestAndNotTheQuit) {
    // Within every limit, and still about a second of decoding in a Release build: the slowest kind of picture.
    const std::string slow = TestImages::refinementBomb(64);
    std::atomic<int> served{0};
    LoopbackServer server;
    server.http().Get("/slow.jpg", [&](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.set_content(slow, "image/jpeg");
    });
    server.http().Get("/ok",
                      [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    ASSERT_TRUE(server.start());
    OnlineWeb net;
    auto picture = net.web->getImage(server.url("/slow.jpg"), 30);
    ASSERT_TRUE(net.frameUntil([&] { return served.load() == 1; }));
    std::this_thread::sleep_for(50ms);
    auto other = net.web->get(server.url("/ok"), 5);
    const double otherTook =
        OnlineWeb::secondsOf([&] { ASSERT_TRUE(net.frameUntil([&] { return other->isDone(); })); });
    EXPECT_EQ(other->text(), "ok");
    EXPECT_LT(otherTook, 0.5);
    ASSERT_FALSE(picture->isDone()) << "the picture decoded sooner than this test can see: " << picture->error();
    EXPECT_LT(OnlineWeb::secondsOf([&] { net.web.reset(); }), 0.3);
    EXPECT_EQ(picture->error(), "aborted");
}

// A POST sent to an address that redirects: what reaches the address it was sent on to.
class RedirectedPostTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int code : {301, 302, 303, 307, 308})
            server.http().Post("/moved" + std::to_string(code),
                               [code](const httplib::Request&, httplib::Response& res) {
                                   res.status = code;
                                   res.set_header("Location", "/sink");
                               });
        server.http().Post("/sink", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            arrived.push_back("POST " + req.body);
            res.set_content("taken", "text/plain");
        });
        // A collector's page for browsers: it answers a GET with 200 too, which is how a lost batch looked delivered.
        server.http().Get("/sink", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex);
            arrived.push_back("GET");
            res.set_content("page", "text/plain");
        });
        ASSERT_TRUE(server.start());
    }
    std::vector<std::string> takeArrived() {
        std::lock_guard lock(mutex);
        return std::exchange(arrived, {});
    }

    std::mutex mutex;
    std::vector<std::string> arrived;
    LoopbackServer server;
};

TEST_F(RedirectedPostTest, APostKeepsItsMethodAndBodyAcrossEveryRedirect) {
    OnlineWeb net;
    for (int code : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(code);
        auto r = net.web->post(server.url("/moved" + std::to_string(code)), "line\n", "application/x-ndjson", 5);
        ASSERT_TRUE(net.frameUntil([&] { return r->isDone(); }));
        EXPECT_EQ(r->result(), WebResult::Success) << r->error();
        EXPECT_EQ(r->text(), "taken");
        EXPECT_EQ(takeArrived(), std::vector<std::string>{"POST line\n"});
    }
}

TEST_F(RedirectedPostTest, AnalyticsBatchesBehindARedirectReachTheCollector) {
    AnalyticsRig rig;
    rig.web->setNetwork(CurlTransport::factory());
    rig.web->goOnline();
    for (int i = 0; i < 250; ++i) rig.send("e" + std::to_string(i));
    rig.service->setCollector(server.url("/moved302"));
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (rig.service->unsent() > 0 && std::chrono::steady_clock::now() < end) {
        rig.step(0.05);
        rig.queue.drain();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(rig.service->unsent(), 0u);
    std::size_t lines = 0;
    for (const std::string& a : takeArrived()) {
        ASSERT_EQ(a.rfind("POST ", 0), 0u) << a;
        lines += static_cast<std::size_t>(std::count(a.begin(), a.end(), '\n'));
    }
    EXPECT_EQ(lines, 250u);
}

}  // namespace pr::test
