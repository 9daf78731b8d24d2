// The page's address says where its test server listens; the server's counts come back as "arrived=A closed=C most=M".
#include "tests/web/FetchRig.h"

#include <emscripten.h>

#include <cstdio>
#include <sstream>
#include <utility>

namespace pr::test {

namespace {
std::string pageValue(const char* js) {
    return emscripten_run_script_string(js);
}

// Empty pieces are dropped, so "8001,,8002," gives two ports and stray commas never shift the
// server numbers url() takes.
std::vector<std::string> split(const std::string& s, char by) {
    std::vector<std::string> parts;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, by);)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

std::optional<FetchRig::Counts> parseCounts(const std::string& text) {
    FetchRig::Counts c;
    // sscanf returns how many numbers it filled in. Fewer than three means some other or cut-off
    // text, which gives no counts instead of half-filled ones.
    if (std::sscanf(text.c_str(), "arrived=%d closed=%d most=%d", &c.arrived, &c.closed, &c.most) != 3)
        return std::nullopt;
    return c;
}
}  // namespace

FetchRig::FetchRig()
    : web_(queue_),
      origin_(pageValue("location.origin")),
      closedPort_(pageValue("new URLSearchParams(location.search).get('closed') || '9'")),
      others_(split(pageValue("new URLSearchParams(location.search).get('others') || ''"), ',')) {
    // As the browser build's backends hand it over.
    web_.setNetwork(
        [](MainThreadQueue& q) -> std::unique_ptr<WebTransport> { return std::make_unique<FetchTransport>(q); });
    web_.goOnline();
}

FetchTransport& FetchRig::transport() {
    if (!transport_) transport_.emplace(queue_);
    return *transport_;
}

std::shared_ptr<WebRequest> FetchRig::startBare(std::shared_ptr<WebRequest> request) {
    transport().start(request, queue_);
    return request;
}

void FetchRig::frame() {
    // now() is in milliseconds and the ticks take seconds. Both ticks come before the drain, so
    // what they put on the queue runs in this same frame.
    web_.tick(now() / 1000.0);
    if (transport_) transport_->tick(now() / 1000.0);
    queue_.drain();
}

std::string FetchRig::url(std::size_t server, const std::string& path) const {
    if (server == 0) return origin_ + path;
    // Server 1 is others_[0]; at() throws when the number is servers() or more.
    return "http://127.0.0.1:" + others_.at(server - 1) + path;
}

// Keeps at most one request per tag under way. A finished one is read and replaced in the same
// call, so the result is from an earlier question and several calls may return the same counts.
std::optional<FetchRig::Counts> FetchRig::counts(const std::string& tag) {
    Asking& a = asking_[tag];
    if (a.request && a.request->isDone()) {
        // An answer that does not parse leaves the previous counts standing.
        if (auto c = parseCounts(a.request->text())) a.latest = c;
        a.request.reset();
    }
    if (!a.request) a.request = web_.get(url("/fetch/stats?of=" + tag), 5);
    return a.latest;
}

double FetchRig::now() {
    return emscripten_get_now();
}

}  // namespace pr::test
