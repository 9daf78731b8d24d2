// Test classes for the registry: a plain class reached through statics, and a component with content names.
#pragma once

#include "engine/Behaviour.h"

namespace pr::test {

// Not a component: a record with a static accessor and static operations.
class PlainProbe {
public:
    static PlainProbe& Instance();
    static void Bump() { ++bumps; }
    static void BumpBy(int n) { bumps += n; }
    static int bumps;

    int value = 1;
    int Doubled() const { return value * 2; }
};

// Registered as "named_probe", its speed as "sped": content keeps its names, C++ reads plainly.
class NamedProbe : public Behaviour {
public:
    float speed = 0.0f;
};

// A base registered after the class that derives from it, as static initialisation across files may order them.
class LateBase : public Behaviour {
public:
    int depth = 1;
};
class EarlyDerived : public LateBase {};

}  // namespace pr::test
