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
#include "engine/net/WebTransport.h"
#include "engine/net/curl/CurlTransport.h"
#include "engine/render/Texture.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TestImages.h"

namespace pr::test {

// Runs the engine's web requests against scripted answers, with no real network involved. A test
// registers bodies or statuses under exact addresses, sends through web() and then advances
// frames, since a request ends at a frame start and not inside the call that sent it. A frame
// lasts 1/60 s, so delays and time-outs become frame counts: 0.5 s is 30 frames. Result, code,
// text and error are then read from the request itself, and image requests add a decoding step
// before they succeed.
class ScriptedResponderTest : public EngineFixture {
protected:
    WebService& web() { return eng().web(); }
    // More than a getter: asking for the responder also takes web() off the network, as the last
    // test checks. Calling this after goOnline() therefore undoes it.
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
    // 1 + 1 + 28 = 30 frames have run by now, one short of the answer.
    EXPECT_FALSE(later->isDone());
    frames(1);
    EXPECT_TRUE(later->isDone());
    EXPECT_EQ(later->result(), WebResult::Success);
    EXPECT_EQ(later->responseCode(), 200);
    EXPECT_EQ(later->text(), "half a second");
    EXPECT_EQ(web().inFlight(), 0u);
    EXPECT_EQ(responder().received(), 2u);
}

// Sent at time 0 with a time-out of 0.5 s, the request is still open after 29 frames and ends on
// the 30th. The answer, due at 2 s or frame 120, must have no part in the outcome.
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
    // Being online matters only for addresses nobody registered: offline they fail with code 0,
    // online they succeed with an empty 200. Registered ones answer alike in both states. The
    // trailing slash in the last case makes it a different, unregistered address.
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
        // One responder serves all the cases, so the state is set anew before each send and does
        // not carry over from the previous case.
        responder().setOnline(c.online);
        auto r = web().get(c.url, 5);
        frames(1);
        ASSERT_TRUE(r->isDone());
        EXPECT_EQ(r->result(), c.result);
        EXPECT_EQ(r->responseCode(), c.code);
        EXPECT_EQ(r->text(), c.text);
        EXPECT_EQ(r->error(), c.error);
        // Compares two truths, so it checks both directions: progress is exactly 1 on success, and
        // anything else, a 503 answer included, must not report 1.
        EXPECT_EQ(r->downloadProgress() == 1.0f, c.result == WebResult::Success);
    }
}

