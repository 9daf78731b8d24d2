// The browser transport against the web test's own server on 127.0.0.1: each case prints "PASS name" or
// "FAIL name: why" to the console, and the last line is "FetchCheck: N passed, M failed", which the Playwright test
// reads. The page is opened by tests/web/ with the server's other ports and a closed one in its address.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/net/WebTransport.h"
#include "tests/engine/TestImages.h"
#include "tests/web/CheckSteps.h"
#include "tests/web/FetchRig.h"

namespace pr::test {

namespace {
// Wide enough for a loaded two-core machine; the faults these catch were off by seconds.
constexpr double kSlack = 1.5;
// No case takes nearly this long when the transport works.
constexpr double kCaseLimitMs = 20000.0;

using Requests = std::vector<std::shared_ptr<WebRequest>>;

// What went wrong in one case, each a line.
struct Verdict {
    std::vector<std::string> failures;
    // Notes a failure and lets the case go on, so one run can report several. Code after a failed
    // check must therefore cope with the bad state itself.
    void expect(bool ok, const std::string& what) {
        if (!ok) failures.push_back(what);
    }
};

// True once each request has ended, by success, failure or abort alike, so callers still have to
// look at the result.
bool allDone(const Requests& rs) {
    return std::all_of(rs.begin(), rs.end(), [](const auto& r) { return r->isDone(); });
}

std::string seconds(double ms) {
    return fmtNum(ms / 1000.0) + " s";
}

// The server holds its answer for 8 s and the request allows 1 s, so only the time-out can end it
// in time.
CheckSteps slowAnswerTimesOut(FetchRig& rig, Verdict& v) {
    const double start = FetchRig::now();
    auto r = rig.web().get(rig.url("/fetch/hold?tag=slow&ms=8000"), 1);
    // The lambda may capture locals by reference because they live in the coroutine's own frame,
    // which stays put while the case waits between browser frames.
    co_await Until{[&] { return r->isDone(); }};
    const double took = FetchRig::now() - start;
    v.expect(r->error() == "timed out after 1 s", "error: " + r->error());
    // The lower bound leaves 10 ms for clock rounding. The upper one is 1000 * (1 + 1.5) = 2500
    // ms, far below the 8 s the server would take.
    v.expect(took >= 990 && took < 1000 * (1 + kSlack), "took " + seconds(took));
}

CheckSteps bodiesOverTheCapAreStopped(FetchRig& rig, Verdict& v) {
    struct Case {
        std::string tag, query;
    };
    // Announced by its length and sent slowly (half a minute to the cap): stopped as soon as the browser shows its
    // length. Of unknown length and sent fast: stopped once more than the cap has come.
    const std::vector<Case> cases = {
        {"announced", "announce=1&fast=0"},
        {"unannounced", "announce=0&fast=1"},
    };
    // Each body is 9437184 bytes, 9 MB against a cap of 8 MB. The request's own limit of 30 s is
    // long enough that a time-out cannot pass for the cap.
    for (const Case& c : cases) {
        const double start = FetchRig::now();
        auto r = rig.web().get(rig.url("/fetch/big?bytes=9437184&" + c.query + "&tag=" + c.tag), 30);
        co_await Until{[&] { return r->isDone(); }};
        const double took = FetchRig::now() - start;
        v.expect(r->error() == WebTransport::kTooLarge, c.tag + " error: " + r->error());
        // What had come before the stop must be thrown away: a caller should not find a cut-off
        // body in the text.
        v.expect(r->text().empty(), c.tag + " kept " + std::to_string(r->text().size()) + " bytes");
        v.expect(took < 2000 * kSlack, c.tag + " took " + seconds(took));
        // The server sends the last of it slowly: a transfer that was not stopped would still be running.
        const double asked = FetchRig::now();
        // An empty answer from the counts means waiting on. After 5 s the wait gives up, so the
        // check below can name the fault instead of the whole case running into its limit.
        co_await Until{[&] {
            auto n = rig.counts(c.tag);
            return (n && n->closed == 1) || FetchRig::now() - asked > 5000;
        }};
        v.expect(rig.seen(c.tag).closed == 1, c.tag + ": the server never saw the transfer stop");
    }
}

CheckSteps aCrowdRunsSixAtOnce(FetchRig& rig, Verdict& v) {
    // Spread over several ports, so that the browser's own limit of six connections a server is not what holds them.
    Requests rs;
    // Requests go round the ports in turn: with four ports, request 5 would go to port 1. All
    // twenty are sent before the first wait, so they really compete for the slots.
    for (std::size_t i = 0; i < 20; ++i)
        rs.push_back(rig.web().get(rig.url(i % rig.servers(), "/fetch/hold?tag=crowd&ms=150"), 30));
    co_await Until{[&] { return allDone(rs); }};
    for (const auto& r : rs) v.expect(r->text() == "held", "a crowd request: " + r->error());
    // The server's tally is read only once it holds all twenty arrivals, since an earlier one
    // might miss the peak.
    co_await Until{[&] {
        auto c = rig.counts("crowd");
        return c && c->arrived == 20;
    }};
    const FetchRig::Counts c = rig.seen("crowd");
    std::printf("INFO crowd of 20 over %zu ports: at most %d at once at the servers\n", rig.servers(), c.most);
    // This is an upper bound only. A transport that ran the requests one by one would pass it too,
    // which is why the peak is also printed.
    v.expect(c.most <= static_cast<int>(WebTransport::kMaxTransfersAtOnce),
             std::to_string(c.most) + " at once at the servers");
}

CheckSteps waitingRequestsTimeOutOrAbortWithoutStarting(FetchRig& rig, Verdict& v) {
    // Fills every transfer slot with a request held for 30 s, so whatever is sent next has to
    // queue.
    Requests hangers;
    for (std::size_t i = 0; i < WebTransport::kMaxTransfersAtOnce; ++i)
        hangers.push_back(rig.web().get(rig.url("/fetch/hold?tag=hang&ms=30000"), 60));
    const double start = FetchRig::now();
    // Its limit of 1 s has to run while it queues. A clock that began only with the transfer would
    // leave it waiting as long as the slots are taken.
    auto waiting = rig.web().get(rig.url("/fetch/hold?tag=waiter&ms=10"), 1);
    auto dropped = rig.web().get(rig.url("/fetch/hold?tag=dropped&ms=10"), 60);
    // Aborted in the same turn that sent it, before any frame could start it.
    dropped->abort();
    co_await Until{[&] { return waiting->isDone() && dropped->isDone(); }};
    const double took = FetchRig::now() - start;
    v.expect(waiting->error() == "timed out after 1 s", "waiting: " + waiting->error());
    v.expect(took < 1000 * (1 + kSlack), "the waiting one took " + seconds(took));
    v.expect(dropped->error() == "aborted", "dropped: " + dropped->error());
    // Left alone, these would keep their slots for 30 s, beyond the 20 s a case may take, and the
    // request below could not run.
    for (const auto& h : hangers) h->abort();
    co_await Until{[&] { return allDone(hangers); }};
    // The slots are free again.
    auto after = rig.web().get(rig.url("/fetch/hold?tag=after&ms=10"), 10);
    co_await Until{[&] { return after->isDone(); }};
    v.expect(after->text() == "held", "after: " + after->error());
    // Asked only after the slots were freed and a later request has come through, so an ended
    // request that was still queued would have had its chance to show up at the server.
    for (const char* tag : {"waiter", "dropped"}) {
        co_await Until{[&] { return rig.counts(tag).has_value(); }};
        v.expect(rig.seen(tag).arrived == 0, std::string(tag) + " reached the server");
    }
}

CheckSteps anAbortedRunningRequestLetsGo(FetchRig& rig, Verdict& v) {
    auto r = rig.web().get(rig.url("/fetch/hold?tag=abortme&ms=30000"), 60);
    // Waits until the server has the request. An abort before that might only take it out of the
    // queue, which the case above already tries.
    co_await Until{[&] {
        auto c = rig.counts("abortme");
        return c && c->arrived == 1;
    }};
    r->abort();
    co_await Until{[&] { return r->isDone(); }};
    v.expect(r->error() == "aborted", "error: " + r->error());
    const double asked = FetchRig::now();
    // The request ending on this side does not prove that the transfer was let go, so the server
    // is asked as well, for 5 s at most.
    co_await Until{[&] {
        auto c = rig.counts("abortme");
        return (c && c->closed == 1) || FetchRig::now() - asked > 5000;
    }};
    v.expect(rig.seen("abortme").closed == 1, "the server never saw the connection close");
}

CheckSteps addressesThatCannotBeFetchedFailInOneLine(FetchRig& rig, Verdict& v) {
    struct Case {
        std::string url, error;
        // Sent on the bare transport: its own refusal, behind the web service's.
        bool bare;
    };
    // The same ftp address is sent both ways because the web service and the transport each refuse
    // it, and both must use the same words.
    const std::vector<Case> cases = {
        {"ftp://127.0.0.1/file", "only http and https addresses are fetched", false},
        {"ftp://127.0.0.1/file", "only http and https addresses are fetched", true},
        {"file:///etc/passwd", "only http and https addresses are fetched", true},
        {"http://[127.0.0.1/", "malformed address", false},
        {rig.closedUrl(), "could not connect", false},
    };
    Requests rs;
    for (const Case& c : cases) {
        rs.push_back(c.bare ? rig.startBare(std::make_shared<WebRequest>("GET", c.url, "", "", 5))
                            : rig.web().get(c.url, 5));
        // Even a refusal that is clear at once must wait for a later frame, so that callers can
        // rely on a request still being open when the call returns. No wait stands between sending
        // and this check.
        v.expect(!rs.back()->isDone(), c.url + " ended inside the call that sent it");
    }
    co_await Until{[&] { return allDone(rs); }};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // All of these count as connection errors, the refused and malformed addresses included,
        // since no server answered.
        v.expect(rs[i]->result() == WebResult::ConnectionError, cases[i].url + " did not fail");
        v.expect(rs[i]->error() == cases[i].error, cases[i].url + ": " + rs[i]->error());
    }
}

CheckSteps postsArriveWithBodyAndType(FetchRig& rig, Verdict& v) {
    struct Case {
        std::string body, type;
    };
    // The second body is built with its length, 4, to keep the zero byte in its middle and the
    // 0xff at its end. Handling it as a C string anywhere on the way would cut it to "a".
    const std::vector<Case> cases = {
        {"line one\nline two\n", "application/x-ndjson"},
        {std::string("a\0b\xff", 4), "application/octet-stream"},
    };
    for (const Case& c : cases) {
        auto r = rig.web().post(rig.url("/fetch/echo"), c.body, c.type, 5);
        co_await Until{[&] { return r->isDone(); }};
        // The echo is the method, the type, a line break and the body, so one comparison covers
        // all three and the way back. The error is added because a failed request may have no text
        // to show.
        v.expect(r->text() == "POST " + c.type + "\n" + c.body, c.type + " came back as: " + r->text() + r->error());
    }
}

CheckSteps statusAnswersKeepTheirBody(FetchRig& rig, Verdict& v) {
    // A picture request must treat the 503 just as a text request does: keep "busy" as text and
    // not try to decode it.
    for (bool image : {false, true}) {
        const std::string url = rig.url("/fetch/status?code=503&body=busy");
        auto r = image ? rig.web().getImage(url, 5) : rig.web().get(url, 5);
        co_await Until{[&] { return r->isDone(); }};
        const std::string kind = image ? "picture: " : "text: ";
        // A protocol error means that a server did answer, unlike the connection errors above.
        v.expect(r->result() == WebResult::ProtocolError, kind + "not a protocol error: " + r->error());
        v.expect(r->responseCode() == 503 && r->text() == "busy" && r->error() == "HTTP 503",
                 kind + std::to_string(r->responseCode()) + " " + r->text() + " " + r->error());
    }
}

// BYTES stored on the test server as NAME, for picture requests to fetch.
CheckSteps store(FetchRig& rig, Verdict& v, const std::string& name, const std::string& bytes) {
    // The name goes into the query as it stands, so it must hold only characters that need no
    // escaping there.
    auto r = rig.web().post(rig.url("/fetch/store?name=" + name), bytes, "application/octet-stream", 10);
    co_await Until{[&] { return r->isDone(); }};
    v.expect(r->result() == WebResult::Success, "storing " + name + ": " + r->error());
}

CheckSteps picturesDecodeToTheirSize(FetchRig& rig, Verdict& v) {
    struct Case {
        std::string name, bytes;
        int w, h;
    };
    const std::vector<Case> cases = {
        {"rgba.png", TestImages::png(37, 21, 4), 37, 21},
        {"rgb.png", TestImages::png(16, 9, 3), 16, 9},
        {"photo.jpg", TestImages::jpeg(40, 30), 40, 30},
    };
    for (const Case& c : cases) {
        CheckSteps stored = store(rig, v, c.name, c.bytes);
        // Steps the inner coroutine from the outer one's wait: it does nothing until stepped, and
        // each frame's look at the condition moves it on. The picture is fetched only once the
        // store has ended.
        co_await Until{[&] { return stored.step(); }};
        auto r = rig.web().getImage(rig.url("/fetch/file?name=" + c.name), 10);
        co_await Until{[&] { return r->isDone(); }};
        v.expect(r->result() == WebResult::Success, c.name + ": " + r->error());
        // The failure is already noted above, and without a picture there is nothing to measure.
        if (!r->image()) continue;
        const DecodedImage& img = *r->image();
        v.expect(img.width == c.w && img.height == c.h,
                 c.name + " came as " + std::to_string(img.width) + " x " + std::to_string(img.height));
        // Four channels are expected whatever the file had: the 16 x 9 picture with three channels
        // must come as 576 bytes.
        v.expect(img.rgba.size() == static_cast<std::size_t>(c.w) * c.h * 4, c.name + ": not RGBA");
        v.expect(r->text().empty(), c.name + " kept its bytes as text");
        // JPEG is lossy, so its pixels are not compared exactly. The size guard keeps the reads
        // below, up to index 7, inside the buffer.
        if (c.name == "photo.jpg" || img.rgba.size() < 24) continue;
        // The white corner at the top left, red beside it: rows from the top, straight RGBA.
        const auto px = [&](int i) { return static_cast<int>(img.rgba[static_cast<std::size_t>(i)]); };
        v.expect(px(0) == 255 && px(1) == 255 && px(2) == 255 && px(3) == 255, c.name + ": the corner is not white");
        // Exact values catch a swapped channel order, which would put the 250 at index 6 instead
        // of 4.
        v.expect(px(4) == 250 && px(5) == 0 && px(6) == 0 && px(7) == 255, c.name + ": no red beside the corner");
    }
    // Only tells which way was taken and does not sway the verdict. The script gives 0 when the
    // page has no such object.
    const bool worker = emscripten_run_script_int("Module.prPictures && Module.prPictures.worker ? 1 : 0") != 0;
    std::printf("INFO pictures were decoded and read back %s\n", worker ? "in a worker" : "on the main thread");
}

CheckSteps brokenPicturesFailInOneLine(FetchRig& rig, Verdict& v) {
    // A PNG starts with 8 bytes of signature and a header chunk of 25, hence the 33 kept below.
    // The data chunk announces 16 bytes and gets 16, so its framing is right and only the content
    // is bad. The strings carry explicit lengths because they begin with zero bytes.
    const std::string whole = TestImages::png(8, 8, 4);
    // The signature and header chunk whole, then data that inflates to nothing.
    std::string damaged = whole.substr(0, 33) + std::string("\0\0\0\x10IDAT", 8) + std::string(16, '\x5a') +
                          std::string("\0\0\0\0\0\0\0\0IEND\xae\x42\x60\x82", 16);
    // The width is stored in bytes 16 to 19, high byte first: 0x13 and 0x88 make 19 * 256 + 136 =
    // 5000.
    std::string huge = whole.substr(0, 33);
    // 5000 pixels wide in the header: the engine's decoder refuses it before reading any pixel.
    huge[16] = 0, huge[17] = 0, huge[18] = 0x13, huge[19] = static_cast<char>(0x88);
    struct Case {
        std::string name, bytes, error;
    };
    // Each row fails at a different point: in the browser's decoder, at the size in the header,
    // and at the first bytes.
    const std::vector<Case> cases = {
        {"damaged.png", damaged, "image refused: the browser could not decode it"},
        {"wide.png", huge, "image refused: cannot read the PNG header: damaged, or over 4096 pixels a side"},
        {"words.png", "not a picture at all", "image refused: unknown bytes, not a PNG or JPEG image"},
    };
    for (const Case& c : cases) {
        CheckSteps stored = store(rig, v, c.name, c.bytes);
        co_await Until{[&] { return stored.step(); }};
        auto r = rig.web().getImage(rig.url("/fetch/file?name=" + c.name), 10);
        co_await Until{[&] { return r->isDone(); }};
        // The download itself succeeds, yet a picture that cannot be used ends as a connection
        // error, so callers need not tell the two apart.
        v.expect(r->result() == WebResult::ConnectionError, c.name + " did not fail");
        v.expect(r->error() == c.error, c.name + ": " + r->error());
        v.expect(!r->image(), c.name + " has a picture");
    }
}

CheckSteps aTransportGoesWithTransfersAndAPictureUnderWay(FetchRig& rig, Verdict& v) {
    CheckSteps stored = store(rig, v, "orphan.png", TestImages::png(256, 256, 4));
    co_await Until{[&] { return stored.step(); }};
    auto held =
        rig.startBare(std::make_shared<WebRequest>("GET", rig.url("/fetch/hold?tag=orphan&ms=30000"), "", "", 60));
    // The held request must have reached the server first, or there would be no open connection
    // for the transport to let go.
    co_await Until{[&] {
        auto c = rig.counts("orphan");
        return c && c->arrived == 1;
    }};
    auto picture = rig.startBare(std::make_shared<WebRequest>("GET", rig.url("/fetch/file?name=orphan.png"), "", "", 30,
                                                              WebRequest::Wants::Image));
    // Its bytes have come and gone to the browser's decoder in this frame's tick: the browser answers in a later turn.
    co_await Until{[&] { return rig.transport().decoding() == 1 || picture->isDone(); }};
    v.expect(!picture->isDone(), "the picture ended before its decode: " + picture->error());
    // Both requests are still held here by shared pointers, so they outlive the transport and can
    // be looked at afterwards.
    rig.dropTransport();
    // Frames go on: whatever the browser still says of the gone transport's work finds nothing.
    const double gone = FetchRig::now();
    // One second of further frames gives late answers from the browser time to come while the
    // requests are being watched.
    co_await Until{[&] { return FetchRig::now() - gone > 1000; }};
    v.expect(!held->isDone() && !picture->isDone(), "a request of the transport that went was ended after it");
    const double asked = FetchRig::now();
    co_await Until{[&] {
        auto c = rig.counts("orphan");
        return (c && c->closed == 1) || FetchRig::now() - asked > 5000;
    }};
    // Nobody aborted this request, so its connection can only have closed because the transport
    // went.
    v.expect(rig.seen("orphan").closed == 1, "the held request's connection stayed open");
    // A new one carries on.
    auto after =
        rig.startBare(std::make_shared<WebRequest>("GET", rig.url("/fetch/hold?tag=afterorphan&ms=10"), "", "", 10));
    co_await Until{[&] { return after->isDone(); }};
    v.expect(after->text() == "held", "a new transport: " + after->error());
    rig.dropTransport();
}

// A coroutine function is an ordinary function that returns its steps, so a plain pointer is
// enough to list it.
struct Case {
    const char* name;
    CheckSteps (*run)(FetchRig&, Verdict&);
};
// Run in this order. A new case needs server tags of its own, because the checks compare a tag's
// counts exactly, such as 20 arrivals for the crowd.
const Case kCases[] = {
    {"a slow answer ends at its time-out", slowAnswerTimesOut},
    {"a body over 8 MB is stopped", bodiesOverTheCapAreStopped},
    {"20 requests run at most 6 at once", aCrowdRunsSixAtOnce},
    {"a waiting request times out or aborts without reaching the server", waitingRequestsTimeOutOrAbortWithoutStarting},
    {"an aborted running request closes its connection", anAbortedRunningRequestLetsGo},
    {"addresses that cannot be fetched fail in one line", addressesThatCannotBeFetchedFailInOneLine},
    {"a POST arrives with its body and content type", postsArriveWithBodyAndType},
    {"an HTTP error answer keeps its status and body", statusAnswersKeepTheirBody},
    {"pictures decode to their size", picturesDecodeToTheirSize},
    {"broken pictures fail in one line", brokenPicturesFailInOneLine},
    {"a transport goes with transfers and a picture under way", aTransportGoesWithTransfersAndAPictureUnderWay},
};

// The cases one after another, a step each frame.
struct Run {
    // Each case keeps a reference to the rig across frames, so a Run must not move once it has
    // started.
    FetchRig rig;
    std::size_t next = 0;
    std::unique_ptr<CheckSteps> steps;
    // On the heap because the running case holds a reference to it. It is replaced only while
    // there are no steps, so that reference never dangles.
    std::unique_ptr<Verdict> verdict;
    double started = 0;
    int passed = 0, failed = 0;

