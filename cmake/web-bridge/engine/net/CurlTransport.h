// Until the network transport moves to engine/net/curl/, the web build compiles WebService against this stand-in:
// it names the transport without libcurl's header, and the node program never goes online to need it.
#pragma once

#include "engine/net/WebTransport.h"

namespace pr {

class CurlTransport : public WebTransport {
public:
    CurlTransport();
    ~CurlTransport() override;
    void start(std::shared_ptr<WebRequest> request, MainThreadQueue& queue) override;
    void tick(double realTime) override;
    std::size_t inFlight() const override;
};

}  // namespace pr
