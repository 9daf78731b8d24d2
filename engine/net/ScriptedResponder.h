// The network of test runs: answers served addresses from files or with a status, every other address as set.
// Addresses match exactly as written (another query or a trailing slash is another address). No threads: answers
// are handed over in tick, at the first frame start whose real time reaches the request's start plus its delay; an
// image request's answer is decoded there. A body over the real network's cap fails as it would there.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/WebTransport.h"

namespace pr {

class ScriptedResponder : public WebTransport {
public:
    // URL answers 200 with BODY, DELAY seconds of engine real time after it was asked (past its time-out: times out).
    // A later serve or status of the same URL replaces it. Served addresses answer so online and offline.
    void serve(const std::string& url, std::string body, double delaySeconds = 0.0);
    // URL answers with the HTTP status CODE (an empty body), after DELAY seconds.
    void status(const std::string& url, int code, double delaySeconds = 0.0);
    // Every other address: online answers 200 with an empty body, offline fails with a connection error.
    void setOnline(bool online) { online_ = online; }
    bool isOnline() const { return online_; }
    // Requests received, for tests.
    std::size_t received() const { return received_; }
    // Requests aborted before their answer was due, for tests.
    std::size_t aborted() const { return aborted_; }

    void start(std::shared_ptr<WebRequest> request, MainThreadQueue& queue) override;
    void tick(double realTime) override;
    std::size_t inFlight() const override { return pending_.size(); }

private:
    struct Answer {
        int code = 200;
        std::string body;
        double delay = 0.0;
    };
    struct Pending {
        std::shared_ptr<WebRequest> request;
        double due = 0.0;
        int code = 0;
        std::string body;
        bool connectionError = false;
        std::string error;
    };
    std::map<std::string, Answer> answers_;
    std::vector<Pending> pending_;
    bool online_ = false;
    double now_ = 0.0;
    std::size_t received_ = 0;
    std::size_t aborted_ = 0;
};

}  // namespace pr
