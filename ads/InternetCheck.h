// The reachability check: one real web request with a time-out; on the first success it starts the ad network.
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace pr {

class InternetCheck : public Behaviour {
public:
    // The class's statics, one set per engine (registered under these names).
    struct Statics {
        Ref<InternetCheck> Instance;
    };
    static Statics& statics();
    static InternetCheck* current();

    // Seconds before the check request counts as failed.
    int maxInternetCheckTimer = 6;
    bool isInternetAvailable = false;
    bool initializeMediation = false;
    bool initializeAdController = false;
    // The address asked: the home page of a large public web site, over https.
    std::string checkUrl = "https://www.example.com/";

    void onCreate() override;

    void CheckInternetAvailablity();
    Routine CheckForInternetAvailability();
    // The platform's own reachability report; sends nothing.
    bool isInternetReachable() const;
};

}  // namespace pr
