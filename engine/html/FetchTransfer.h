// One request on the browser's network through emscripten_fetch, with the game's limits: the body cap, the request's
// own time-out and a POST that must reach its address as sent. The browser's callbacks find it by a number, so one
// that comes after it is gone finds nothing.
#pragma once

#include <emscripten/fetch.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace pr {

class WebRequest;

class FetchTransfer {
public:
    // How it ended: an answer with STATUS and BODY, or no answer and ERROR saying why.
    struct Outcome {
        long status = 0;
        std::string body;
        std::string error;
    };

    // Hands REQUEST to the browser; DEADLINEMS is when its time-out runs out (emscripten_get_now's clock). One that
    // cannot start has ended() at once, with its error.
    FetchTransfer(std::shared_ptr<WebRequest> request, double deadlineMs);
    // Lets go of the browser's request, running or not: no handler of it runs again and its connection is dropped.
    ~FetchTransfer();
    FetchTransfer(const FetchTransfer&) = delete;
    FetchTransfer& operator=(const FetchTransfer&) = delete;

    const std::shared_ptr<WebRequest>& request() const { return request_; }
    double deadlineMs() const { return deadlineMs_; }
    bool ended() const { return ended_; }
    // Main thread, once it has ended: its outcome, moved out.
    Outcome takeOutcome() { return std::move(outcome_); }
    // Ends it now with no answer, saying WHY (an abort, a time-out); nothing when it has ended already.
    void stop(std::string why);

private:
    static void onSuccess(emscripten_fetch_t* fetch);
    static void onError(emscripten_fetch_t* fetch);
    static void onProgress(emscripten_fetch_t* fetch);
    static void onReadyStateChange(emscripten_fetch_t* fetch);
    static FetchTransfer* find(emscripten_fetch_t* fetch);

    // The browser's request has ended with an answer (any status); its body is in FETCH.
    void answered(emscripten_fetch_t* fetch);
    void failed(emscripten_fetch_t* fetch);
    void end(Outcome outcome);
    // Drops the browser's request and frees what it holds; its handlers never run again.
    void release();

    std::uint32_t id_;
    std::shared_ptr<WebRequest> request_;
    double deadlineMs_;
    emscripten_fetch_t* fetch_ = nullptr;
    // While emscripten_fetch is running: an end then is kept, and the fetch released once it has returned.
    bool starting_ = false;
    // The answer's headers have come: a failure after them is a broken connection, not one never made.
    bool headers_ = false;
    bool ended_ = false;
    Outcome outcome_;
};

}  // namespace pr
