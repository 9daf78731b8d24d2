// Only a successful answer is decoded, and then its text is empty; an HTTP error answer keeps its body, as for any
// request.
#include "engine/net/WebAnswer.h"

#include <utility>

#include "engine/net/WebRequest.h"
#include "engine/shared/ImageDecoder.h"

namespace pr {

WebAnswer WebAnswer::prepare(const WebRequest& request, long status, std::string body,
                             const std::atomic<bool>* cancel) {
    WebAnswer a;
    a.status_ = status;
    if (request.wantsImage() && status < WebRequest::kFirstErrorStatus) {
        auto image = std::make_shared<DecodedImage>();
        // The file's bytes are let go here, once decoded: the main thread neither keeps nor frees them.
        if (ImageDecoder::decode(body, *image, a.error_, cancel)) a.image_ = std::move(image);
        return a;
    }
    a.body_ = std::move(body);
    return a;
}

void WebAnswer::deliverTo(WebRequest& request) {
    if (!error_.empty())
        request.fail(std::move(error_));
    else if (image_)
        request.answerImage(status_, std::move(image_));
    else
        request.answer(status_, std::move(body_));
}

}  // namespace pr
