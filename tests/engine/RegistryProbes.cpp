// Registration of the registry's test classes.
#include "tests/engine/RegistryProbes.h"

#include "engine/ClassRegistry.h"

namespace pr::test {

// Gives the probe classes their static storage and registers the members that scenes and scripts
// reach by name, with content names that may differ from the C++ ones.
int PlainProbe::bumps = 0;

// Built on the first call and kept until the program ends, so the pointer handed to the registry
// stays valid and its value carries over between tests.
PlainProbe& PlainProbe::Instance() {
    static PlainProbe probe;
    return probe;
}

}  // namespace pr::test

using pr::test::EarlyDerived;
using pr::test::LateBase;
using pr::test::NamedProbe;
using pr::test::PlainProbe;

PR_REGISTER(PlainProbe) {
    c.staticInstance("Instance", [] { return &PlainProbe::Instance(); })
        .staticField("bumps", &PlainProbe::bumps)
        .staticOp("Bump", &PlainProbe::Bump)
        .staticOp("BumpBy", &PlainProbe::BumpBy)
        .field("value", &PlainProbe::value)
        .readOnly("Doubled", &PlainProbe::Doubled);
}

// Registered before its base on purpose.
PR_REGISTER(EarlyDerived) {
    c.base<LateBase>();
}

PR_REGISTER(LateBase) {
    c.field("depth", &LateBase::depth);
}

PR_REGISTER_AS(NamedProbe, "named_probe") {
    c.field("sped", &NamedProbe::speed);
}
