// A routine's wait for a web request: it resumes once the request is done, and a routine that ends first (stopped,
// its object destroyed, its scene unloaded) aborts the request, so nothing downloads for a routine that is gone.
#pragma once

#include <cassert>
#include <memory>
#include <utility>

#include "engine/Routine.h"
#include "engine/net/WebRequest.h"

namespace pr {

class RequestWait {
public:
    explicit RequestWait(std::shared_ptr<WebRequest> request) : request_(std::move(request)) {
        assert(request_ && "RequestWait needs a request to wait for");
    }
    RequestWait(const RequestWait&) = delete;
    RequestWait& operator=(const RequestWait&) = delete;
    // Runs with the routine's frame: a request still running then has nobody left to read it.
    ~RequestWait() {
        if (!request_->isDone()) request_->abort();
    }

    // What co_await uses; it holds only a pointer, so a g++ 12 double destruction of it frees nothing.
    struct Awaiter {
        WebRequest* request;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Routine::Handle h) const {
            WebRequest* r = request;
            h.promise().wait = {RoutineWait::Kind::Until, 0.0, [r] { return r->isDone(); }};
        }
        void await_resume() const noexcept {}
    };
    // Await a named local (`RequestWait answered(request); co_await answered;`): g++ 12 destroys a co_await's
    // temporary twice, so a temporary is refused.
    Awaiter operator co_await() & { return {request_.get()}; }
    Awaiter operator co_await() && = delete;

private:
    std::shared_ptr<WebRequest> request_;
};

}  // namespace pr
