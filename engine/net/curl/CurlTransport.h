// The real network: libcurl's multi interface on one worker thread, started by the first request, running at most
// kMaxTransfersAtOnce transfers (a picture's decode counts as part of its transfer); the others wait their turn, and
// their time-out runs while they wait. Completions reach the main thread through its queue; the main thread never
// waits on the network.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/WebService.h"
#include "engine/net/WebTransport.h"
#include "engine/net/curl/ImageDecodeWorker.h"

namespace pr {

class CurlTransfer;

class CurlTransport : public WebTransport {
public:
    CurlTransport();
    // Stops the worker and the decoder and joins them; transfers still running are dropped (the web service ends
    // them as aborted). A name lookup under way is left to finish on its own.
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;
    // What WebService::setNetwork takes to go online through libcurl.
    static NetworkFactory factory();

    void start(std::shared_ptr<WebRequest> request, MainThreadQueue& queue) override;
    // Wakes the worker for requests aborted since the last frame, so it lets go of them at once.
    void tick(double realTime) override;
    std::size_t inFlight() const override;

private:
    using Clock = std::chrono::steady_clock;
    struct Arrival {
        std::shared_ptr<WebRequest> request;
        MainThreadQueue* queue;
        // When its time-out runs out, counted from the moment it was sent.
        Clock::time_point deadline;
    };
    // False, with nothing started, when curl cannot be set up on this machine.
    bool startWorker();
    void run();
    // Worker: ends what waits and is aborted or out of time, then starts what fits.
    void admit(std::vector<Arrival>& waiting, std::vector<std::unique_ptr<CurlTransfer>>& transfers);
    // Worker: how long to sleep at most, so that the first waiting request to run out of time is seen in time.
    int idleWaitMs(const std::vector<Arrival>& waiting) const;

    // Main thread.
    std::vector<std::shared_ptr<WebRequest>> started_;
    std::thread worker_;
    CURLM* multi_ = nullptr;
    // Set before the worker starts, read by it.
    std::string noProxy_;
    // Shared with the worker.
    std::mutex mutex_;
    std::vector<Arrival> arrivals_;
    bool stopping_ = false;
    // Pictures handed to the decoder and not yet done with: they hold their transfer's slot.
    std::atomic<std::size_t> decoding_{0};
    std::unique_ptr<ImageDecodeWorker> decoder_;
};

}  // namespace pr
