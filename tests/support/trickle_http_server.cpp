// trickle_http_server.cpp - the slow web server for tests of a list update that takes long.
#include "tests/support/trickle_http_server.h"

#include "tests/support/fake_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

// Page mode. start() launches the serving thread, so mPage and mGapMs are set before it can read
// them.
TrickleServer::TrickleServer(const std::string &page, int gapMs) : mPage(page), mGapMs(gapMs)
{
    start();
}

// Endless mode. mEndless and mSilentAfter are set before start() runs the thread that reads them.
TrickleServer::TrickleServer(int gapMs, size_t silentAfter)
    : mGapMs(gapMs), mEndless(true), mSilentAfter(silentAfter)
{
    start();
}

// mStop is set before the join. serve() polls every 20 ms, and both send loops check mStop before
// each write, so the join waits at most about one gap. The listening socket is closed only after
// the thread can no longer poll it.
TrickleServer::~TrickleServer()
{
    mStop = true;
    mThread.join();
    close(mListen);
}

std::string TrickleServer::endlessAddress(size_t n)
{
    return "127.1." + std::to_string(n / 250 % 256) + "." + std::to_string(n % 250 + 1);
}

void TrickleServer::start()
{
    // The address is zeroed, so the port is 0 and the system picks a free one; getsockname reads
    // it back for the URL.
    mListen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    struct sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(mListen, (struct sockaddr *)&address, sizeof address);
    listen(mListen, 1);
    getsockname(mListen, (struct sockaddr *)&address, &size);
    mUrl = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    // The thread starts last, once mListen and mUrl are ready, because url() may be read as soon
    // as the constructor returns.
    mThread = std::thread([this] { serve(); });
}

void TrickleServer::serve()
{
    // A 20 ms poll lets the thread notice mStop while no client has come. Only one client is ever
    // accepted, and then the thread ends.
    struct pollfd p = {mListen, POLLIN, 0};
    while (!mStop && poll(&p, 1, 20) <= 0) {
    }
    if (mStop)
        return;
    int client = accept(mListen, nullptr, nullptr);
    std::string request;
    // ReadHttpRequest is given this wait. It returns once fd is readable, or false once the server
    // is stopped.
    auto waitReadable = [this](int fd) {
        struct pollfd c = {fd, POLLIN, 0};
        while (!mStop && poll(&c, 1, 20) <= 0) {
        }
        return !mStop;
    };
    if (ReadHttpRequest(client, waitReadable, &request)) {
        // Whichever mode was chosen, a refused request gets its error answer with no gap between
        // bytes.
        std::string fault = HttpRequestFault(request);
        if (!fault.empty())
            sendSlowly(client, BadRequestAnswer(fault), 0);
        else if (mEndless)
            serveEndless(client);
        else
            sendSlowly(client, mPage, mGapMs);
    }
    close(client);
}

// False once the client has gone or the server is stopped.
bool TrickleServer::sendSlowly(int client, const std::string &text, int gapMs)
{
    // Each byte is its own send, followed by a gapMs sleep, including after the last byte. A
    // 10-byte page at 100 ms takes about a second.
    for (size_t i = 0; i < text.size(); i++) {
        if (mStop || send(client, &text[i], 1, MSG_NOSIGNAL) != 1)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
    }
    return true;
}

void TrickleServer::serveEndless(int client)
{
    // The HTTP/1.0 head has no length, so the body has no end the client can foresee.
    std::string head = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";
    if (send(client, head.data(), head.size(), MSG_NOSIGNAL) != (ssize_t)head.size())
        return;
    for (size_t n = 0; !mStop; n++) {
        // Past silentAfter lines the connection stays open. The loop wakes every 20 ms only to see
        // mStop.
        if (n >= mSilentAfter) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        std::string line = "server " + endlessAddress(n) + "\n";
        if (send(client, line.data(), line.size(), MSG_NOSIGNAL) != (ssize_t)line.size())
            return;
        // linesSent() counts only lines that were fully written.
        mLines = n + 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(mGapMs));
    }
}