TEST_F(ScriptedResponderTest, ImageRequestsDecodeAtTheirFrameStartOrFailAsConnectionErrors) {
    struct Case {
        const char* name;
        std::string url;
        WebResult result;
        long code;
        // An error line starting so; empty for none.
        std::string error;
        bool image;
    };
    const std::string png = TestImages::png(6, 4, 4);
    responder().serve("http://game.test/thumb.png", png);
    responder().serve("http://game.test/thumb.jpg", TestImages::jpeg(8, 8), 0.5);
    responder().serve("http://game.test/page.html", "<html>not a picture</html>");
    // Losing the last 20 bytes leaves the PNG signature at the front intact. The file is still
    // recognised as a PNG and fails only in decoding, unlike the HTML page, which is refused by
    // its first bytes.
    responder().serve("http://game.test/cut.png", png.substr(0, png.size() - 20));
    responder().status("http://game.test/gone.png", 404);
    // Needed for the "empty answer" case: online, the unregistered other.png gets an empty 200 and
    // is refused for having no bytes. Offline it would fail earlier with the no-network error.
    responder().setOnline(true);
    const std::vector<Case> cases = {
        {"a PNG", "http://game.test/thumb.png", WebResult::Success, 200, "", true},
        {"a JPEG, after its delay", "http://game.test/thumb.jpg", WebResult::Success, 200, "", true},
        {"not a picture", "http://game.test/page.html", WebResult::ConnectionError, 0,
         "image refused: unknown bytes, not a PNG or JPEG image", false},
        {"a cut-off PNG", "http://game.test/cut.png", WebResult::ConnectionError, 0,
         "image refused: cannot decode the PNG image", false},
        {"an empty answer", "http://game.test/other.png", WebResult::ConnectionError, 0, "image refused: no bytes",
         false},
        // An error status is an answer, not a picture: its code and body as for any request.
        {"an HTTP error", "http://game.test/gone.png", WebResult::ProtocolError, 404, "HTTP 404", false},
    };
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (const Case& c : cases) requests.push_back(web().getImage(c.url, 5));
    frames(1);
    // Index 1 is the JPEG with the 0.5 s delay. It is due at frame 30, so it is open after this
    // first frame and done after the 31 run in total.
    EXPECT_FALSE(requests[1]->isDone());
    frames(30);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const WebRequest& r = *requests[i];
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(r.isDone());
        EXPECT_EQ(r.result(), c.result);
        EXPECT_EQ(r.responseCode(), c.code);
        // A prefix test: rfind with position 0 can match only at the start. An empty expected text
        // matches any error, which is why the next line also compares emptiness.
        EXPECT_EQ(r.error().rfind(c.error, 0), 0u) << r.error();
        EXPECT_EQ(r.error().empty(), c.error.empty()) << r.error();
        EXPECT_EQ(r.downloadProgress() == 1.0f, c.result == WebResult::Success);
        // Must stop the test on a mismatch, because the lines below dereference the image.
        ASSERT_EQ(r.image() != nullptr, c.image);
        if (c.image) {
            // Four bytes a pixel, whatever the file stored: the 6 x 4 PNG gives 96. The cast comes
            // first so that the whole product is computed as size_t.
            EXPECT_EQ(r.image()->rgba.size(), static_cast<std::size_t>(r.image()->width) * r.image()->height * 4);
        }
    }
    EXPECT_EQ(requests[0]->image()->width, 6);
    EXPECT_EQ(requests[0]->image()->height, 4);
    // PNG is lossless, so its pixels can be compared byte for byte. The JPEG gets only the buffer
    // size check.
    EXPECT_EQ(requests[0]->image()->rgba, TestImages::picture(6, 4, 4));
    EXPECT_EQ(requests[0]->text(), "") << "the file's bytes are dropped once decoded";
    // A plain request of the same address gets the file, not a picture.
    auto plain = web().get("http://game.test/thumb.png", 5);
    frames(1);
    EXPECT_EQ(plain->text(), png);
    EXPECT_EQ(plain->image(), nullptr);
}

TEST_F(ScriptedResponderTest, ATakenImageMovesIntoATextureOnce) {
    responder().serve("http://game.test/a.png", TestImages::png(5, 3, 4));
    auto r = web().getImage("http://game.test/a.png", 5);
    frames(1);
    ASSERT_NE(r->image(), nullptr);
    // The buffer's address is noted before the picture is taken. Finding the same address in the
    // texture shows that the buffer itself changed hands, as equal pixels alone could not.
    const std::uint8_t* pixels = r->image()->rgba.data();
    std::shared_ptr<Texture> t = Texture::fromImage(r->takeImage());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 5);
    EXPECT_EQ(t->height, 3);
    EXPECT_EQ(t->pixels().data(), pixels) << "moved, not copied";
    EXPECT_EQ(r->image(), nullptr);
    // A second take yields an empty picture instead of failing, and a texture made from an empty
    // picture is null.
    EXPECT_TRUE(r->takeImage().rgba.empty());
    EXPECT_EQ(Texture::fromImage(r->takeImage()), nullptr);

    // Someone still holding the picture keeps it whole; the one taking it gets a copy.
    auto again = web().getImage("http://game.test/a.png", 5);
    frames(1);
    // This pointer shares the picture with the request, so takeImage() may not move the pixels out
    // from under it. Equal contents at a different address show the copy.
    std::shared_ptr<const DecodedImage> held = again->image();
    DecodedImage taken = again->takeImage();
    EXPECT_EQ(taken.rgba, held->rgba);
    EXPECT_NE(taken.rgba.data(), held->rgba.data());
}

