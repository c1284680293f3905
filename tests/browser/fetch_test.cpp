// fetch_test.cpp - reading server-list sources: files, web pages, refusals and silences.
#include "browser/fetch.h"

#include "browser/httpAnswer.h"
#include "tests/support/descriptors.h"
#include "tests/support/fake_http_server.h"
#include "tests/support/resolver_double.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <thread>
#include <unistd.h>

using Clock = std::chrono::steady_clock;

class FetchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char path[] = "/tmp/vireo-list-XXXXXX";
        int fd = mkstemp(path);
        ASSERT_GE(fd, 0);
        close(fd);
        mFile = path;
        mLimits.connectMs = 300;
        mLimits.readMs = 300;
        mLimits.totalMs = 3000;
    }
    void TearDown() override { unlink(mFile.c_str()); }

    bool fetch(const std::string &source)
    {
        mLines.clear();
        mError.clear();
        Clock::time_point start = Clock::now();
        bool ok = fetchSource(source.c_str(), [this](const char *line, size_t length) {
            mLines.emplace_back(line, length);
            return true;
        }, &mError, mLimits, mWatch);
        mElapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start)
                         .count();
        return ok;
    }
    std::string              mFile;
    FetchLimits              mLimits;
    FetchWatch               mWatch;
    std::vector<std::string> mLines;
    std::string              mError;
    long                     mElapsedMs = 0;
};

TEST_F(FetchTest, AFileSourceGivesEveryLineTheLastOneToo)
{
    std::ofstream(mFile) << "10.0.0.1:27500\n\nsecond line\nlast without feed";
    ASSERT_TRUE(fetch("file:" + mFile));
    EXPECT_EQ(mLines, (std::vector<std::string>{"10.0.0.1:27500\n", "\n", "second line\n",
                                                "last without feed"}));
}

// A reader that has had enough ends the source there, the last partial line unread.
TEST_F(FetchTest, ASinkThatWantsNoMoreEndsTheReading)
{
    std::ofstream(mFile) << "one\ntwo\nthree\nlast without feed";
    std::vector<std::string> lines;
    ASSERT_TRUE(fetchSource(("file:" + mFile).c_str(), [&lines](const char *line, size_t length) {
        lines.emplace_back(line, length);
        return lines.size() < 2;
    }, &mError, mLimits));
    EXPECT_EQ(lines, (std::vector<std::string>{"one\n", "two\n"}));
}

TEST_F(FetchTest, AFileThatCannotBeOpenedFailsWithItsReason)
{
    EXPECT_FALSE(fetch("file:/nonexistent/servers.txt"));
    EXPECT_EQ(mError, strerror(ENOENT));
    EXPECT_FALSE(fetch("file:/tmp"));           // a folder is no list
    EXPECT_EQ(mError, strerror(EISDIR));
}

TEST_F(FetchTest, LongLinesAreCutAndTheNextLineIsWhole)
{
    mLimits.maxLine = 16;
    std::ofstream(mFile) << std::string(100000, 'x') << "\n10.0.0.2\n";
    ASSERT_TRUE(fetch("file:" + mFile));
    EXPECT_EQ(mLines, (std::vector<std::string>{std::string(16, 'x'), "10.0.0.2\n"}));
}

TEST_F(FetchTest, ALineOf1023BytesIsWholeAndALongerOneIsCut)
{
    std::ofstream(mFile) << std::string(1023, 'x') << "\n" << std::string(1024, 'y') << "\n";
    ASSERT_TRUE(fetch("file:" + mFile));
    EXPECT_EQ(mLines, (std::vector<std::string>{std::string(1023, 'x') + "\n",
                                                std::string(1023, 'y')}));
}

TEST_F(FetchTest, AnEndlessFileEndsInATimeOut)
{
    mLimits.totalMs = 300;
    EXPECT_FALSE(fetch("file:/dev/zero"));
    EXPECT_EQ(mError, strerror(ETIMEDOUT));
    EXPECT_LT(mElapsedMs, 2000);
}