    void frame() {
        // The rig goes first, so that the conditions checked below see what this frame brought.
        rig.frame();
        if (!steps) {
            // Reached on the frame after the last case was reported. Cancelling the loop keeps the
            // closing line from being printed again.
            if (next == std::size(kCases)) {
                std::printf("FetchCheck: %d passed, %d failed\n", passed, failed);
                emscripten_cancel_main_loop();
                return;
            }
            verdict = std::make_unique<Verdict>();
            // Creating the steps runs none of the case. Its first part runs with the step below,
            // in this same frame.
            steps = std::make_unique<CheckSteps>(kCases[next].run(rig, *verdict));
            started = FetchRig::now();
        }
        // Taken before the step, so a case that finishes on a frame past its limit still fails.
        const bool over = FetchRig::now() - started > kCaseLimitMs;
        if (!steps->step() && !over) return;
        if (over) verdict->failures.push_back("did not end within " + seconds(kCaseLimitMs));
        report(kCases[next].name, verdict->failures);
        // Destroys the coroutine even if it is stuck in a wait, along with the locals its
        // condition refers to. An empty pointer is also what makes the next frame start another
        // case.
        steps.reset();
        ++next;
    }

    void report(const char* name, const std::vector<std::string>& failures) {
        if (failures.empty()) {
            ++passed;
            std::printf("PASS %s\n", name);
            return;
        }
        ++failed;
        std::string why;
        for (const std::string& f : failures) why += (why.empty() ? "" : "; ") + f;
        // Echoed bodies can bring line breaks into a message, and the reader of the console
        // expects one line for each case.
        std::replace(why.begin(), why.end(), '\n', ' ');
        std::printf("FAIL %s: %s\n", name, why.c_str());
    }
};

// The main loop takes a plain function and a pointer, so this hands the call on to the Run behind
// it.
void frame(void* run) {
    static_cast<Run*>(run)->frame();
}
}  // namespace

}  // namespace pr::test

int main() {
    // Lives as long as the page: the main loop outlives main().
    auto* run = new pr::test::Run();
    // A rate of 0 ties the loop to the browser's animation frames. The false lets this call
    // return, and the loop goes on after main() has ended.
    emscripten_set_main_loop_arg(pr::test::frame, run, 0, false);
    return 0;
}
