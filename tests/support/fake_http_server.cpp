// fake_http_server.cpp - the scripted web server for tests of the server-list update.
#include "tests/support/fake_http_server.h"

#include "tests/support/descriptors.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <strings.h>

FakeHttpServer::FakeHttpServer(const std::string &answer, bool silent)
    : mAnswer(answer), mSilent(silent)
{
}

FakeHttpServer::~FakeHttpServer()
{
    // Stopping here joins the thread before members go; a still-joinable std::thread would end the
    // program when destroyed.
    Stop();
}

bool FakeHttpServer::Start()
{
    // A second Start while the thread runs keeps the same socket and port.
    if (mThread.joinable())
        return true;
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    struct sockaddr_in address;
    memset(&address, 0, sizeof address);
    // Port zero from the memset lets the kernel pick a free port, which getsockname then reads
    // back.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(fd, (struct sockaddr *)&address, sizeof address) != 0 || listen(fd, 16) != 0
        || getsockname(fd, (struct sockaddr *)&address, &size) != 0
        || pipe2(mWake, O_CLOEXEC) != 0) {
        close(fd);
        return false;
    }
    mListenFd = MoveDescriptorHigh(fd);
    mPort = ntohs(address.sin_port);
    // The thread starts last, once the descriptors and port it reads are set.
    mThread = std::thread(&FakeHttpServer::Run, this);
    return true;
}

void FakeHttpServer::Stop()
{
    if (!mThread.joinable())
        return;
    char byte = 0;
    // The byte is never read, so the pipe stays readable and every later WaitReadable, even inside
    // WaitForClose, returns false.
    ssize_t woken = write(mWake[1], &byte, 1);  // ends every poll of the thread
    (void)woken;
    // Joining first keeps the thread from polling the descriptors closed below.
    mThread.join();
    close(mListenFd);
    close(mWake[0]);
    close(mWake[1]);
    mListenFd = mWake[0] = mWake[1] = -1;
}

std::string FakeHttpServer::Url(const std::string &path) const
{
    return "http://127.0.0.1:" + std::to_string(mPort) + path;
}

std::vector<std::string> FakeHttpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mRequests;
}

bool FakeHttpServer::WaitForRequests(size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(mMutex);
    return mArrived.wait_for(lock, timeout, [&] { return mRequests.size() >= count; });
}

bool FakeHttpServer::WaitReadable(int fd)
{
    struct pollfd fds[2] = {{fd, POLLIN, 0}, {mWake[0], POLLIN, 0}};
    while (poll(fds, 2, -1) < 0)
        ;
    // Stop wins: with the wake pipe readable this is false even if fd has data too.
    return !(fds[1].revents & POLLIN);
}

void FakeHttpServer::Run()
{
    while (WaitReadable(mListenFd)) {
        int client = accept4(mListenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        // Clients are served one at a time, so a held connection delays the next accept until
        // Stop.
        ServeOne(client);
        close(client);
    }
}

void FakeHttpServer::ServeOne(int client)
{
    std::string request;
    if (!ReadHttpRequest(client, [this](int fd) { return WaitReadable(fd); }, &request))
        return;
    {
        // The request is stored before it is judged, so refused requests are counted and waited
        // for too.
        std::lock_guard<std::mutex> lock(mMutex);
        mRequests.push_back(request);
        mArrived.notify_all();
    }
    std::string fault = HttpRequestFault(request);
    if (!fault.empty()) {
        SendAll(client, BadRequestAnswer(fault));
        return;
    }
    // Silent sends nothing and holds the connection; HoldOpen sends the answer and then holds it.
    if (!mSilent)
        SendAll(client, mAnswer);
    if (mSilent || mHoldOpen)
        WaitForClose(client);
}

void FakeHttpServer::SendAll(int client, const std::string &text)
{
    size_t sent = 0;
    while (sent < text.size()) {
        // MSG_NOSIGNAL turns a send to a closed client into an error, not a SIGPIPE ending the
        // test process; on error the rest is dropped.
        ssize_t n = send(client, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += (size_t)n;
    }
}

// Holds the connection open and says nothing until the client goes or the test stops the
// server.
void FakeHttpServer::WaitForClose(int client)
{
    while (WaitReadable(client)) {
        char buffer[512];
        if (recv(client, buffer, sizeof buffer, 0) <= 0)
            break;
    }
}

// ---- Requests as a strict web server takes them

bool ReadHttpRequest(int fd, const std::function<bool(int)> &waitReadable, std::string *request)
{
    const size_t most = 64 * 1024;
    // Both "\n\n" and "\n\r\n" end the headers, so bare line feeds are still read whole and
    // refused later; past 64 KiB reading stops and returns true.
    while (request->find("\n\n") == std::string::npos
           && request->find("\n\r\n") == std::string::npos && request->size() < most) {
        if (!waitReadable(fd))
            return false;
        char buffer[512];
        ssize_t received = recv(fd, buffer, sizeof buffer, 0);
        // On end of stream a partial request still counts, and HttpRequestFault then refuses it.
        if (received <= 0)
            return !request->empty();
        request->append(buffer, (size_t)received);
    }
    return true;
}

static bool startsWithNoCase(const std::string &text, size_t at, const char *prefix)
{
    return strncasecmp(text.c_str() + at, prefix, strlen(prefix)) == 0;
}

std::string HttpRequestFault(const std::string &request)
{
    bool host = false;
    for (size_t at = 0; at < request.size();) {
        size_t feed = request.find('\n', at);
        if (feed == std::string::npos)
            return "request ends inside a line";
        // Testing feed == at first keeps feed - 1 from wrapping when the text starts with a line
        // feed.
        if (feed == at || request[feed - 1] != '\r')
            return "missing CR before LF in header";
        // For "GET /list HTTP/1.0\r\n" the last space before the line feed precedes the version,
        // whose 8 bytes must be exactly HTTP/1.0.
        if (at == 0 && (!startsWithNoCase(request, 0, "GET /")
                        || request.compare(request.rfind(' ', feed) + 1, 8, "HTTP/1.0") != 0))
            return "request line is not \"GET <path> HTTP/1.0\"";
        // A Host line counts only with something after the colon: "Host:\r" is 6 bytes and does
        // not.
        if (startsWithNoCase(request, at, "Host:") && feed - at > strlen("Host:\r"))
            host = true;
        at = feed + 1;
    }
    return host ? "" : "missing Host header";
}

std::string BadRequestAnswer(const std::string &fault)
{
    return "HTTP/1.0 400 Bad Request\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n" +
           fault + "\n";
}

std::string ChunkedAnswer(const std::string &body, size_t chunkSize)
{
    std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n"
                         "Transfer-Encoding: chunked\r\n\r\n";
    char size[32];
    // A 10-byte body with chunkSize 4 gives chunks of 4, 4 and 2, each led by its size in hex.
    for (size_t at = 0; at < body.size(); at += chunkSize) {
        std::string chunk = body.substr(at, chunkSize);
        snprintf(size, sizeof size, "%zx\r\n", chunk.size());
        answer += size + chunk + "\r\n";
    }
    // The zero-size chunk and empty line end the body; an empty body sends only them.
    return answer + "0\r\n\r\n";
}
