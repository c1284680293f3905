// test_update.cpp - the server-list update of a real window: web pages from a fake HTTP
// server on 127.0.0.1, "file:" sources, refused and silent sources, and list files.
#include <gtest/gtest.h>

#include "tests/browser/mainwin_harness.h"
#include "tests/framework/fwtest.h"
#include "tests/support/descriptors.h"
#include "tests/support/fake_http_server.h"
#include "tests/support/resolver_double.h"
#include "tests/support/trickle_http_server.h"

#include <Xm/TextF.h>
#include <Xm/Xm.h>

#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <thread>

using namespace harness;

class UpdateTest : public ::testing::Test {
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
    std::set<std::string> serverTexts()
    {
        std::set<std::string> texts;
        for (Server &s : mWin->servers())
            texts.insert(std::string(s.mAddress.DottedString()) + ":" + std::to_string(s.mPort));
        return texts;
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

// The status line and headers name no servers: only the page's own lines are scanned.
TEST_F(UpdateTest, WebPageIsScannedLineByLineItsHeadersPassedOver)
{
    FakeHttpServer web("HTTP/1.0 200 OK\r\n"
                       "X-Mirror: 10.9.9.9\r\n"
                       "\r\n"
                       "Server at 10.0.0.1:27500 (deathmatch)\n"
                       "10.0.0.2 is up\n"
                       "loopback 127.0.0.1:26000 skipped\n"
                       "again 10.0.0.1:27500\n"
                       "no line feed 10.0.0.3");
    ASSERT_TRUE(web.Start());
    show({web.Url("/servers.txt")});
    mWin->updateList();

    ASSERT_EQ(web.Requests().size(), 1u);
    EXPECT_EQ(web.Requests()[0], "GET /servers.txt HTTP/1.0\r\nHost: 127.0.0.1:" +
                                     std::to_string(web.Port()) + "\r\n\r\n");
    EXPECT_EQ(serverTexts(), (std::set<std::string>{"10.0.0.1:27500", "10.0.0.2:26000"}));
    EXPECT_EQ(statusText(mWin), countLine());
    EXPECT_EQ(mWin->modeFlags(), 0u);
    EXPECT_TRUE(itemSensitive(mWin, "Server", "UpdateList"));
}

// A page that is gone counted as read, and a redirect's Location added its host as a game
// server. Each is a source that failed, told with its status; the source after is read.
TEST_F(UpdateTest, AnErrorPageAndARedirectAreFailedSourcesTold)
{
    FakeHttpServer gone("HTTP/1.0 404 Not Found\r\n\r\n<p>10.1.1.1 is not here</p>\n");
    ASSERT_TRUE(gone.Start());
    FakeHttpServer moved("HTTP/1.1 302 Found\r\nLocation: http://192.0.2.55/list.txt\r\n"
                         "\r\n10.1.1.3\n");
    ASSERT_TRUE(moved.Start());
    FakeHttpServer later("10.2.2.2\n");
    ASSERT_TRUE(later.Start());
    show({gone.Url("/gone")});
    mWin->updateList();
    EXPECT_EQ(statusText(mWin), "Could not connect to " + gone.Url("/gone") + ": 404 Not Found");
    mWin->setSources({moved.Url("/old")});
    mWin->updateList();
    EXPECT_EQ(statusText(mWin), "Could not connect to " + moved.Url("/old") +
                                    ": 302 Found, now at http://192.0.2.55/list.txt");
    mWin->setSources({gone.Url("/gone"), moved.Url("/old"), later.Url()});
    mWin->updateList();
    EXPECT_EQ(statusText(mWin), "2 of 3 server list sources could not be read");
    EXPECT_EQ(serverTexts(), (std::set<std::string>{"10.2.2.2:26000"}));
}

TEST_F(UpdateTest, FileSourceIsReadToItsLastLine)
{
    std::string path = listFile("list.txt", "# my servers\n10.3.3.3:26001\n\nlast 10.3.3.4");
    show({"file:" + path}, "filter all\n");
    mWin->updateList();
    EXPECT_EQ(serverTexts(), (std::set<std::string>{"10.3.3.3:26001", "10.3.3.4:26000"}));
    EXPECT_EQ(shownAddresses(mWin), (std::vector<std::string>{"10.3.3.3:26001", "10.3.3.4"}));
    EXPECT_EQ(statusText(mWin), "2/2 servers");
}

// A failing source is told, and the sources after it are still read and shown: the
// built-in page comes first, and a player's own list must not hang on it.
TEST_F(UpdateTest, ASourceThatFailsLeavesTheLaterOnesRead)
{
    FakeHttpServer later("10.4.4.4\n");
    ASSERT_TRUE(later.Start());
    std::string refused = "http://127.0.0.1:" + std::to_string(ClosedTcpPort()) + "/";
    show({refused, later.Url()}, "server 10.5.5.5:26000 0\nfilter all\n");
    mWin->updateList();

    std::string status = statusText(mWin);
    std::string expected = "Could not connect to " + refused + ": ";
    EXPECT_EQ(status.substr(0, expected.size()), expected);
    EXPECT_NE(status.back(), '\n');                    // the text's line feed is not drawn
    EXPECT_GT(status.size(), expected.size());          // the system's reason
    EXPECT_EQ(later.Requests().size(), 1u);
    EXPECT_EQ(shownAddresses(mWin), (std::vector<std::string>{"10.4.4.4", "10.5.5.5"}));
    EXPECT_EQ(mWin->modeFlags(), 0u);
    EXPECT_TRUE(itemSensitive(mWin, "Server", "UpdateList"));
}

// The refresh that follows an update takes the status line while it runs; the count of
// failed sources comes back when it ends.
TEST_F(UpdateTest, FailedSourcesAreCountedAndTheListStillRefreshed)
{
    FakeGameServer game;
    ASSERT_TRUE(game.Start());
    FakeHttpServer page("no servers today\n");
    ASSERT_TRUE(page.Start());
    std::string refused = "http://127.0.0.1:" + std::to_string(ClosedTcpPort()) + "/";
    show({refused, "file:" + mHome.path() + "/none-such.txt", page.Url()},
         "server " + game.HostText() + " 0\noption queryOnLoad true\n"
         "option autoUpdate true\n");
    // Showing the window ran the update already, which then started the refresh.
    ASSERT_TRUE(runToEnd(mWin));
    EXPECT_EQ(page.Requests().size(), 1u);
    EXPECT_EQ(game.RequestCount(), 1u);
    EXPECT_EQ(statusText(mWin), "2 of 3 server list sources could not be read");
}

// A host that cannot be found is named as such, not by what a connect to no address says.
TEST_F(UpdateTest, ASourceWhoseHostCannotBeFoundSaysUnknownHost)
{
    std::string source = "http://quake.example.test/servers.txt";
    show({source}, "server 10.5.5.5:26000 0\n");
    ResolverDouble resolver(ResolverDouble::FindsNothing);
    mWin->updateList();
    EXPECT_EQ(resolver.NamesAsked(), std::vector<std::string>{"quake.example.test"});
    EXPECT_EQ(statusText(mWin), "Could not connect to " + source + ": Unknown host");
    EXPECT_EQ(serverTexts(), (std::set<std::string>{"10.5.5.5:26000"}));
}

TEST_F(UpdateTest, MissingFileSourceSaysSo)
{
    std::string source = "file:" + mHome.path() + "/none-such.txt";
    show({source});
    mWin->updateList();
    std::string expected = "Could not connect to " + source + ": ";
    EXPECT_EQ(statusText(mWin).substr(0, expected.size()), expected);
}

TEST_F(UpdateTest, SilentWebServerTimesOut)
{
    FakeHttpServer silent("", true);
    ASSERT_TRUE(silent.Start());
    show({silent.Url()});
    Clock::time_point start = Clock::now();
    mWin->updateList();
    EXPECT_LT(msBetween(start, Clock::now()), 2500);
    std::string expected = "Could not connect to " + silent.Url() + ": ";
    EXPECT_EQ(statusText(mWin).substr(0, expected.size()), expected);
    EXPECT_FALSE(mWin->isBusy());
}

// With queryOnLoad the update is followed by a refresh of every server, old ones too.
TEST_F(UpdateTest, QueryOnLoadRefreshesAfterTheUpdate)
{
    FakeGameServer game;
    ASSERT_TRUE(game.Start());
    std::string path = listFile("empty.txt", "");
    show({"file:" + path}, "server " + game.HostText() + " 0\noption queryOnLoad true\n"
                           "option autoUpdate true\n");
    // Showing the window ran the update already, which then started the refresh.
    ASSERT_TRUE(runToEnd(mWin));
    EXPECT_EQ(game.RequestCount(), 1u);
    EXPECT_FALSE(serverAt(mWin, game.HostText())->mDown);
}

TEST_F(UpdateTest, AutoUpdateRunsAtStart)
{
    FakeHttpServer web("10.6.6.6:27000\n");
    ASSERT_TRUE(web.Start());
    show({web.Url()}, "option autoUpdate true\n");
    EXPECT_EQ(web.Requests().size(), 1u);
    EXPECT_EQ(serverTexts(), (std::set<std::string>{"10.6.6.6:27000"}));
}

TEST_F(UpdateTest, ListFileAddsOneServerPerLine)
{
    show({});
    std::string path = listFile("saved.txt",
                                "10.7.7.1:26000\n"
                                "010.7.7.2\n"               // leading zeros are decimal
                                "version 1.06.2.1\n"
                                "10.7.7.1:26000\n"          // already listed
                                "10.0.0.1234\n"             // glued to a further digit
                                "a 10.7.7.3 b 10.7.7.4\n");
    FILE *fp = fopen(path.c_str(), "r");
    ASSERT_NE(fp, nullptr);
    size_t before = mWin->servers().size();
    mWin->setViewTab(0);        // shows servers that never answered
    std::string error;
    EXPECT_TRUE(mWin->updateFromFile(fp, "list", &error));
    fclose(fp);
    std::set<std::string> texts = serverTexts();
    EXPECT_EQ(mWin->servers().size(), before + 4);
    for (const char *added : {"10.7.7.1:26000", "10.7.7.2:26000", "1.6.2.1:26000",
                              "10.7.7.3:26000"})
        EXPECT_TRUE(texts.count(added)) << added;
    EXPECT_EQ(shownAddresses(mWin),
              (std::vector<std::string>{"1.6.2.1", "10.7.7.1", "10.7.7.2", "10.7.7.3"}));
    EXPECT_EQ(statusText(mWin), countLine());
}

// A list read under no name counts the servers it receives the way a named one does: those
// listed already and the one just read.
TEST_F(UpdateTest, AListReadWithoutANameCountsItsServers)
{
    show({}, "server 10.5.5.5:26000 0\nserver 10.5.5.6:26000 0\n");
    std::string path = listFile("list.txt", "10.7.7.1:26000\n");
    FILE *fp = fopen(path.c_str(), "r");
    ASSERT_NE(fp, nullptr);
    std::vector<std::string> texts;
    XtAddCallback(mWin->statusWidget(), XmNvalueChangedCallback, recordStatus, &texts);
    std::string error;
    EXPECT_TRUE(mWin->updateFromFile(fp, nullptr, &error)) << error;
    XtRemoveCallback(mWin->statusWidget(), XmNvalueChangedCallback, recordStatus, &texts);
    fclose(fp);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "Received 3 servers...");
    EXPECT_EQ(mWin->serverCount(), 3);
}

// A long page read again adds nothing, and finds each server listed at once rather than
// by walking the whole list for every line.
TEST_F(UpdateTest, LongListReadAgainAddsNothingAndIsQuick)
{
    const int count = 19000;    // under the most one update may add
    std::string text;
    for (int i = 0; i < count; i++)
        text += "10.8." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1) + "\n";
    show({"file:" + listFile("long.txt", text)});
    FetchLimits limits;
    limits.totalMs = 10000;
    mWin->setFetchLimits(limits);
    mWin->updateList();
    ASSERT_EQ(mWin->serverCount(), count);

