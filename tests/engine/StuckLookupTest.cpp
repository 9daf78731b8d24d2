// A name lookup that is never answered: the request still ends at its time-out, other requests go on meanwhile, and
// quitting does not wait for the lookup. Needs a resolver of the test's own, so it runs only inside the private
// network namespace that tests/engine/stuck-lookup.sh sets up (elsewhere it is skipped).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/engine/LoopbackServer.h"
#include "tests/engine/OnlineWeb.h"

namespace pr::test {

namespace {
// Takes every query sent to 127.0.0.1:53 and answers none.
class SwallowingResolver {
public:
    SwallowingResolver() {
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(53);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bound_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        if (bound_) thread_ = std::thread([this] { run(); });
    }
    ~SwallowingResolver() {
        stopping_ = true;
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    bool bound() const { return bound_; }
    int queries() const { return queries_.load(); }

private:
    void run() {
        char buf[1500];
        while (!stopping_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0 && ::recv(fd_, buf, sizeof buf, 0) > 0) ++queries_;
        }
    }
    int fd_ = -1;
    bool bound_ = false;
    std::atomic<bool> stopping_{false};
    std::atomic<int> queries_{0};
    std::thread thread_;
};

constexpr double kSlack = 1.5;
}  // namespace

TEST(StuckLookupTest, AnUnansweredLookupHoldsNeitherItsTimeOutNorOtherRequestsNorQuitting) {
    if (!std::getenv("PR_STUCK_RESOLVER")) GTEST_SKIP() << "runs inside tests/engine/stuck-lookup.sh";
    SwallowingResolver resolver;
    ASSERT_TRUE(resolver.bound());
    LoopbackServer server;
    server.http().Get("/ok",
                      [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    ASSERT_TRUE(server.start());
    OnlineWeb net;

    const auto sent = std::chrono::steady_clock::now();
    auto stuck = net.web->get("http://promo.stuck.test/feed.xml", 2);
    // Past its time-out, while the resolver is still waiting for an answer (it tries for 10 s).
    net.frameUntil([&] { return std::chrono::steady_clock::now() - sent > std::chrono::milliseconds(2300); });
    auto other = net.web->get(server.url("/ok"), 5);
    const double otherTook =
        OnlineWeb::secondsOf([&] { ASSERT_TRUE(net.frameUntil([&] { return other->isDone(); })); });
    EXPECT_EQ(other->text(), "ok");
    EXPECT_LT(otherTook, kSlack);

    ASSERT_TRUE(net.frameUntil([&] { return stuck->isDone(); }));
    const double stuckTook = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
    EXPECT_GT(resolver.queries(), 0);
    EXPECT_EQ(stuck->error(), "timed out after 2 s");
    EXPECT_LT(stuckTook, 2.3 + kSlack);

    const int before = resolver.queries();
    auto atQuit = net.web->get("http://icon.stuck.test/t1.png", 60);
    ASSERT_TRUE(net.frameUntil([&] { return resolver.queries() > before; }));
    EXPECT_LT(OnlineWeb::secondsOf([&] { net.web.reset(); }), kSlack);
    EXPECT_EQ(atQuit->error(), "aborted");
}

}  // namespace pr::test
