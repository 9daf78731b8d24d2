// A test behaviour scenes may hold beside the promotion: its start and its Show do nothing.
#pragma once

#include "engine/Behaviour.h"

namespace pr {

class TestPromo : public Behaviour {
public:
    void onFirstFrame() override {}
    void Show() {}
};

}  // namespace pr