    // Half a second at most with the sanitizers on a busy machine; a walk of the whole
    // list for each line would take a minute, and be cut at the ten seconds.
    Clock::time_point start = Clock::now();
    mWin->updateList();
    EXPECT_LT(msBetween(start, Clock::now()), 3000.0);
    EXPECT_EQ(mWin->serverCount(), count);
}

// Deleted servers are forgotten: the same address may be added again.
TEST_F(UpdateTest, DeletedServerCanBeReadAgain)
{
    show({"file:" + listFile("two.txt", "10.8.0.1\n10.8.0.2\n")});
    mWin->updateList();
    ASSERT_EQ(mWin->serverCount(), 2);
    mWin->setViewTab(0);        // Delete takes only what the view shows
    serverAt(mWin, "10.8.0.1:26000")->SetSelected(true);
    mWin->deleteServers();
    ASSERT_EQ(mWin->serverCount(), 1);
    mWin->updateList();
    EXPECT_EQ(mWin->serverCount(), 2);
    EXPECT_NE(serverAt(mWin, "10.8.0.1:26000"), nullptr);
}

// ---- Sources that fail or hold on: a pipe with no writer, the descriptors a file source
// leaves, each failure told on standard error, and the refreshes after an update that failed

// Opened the usual way, a pipe that nobody writes to holds the open for good, and the
// window with it.
TEST_F(UpdateTest, APipeWithNoWriterEndsAfterTheSilenceAndCountsAsFailed)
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

