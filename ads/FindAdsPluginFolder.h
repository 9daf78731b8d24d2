// An empty marker on the ads object.
#pragma once

#include "engine/Behaviour.h"

namespace pr {

class FindAdsPluginFolder : public Behaviour {};

}  // namespace pr
