// The real network in the browser: emscripten_fetch on the main thread, no thread of its own. At most
// kMaxTransfersAtOnce transfers run at once (a picture with the browser's decoder counting as part of its transfer);
// later requests wait in order, their time-out running from start(). Outcomes are handed over at the frame start
// after they came; nothing waits on the network.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/html/BrowserImageDecoder.h"
#include "engine/net/WebTransport.h"

namespace pr {

class FetchTransfer;

class FetchTransport : public WebTransport {
public:
    // Every callback of the browser runs on the main thread between frames, so nothing is posted to QUEUE: tick()
    // hands outcomes over itself.
    explicit FetchTransport(MainThreadQueue& queue);
    // Drops every browser request and picture under way; their callbacks find nothing. The web service ends what is
    // left as aborted.
    ~FetchTransport() override;
    FetchTransport(const FetchTransport&) = delete;
    FetchTransport& operator=(const FetchTransport&) = delete;

    void start(std::shared_ptr<WebRequest> request, MainThreadQueue& queue) override;
    // Ends aborted and timed-out transfers, hands over what has ended, then starts what fits.
    void tick(double realTime) override;
    std::size_t inFlight() const override;
    // Pictures with the browser's decoder now, part of inFlight().
    std::size_t decoding() const { return decoder_.busy(); }

private:
    struct Waiting {
        std::shared_ptr<WebRequest> request;
        // When its time-out runs out, counted from start() (emscripten_get_now's clock, milliseconds).
        double deadlineMs;
    };
    // Ends the waiting requests that are aborted or out of time, then starts the first ones while slots are free.
    void admit(double nowMs);
    // A transfer's outcome to its request; a picture goes on to the decoder.
    void handOver(FetchTransfer& transfer);

    std::deque<Waiting> waiting_;
    std::vector<std::unique_ptr<FetchTransfer>> running_;
    BrowserImageDecoder decoder_;
    // Ended before they could start (a refused address, an abort or a time-out while waiting): handed over at tick.
    std::vector<std::pair<std::shared_ptr<WebRequest>, std::string>> refused_;
    std::vector<std::shared_ptr<WebRequest>> started_;
};

}  // namespace pr