TEST_F(UpdateTest, AFileSourceLeavesNoDescriptorOpen)
{
    show({"file:" + listFile("list.txt", "10.3.3.3\n10.3.3.4\n")});
    int descriptors = openDescriptors(getpid());
    mWin->updateList();
    mWin->updateList();
    EXPECT_EQ(mWin->serverCount(), 2);
    EXPECT_EQ(openDescriptors(getpid()), descriptors);
}

// The status line keeps only the count of failures; standard error names each source.
TEST_F(UpdateTest, EachFailedSourceIsToldOnItsOwnLine)
{
    std::string refused = "http://127.0.0.1:" + std::to_string(ClosedTcpPort()) + "/";
    std::string first = refused, second = refused + "list.txt";
    show({first, second});
    testing::internal::CaptureStderr();
    mWin->updateList();
    std::string told = testing::internal::GetCapturedStderr();
    std::string why = strerror(ECONNREFUSED);
    EXPECT_EQ(told, "Vireo: could not read the server list source " + first + ": " + why +
                    "\nVireo: could not read the server list source " + second + ": " +
                    why + "\n");
    EXPECT_EQ(statusText(mWin), "2 of 2 server list sources could not be read");
}

// A server's words reach the terminal too: a DEL among them is shown as "?", as every
// control character is.
TEST_F(UpdateTest, ADeleteInAServersStatusLineIsToldAsAQuestionMark)
{
    FakeHttpServer busy("HTTP/1.0 503 Busy\x7fNow\r\n\r\n");
    ASSERT_TRUE(busy.Start());
    show({busy.Url()});
    testing::internal::CaptureStderr();
    mWin->updateList();
    std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(told, "Vireo: could not read the server list source " + busy.Url() +
                    ": 503 Busy?Now\n");
    EXPECT_EQ(statusText(mWin), "Could not connect to " + busy.Url() + ": 503 Busy?Now");
}

