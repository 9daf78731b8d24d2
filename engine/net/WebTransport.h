// What carries web requests: the real network, or the scripted responder of test runs.
#pragma once

#include <cctype>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/Log.h"

namespace pr {

class WebRequest;
class MainThreadQueue;

class WebTransport {
public:
    // The most of an answer's body any transport hands over; a longer answer is a connection error kTooLarge.
    static constexpr std::size_t kBodyCap = 8u * 1024u * 1024u;
    static constexpr const char* kTooLarge = "answer larger than 8 MB";
    // Transfers on the real network at the same time, for the whole game; later requests wait their turn.
    static constexpr std::size_t kMaxTransfersAtOnce = 6;

    // The one line of a request that ran out of time.
    static std::string timedOut(double seconds) { return "timed out after " + fmtNum(seconds) + " s"; }
    // Whether URL is an http or https address (the scheme in any case), the only ones a transport sends.
    static bool isWebAddress(const std::string& url) { return hasScheme(url, "http://") || hasScheme(url, "https://"); }

    virtual ~WebTransport() = default;
    // Main thread. Takes the request over; its completion reaches REQUEST (through QUEUE when it ends on another
    // thread) at a later frame start.
    virtual void start(std::shared_ptr<WebRequest> request, MainThreadQueue& queue) = 0;
    // Main thread, at each frame start with the engine's real time: delivers what is due.
    virtual void tick(double realTime) { (void)realTime; }
    // Transfers not yet handed over.
    virtual std::size_t inFlight() const = 0;

private:
    static bool hasScheme(const std::string& url, const char* scheme) {
        std::size_t i = 0;
        for (; scheme[i]; ++i)
            if (i >= url.size() || std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    }
};

}  // namespace pr
