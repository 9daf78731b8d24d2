// One web request as the main thread sees it: finished flag, result, status, body, download progress and, for an
// image request, the decoded picture.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/net/WebResult.h"
#include "engine/shared/DecodedImage.h"

namespace pr {

class WebRequest {
public:
    // From this status up an answer is a protocol error.
    static constexpr long kFirstErrorStatus = 400;
    // What a successful answer is: its text, or an image decoded from it.
    enum class Wants { Text, Image };

    WebRequest(std::string method, std::string url, std::string body, std::string contentType, double timeoutSeconds,
               Wants wants = Wants::Text);
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& method() const { return method_; }
    const std::string& url() const { return url_; }
    const std::string& body() const { return body_; }
    const std::string& contentType() const { return contentType_; }
    double timeoutSeconds() const { return timeoutSeconds_; }
    // Any thread: set when made.
    bool wantsImage() const { return wants_ == Wants::Image; }

    // Main thread. True once the outcome has been handed over (at a frame start, never inside the call that sent it),
    // so a routine can wait for it: `RequestWait done(r); co_await done;` (which aborts it if the routine ends first).
    bool isDone() const { return done_; }
    WebResult result() const { return result_; }
    // Empty on success; else one line saying why ("connection refused", "HTTP 500", "timed out after 6 s").
    const std::string& error() const { return error_; }
    // The HTTP status of the answer; 0 when none arrived.
    long responseCode() const { return responseCode_; }
    // The answer's body (also of an HTTP error answer); empty for a decoded image.
    const std::string& text() const { return text_; }
    // 0..1 while it runs (any thread may update it); exactly 1 only for a finished, successful transfer.
    float downloadProgress() const { return progress_.load(std::memory_order_relaxed); }
    // Main thread. The decoded picture of an image request that succeeded; null otherwise, and once taken.
    std::shared_ptr<const DecodedImage> image() const { return image_; }
    // Main thread: hands the picture over once (an empty one when there is none): its pixels move out, unless
    // someone still holds image(), who keeps it; then they are copied. image() is null afterwards.
    DecodedImage takeImage();

    // Main thread: ends it as a connection error "aborted" at the next frame start; nothing once it is done.
    void abort();
    bool abortRequested() const { return abort_.load(std::memory_order_relaxed); }
    // Any thread: the flag abort() raises, for work on the request's behalf that can stop half-way (a decode).
    const std::atomic<bool>& abortFlag() const { return abort_; }

    // For the transports: any thread. Kept below 1 (NaN reads as 0): only a successful completion shows 1.
    void setProgress(float p);
    // For the transports: main thread only (the web service hands completions over at a frame start).
    void complete(WebResult result, long responseCode, std::string text, std::string error);
    // An answer with the HTTP status CODE: a protocol error "HTTP CODE" from 400 up (its body kept), else a success.
    void answer(long responseCode, std::string text);
    // A successful answer: the picture decoded from its body.
    void answerImage(long responseCode, std::shared_ptr<DecodedImage> image);
    // No answer: a connection error saying WHY.
    void fail(std::string why);

private:
    std::string method_, url_, body_, contentType_;
    double timeoutSeconds_;
    Wants wants_;
    bool done_ = false;
    WebResult result_ = WebResult::InProgress;
    std::string error_;
    long responseCode_ = 0;
    std::string text_;
    std::shared_ptr<DecodedImage> image_;
    std::atomic<float> progress_{0.0f};
    std::atomic<bool> abort_{false};
};

}  // namespace pr