// Nothing was read, so a query of the old list would only hide the failure from the user.
TEST_F(UpdateTest, QueryAfterLoadingStartsNoRefreshWhenEverySourceFails)
{
    FakeGameServer game;
    ASSERT_TRUE(game.Start());
    std::string refused = "http://127.0.0.1:" + std::to_string(ClosedTcpPort()) + "/";
    show({refused, "file:" + mHome.path() + "/none-such.txt"},
         "server " + game.HostText() + " 0\noption queryOnLoad true\n");
    ASSERT_TRUE(runToEnd(mWin));       // the query at start
    size_t asked = game.RequestCount();
    mWin->updateList();
    EXPECT_FALSE(mWin->running());
    fwtest::pump(300);
    EXPECT_EQ(game.RequestCount(), asked);
    EXPECT_EQ(statusText(mWin), "2 of 2 server list sources could not be read");
}

// At start the saved list is refreshed whatever the sources gave, as without the update:
// the built-in page failing left every saved server a dash until the player asked.
TEST_F(UpdateTest, AtStartQueryAfterLoadingRefreshesThoughEverySourceFails)
{
    FakeGameServer game;
    ASSERT_TRUE(game.Start());
    std::string refused = "http://127.0.0.1:" + std::to_string(ClosedTcpPort()) + "/";
    show({refused, "file:" + mHome.path() + "/none-such.txt"},
         "server " + game.HostText() + " 0\noption queryOnLoad true\noption autoUpdate true\n");
    ASSERT_TRUE(runToEnd(mWin));
    EXPECT_EQ(game.RequestCount(), 1u);
    EXPECT_FALSE(serverAt(mWin, game.HostText())->mDown);
    EXPECT_EQ(statusText(mWin), "2 of 2 server list sources could not be read");
}

