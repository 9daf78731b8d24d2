// Resolves script paths such as "gamecontrol.coins[0].active" or "ui#1.scoretext.text" against the world.
#pragma once

#include <string>

#include "engine/script/PathSlot.h"

namespace pr {

class Engine;
struct ClassInfo;
class Component;

class ScriptPath {
public:
    static PathSlot resolve(Engine& engine, const std::string& path);
    // The first active instance of the class (or of a subclass) in scene order, or the K-th of any.
    static Component* findInstance(Engine& engine, const ClassInfo* cls, int k);
    static int countActive(Engine& engine, const ClassInfo* cls);
    // Values as scripts print them: numbers shortest, flags true/false, texts quoted, objects by path.
    static std::string format(const Value& v);
};

}  // namespace pr
