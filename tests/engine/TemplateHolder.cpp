// Registration of the template-holding test behaviour.
#include "tests/engine/TemplateHolder.h"

#include "engine/ClassRegistry.h"

using pr::test::TemplateHolder;
PR_REGISTER(TemplateHolder) {
    c.field("prefab", &TemplateHolder::prefab);
}
