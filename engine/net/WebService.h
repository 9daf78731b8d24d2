// The engine's web requests: GET and POST with a time-out, carried by the real network or the scripted responder.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace pr {

class WebRequest;
class WebTransport;
class ScriptedResponder;
class MainThreadQueue;

class WebService {
public:
    explicit WebService(MainThreadQueue& queue);
    ~WebService();
    WebService(const WebService&) = delete;
    WebService& operator=(const WebService&) = delete;

    // Main thread. Only http and https addresses are sent; any other fails as a connection error.
    std::shared_ptr<WebRequest> get(const std::string& url, double timeoutSeconds);
    std::shared_ptr<WebRequest> post(const std::string& url, std::string body, const std::string& contentType,
                                     double timeoutSeconds);

    // The real network (libcurl on a worker thread).
    void goOnline();
    // The scripted responder, which starts offline (every address fails) until told otherwise; made on first use.
    ScriptedResponder& responder();
    // True while requests go to the real network.
    bool online() const;

    // Main thread, at each frame start.
    void tick(double realTime);
    std::size_t inFlight() const;

private:
    MainThreadQueue& queue_;
    std::unique_ptr<WebTransport> transport_;
    ScriptedResponder* responder_ = nullptr;
};

}  // namespace pr