TEST_F(ScriptedResponderTest, AServedBodyOverTheCapFailsAsOnTheRealNetwork) {
    // Exactly the cap is still accepted; one byte more is refused.
    responder().serve("http://game.test/cap", std::string(WebTransport::kBodyCap, 'x'));
    responder().serve("http://game.test/over", std::string(WebTransport::kBodyCap + 1, 'x'));
    auto cap = web().get("http://game.test/cap", 5);
    auto over = web().get("http://game.test/over", 5);
    auto overImage = web().getImage("http://game.test/over", 5);
    frames(1);
    EXPECT_EQ(cap->result(), WebResult::Success);
    EXPECT_EQ(cap->text().size(), WebTransport::kBodyCap);
    // The image request reports the size error too, not an image refusal: the cap is applied
    // before the bytes are judged as a picture.
    for (const auto& r : {over, overImage}) {
        EXPECT_EQ(r->result(), WebResult::ConnectionError);
        EXPECT_EQ(r->error(), "answer larger than 8 MB");
        EXPECT_EQ(r->text(), "");
        EXPECT_LT(r->downloadProgress(), 1.0f);
    }
}

TEST_F(ScriptedResponderTest, AnAbortedRequestEndsAtTheNextFrameStartAndNeverAnswersLater) {
    responder().serve("http://game.test/slow", "body", 1.0);
    auto r = web().get("http://game.test/slow", 5);
    frames(3);
    r->abort();
    // abort() only asks for the end; the request stays open until the next frame start, like any
    // other outcome.
    EXPECT_FALSE(r->isDone());
    frames(1);
    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(r->error(), "aborted");
    // The answer was due after 60 frames. With 3 + 1 + 90 = 94 run, its moment has passed, and the
    // result must still be the aborted one.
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
        // The count runs on across the cases, so each one is measured from its own starting value.
        const std::size_t before = responder().received();
        auto r = web().post(c.url, "body", c.contentType, c.timeout);
        EXPECT_FALSE(r->isDone());
        // Checked before a frame runs: an accepted request reaches the responder within post()
        // itself, while a refused one never gets there. Both still wait for the next frame start
        // to end.
        EXPECT_EQ(responder().received(), before + (c.refused.empty() ? 1 : 0));
        frames(1);
        ASSERT_TRUE(r->isDone());
        if (!c.refused.empty()) {
            EXPECT_EQ(r->result(), WebResult::ConnectionError);
            EXPECT_EQ(r->error(), c.refused);
        }
    }
}

TEST_F(ScriptedResponderTest, WithoutANetworkGoingOnlineSaysSoOnceAndStaysOnTheResponder) {
    Log::setEchoStderr(false);
    // Remembers how much was logged already, so only lines written by goOnline() are counted
    // below.
    const std::size_t mark = Log::capturedCount();
    web().goOnline();
    EXPECT_FALSE(web().online());
    const auto lines = Log::capturedSince(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "No network in this build: web requests stay offline");
    auto r = web().get("http://game.test/x", 5);
    frames(1);
    ASSERT_TRUE(r->isDone());
    // An unregistered address still fails as offline. The refused goOnline() has therefore not
    // switched the responder to online either, where the answer would be an empty 200.
    EXPECT_EQ(r->error(), "no network (offline)");
    Log::setEchoStderr(true);
}

TEST_F(ScriptedResponderTest, OnlineSwitchesToTheNetworkAndBackWithoutAnyRequest) {
    EXPECT_FALSE(web().online());
    // The factory has to be set before goOnline(); without one, web() stays on the responder, as
    // the test above shows.
    web().setNetwork(CurlTransport::factory());
    web().goOnline();
    EXPECT_TRUE(web().online());
    // Refused before any transport, so it ends at the next frame start even online.
    auto r = web().get("ftp://game.test/file", 5);
    frames(1);
    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(r->error(), "only http and https addresses are fetched");
    // The unused result is intended: the call itself switches web() back from the network.
    web().responder();
    EXPECT_FALSE(web().online());
}

}  // namespace pr::test