TEST_F(FetchTest, AWebPageIsAskedForAndReadWhole)
{
    FakeHttpServer server("HTTP/1.0 200 OK\nContent-Type: text/plain\n\n"
                          "10.0.0.1:27500\r\n10.0.0.2\nno feed at the end 10.0.0.3");
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(fetch(server.Url("/quake/list.txt")));
    ASSERT_EQ(server.Requests().size(), 1u);
    std::string host = "127.0.0.1:" + std::to_string(server.Port());
    EXPECT_EQ(server.Requests()[0], "GET /quake/list.txt HTTP/1.0\r\nHost: " + host + "\r\n\r\n");
    EXPECT_EQ(mLines, (std::vector<std::string>{"10.0.0.1:27500\r\n", "10.0.0.2\n"}));
    // A scheme in capitals is still http; a host's name is looked up, and named to it.
    std::string named = "localhost:" + std::to_string(server.Port());
    ASSERT_TRUE(fetch("HTTP://" + named + "/list"));
    ASSERT_TRUE(server.WaitForRequests(2, std::chrono::seconds(2)));
    EXPECT_EQ(server.Requests()[1], "GET /list HTTP/1.0\r\nHost: " + named + "\r\n\r\n");
    EXPECT_EQ(mLines.size(), 2u);
}

// A page moved or gone was read as a list: its status and headers scanned for servers. A
// redirect's place is only text in the answer: it is told, never asked. What a hostile
// server says is told plain and short.
TEST_F(FetchTest, AnAnswerThatIsNoPageFailsWithItsStatusItsBodyUnread)
{
    const struct {
        std::string answer, told;
    } answers[] = {
        {"HTTP/1.1 404 Not Found\r\nServer: 10.0.0.8\r\n\r\nNo list; try 10.0.0.9\n",
         "404 Not Found"},
        {"HTTP/1.0 301 Moved Permanently\r\nlocation:   http://192.0.2.55/list.txt\r\n\r\n"
         "<a href=\"http://192.0.2.55/list.txt\">moved</a>\n",
         "301 Moved Permanently, now at http://192.0.2.55/list.txt"},
        {"HTTP/1.0 500 \x1b[2J" + std::string(1000, 'x') + "\r\n\r\n",
         "500 ?[2J" + std::string(HttpAnswer::MaxText - 8, 'x')},
        {"HTTP/1.0 000 Zero\r\n\r\n10.0.0.9\n", "000 Zero"},
    };
    for (const auto &a : answers) {
        SCOPED_TRACE(a.told.substr(0, 20));
        mLines.clear();
        FakeHttpServer server(a.answer);
        ASSERT_TRUE(server.Start());
        EXPECT_FALSE(fetch(server.Url("/list")));
        EXPECT_EQ(mError, a.told);
        EXPECT_TRUE(mLines.empty());
    }
}

// An HTTP/1.1 server may send the page in chunks: read raw, their sizes were scanned as
// addresses and the lines cut at their edges. Chunks that cannot be read, or a coding that is
// not read, fail the source with their reason, nothing scanned.
TEST_F(FetchTest, AChunkedAnswerIsReadAsTheBodyItCarriesOrFailed)
{
    FakeHttpServer chunked(ChunkedAnswer("10.0.0.1:27500\n127.0.1.1:49302\n10.0.0.2\n", 7));
    ASSERT_TRUE(chunked.Start());
    ASSERT_TRUE(fetch(chunked.Url("/list")));
    EXPECT_EQ(mLines, (std::vector<std::string>{"10.0.0.1:27500\n", "127.0.1.1:49302\n",
                                                "10.0.0.2\n"}));
    const struct {
        std::string answer, told;
    } unread[] = {
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10.0.0.3\r\n0\r\n\r\n",
         "Chunked answer that cannot be read"},
        // A chunk longer than its size said.
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n8\r\n10.0.0.3:26001\r\n0\r\n\r\n",
         "Chunked answer that cannot be read"},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n9\r\n10.0.0.3\n\r\n0\r\n\r\n",
         "Transfer-Encoding \"gzip, chunked\" not supported"},
    };
    for (const auto &u : unread) {
        FakeHttpServer server(u.answer);
        ASSERT_TRUE(server.Start());
        EXPECT_FALSE(fetch(server.Url("/list")));
        EXPECT_EQ(mError, u.told);
        EXPECT_EQ(mLines, (std::vector<std::string>{})) << u.told;
    }
}

