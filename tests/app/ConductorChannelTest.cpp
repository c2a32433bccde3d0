/*
 * Checks the conductor's line protocol by playing the conductor over a local socket pair. A test
 * writes grant lines at one end, lets the channel await frames at the other, and compares the done
 * lines or the error that result. Whatever a test sends is written before the channel is asked to
 * wait, so one thread can play both sides.
 */
#include "app/ConductorChannel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using host::ConductedDeviceClock;
using host::ConductorChannel;

// A socket pair: the host's end for the channel, the other the conductor's.
class ConductorPair {
public:
    ConductorPair()
    {
        // Only the conductor's end is made non-blocking: reports must return when nothing is
        // waiting, while the host's end stays blocking.
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, m_fds), 0);
        ::fcntl(m_fds[1], F_SETFL, O_NONBLOCK);
    }
    ~ConductorPair()
    {
        ::close(m_fds[0]);
        closeConductor();
    }
    int hostEnd() const { return m_fds[0]; }
    void grant(const std::string& line) { EXPECT_EQ(::write(m_fds[1], line.data(), line.size()), ssize_t(line.size())); }
    // What the host reported since the last call.
    std::string reports()
    {
        std::string text;
        char buffer[256];
        for (ssize_t n; (n = ::read(m_fds[1], buffer, sizeof buffer)) > 0;)
            text.append(buffer, std::size_t(n));
        return text;
    }
    void closeConductor()
    {
        if (m_fds[1] >= 0)
            ::close(m_fds[1]);
        // Marks the end as closed, so the destructor's second call does nothing.
        m_fds[1] = -1;
    }

private:
    int m_fds[2] { -1, -1 };
};

TEST(ConductorChannelTest, TheGrantedFramesStepWithoutAWordAndTheEndOfEachGrantIsReported)
{
    ConductorPair pair;
    ConductorChannel channel(pair.hostEnd());
    pair.grant("grant 0 1000.5\n");
    ASSERT_TRUE(channel.readGrant(nullptr)) << channel.error();
    EXPECT_DOUBLE_EQ(channel.timeAt(0), 1000.5);

    // Two frames in one grant; the report asks for more after both.
    pair.grant("grant 2 1001\ngrant 3 1002\n");
    // Counts are running totals and the clock belongs to the first new frame: grant 2 frees frames
    // 0 and 1, at 1001 and a sixtieth later, and grant 3 adds frame 2 alone, at 1002.
    ASSERT_TRUE(channel.awaitFrame(0, false, nullptr));
    EXPECT_EQ(pair.reports(), "done 0 0\n");
    ASSERT_TRUE(channel.awaitFrame(1, false, nullptr));
    EXPECT_EQ(pair.reports(), "") << "a frame left of the grant needs no word";
    EXPECT_DOUBLE_EQ(channel.timeAt(1), 1001 + 1.0 / 60);
    ASSERT_TRUE(channel.awaitFrame(2, true, nullptr));
    EXPECT_EQ(pair.reports(), "done 2 1\n") << "a wait on the network is reported with the frames";
    EXPECT_EQ(channel.granted(), 3u);
    EXPECT_DOUBLE_EQ(channel.timeAt(2), 1002);

    ConductedDeviceClock clock(1000.5);
    clock.set(1002.25);
    EXPECT_EQ(clock.now().seconds, 1002);
    EXPECT_EQ(clock.now().microseconds, 250000);
    // The ticks count microseconds from the starting clock: 1002.25 - 1000.5 is 1.75 seconds.
    EXPECT_EQ(clock.processorTicks(), 1750000);
}

// Whatever the conductor sends that is no grant, or its going, ends the
// host's wait with a reason; nothing is stepped on it.
TEST(ConductorChannelTest, ALineThatIsNoGrantOrAClosedChannelEndsTheWait)
{
    const struct {
        const char* sent;
        const char* why;
    } cases[] = {
        { "grant x 1\n", "no count" },
        { "grant 1\n", "no clock" },
        { "grant 1 1000 more\n", "more after the clock" },
        { "grant 1 nan\n", "a clock that is no number" },
        { "frames 1 1000\n", "another word" },
        { "grant 0 1000\n", "a count that goes back" },
        { "", "the conductor gone" },
    };
    for (const auto& c : cases) {
        ConductorPair pair;
        ConductorChannel channel(pair.hostEnd());
        // Frame 0 uses up this grant, so the wait for frame 1 has to read what the case sends.
        pair.grant("grant 1 1000\n");
        ASSERT_TRUE(channel.awaitFrame(0, false, nullptr));
        if (*c.sent)
            pair.grant(c.sent);
        else
            pair.closeConductor();
        EXPECT_FALSE(channel.awaitFrame(1, false, nullptr)) << c.why;
        EXPECT_FALSE(channel.error().empty()) << c.why;
        EXPECT_EQ(channel.granted(), 1u) << c.why;
    }
}

TEST(ConductorChannelTest, AnOverlongLineAndTheStopFlagEndTheWait)
{
    ConductorPair pair;
    ConductorChannel channel(pair.hostEnd());
    // No newline follows, so the length alone has to end the read; waiting for the line's end
    // would block for good.
    pair.grant(std::string(300, '7'));
    EXPECT_FALSE(channel.readGrant(nullptr));
    EXPECT_NE(channel.error().find("too long"), std::string::npos) << channel.error();

    ConductorChannel stopped(pair.hostEnd());
    std::atomic<bool> stop { true };
    // The flag is already set, so no grant is needed to end this wait.
    EXPECT_FALSE(stopped.awaitFrame(0, false, &stop));
    EXPECT_EQ(stopped.error(), "stopped");
}

} // namespace
