// The worker owns every transfer; the main thread only hands requests over and wakes it.
#include "engine/net/curl/CurlTransport.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/MainThreadQueue.h"
#include "engine/ThreadStarter.h"
#include "engine/net/WebRequest.h"
#include "engine/net/curl/CurlTransfer.h"

namespace pr {

namespace {
// How long the worker sleeps at most when nothing happens; a wake-up cuts it short.
constexpr int kIdleWaitMs = 200;

// Once per process, whichever thread asks first.
bool curlReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

// The loopback addresses never go through a proxy, added to the hosts the environment already exempts.
std::string noProxyHosts() {
    const char* env = std::getenv("no_proxy");
    if (!env || !*env) env = std::getenv("NO_PROXY");
    std::string hosts = env ? env : "";
    if (hosts == "*") return hosts;
    return hosts + (hosts.empty() ? "" : ",") + "localhost,127.0.0.1,::1";
}

void post(MainThreadQueue& queue, const std::shared_ptr<WebRequest>& r, std::string why) {
    queue.post([r, why = std::move(why)]() mutable { r->fail(std::move(why)); });
}
}  // namespace

NetworkFactory CurlTransport::factory() {
    return [](MainThreadQueue&) -> std::unique_ptr<WebTransport> { return std::make_unique<CurlTransport>(); };
}

CurlTransport::CurlTransport()
    : decoder_(std::make_unique<ImageDecodeWorker>([this] {
          --decoding_;
          curl_multi_wakeup(multi_);
      })) {}

CurlTransport::~CurlTransport() {
    if (worker_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        curl_multi_wakeup(multi_);
        worker_.join();
    }
    // Before the multi handle goes: the decoder wakes it after each picture.
    decoder_.reset();
    if (multi_) curl_multi_cleanup(multi_);
}

bool CurlTransport::startWorker() {
    if (worker_.joinable()) return true;
    if (!curlReady()) return false;
    if (!multi_) multi_ = curl_multi_init();
    if (!multi_) return false;
    noProxy_ = noProxyHosts();
    // Without its worker the network cannot run: each request fails, and the next one tries again.
    worker_ = ThreadStarter::tryStart("web requests fail", [this] { run(); });
    return worker_.joinable();
}

void CurlTransport::start(std::shared_ptr<WebRequest> request, MainThreadQueue& queue) {
    std::erase_if(started_, [](const auto& r) { return r->isDone(); });
    if (!startWorker()) {
        post(queue, request, "the network could not start");
        return;
    }
    started_.push_back(request);
    const auto timeout = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(std::min(request->timeoutSeconds(), 86400.0)));
    {
        std::lock_guard lock(mutex_);
        arrivals_.push_back({std::move(request), &queue, Clock::now() + timeout});
    }
    curl_multi_wakeup(multi_);
}

void CurlTransport::tick(double) {
    bool aborted = false;
    // An aborted request may already have been ended by the web service; the worker still holds its transfer.
    std::erase_if(started_, [&](const auto& r) {
        const bool abort = r->abortRequested();
        aborted = aborted || abort;
        return abort || r->isDone();
    });
    if (aborted) curl_multi_wakeup(multi_);
}

std::size_t CurlTransport::inFlight() const {
    return static_cast<std::size_t>(std::count_if(started_.begin(), started_.end(),
                                                  [](const auto& r) { return !r->isDone() && !r->abortRequested(); }));
}

void CurlTransport::admit(std::vector<Arrival>& waiting, std::vector<std::unique_ptr<CurlTransfer>>& transfers) {
    const auto now = Clock::now();
    std::erase_if(waiting, [&](Arrival& a) {
        if (a.request->abortRequested()) {
            post(*a.queue, a.request, "aborted");
            return true;
        }
        if (now < a.deadline) return false;
        post(*a.queue, a.request, timedOut(a.request->timeoutSeconds()));
        return true;
    });
    std::size_t taken = 0;
    for (; taken < waiting.size() && transfers.size() + decoding_.load() < kMaxTransfersAtOnce; ++taken) {
        Arrival& a = waiting[taken];
        const double left = std::chrono::duration<double>(a.deadline - now).count();
        auto t = std::make_unique<CurlTransfer>(std::move(a.request), *a.queue, noProxy_, left);
        if (!t->handle() || curl_multi_add_handle(multi_, t->handle()) != CURLM_OK) {
            t->fail("the transfer could not start");
            continue;
        }
        transfers.push_back(std::move(t));
    }
    waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(taken));
}

int CurlTransport::idleWaitMs(const std::vector<Arrival>& waiting) const {
    if (waiting.empty()) return kIdleWaitMs;
    const auto first = std::min_element(waiting.begin(), waiting.end(),
                                        [](const Arrival& a, const Arrival& b) { return a.deadline < b.deadline; });
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(first->deadline - Clock::now()).count() + 1;
    return static_cast<int>(std::clamp<long long>(ms, 1, kIdleWaitMs));
}

void CurlTransport::run() {
    std::vector<std::unique_ptr<CurlTransfer>> transfers;
    // Sent, not started yet: first come, first started.
    std::vector<Arrival> waiting;
    auto drop = [&](CurlTransfer* t) {
        curl_multi_remove_handle(multi_, t->handle());
        std::erase_if(transfers, [t](const auto& p) { return p.get() == t; });
    };
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            std::move(arrivals_.begin(), arrivals_.end(), std::back_inserter(waiting));
            arrivals_.clear();
        }
        admit(waiting, transfers);
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            // The message is gone once its handle is removed: read it first.
            CURLcode code = m->data.result;
            CurlTransfer* t = nullptr;
            curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &t);
            // Counted before the decoder can finish with it and count it off.
            ++decoding_;
            if (!t->finish(code, *decoder_)) --decoding_;
            drop(t);
        }
        // An abort the progress callback has not seen yet (a transfer waiting to connect).
        for (std::size_t i = transfers.size(); i-- > 0;) {
            if (!transfers[i]->request().abortRequested()) continue;
            transfers[i]->fail("aborted");
            drop(transfers[i].get());
        }
        // Slots freed in this pass go to those waiting before the worker sleeps.
        if (!waiting.empty() && transfers.size() + decoding_.load() < kMaxTransfersAtOnce) continue;
        curl_multi_poll(multi_, nullptr, 0, idleWaitMs(waiting), nullptr);
    }
    for (auto& t : transfers) curl_multi_remove_handle(multi_, t->handle());
}

}  // namespace pr
