// The class registry: content names apart from C++ names, plain classes, static operations, read-only members.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/ClassRegistry.h"
#include "tests/engine/RegistryProbes.h"
#include "tests/engine/ScriptFixture.h"

namespace pr::test {

// Checks the class registry both directly and through its users: scenes loaded by the engine and
// script lines passed to run(). The probe classes come from RegistryProbes, and their static state
// outlives a single test, so tests set it before relying on it. In these tests run() gives 0 when
// the script passes and 1 when its one line fails, with the reason in out.
class RegistryTest : public ScriptFixture {};

TEST_F(RegistryTest, AClassIsKnownByItsContentNameOnly) {
    const ClassRegistry& reg = ClassRegistry::global();
    ASSERT_NE(reg.find("named_probe"), nullptr);
    EXPECT_EQ(reg.find("NamedProbe"), nullptr);
    // Looking up by C++ type and by content name must lead to the same record, not to two equal
    // ones.
    EXPECT_EQ(reg.find(typeid(NamedProbe)), reg.find("named_probe"));
    ASSERT_TRUE(eng().loadSceneNow("Named"));
    auto* probe = eng().world().findByPath("Car")->getComponent<NamedProbe>();
    EXPECT_FLOAT_EQ(probe->speed, 4.5f);
    EXPECT_EQ(probe->className(), "named_probe");
    EXPECT_EQ(run("expect named_probe.sped == 4.5\n"), 0) << out.str();
}

TEST_F(RegistryTest, AClassRegisteredBeforeItsBaseStillInheritsItsMembers) {
    const ClassInfo* derived = ClassRegistry::global().find("EarlyDerived");
    ASSERT_NE(derived, nullptr);
    EXPECT_NE(derived->field("depth"), nullptr);
    EXPECT_TRUE(derived->isA(ClassRegistry::global().find("LateBase")));
}

TEST_F(RegistryTest, APlainClassIsNoComponent) {
    EXPECT_TRUE(ClassRegistry::global().find("PlainProbe")->plain);
    EXPECT_FALSE(eng().loadSceneNow("BadPlain"));
    EXPECT_EQ(logCount("Scene refused: scenes/BadPlain.json: object 'A': member 'PlainProbe'"), 1) << logLines().back();
}

TEST_F(RegistryTest, PlainInstancesAndReadOnlyMembersAreReachedThroughStatics) {
    // The instance is shared by the whole process, so its value is reset rather than assumed.
    PlainProbe::Instance().value = 1;
    EXPECT_EQ(run(R"(
expect PlainProbe.Instance.value == 1
set PlainProbe.Instance.value 21
expect PlainProbe.Instance.Doubled == 42
)"),
              0)
        << out.str();
    EXPECT_EQ(PlainProbe::Instance().value, 21);
    // Doubled is computed from value and registered as read-only, so there is nothing to store an
    // 8 in.
    EXPECT_EQ(run("set PlainProbe.Instance.Doubled 8\n"), 1);
    EXPECT_NE(out.str().find("this path cannot be written"), std::string::npos) << out.str();
}

TEST_F(RegistryTest, StaticOperationsAreFoundApartFromInstanceOperations) {
    const ClassInfo* cls = ClassRegistry::global().find("PlainProbe");
    ASSERT_NE(cls->staticOp("BumpBy"), nullptr);
    EXPECT_EQ(cls->op("BumpBy"), nullptr);
    PlainProbe::bumps = 0;
    // Static operations have no object to act on, hence the null instance; Bump also ignores its
    // argument.
    cls->staticOp("Bump")->call(nullptr, 0);
    cls->staticOp("BumpBy")->call(nullptr, 5);
    EXPECT_EQ(PlainProbe::bumps, 6);
    // Continues from the 6 above: 6 + 1 + 10 = 17, which shows that scripts and direct calls
    // change the same counter.
    EXPECT_EQ(run("call PlainProbe.Bump\ncall PlainProbe.BumpBy 10\nexpect PlainProbe.bumps == 17\n"), 0) << out.str();
    EXPECT_EQ(run("call PlainProbe.BumpBy\n"), 1);
    EXPECT_NE(out.str().find("this operation takes an int"), std::string::npos) << out.str();
}

}  // namespace pr::test
