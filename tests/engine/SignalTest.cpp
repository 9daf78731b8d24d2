// Signals: listeners live as long as their connection, and changes during an emit never reach a freed listener.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/Signal.h"

namespace pr::test {

TEST(SignalTest, ListenersHearEachEmitUntilTheirConnectionGoes) {
    Signal<int> s;
    std::vector<int> heard;
    {
        Connection c = s.connect([&](int v) { heard.push_back(v); });
        s.emit(1);
        Connection moved = std::move(c);
        s.emit(2);
        EXPECT_FALSE(c.connected());
        EXPECT_TRUE(moved.connected());
    }
    s.emit(3);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    EXPECT_EQ(s.listenerCount(), 0u);
}

TEST(SignalTest, DisconnectingOrConnectingDuringAnEmitIsSafe) {
    Signal<> s;
    int first = 0, second = 0, late = 0;
    std::optional<Connection> b;
    Connection lateConn;
    Connection a = s.connect([&] {
        ++first;
        b.reset();  // the second listener goes before its turn
        if (!lateConn.connected()) lateConn = s.connect([&] { ++late; });
    });
    b = s.connect([&] { ++second; });
    s.emit();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(late, 0);
    s.emit();
    EXPECT_EQ(late, 1);
}

TEST(SignalTest, AConnectionOutlivingItsSignalIsHarmless) {
    Connection c;
    {
        Signal<> s;
        c = s.connect([] {});
    }
    c.disconnect();
    EXPECT_FALSE(c.connected());
}

}  // namespace pr::test
