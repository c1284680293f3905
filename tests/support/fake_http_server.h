// fake_http_server.h - a tiny HTTP/1.0 server on 127.0.0.1 that answers every GET with one
// scripted text, or accepts and stays silent. Runs on its own thread. It takes requests as
// strictly as lighttpd does.
#ifndef VIREO_TESTS_SUPPORT_FAKE_HTTP_SERVER_H
#define VIREO_TESTS_SUPPORT_FAKE_HTTP_SERVER_H

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Reads a request up to its empty line (at most 64 KiB); waitReadable(fd) returns false
// when the server is to give up. False when the client went or the server gives up.
bool ReadHttpRequest(int fd, const std::function<bool(int)> &waitReadable, std::string *request);
// Why a strict web server refuses the request with "400 Bad Request" (a line that ends in a
// bare line feed, no Host line, no "GET <path> HTTP/1.x" first), or empty when it takes it.
std::string HttpRequestFault(const std::string &request);
// The 400 answer with the fault as its body.
std::string BadRequestAnswer(const std::string &fault);
// An HTTP/1.1 answer that sends body in chunks of at most chunkSize bytes.
std::string ChunkedAnswer(const std::string &body, size_t chunkSize);

class FakeHttpServer {
public:
    // The answer is sent as it is: status line and headers belong in it when wanted. A
    // request a strict web server refuses gets "400 Bad Request" instead.
    explicit FakeHttpServer(const std::string &answer, bool silent = false);
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer &) = delete;
    FakeHttpServer &operator=(const FakeHttpServer &) = delete;

    bool Start();
    void Stop();
    uint16_t Port() const { return mPort; }
    std::string Url(const std::string &path = "/") const;  // "http://127.0.0.1:<port><path>"

    // After the answer the connection stays open, unused, until the server is stopped: a
    // web server that keeps it for a next request.
    void HoldOpen() { mHoldOpen = true; }

    // The requests received so far, each up to and including its empty line, refused ones too.
    std::vector<std::string> Requests() const;
    bool WaitForRequests(size_t count, std::chrono::milliseconds timeout) const;

private:
    void Run();
    void ServeOne(int client);
    void SendAll(int client, const std::string &text);
    void WaitForClose(int client);
    bool WaitReadable(int fd);      // false when Stop was asked

    std::string                     mAnswer;
    bool                            mSilent;
    bool                            mHoldOpen = false;
    int                             mListenFd = -1;
    int                             mWake[2] = {-1, -1};
    uint16_t                        mPort = 0;
    std::thread                     mThread;
    mutable std::mutex              mMutex;
    mutable std::condition_variable mArrived;
    std::vector<std::string>        mRequests;
};

#endif
