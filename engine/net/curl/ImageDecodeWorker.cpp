// One decode at a time, in the order the answers came; an aborted request's picture is never decoded.
#include "engine/net/curl/ImageDecodeWorker.h"

#include <utility>

#include "engine/MainThreadQueue.h"
#include "engine/ThreadStarter.h"
#include "engine/net/WebAnswer.h"
#include "engine/net/WebRequest.h"

namespace pr {

ImageDecodeWorker::~ImageDecodeWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void ImageDecodeWorker::decode(std::shared_ptr<WebRequest> request, long status, std::string body,
                               MainThreadQueue& queue) {
    Job job{std::move(request), status, std::move(body), &queue};
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable() && !stopping_)
            thread_ = ThreadStarter::tryStart("pictures are decoded on the network thread", [this] { run(); });
        if (thread_.joinable()) {
            jobs_.push_back(std::move(job));
            wake_.notify_one();
            return;
        }
    }
    decodeNow(std::move(job));
}

void ImageDecodeWorker::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        decodeNow(std::move(job));
    }
}

void ImageDecodeWorker::decodeNow(Job job) {
    std::shared_ptr<WebRequest> r = std::move(job.request);
    // Aborted meanwhile: the web service ends it; the picture is of no use to anyone.
    if (!r->abortRequested()) {
        WebAnswer a = WebAnswer::prepare(*r, job.status, std::move(job.body), &r->abortFlag());
        job.queue->post([r, a = std::move(a)]() mutable { a.deliverTo(*r); });
    }
    if (done_) done_();
}

}  // namespace pr
