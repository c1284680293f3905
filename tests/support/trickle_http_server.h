// trickle_http_server.h - a web server on 127.0.0.1 that is slow without ever falling
// silent: it sends its page a little at a time, or lines without end. Runs on its own thread
// and refuses what a strict web server refuses, as FakeHttpServer does.
#ifndef VIREO_TESTS_SUPPORT_TRICKLE_HTTP_SERVER_H
#define VIREO_TESTS_SUPPORT_TRICKLE_HTTP_SERVER_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

class TrickleServer {
public:
    // Sends page to the first client one byte per gapMs, then closes.
    TrickleServer(const std::string &page, int gapMs);
    // Answers the first client "200 OK", then one line per gapMs for ever, each naming a
    // server of its own: "server 127.1.<n / 250>.<n % 250 + 1>", an address of this machine
    // (a list's 127.0.0.x is passed over), so that a query of them reaches no other host;
    // or, after silentAfter
    // lines, nothing more, the connection held open: a page that stalled.
    explicit TrickleServer(int gapMs, size_t silentAfter = SIZE_MAX);
    ~TrickleServer();
    TrickleServer(const TrickleServer &) = delete;
    TrickleServer &operator=(const TrickleServer &) = delete;

    const std::string &url() const { return mUrl; }
    size_t linesSent() const { return mLines; }
    // The address the endless page names on its line n (from 0).
    static std::string endlessAddress(size_t n);

private:
    void start();
    void serve();
    bool sendSlowly(int client, const std::string &text, int gapMs);
    void serveEndless(int client);

    std::string         mPage;
    int                 mGapMs;
    bool                mEndless = false;
    size_t              mSilentAfter = SIZE_MAX;
    int                 mListen = -1;
    std::string         mUrl;
    std::atomic<bool>   mStop{false};
    std::atomic<size_t> mLines{0};
    std::thread         mThread;
};

#endif
