// Coin amounts as players read them: commas every three digits, from the right, sign kept.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "state/GroupedNumber.h"

namespace pr::test {

TEST(GroupedNumberTest, GroupsDigitsInThreesFromTheRight) {
    struct Case {
        int n;
        std::string text;
    };
    const Case cases[] = {
        {0, "0"},
        {20, "20"},
        {999, "999"},
        {1000, "1,000"},
        {2500, "2,500"},
        {123456, "123,456"},
        {1234567, "1,234,567"},
        {-2000, "-2,000"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const Case& c : cases) EXPECT_EQ(GroupedNumber::of(c.n), c.text) << c.n;
}

}  // namespace pr::test
