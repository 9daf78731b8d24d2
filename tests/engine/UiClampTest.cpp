// Tests that fractions written by scenes and scripts are kept in 0..1.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ClassRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace pr {
namespace {

TEST(UiClampTest, FillAndAlphaStayInsideZeroToOne) {
    // Neither component belongs to an object; the registry's field access needs only the component
    // pointer.
    Image image;
    CanvasGroup group;
    const struct {
        const char* className;
        const char* member;
        Component* component;
    } members[] = {{"Image", "fill", &image}, {"CanvasGroup", "alpha", &group}};
    // NaN has a row of its own because every ordered comparison with it is false, so a simple
    // range check could let it through. It must read as 0.
    const struct {
        double written;
        double read;
    } cases[] = {{-1.0, 0.0}, {0.3, 0.3}, {2.0, 1.0}, {std::nan(""), 0.0}};
    for (const auto& m : members) {
        const FieldInfo* f = ClassRegistry::global().find(m.className)->field(m.member);
        ASSERT_NE(f, nullptr) << m.member;
        for (const auto& c : cases) {
            // An out-of-range write is accepted and clamped, not refused.
            ASSERT_TRUE(f->set(m.component, Value(c.written)));
            const Value got = f->get(m.component);
            const double* read = got.as<double>();
            ASSERT_NE(read, nullptr);
            EXPECT_FLOAT_EQ(static_cast<float>(*read), static_cast<float>(c.read)) << m.member << " = " << c.written;
        }
    }
}

}  // namespace
}  // namespace pr
