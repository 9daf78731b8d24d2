// The marker's registration, so scenes can place it.
#include "ads/FindAdsPluginFolder.h"

#include "engine/ClassRegistry.h"

namespace pr {

PR_REGISTER(FindAdsPluginFolder) {}

}  // namespace pr
