// A widget's link to a registered operation, written "ClassName.opName", on a target object.
#pragma once

#include <string>

namespace pr {

class Component;
class SceneObject;
struct OpInfo;

class OpBinding {
public:
    // Resolves OP against the class registry and TARGET now; an empty OP binds nothing.
    OpBinding(SceneObject* target, const std::string& op);

    bool bound() const { return !op_.empty(); }
    // Why the operation cannot be called, e.g. "has no target for Game.Pause"; empty when it can.
    const std::string& problem() const { return problem_; }

    // Calls the operation, passing ARG only when it takes an int. A broken binding logs "OWNER problem" once.
    void call(int arg, const std::string& owner) const;

private:
    std::string op_;
    Component* component_ = nullptr;
    const OpInfo* info_ = nullptr;
    std::string problem_;
};

}  // namespace pr
