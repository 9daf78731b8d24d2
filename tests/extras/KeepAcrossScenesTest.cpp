// The keep-across-scenes marker: the first carrier survives loads, later carriers destroy themselves.
#include <gtest/gtest.h>

#include "engine/ClassRegistry.h"
#include "tests/extras/ExtrasFixture.h"

namespace pr::test {

// Loads scenes whose objects carry the marker, then counts objects by name to see which survived.
// The outcome hangs on one static flag: a carrier that finds it clear stays through later loads,
// and one that finds it set goes.
class KeepAcrossScenesTest : public ExtrasFixture {};

TEST_F(KeepAcrossScenesTest, ReloadingTheFirstSceneKeepsTheFirstMarkerOnly) {
    ASSERT_TRUE(eng().loadSceneNow("First"));
    Ref<SceneObject> first = eng().world().findByPath("Marker");
    ASSERT_TRUE(first);
    EXPECT_TRUE(KeepAcrossScenes::created());
    frames(1);

    eng().loadScene("First");
    frames(1);
    EXPECT_EQ(objectsNamed("Marker"), 1);
    // The reloaded scene brings its own Marker, so the name alone proves nothing; the address
    // shows that the old object stayed.
    EXPECT_EQ(eng().world().findByPath("Marker"), first.get());
    EXPECT_EQ(objectsNamed("Plain"), 1);
    // Both carriers log, including the one that then goes.
    EXPECT_EQ(logCount("Dont destroy : Marker"), 2);

    // Any later carrier goes, whatever its name or scene.
    eng().loadScene("Second");
    frames(1);
    EXPECT_EQ(objectsNamed("OtherMarker"), 0);
    EXPECT_EQ(eng().world().findByPath("Marker"), first.get());
    EXPECT_EQ(objectsNamed("Plain"), 0);
    EXPECT_EQ(logCount("Dont destroy : OtherMarker"), 1);
}

TEST_F(KeepAcrossScenesTest, FlagIsARegisteredStaticAndAClearedFlagKeepsTheNextCarrier) {
    const ClassInfo* info = ClassRegistry::global().find("KeepAcrossScenes");
    ASSERT_NE(info, nullptr);
    const FieldInfo* flag = info->staticField("created");
    ASSERT_NE(flag, nullptr);
    // A static field belongs to no object, hence the null. With the flag already set, even the
    // first Marker counts as a later carrier.
    ASSERT_TRUE(flag->set(nullptr, Value(true)));

    ASSERT_TRUE(eng().loadSceneNow("First"));
    frames(1);
    EXPECT_EQ(objectsNamed("Marker"), 0);

    ASSERT_TRUE(flag->set(nullptr, Value(false)));
    eng().loadScene("Second");
    frames(1);
    Ref<SceneObject> kept = eng().world().findByPath("OtherMarker");
    ASSERT_TRUE(kept);
    eng().loadScene("First");
    frames(1);
    EXPECT_EQ(kept.get(), eng().world().findByPath("OtherMarker"));
    EXPECT_EQ(objectsNamed("Marker"), 0);
}

}  // namespace pr::test
