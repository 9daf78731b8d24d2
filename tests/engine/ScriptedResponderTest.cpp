// The scripted network in an engine: answers at the frame their delay says, time-outs, online and offline.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/ScriptedResponder.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebService.h"
#include "tests/engine/EngineFixture.h"

namespace pr::test {

class ScriptedResponderTest : public EngineFixture {
protected:
    WebService& web() { return eng().web(); }
    ScriptedResponder& responder() { return web().responder(); }
};

TEST_F(ScriptedResponderTest, AnAnswerComesAtTheFirstFrameStartItsDelayHasPassed) {
    responder().serve("http://game.test/now", "at once");
    responder().serve("http://game.test/later", "half a second", 0.5);
    frames(1);
    auto now = web().get("http://game.test/now", 5);
    auto later = web().get("http://game.test/later", 5);
    // Never inside the call that sent it.
    EXPECT_FALSE(now->isDone());
    frames(1);
    EXPECT_TRUE(now->isDone());
    EXPECT_EQ(now->text(), "at once");
    EXPECT_EQ(now->downloadProgress(), 1.0f);
    // Sent at 1/60 s, due at 31/60 s: the 31st frame's start.
    frames(28);
    EXPECT_FALSE(later->isDone());
    frames(1);
    EXPECT_TRUE(later->isDone());
    EXPECT_EQ(later->result(), WebResult::Success);
    EXPECT_EQ(later->responseCode(), 200);
    EXPECT_EQ(later->text(), "half a second");
    EXPECT_EQ(web().inFlight(), 0u);
    EXPECT_EQ(responder().received(), 2u);
}

TEST_F(ScriptedResponderTest, ADelayPastTheTimeOutTimesOutAtTheTimeOut) {
    responder().serve("http://game.test/slow", "too late", 2.0);
    auto r = web().get("http://game.test/slow", 0.5);
    frames(29);
    EXPECT_FALSE(r->isDone());
    frames(1);
    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
    EXPECT_EQ(r->error(), "timed out after 0.5 s");
    EXPECT_EQ(r->text(), "");
    EXPECT_LT(r->downloadProgress(), 1.0f);
}

TEST_F(ScriptedResponderTest, ServedAndStatusAddressesAnswerAsSetOnlineOrOffline) {
    struct Case {
        const char* name;
        bool online;
        std::string url;
        WebResult result;
        long code;
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"offline, unknown address", false, "http://game.test/other", WebResult::ConnectionError, 0, "",
         "no network (offline)"},
        {"online, unknown address", true, "http://game.test/other", WebResult::Success, 200, "", ""},
        {"offline, served", false, "http://game.test/served", WebResult::Success, 200, "{\"ok\":1}", ""},
        {"online, served", true, "http://game.test/served", WebResult::Success, 200, "{\"ok\":1}", ""},
        {"offline, status", false, "https://game.test/down", WebResult::ProtocolError, 503, "", "HTTP 503"},
        {"online, status", true, "https://game.test/down", WebResult::ProtocolError, 503, "", "HTTP 503"},
        {"online, a redirect status is an answer", true, "https://game.test/moved", WebResult::Success, 302, "", ""},
        {"matched exactly as written", false, "http://game.test/served/", WebResult::ConnectionError, 0, "",
         "no network (offline)"},
    };
    responder().serve("http://game.test/served", "{\"ok\":1}");
    responder().status("https://game.test/down", 503);
    responder().status("https://game.test/moved", 302);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        responder().setOnline(c.online);
        auto r = web().get(c.url, 5);
        frames(1);
        ASSERT_TRUE(r->isDone());
        EXPECT_EQ(r->result(), c.result);
        EXPECT_EQ(r->responseCode(), c.code);
        EXPECT_EQ(r->text(), c.text);
        EXPECT_EQ(r->error(), c.error);
        EXPECT_EQ(r->downloadProgress() == 1.0f, c.result == WebResult::Success);
    }
}

TEST_F(ScriptedResponderTest, AnAbortedRequestEndsAtTheNextFrameStartAndNeverAnswersLater) {
    responder().serve("http://game.test/slow", "body", 1.0);
    auto r = web().get("http://game.test/slow", 5);
    frames(3);
    r->abort();
    EXPECT_FALSE(r->isDone());
    frames(1);
    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(r->error(), "aborted");
    frames(90);
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
    EXPECT_EQ(r->text(), "");
}

TEST_F(ScriptedResponderTest, OnlyHttpAndHttpsWithATimeOutAreSent) {
    struct Case {
        std::string url;
        double timeout;
        std::string contentType;
        // Empty: it reaches the responder.
        std::string refused;
    };
    const std::string schemes = "only http and https addresses are fetched";
    const std::string time = "the time-out must be a number of seconds above 0";
    const std::vector<Case> cases = {
        {"ftp://game.test/file", 5, "", schemes},
        {"file:///etc/passwd", 5, "", schemes},
        {"game.test/page", 5, "", schemes},
        {"", 5, "", schemes},
        {"httpx://game.test/", 5, "", schemes},
        {"HTTPS://game.test/", 5, "", ""},
        {"http://game.test/", 0, "", time},
        {"http://game.test/", -1, "", time},
        {"http://game.test/", std::nan(""), "", time},
        {"http://game.test/", std::numeric_limits<double>::infinity(), "", time},
        {"http://game.test/", 5, "text/plain\r\nX-Evil: 1", "the content type must be one line of text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + " " + std::to_string(c.timeout));
        const std::size_t before = responder().received();
        auto r = web().post(c.url, "body", c.contentType, c.timeout);
        EXPECT_FALSE(r->isDone());
        EXPECT_EQ(responder().received(), before + (c.refused.empty() ? 1 : 0));
        frames(1);
        ASSERT_TRUE(r->isDone());
        if (!c.refused.empty()) {
            EXPECT_EQ(r->result(), WebResult::ConnectionError);
            EXPECT_EQ(r->error(), c.refused);
        }
    }
}

TEST_F(ScriptedResponderTest, OnlineSwitchesToTheNetworkAndBackWithoutAnyRequest) {
    EXPECT_FALSE(web().online());
    web().goOnline();
    EXPECT_TRUE(web().online());
    // Refused before any transport, so it ends at the next frame start even online.
    auto r = web().get("ftp://game.test/file", 5);
    frames(1);
    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(r->error(), "only http and https addresses are fetched");
    web().responder();
    EXPECT_FALSE(web().online());
}

}  // namespace pr::test
