// The real network: libcurl's multi interface on one worker thread, started by the first request. Completions reach
// the main thread through its queue; the main thread never waits on the network.
#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/WebTransport.h"

namespace pr {

class CurlTransport : public WebTransport {
public:
    CurlTransport() = default;
    // Stops the worker and joins it; transfers still running are dropped (the web service ends them as aborted).
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void start(std::shared_ptr<WebRequest> request, MainThreadQueue& queue) override;
    // Wakes the worker for requests aborted since the last frame, so it lets go of them at once.
    void tick(double realTime) override;
    std::size_t inFlight() const override;

private:
    struct Arrival {
        std::shared_ptr<WebRequest> request;
        MainThreadQueue* queue;
    };
    // False, with nothing started, when curl cannot be set up on this machine.
    bool startWorker();
    void run();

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
};

}  // namespace pr