// The failure comes back after the refresh that followed its update, once: a later
// Refresh All has its own ending.
TEST_F(UpdateTest, ALaterRefreshAllEndsWithTheCountLine)
{
    FakeGameServer game;
    ASSERT_TRUE(game.Start());
    std::string refused = "http://127.0.0.1:" + std::to_string(ClosedTcpPort()) + "/";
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

// ---- Ending an update that waits

// What the player does while the update reads: an event for a window, once the page has
// named atLines servers.
struct PlayerEvent {
    size_t atLines;
    Window window;
    XEvent event;
    int    afterMs = 0;     // and this long after
};

XEvent keyPress(Display *display, KeySym key)
{
    XEvent event = {};
    event.xkey.type = KeyPress;
    event.xkey.keycode = XKeysymToKeycode(display, key);
    event.xkey.same_screen = True;
    return event;
}

XEvent buttonPress(unsigned int button)
{
    XEvent event = {};
    event.xbutton.type = ButtonPress;
    event.xbutton.button = button;
    event.xbutton.x = event.xbutton.y = 4;
    event.xbutton.same_screen = True;
    return event;
}

// The update reads its sources inside one callback. A page that never ended held the window
// for the whole bound: Stop and Esc were drawn, but nothing took them. A list read whole
// comes first, so that queryOnLoad would refresh after it; a page after the endless one
// must never be asked.
class UpdateEndTest : public UpdateTest {
protected:
    // The endless page stalls after this many lines.
    virtual size_t silentAfter() const { return SIZE_MAX; }
    void SetUp() override
    {
        mPage = std::make_unique<TrickleServer>(50, silentAfter());
        ASSERT_TRUE(mLater.Start());
        show({"file:" + listFile("first.txt", "127.1.9.9\n"), mPage->url(), mLater.Url()},
             "filter all\noption queryOnLoad true\n");
        FetchLimits limits;
        limits.updateMs = limits.totalMs = 20000;
        mWin->setFetchLimits(limits);
        mDisplay = XtDisplay(mWin->baseWidget());
        mShell = XtWindow(mWin->baseWidget());
    }
    void TearDown() override
    {
        if (mPlayer.joinable())
            mPlayer.join();
    }
    // Sends each event from a client of the player's own, as the X server hands on a press;
    // mSentAt is when the last one went, mLinesAtSend how many servers the page had named.
    void playWhileReading(std::vector<PlayerEvent> events)
    {
        std::string name = DisplayString(mDisplay);
        mPlayer = std::thread([this, name, events]() mutable {
            Display *display = XOpenDisplay(name.c_str());
            ASSERT_NE(display, nullptr);
            Clock::time_point giveUp = Clock::now() + std::chrono::seconds(10);
            for (PlayerEvent &e : events) {
                while (mPage->linesSent() < e.atLines && Clock::now() < giveUp)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                if (mPage->linesSent() < e.atLines)
                    break;      // the update is over: the page is no longer read
                std::this_thread::sleep_for(std::chrono::milliseconds(e.afterMs));
                e.event.xany.display = display;
                e.event.xany.window = e.window;
                mLinesAtSend = mPage->linesSent();
                XSendEvent(display, e.window, False, NoEventMask, &e.event);
                XFlush(display);
                mSentAt = Clock::now();
            }
            XCloseDisplay(display);
        });
    }
    void update()
    {
        mWin->updateList();
        mEndedAt = Clock::now();
        mPlayer.join();
    }
    // The update ended within a second of the last press, what the page had named by then
    // kept and shown, no page after it asked and no refresh begun; the status line says
    // where it stopped.
    void expectStoppedKeepingWhatWasRead()
    {
        EXPECT_LT(msBetween(mSentAt, mEndedAt), 1000);
        ASSERT_GE(mLinesAtSend, std::min<size_t>(10, silentAfter()));
        for (size_t i = 0; i < mLinesAtSend; i++)
            EXPECT_NE(serverAt(mWin, TrickleServer::endlessAddress(i) + ":26000"), nullptr) << i;
        EXPECT_EQ(mWin->rowCount(), mWin->serverCount());
        EXPECT_EQ(statusText(mWin), "Server list update stopped at " + mPage->url());
        EXPECT_TRUE(mLater.Requests().empty());
        EXPECT_FALSE(mWin->running());
        EXPECT_FALSE(mWin->isBusy());
        EXPECT_TRUE(itemSensitive(mWin, "Server", "UpdateList"));
    }

    std::unique_ptr<TrickleServer> mPage;
    FakeHttpServer     mLater{"127.1.9.8\n"};
    Display           *mDisplay = nullptr;
    Window             mShell = None;
    std::thread        mPlayer;
    size_t             mLinesAtSend = 0;
    Clock::time_point  mSentAt, mEndedAt;
};

// A click elsewhere is dropped, not kept to run once the update is over.
TEST_F(UpdateEndTest, TheStopToolEndsItKeepingWhatWasRead)
{
    Widget stop = XtNameToWidget(mWin->baseWidget(), "*toolBar.stop");
    ASSERT_NE(stop, nullptr);
    playWhileReading({{5, XtWindow(mWin->serverGrid()), buttonPress(Button1)},
                      {10, XtWindow(stop), buttonPress(Button1)}});
    update();
    expectStoppedKeepingWhatWasRead();
}

TEST_F(UpdateEndTest, EscEndsItKeepingWhatWasRead)
{
    playWhileReading({{5, mShell, keyPress(mDisplay, XK_x)},
                      {10, mShell, keyPress(mDisplay, XK_Escape)}});
    update();
    expectStoppedKeepingWhatWasRead();
}

// A stop ends that update only: the next one reads every source, and says nothing of a stop.
TEST_F(UpdateEndTest, AnUpdateAfterAStopReadsEverySource)
{
    playWhileReading({{5, mShell, keyPress(mDisplay, XK_Escape)}});
    update();
    ASSERT_EQ(statusText(mWin), "Server list update stopped at " + mPage->url());
    FakeHttpServer first("127.1.8.1\n"), second("127.1.8.2\n");
    ASSERT_TRUE(first.Start());
    ASSERT_TRUE(second.Start());
    mWin->setSources({first.Url(), second.Url()});
    mWin->updateList();
    EXPECT_EQ(first.Requests().size(), 1u);
    EXPECT_EQ(second.Requests().size(), 1u);
    EXPECT_NE(serverAt(mWin, "127.1.8.1:26000"), nullptr);
    EXPECT_NE(serverAt(mWin, "127.1.8.2:26000"), nullptr);
    EXPECT_TRUE(mWin->running());       // the refresh after a whole update
    EXPECT_EQ(statusText(mWin).find("stopped at"), std::string::npos) << statusText(mWin);
}

// A page that stalled: nothing but the player's own doings wakes the update.
class StalledUpdateEndTest : public UpdateEndTest {
protected:
    size_t silentAfter() const override { return 5; }
};

// Counts the player's exposure, not those the window's own mapping may bring late.
static void noteExposed(Widget, XtPointer clientData, XEvent *event, Boolean *)
{
    if (event->xexpose.send_event)
        (*static_cast<int *>(clientData))++;
}

// The window looks alive while it waits: it is drawn when uncovered.
TEST_F(StalledUpdateEndTest, TheWindowIsDrawnWhileItWaits)
{
    int exposed = 0;
    XtAddEventHandler(mWin->statusWidget(), ExposureMask, False, noteExposed, &exposed);
    XEvent expose = {};
    expose.xexpose.type = Expose;
    expose.xexpose.width = expose.xexpose.height = 10;
    playWhileReading({{5, XtWindow(mWin->statusWidget()), expose, 100},
                      {5, mShell, keyPress(mDisplay, XK_Escape), 300}});
    update();
    XtRemoveEventHandler(mWin->statusWidget(), ExposureMask, False, noteExposed, &exposed);
    EXPECT_EQ(exposed, 1);
    expectStoppedKeepingWhatWasRead();
}

// The pointer crossing a tool while the update waits shows no tip over the update's line,
// nor the count line as it leaves: the player would take the update for over.
TEST_F(StalledUpdateEndTest, ThePointerOverAToolLeavesTheUpdatesLineAlone)
{
    Widget stop = XtNameToWidget(mWin->baseWidget(), "*toolBar.stop");
    ASSERT_NE(stop, nullptr);
    XEvent enter = {};
    enter.xcrossing.type = EnterNotify;
    enter.xcrossing.mode = NotifyNormal;
    enter.xcrossing.detail = NotifyAncestor;
    enter.xcrossing.same_screen = True;
    XEvent leave = enter;
    leave.xcrossing.type = LeaveNotify;
    std::vector<std::string> texts;
    XtAddCallback(mWin->statusWidget(), XmNvalueChangedCallback, recordStatus, &texts);
    playWhileReading({{5, XtWindow(stop), enter}, {5, XtWindow(stop), leave, 100},
                      {5, mShell, keyPress(mDisplay, XK_Escape), 100}});
    update();
    XtRemoveCallback(mWin->statusWidget(), XmNvalueChangedCallback, recordStatus, &texts);
    for (const std::string &text : texts)
        EXPECT_TRUE(text.rfind("Updating server list from ", 0) == 0 ||
                    text == "Server list update stopped at " + mPage->url()) << text;
}

// Other clients may send the window events without end. Those the update did not act on
// stayed queued while it waited: a flood of twelve seconds took the program to gigabytes.
TEST_F(StalledUpdateEndTest, WhatOtherClientsSendDoesNotPileUpWhileItWaits)
{
    XEvent noise[3] = {};
    noise[0].xclient.type = ClientMessage;
    noise[0].xclient.message_type = XInternAtom(mDisplay, "VIREO_TEST_NOISE", False);
    noise[0].xclient.format = 32;
    noise[1].xproperty.type = PropertyNotify;
    noise[1].xproperty.atom = XA_WM_NAME;
    noise[2].xcrossing.type = EnterNotify;
    std::vector<PlayerEvent> events;
    for (int i = 0; i < 9000; i++)
        events.push_back({5, mShell, noise[i % 3]});
    events.push_back({5, mShell, keyPress(mDisplay, XK_Escape)});
    playWhileReading(events);
    update();
    XSync(mDisplay, False);
    EXPECT_LT(XQLength(mDisplay), 100);
    EXPECT_LT(msBetween(mSentAt, mEndedAt), 1000);
    EXPECT_EQ(statusText(mWin), "Server list update stopped at " + mPage->url());
}

// A status write reads what came meanwhile into the queue, where no wake of the connection
// tells of it: the update still finds the key there, though its page has stalled. The line
// is drawn and every answer to its drawing read first, so that nothing else comes.
static void escOnFirstServer(Widget w, XtPointer clientData, XtPointer)
{
    bool *sent = static_cast<bool *>(clientData);
    char *text = XmTextFieldGetString(w);
    if (!*sent && strstr(text, ": 1 servers...")) {
        *sent = true;
        XmUpdateDisplay(w);
        XSync(XtDisplay(w), False);
        XEvent key = keyPress(XtDisplay(w), XK_Escape);
        key.xkey.display = XtDisplay(w);
        key.xkey.window = XtWindow(w);
        XPutBackEvent(XtDisplay(w), &key);
    }
    XtFree(text);
}

TEST_F(UpdateTest, AKeyReadWithTheStatusLineEndsAStalledPage)
{
    TrickleServer page(50, 1);
    show({page.url()});
    FetchLimits limits;
    limits.readMs = 10000;
    limits.updateMs = limits.totalMs = 20000;
    mWin->setFetchLimits(limits);
    bool sent = false;
    XtAddCallback(mWin->statusWidget(), XmNvalueChangedCallback, escOnFirstServer, &sent);
    Clock::time_point start = Clock::now();
    mWin->updateList();
    double took = msBetween(start, Clock::now());
    XtRemoveCallback(mWin->statusWidget(), XmNvalueChangedCallback, escOnFirstServer, &sent);
    EXPECT_TRUE(sent);
    EXPECT_LT(took, 1000);
    EXPECT_EQ(statusText(mWin), "Server list update stopped at " + page.url());
}

// The system's resolver cannot be interrupted. A source's host that a name server never
// answers must not hold the update past the player's Esc, and what he types after the Esc
// is left for the window.
TEST_F(UpdateTest, EscEndsAStalledHostLookupAndTheNextKeyIsLeftForTheWindow)
{
    FakeHttpServer later("10.4.4.4\n");
    ASSERT_TRUE(later.Start());
    std::string source = "http://quake.example.test/servers.txt";
    show({source, later.Url()});
    FetchLimits limits;
    limits.updateMs = limits.totalMs = limits.connectMs = 20000;
    mWin->setFetchLimits(limits);
    ResolverDouble resolver(ResolverDouble::Stalls);
    Display *display = XtDisplay(mWin->baseWidget());
    Window shell = XtWindow(mWin->baseWidget());
    std::string name = DisplayString(display);
    KeyCode q = XKeysymToKeycode(display, XK_q);
    Clock::time_point sentAt;
    std::thread player([&] {
        if (!resolver.WaitForNames(1, std::chrono::seconds(10)))
            return;
        Display *own = XOpenDisplay(name.c_str());
        for (KeySym key : {(KeySym)XK_Escape, (KeySym)XK_q}) {
            XEvent press = keyPress(own, key);
            press.xkey.display = own;
            press.xkey.window = shell;
            XSendEvent(own, shell, False, NoEventMask, &press);
        }
        XSync(own, False);
        sentAt = Clock::now();
        XCloseDisplay(own);
    });
    mWin->updateList();
    Clock::time_point endedAt = Clock::now();
    player.join();

    EXPECT_LT(msBetween(sentAt, endedAt), 1000);
    EXPECT_EQ(statusText(mWin), "Server list update stopped at " + source);
    EXPECT_TRUE(later.Requests().empty());
    XSync(display, False);
    XEvent next;
    ASSERT_TRUE(XCheckTypedWindowEvent(display, shell, KeyPress, &next));
    EXPECT_EQ(next.xkey.keycode, q);
}

// The manager's close is left to the event loop, which closes the window as at any time.
TEST_F(UpdateEndTest, TheManagersCloseEndsItAndIsLeftForTheLoop)
{
    XEvent close = {};
    close.xclient.type = ClientMessage;
    close.xclient.message_type = XInternAtom(mDisplay, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = (long)XInternAtom(mDisplay, "WM_DELETE_WINDOW", False);
    playWhileReading({{5, mShell, close}});
    update();
    EXPECT_LT(msBetween(mSentAt, mEndedAt), 1000);
    ASSERT_GT(XPending(mDisplay), 0);
    XEvent next;
    XPeekEvent(mDisplay, &next);
    EXPECT_EQ(next.type, ClientMessage);
    EXPECT_EQ((Atom)next.xclient.data.l[0], (Atom)close.xclient.data.l[0]);
    EXPECT_TRUE(mLater.Requests().empty());
    EXPECT_FALSE(mWin->running());
    EXPECT_FALSE(mWin->isBusy());
}