// A server that keeps the connection for a next request has said all it will once the
// length it gave has come; waiting for its close failed the page at the read limit.
TEST_F(FetchTest, AnAnswerIsReadToItsContentLength)
{
    std::string body = "10.0.0.1\n10.0.0.2\n";
    FakeHttpServer server("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                          "\r\n\r\n" + body + "10.0.0.3\n");
    server.HoldOpen();
    ASSERT_TRUE(server.Start());
    EXPECT_TRUE(fetch(server.Url("/list"))) << mError;
    EXPECT_EQ(mLines, (std::vector<std::string>{"10.0.0.1\n", "10.0.0.2\n"}));
    FakeHttpServer empty("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    empty.HoldOpen();
    ASSERT_TRUE(empty.Start());
    EXPECT_TRUE(fetch(empty.Url("/list"))) << mError;
    EXPECT_EQ(mLines, (std::vector<std::string>{}));
}

// A server that sends the file with no status line is read as the file.
TEST_F(FetchTest, AnAnswerWithoutAStatusLineIsReadWhole)
{
    FakeHttpServer server("10.0.0.1:27500\nHTTP/1.0 404 is only text here 10.0.0.2\n");
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(fetch(server.Url("/list.txt")));
    EXPECT_EQ(mLines, (std::vector<std::string>{"10.0.0.1:27500\n",
                                                "HTTP/1.0 404 is only text here 10.0.0.2\n"}));
}

TEST_F(FetchTest, ALongPathIsSentWhole)
{
    FakeHttpServer server("HTTP/1.0 200 OK\n\n");
    ASSERT_TRUE(server.Start());
    std::string path = "/" + std::string(400, 'p');
    ASSERT_TRUE(fetch(server.Url(path)));
    ASSERT_TRUE(server.WaitForRequests(1, std::chrono::seconds(2)));
    EXPECT_EQ(server.Requests()[0], httpRequest(path.c_str(), "127.0.0.1", server.Port()));
}

// A web server's own port goes without saying, as browsers send it.
TEST(HttpRequestTest, TheHostIsNamedWithItsPortUnlessItIs80)
{
    EXPECT_EQ(httpRequest("/list", "localhost", 80),
              "GET /list HTTP/1.0\r\nHost: localhost\r\n\r\n");
    EXPECT_EQ(httpRequest("/list", "localhost", 8080),
              "GET /list HTTP/1.0\r\nHost: localhost:8080\r\n\r\n");
}

TEST_F(FetchTest, ARefusedPortFailsAtOnce)
{
    FakeHttpServer server("");
    ASSERT_TRUE(server.Start());
    std::string url = server.Url("/");
    server.Stop();                              // nothing listens there now
    EXPECT_FALSE(fetch(url));
    EXPECT_EQ(mError, strerror(ECONNREFUSED));
    EXPECT_TRUE(mLines.empty());
}

// Only HTTP is spoken: a source of any other scheme is refused, its server never asked,
// its host never looked up.
TEST_F(FetchTest, ASourceOfAnotherSchemeIsRefusedUnasked)
{
    FakeHttpServer server("10.0.0.1\n");
    ASSERT_TRUE(server.Start());
    EXPECT_FALSE(fetch("gopher://127.0.0.1:" + std::to_string(server.Port()) + "/"));
    EXPECT_EQ(mError, strerror(EPROTONOSUPPORT));
    EXPECT_FALSE(server.WaitForRequests(1, std::chrono::milliseconds(300)));
    ResolverDouble resolver(ResolverDouble::Stalls);
    EXPECT_FALSE(fetch("ftp://ftp.quake.example.test/servers.txt"));
    EXPECT_EQ(mError, strerror(EPROTONOSUPPORT));
    EXPECT_TRUE(resolver.NamesAsked().empty());
}

TEST_F(FetchTest, AServerThatNeverAnswersTimesOut)
{
    FakeHttpServer server("", true);
    ASSERT_TRUE(server.Start());
    EXPECT_FALSE(fetch(server.Url("/")));
    EXPECT_EQ(mError, strerror(ETIMEDOUT));
    EXPECT_GE(mElapsedMs, 250);
    EXPECT_LT(mElapsedMs, 2000);
}

TEST_F(FetchTest, AConnectThatHangsTimesOut)
{
    FullTcpListener listener;
    ASSERT_NE(listener.Port(), 0);
    mLimits.readMs = 10000;
    mLimits.totalMs = 20000;
    EXPECT_FALSE(fetch("http://127.0.0.1:" + std::to_string(listener.Port()) + "/"));
    EXPECT_EQ(mError, strerror(ETIMEDOUT));
    EXPECT_LT(mElapsedMs, 2000);                // the connect limit, not the read limit
}

// A reader that is asked to end while it waits (a player's Stop, a signal) gives up at once,
// however long its limits would have let it wait: in a connect under way or for a page.
class FetchEndTest : public FetchTest {
protected:
    void SetUp() override
    {
        FetchTest::SetUp();
        ASSERT_EQ(pipe2(mAsk, O_CLOEXEC), 0);
        mLimits.connectMs = mLimits.readMs = 20000;
        mLimits.totalMs = 30000;
        mWatch.wakeFds = {mAsk[0]};
        mWatch.askedToEnd = [this] {
            struct pollfd p = {mAsk[0], POLLIN, 0};
            return poll(&p, 1, 0) > 0;
        };
        mWatch.sliceMs = 5000;      // the wake, not the slice, must end the wait
    }
    void TearDown() override
    {
        if (mAsker.joinable())
            mAsker.join();
        close(mAsk[0]);
        close(mAsk[1]);
        FetchTest::TearDown();
    }
    void askToEndAfter(int ms)
    {
        mAsker = std::thread([this, ms] {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            EXPECT_EQ(write(mAsk[1], "x", 1), 1);
        });
    }
    void expectEndedAtOnce()
    {
        EXPECT_EQ(mError, strerror(ECANCELED));
        EXPECT_GE(mElapsedMs, 150);
        EXPECT_LT(mElapsedMs, 1000);
    }

    int         mAsk[2] = {-1, -1};
    std::thread mAsker;
};

TEST_F(FetchEndTest, APageThatNeverAnswersIsGivenUp)
{
    FakeHttpServer server("", true);
    ASSERT_TRUE(server.Start());
    askToEndAfter(200);
    EXPECT_FALSE(fetch(server.Url("/")));
    expectEndedAtOnce();
}

TEST_F(FetchEndTest, AConnectUnderWayIsGivenUp)
{
    FullTcpListener listener;
    ASSERT_NE(listener.Port(), 0);
    askToEndAfter(200);
    EXPECT_FALSE(fetch("http://127.0.0.1:" + std::to_string(listener.Port()) + "/"));
    expectEndedAtOnce();
}

// The system's resolver cannot be interrupted; a lookup that stalls is given up all the same.
TEST_F(FetchEndTest, AHostLookupThatStallsIsGivenUp)
{
    ResolverDouble resolver(ResolverDouble::Stalls);
    mAsker = std::thread([this, &resolver] {
        if (resolver.WaitForNames(1, std::chrono::seconds(10)))
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(write(mAsk[1], "x", 1), 1);
    });
    EXPECT_FALSE(fetch("http://quake.example.test/servers.txt"));
    mAsker.join();
    EXPECT_EQ(resolver.NamesAsked(), std::vector<std::string>{"quake.example.test"});
    expectEndedAtOnce();
}

TEST_F(FetchEndTest, AFileThatNeverEndsIsGivenUp)
{
    askToEndAfter(200);
    EXPECT_FALSE(fetch("file:/dev/zero"));
    expectEndedAtOnce();
}

// What asks to end may wake nothing (a key already read into the toolkit's queue): the
// slices still find it, long before the page's own limit.
TEST_F(FetchEndTest, AnEndAskedWithoutAWakeIsFoundBetweenSlices)
{
    std::atomic<bool> asked{false};
    mWatch.wakeFds.clear();
    mWatch.askedToEnd = [&asked] { return asked.load(); };
    mWatch.sliceMs = 100;
    FakeHttpServer server("", true);
    ASSERT_TRUE(server.Start());
    mAsker = std::thread([&asked] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        asked = true;
    });
    EXPECT_FALSE(fetch(server.Url("/")));
    mAsker.join();
    expectEndedAtOnce();
}
