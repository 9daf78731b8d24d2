// Decodes the pictures that image requests brought, on a thread of its own: a slow or hostile picture never holds up
// the transfers, and one that is still being decoded at quit is stopped, not waited for.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace pr {

class WebRequest;
class MainThreadQueue;

class ImageDecodeWorker {
public:
    // DONE is called on the decoding thread after each picture, decoded or not (the transport frees its slot).
    explicit ImageDecodeWorker(std::function<void()> done) : done_(std::move(done)) {}
    // Drops the pictures not yet started and stops the one being decoded (its request is aborted by then).
    ~ImageDecodeWorker();
    ImageDecodeWorker(const ImageDecodeWorker&) = delete;
    ImageDecodeWorker& operator=(const ImageDecodeWorker&) = delete;

    // Any thread: decodes BODY, the answer with STATUS to REQUEST, and posts the outcome to QUEUE. Without a thread
    // of its own it decodes on the calling thread.
    void decode(std::shared_ptr<WebRequest> request, long status, std::string body, MainThreadQueue& queue);

private:
    struct Job {
        std::shared_ptr<WebRequest> request;
        long status = 0;
        std::string body;
        MainThreadQueue* queue = nullptr;
    };
    void run();
    void decodeNow(Job job);

    std::function<void()> done_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace pr
