// Everything is done on the main thread: start() queues and starts what fits, the browser's callbacks only record
// how a transfer ended, and tick() hands outcomes over and fills the slots they free.
#include "engine/html/FetchTransport.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "engine/html/FetchTransfer.h"
#include "engine/net/WebRequest.h"
#include "engine/shared/ImageDecoder.h"

namespace pr {

namespace {
// A day at most, as for the native network.
constexpr double kLongestMs = 86400.0 * 1000.0;
}  // namespace

FetchTransport::FetchTransport(MainThreadQueue&) {}

// Defaulted here, not in the header, because destroying running_ needs the complete FetchTransfer
// type, which the header only forward-declares.
FetchTransport::~FetchTransport() = default;

void FetchTransport::start(std::shared_ptr<WebRequest> request, MainThreadQueue&) {
    std::erase_if(started_, [](const auto& r) { return r->isDone(); });
    // Listed before any check, so a refused request still counts in inFlight() until tick() fails
    // it.
    started_.push_back(request);
    if (!WebTransport::isWebAddress(request->url())) {
        refused_.emplace_back(std::move(request), "only http and https addresses are fetched");
        return;
    }
    // Written as a negated comparison so that NaN is refused along with zero and negatives.
    if (!(request->timeoutSeconds() > 0.0)) {
        refused_.emplace_back(std::move(request), "the time-out must be a number of seconds above 0");
        return;
    }
    const double now = emscripten_get_now();
    // With now at 1000, a time-out of 2.5 s gives 3500; an infinite one is cut to a day.
    const double deadline = now + std::min(request->timeoutSeconds() * 1000.0, kLongestMs);
    waiting_.push_back({std::move(request), deadline});
    admit(now);
}

void FetchTransport::tick(double) {
    const double now = emscripten_get_now();
    // stop() only marks a transfer as ended, so running_ keeps its shape here and the next loop
    // removes it. An abort wins over a time-out found in the same tick.
    for (auto& t : running_) {
        if (t->ended()) continue;
        if (t->request()->abortRequested())
            t->stop("aborted");
        else if (now >= t->deadlineMs())
            t->stop(timedOut(t->request()->timeoutSeconds()));
    }
    for (auto it = running_.begin(); it != running_.end();) {
        if (!(*it)->ended()) {
            ++it;
            continue;
        }
        handOver(**it);
        it = running_.erase(it);
    }
    for (BrowserImageDecoder::Settled& s : decoder_.takeSettled()) {
        if (s.image)
            s.request->answerImage(s.status, std::move(s.image));
        else
            s.request->fail(std::move(s.error));
    }
    // Comes after both hand-over loops, so the slots they freed are filled now, and before the
    // refusals, so a request admit() turns away fails in this same tick.
    admit(now);
    // The list is swapped out first: anything added to refused_ during the loop waits for the next
    // tick instead of disturbing the iteration.
    for (auto& [request, why] : std::exchange(refused_, {})) request->fail(std::move(why));
    std::erase_if(started_, [](const auto& r) { return r->isDone(); });
}

std::size_t FetchTransport::inFlight() const {
    return static_cast<std::size_t>(std::count_if(started_.begin(), started_.end(),
                                                  [](const auto& r) { return !r->isDone() && !r->abortRequested(); }));
}

void FetchTransport::admit(double nowMs) {
    // The whole queue is checked, not just its front, since a later request with a shorter
    // time-out can run out first.
    std::erase_if(waiting_, [&](Waiting& w) {
        if (w.request->abortRequested()) {
            refused_.emplace_back(std::move(w.request), "aborted");
            return true;
        }
        if (nowMs < w.deadlineMs) return false;
        const double seconds = w.request->timeoutSeconds();
        refused_.emplace_back(std::move(w.request), timedOut(seconds));
        return true;
    });
    // An ended transfer keeps its slot until tick() erases it: two running, one ended and one
    // picture decoding take four.
    while (!waiting_.empty() && running_.size() + decoder_.busy() < kMaxTransfersAtOnce) {
        Waiting w = std::move(waiting_.front());
        waiting_.pop_front();
        running_.push_back(std::make_unique<FetchTransfer>(std::move(w.request), w.deadlineMs));
    }
}

void FetchTransport::handOver(FetchTransfer& transfer) {
    FetchTransfer::Outcome outcome = transfer.takeOutcome();
    const std::shared_ptr<WebRequest>& request = transfer.request();
    if (!outcome.error.empty()) {
        request->fail(std::move(outcome.error));
        return;
    }
    if (!request->wantsImage() || outcome.status >= WebRequest::kFirstErrorStatus) {
        request->answer(outcome.status, std::move(outcome.body));
        return;
    }
    // tick() checks aborts only on transfers still running, so one that came after the answer is
    // caught here, before any decoding.
    if (request->abortRequested()) {
        request->fail("aborted");
        return;
    }
    // What the engine's decoder would refuse from the header never reaches the browser's.
    int width = 0, height = 0;
    std::string why;
    if (!ImageDecoder::headerSize(outcome.body, width, height, why)) {
        request->fail(std::move(why));
        return;
    }
    // The decoder gets its own share of the request, as tick() erases the transfer next; the
    // result returns through takeSettled().
    decoder_.decode(request, outcome.status, outcome.body, width, height);
}

}  // namespace pr
