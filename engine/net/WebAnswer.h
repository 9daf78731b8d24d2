// An answer on its way to its request: made on whichever thread the transfer ended, handed over on the main thread.
// An image request's successful answer is decoded when it is made, so the main thread only takes the pixels.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/shared/DecodedImage.h"

namespace pr {

class WebRequest;

class WebAnswer {
public:
    // Any thread: the answer with STATUS and BODY to REQUEST. For an image request a successful body is decoded and
    // dropped (its text is empty); one that does not decode becomes a connection error with the decoder's line.
    // CANCEL, when given, stops a decode under way as soon as it turns true.
    static WebAnswer prepare(const WebRequest& request, long status, std::string body,
                             const std::atomic<bool>* cancel = nullptr);
    // Main thread, once: ends REQUEST with it (nothing when it is already done).
    void deliverTo(WebRequest& request);

private:
    long status_ = 0;
    std::string body_;
    std::shared_ptr<DecodedImage> image_;
    // Set when the answer is refused.
    std::string error_;
};

}  // namespace pr
