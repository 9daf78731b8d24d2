// The outcome is set once; progress reaches 1 only through a successful completion.
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <string>
#include <utility>

namespace pr {

namespace {
// The most a running or failed transfer shows, so that 1 always means a finished, successful one.
constexpr float kRunningCap = 0.99f;
}  // namespace

WebRequest::WebRequest(std::string method, std::string url, std::string body, std::string contentType,
                       double timeoutSeconds, Wants wants)
    : method_(std::move(method)),
      url_(std::move(url)),
      body_(std::move(body)),
      contentType_(std::move(contentType)),
      timeoutSeconds_(timeoutSeconds),
      wants_(wants) {}

void WebRequest::abort() {
    if (!done_) abort_.store(true, std::memory_order_relaxed);
}

void WebRequest::setProgress(float p) {
    // Written as "not above the cap" so that a NaN reads as 0.
    progress_.store(p >= 0.0f ? std::min(p, kRunningCap) : 0.0f, std::memory_order_relaxed);
}

void WebRequest::complete(WebResult result, long responseCode, std::string text, std::string error) {
    if (done_) return;
    done_ = true;
    result_ = result;
    responseCode_ = responseCode;
    text_ = std::move(text);
    error_ = std::move(error);
    if (result == WebResult::Success)
        progress_.store(1.0f, std::memory_order_relaxed);
    else
        setProgress(downloadProgress());
}

void WebRequest::answer(long responseCode, std::string text) {
    if (responseCode >= kFirstErrorStatus)
        complete(WebResult::ProtocolError, responseCode, std::move(text), "HTTP " + std::to_string(responseCode));
    else
        complete(WebResult::Success, responseCode, std::move(text), "");
}

void WebRequest::answerImage(long responseCode, std::shared_ptr<DecodedImage> image) {
    if (done_) return;
    image_ = std::move(image);
    complete(WebResult::Success, responseCode, "", "");
}

DecodedImage WebRequest::takeImage() {
    std::shared_ptr<DecodedImage> image = std::move(image_);
    if (!image) return {};
    // Only this request held it, so nobody can see it change: its pixels may move out.
    if (image.use_count() == 1) return std::move(*image);
    return *image;
}

void WebRequest::fail(std::string why) {
    complete(WebResult::ConnectionError, 0, "", std::move(why));
}

}  // namespace pr
