// test_update_sources.cpp - how an update fares with sources that fail or hold on: a pipe
// with no writer, the descriptors a file source leaves, each failure told on standard error,
// and the refreshes that follow an update that read nothing.
#include <gtest/gtest.h>

#include "tests/browser/mainwin_harness.h"
#include "tests/framework/fwtest.h"
#include "tests/support/descriptors.h"
#include "tests/support/fake_http_server.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using namespace harness;

class UpdateSourceTest : public ::testing::Test {
protected:
    // The window reads its sources from the settings file, as at a real start.
    void show(const std::vector<std::string> &sources, const std::string &extra = "")
    {
        std::string text = extra;
        for (const std::string &source : sources)
            text += "serverList " + source + "\n";
        mHome.writeSettings(text);
        mWin = showWindow();
        FetchLimits limits;
        limits.connectMs = 500;
        limits.readMs = 500;
        limits.totalMs = 2000;
        mWin->setFetchLimits(limits);
    }
    std::string listFile(const std::string &name, const std::string &text)
    {
        std::string path = mHome.path() + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string refusedSource()
    {
        return "http://127.0.0.1:" + std::to_string(ClosedTcpPort()) + "/";
    }
    std::string countLine()
    {
        char text[64];
        snprintf(text, sizeof text, "%d/%d servers", mWin->rowCount(), mWin->serverCount());
        return text;
    }

    fwtest::Watchdog mWatchdog{60};
    TempHome         mHome;
    TestWin         *mWin = nullptr;
};

// Opened the usual way, a pipe that nobody writes to holds the open for good, and the
// window with it.
TEST_F(UpdateSourceTest, APipeWithNoWriterEndsAfterTheSilenceAndCountsAsFailed)
{
    std::string pipe = mHome.path() + "/pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    show({"file:" + pipe, "file:" + listFile("list.txt", "10.3.3.3\n")}, "filter all\n");
    Clock::time_point start = Clock::now();
    mWin->updateList();
    EXPECT_LT(msBetween(start, Clock::now()), 1900.0);
    EXPECT_EQ(statusText(mWin), "Could not connect to file:" + pipe + ": " + strerror(ETIMEDOUT));
    EXPECT_EQ(shownAddresses(mWin), (std::vector<std::string>{"10.3.3.3"}));
    EXPECT_FALSE(mWin->isBusy());
}

TEST_F(UpdateSourceTest, AFileSourceLeavesNoDescriptorOpen)
{
    show({"file:" + listFile("list.txt", "10.3.3.3\n10.3.3.4\n")});
    int descriptors = openDescriptors(getpid());
    mWin->updateList();
    mWin->updateList();
    EXPECT_EQ(mWin->serverCount(), 2);
    EXPECT_EQ(openDescriptors(getpid()), descriptors);
}

// The status line keeps only the count of failures; standard error names each source.
TEST_F(UpdateSourceTest, EachFailedSourceIsToldOnItsOwnLine)
{
    std::string first = refusedSource(), second = refusedSource() + "list.txt";
    show({first, second});
    testing::internal::CaptureStderr();
    mWin->updateList();
    std::string told = testing::internal::GetCapturedStderr();
    std::string refused = strerror(ECONNREFUSED);
    EXPECT_EQ(told, "Vireo: could not read the server list source " + first + ": " + refused +
                    "\nVireo: could not read the server list source " + second + ": " +
                    refused + "\n");
    EXPECT_EQ(statusText(mWin), "2 of 2 server list sources could not be read");
}

// Nothing was read, so a query of the old list would only hide the failure from the user.
TEST_F(UpdateSourceTest, QueryAfterLoadingStartsNoRefreshWhenEverySourceFails)
{
    FakeGameServer game;
    ASSERT_TRUE(game.Start());
    show({refusedSource(), "file:" + mHome.path() + "/none-such.txt"},
         "server " + game.HostText() + " 0\noption queryOnLoad true\n");
    ASSERT_TRUE(runToEnd(mWin));       // the query at start
    size_t asked = game.RequestCount();
    mWin->updateList();
    EXPECT_FALSE(mWin->running());
    fwtest::pump(300);
    EXPECT_EQ(game.RequestCount(), asked);
    EXPECT_EQ(statusText(mWin), "2 of 2 server list sources could not be read");
}

// The failure comes back after the refresh that followed its update, once: a later
// Refresh All has its own ending.
TEST_F(UpdateSourceTest, ALaterRefreshAllEndsWithTheCountLine)
{
    FakeGameServer game;
    ASSERT_TRUE(game.Start());
    std::string refused = refusedSource();
    show({refused, "file:" + listFile("empty.txt", "")},
         "server " + game.HostText() + " 0\noption queryOnLoad true\n"
         "option autoUpdate true\n");
    ASSERT_TRUE(runToEnd(mWin));
    std::string failure = "Could not connect to " + refused + ": " + strerror(ECONNREFUSED);
    ASSERT_EQ(statusText(mWin), failure);
    mWin->refreshAll();
    ASSERT_TRUE(runToEnd(mWin));
    EXPECT_EQ(game.RequestCount(), 2u);
    EXPECT_EQ(statusText(mWin), countLine());
}
