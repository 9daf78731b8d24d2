// Authoring mistakes in the text are reported before a missing target, since they are wrong in every scene.
#include "engine/ui/OpBinding.h"

#include "engine/ClassInfo.h"
#include "engine/ClassRegistry.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace pr {

// The constructor does all the lookup work and leaves one of three states: an empty op_, a reason
// in problem_, or component_ and info_ both set. call() only reads that state and never searches
// again. Each failed check returns at once, so problem_ holds the first failure alone.
OpBinding::OpBinding(SceneObject* target, const std::string& op) : op_(op) {
    if (op_.empty()) return;
    // Splits at the first dot: "Game.Pause" has dot = 4, giving "Game" and "Pause", while "A.B.C"
    // gives class "A" and operation "B.C".
    std::size_t dot = op_.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == op_.size()) {
        problem_ = "has a binding '" + op_ + "' that is not ClassName.opName";
        return;
    }
    std::string className = op_.substr(0, dot);
    std::string opName = op_.substr(dot + 1);
    const ClassInfo* cls = ClassRegistry::global().find(className);
    if (!cls) {
        problem_ = "names unknown class '" + className + "' in " + op_;
        return;
    }
    info_ = cls->op(opName);
    if (!info_) {
        problem_ = "names unknown operation '" + opName + "' in " + op_;
        return;
    }
    if (!target) {
        problem_ = "has no target for " + op_;
        return;
    }
    // The loop ends at the first match, so with several components of the class the lowest index
    // wins.
    for (std::size_t i = 0; i < target->componentCount() && !component_; ++i) {
        Component* c = target->component(i);
        if (c->classInfo() && c->classInfo()->isA(cls)) component_ = c;
    }
    if (!component_) problem_ = "finds no " + className + " on '" + target->path() + "' for " + op_;
}

void OpBinding::call(int arg, const std::string& owner) const {
    if (!bound()) return;
    if (!problem_.empty()) {
        Log::line(owner + " " + problem_);
        return;
    }
    info_->call(component_, info_->takesInt ? arg : 0);
}

}  // namespace pr
