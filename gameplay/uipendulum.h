// A marker class with no behaviour, so scene objects can carry it.
#pragma once

#include "engine/Behaviour.h"

namespace pr {

class uipendulum : public Behaviour {};

}  // namespace pr
