// One transfer on the network thread: its curl handle with the game's limits, and what has arrived so far.
#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <memory>
#include <string>

#include "engine/net/WebTransport.h"

namespace pr {

class WebRequest;
class MainThreadQueue;
class ImageDecodeWorker;

class CurlTransfer {
public:
    // The most of an answer's body that is kept; a longer answer is cut off as a connection error.
    static constexpr std::size_t kBodyCap = WebTransport::kBodyCap;
    static constexpr long kMaxRedirects = 5;
    // At most this long to connect, however long the request may take.
    static constexpr double kConnectSeconds = 10.0;
    // Slower than this many bytes a second for kStallSeconds (or half the time-out, when shorter) gives up.
    static constexpr long kStallBytesPerSecond = 1;
    static constexpr long kStallSeconds = 30;

    // NOPROXY: the hosts reached without a proxy; SECONDSLEFT: what is left of the request's time-out after its wait
    // for a free slot. A null handle() means curl could not make one.
    CurlTransfer(std::shared_ptr<WebRequest> request, MainThreadQueue& queue, const std::string& noProxy,
                 double secondsLeft);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* handle() const { return easy_; }
    const WebRequest& request() const { return *request_; }
    // Hands the outcome of a transfer curl ended with CODE to the main thread, a picture through DECODER. True when
    // DECODER took it over. Called once, on the network thread.
    bool finish(CURLcode code, ImageDecodeWorker& decoder);
    // Hands over a connection error that is not curl's to say.
    void fail(std::string why);

    // The seconds of stall after which a request with this time-out gives up.
    static long stallSeconds(double timeoutSeconds);

private:
    static std::size_t onData(char* data, std::size_t size, std::size_t count, void* self);
    static int onProgress(void* self, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal, curl_off_t upNow);
    // One line saying why the transfer ended without an answer.
    std::string why(CURLcode code) const;

    std::shared_ptr<WebRequest> request_;
    MainThreadQueue& queue_;
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    std::string body_;
    bool oversize_ = false;
    char error_[CURL_ERROR_SIZE] = {};
};

}  // namespace pr
