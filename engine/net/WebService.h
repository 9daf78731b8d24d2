// The engine's web requests: GET, POST and images with a time-out, carried by the real network or the scripted
// responder.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pr {

class WebRequest;
class WebTransport;
class ScriptedResponder;
class MainThreadQueue;

// Makes the real network's transport; the program picks it (libcurl on a desktop, fetch in a browser).
using NetworkFactory = std::function<std::unique_ptr<WebTransport>(MainThreadQueue&)>;

class WebService {
public:
    explicit WebService(MainThreadQueue& queue);
    ~WebService();
    WebService(const WebService&) = delete;
    WebService& operator=(const WebService&) = delete;

    // Main thread. Only http and https addresses are sent, with a time-out of more than 0 seconds: anything else
    // fails as a connection error at the next frame start, whichever transport is in use.
    std::shared_ptr<WebRequest> get(const std::string& url, double timeoutSeconds);
    std::shared_ptr<WebRequest> post(const std::string& url, std::string body, const std::string& contentType,
                                     double timeoutSeconds);
    // A GET whose successful answer is a PNG or JPEG picture, decoded off the main thread on the real network (in
    // the scripted responder's tick otherwise): WebRequest::image(). An answer that does not decode ends as a
    // connection error with the decoder's line.
    std::shared_ptr<WebRequest> getImage(const std::string& url, double timeoutSeconds);

    // Where goOnline's transport comes from; without one, goOnline logs one line and stays on the responder.
    void setNetwork(NetworkFactory factory);
    // The real network, made by the factory on first use.
    void goOnline();
    // Switches back to the scripted responder, which starts offline (every address it was not told of fails), and
    // returns it. Requests already sent go on where they were sent.
    ScriptedResponder& responder();
    // True while requests go to the real network.
    bool online() const;

    // Main thread, at each frame start: ends refused and aborted requests, then the transports hand over what is due.
    void tick(double realTime);
    // Requests sent and not yet done.
    std::size_t inFlight() const;

private:
    struct Refusal {
        std::shared_ptr<WebRequest> request;
        std::string why;
    };
    std::shared_ptr<WebRequest> send(std::shared_ptr<WebRequest> request);

    MainThreadQueue& queue_;
    NetworkFactory factory_;
    std::unique_ptr<ScriptedResponder> responder_;
    // Made by the first goOnline; kept when going back to the responder, so its transfers still finish.
    std::unique_ptr<WebTransport> network_;
    WebTransport* current_ = nullptr;
    // Every request sent and not seen done at a frame start.
    std::vector<std::shared_ptr<WebRequest>> sent_;
    std::vector<Refusal> refused_;
};

}  // namespace pr
