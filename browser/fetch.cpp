// fetch.cpp - reads server-list sources: local files and web pages over HTTP/1.0.
#include "browser/fetch.h"

#include "browser/clock.h"
#include "browser/httpAnswer.h"
#include "browser/lineCutter.h"
#include "browser/signalIgnored.h"
#include "net/lookup.h"
#include "net/socket.h"
#include "net/url.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <strings.h>
#include <unistd.h>

namespace {

enum PumpResult { Pump_End, Pump_Failed };

// Waits until fd is ready for events, for at most ms milliseconds, in the watch's slices;
// false on a time-out, a failing poll or an end asked for, errno saying which.
bool waitFor(int fd, short events, int ms, const FetchWatch &watch)
{
    long long until = monotonicMs() + ms;
    std::vector<struct pollfd> fds(1 + watch.wakeFds.size());
    for (;;) {
        fds[0] = {fd, events, 0};
        for (size_t i = 0; i < watch.wakeFds.size(); i++)
            fds[i + 1] = {watch.wakeFds[i], POLLIN, 0};
        int left = std::max(0, (int)(until - monotonicMs()));
        int slice = watch.askedToEnd ? std::min(left, watch.sliceMs) : left;
        int n = poll(fds.data(), fds.size(), slice);
        if (n < 0 && errno != EINTR)
            return false;
        if (watch.askedToEnd && watch.askedToEnd()) {
            errno = ECANCELED;
            return false;
        }
        if (n > 0 && fds[0].revents)
            return true;
        // The poll's own time-out, not the clock, ends the last slice: a clock held still
        // by a test must not make the wait endless.
        if ((n == 0 && slice == left) || monotonicMs() >= until) {
            errno = ETIMEDOUT;
            return false;
        }
    }
}

// Reads fd through read, which behaves like read(2), and hands the bytes to taker (a
// LineCutter or an HttpAnswer) until its end or until taker wants no more. Every wait is
// bounded by readMs and by what is left of the whole source's time. A failing read counts
// as the end when readErrorsEnd is set (a web server that drops the connection), else as a
// failure.
template <typename Read, typename Taker>
PumpResult pump(int fd, Read read, Taker *taker, const FetchLimits &limits,
                const FetchWatch &watch, long long deadline, bool readErrorsEnd)
{
    char buffer[4096];
    for (;;) {
        long long left = deadline - monotonicMs();
        int wait = left < limits.readMs ? (int)left : limits.readMs;
        if (wait <= 0) {
            errno = ETIMEDOUT;
            return Pump_Failed;
        }
        if (!waitFor(fd, POLLIN, wait, watch))
            return Pump_Failed;
        int n = read(buffer, sizeof buffer);
        if (n == 0)
            return Pump_End;
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            return readErrorsEnd ? Pump_End : Pump_Failed;
        }
        if (!taker->feed(buffer, (size_t)n))
            return Pump_End;
    }
}

// Connects a TCP socket to the web server within ms milliseconds.
bool connectWithin(Socket *socket, const InetAddress &address, uint16_t port, int ms,
                   const FetchWatch &watch, std::string *error)
{
    if (socket->StartConnect(address, port, Socket::sTcp)
        && waitFor(socket->Fd(), POLLOUT, ms, watch) && socket->FinishConnect())
        return true;
    *error = strerror(errno);
    return false;
}

// A name is looked up in a process of its own, waited for as any other part of the reading:
// the system's resolver may hold its caller for a minute, and nothing could end the update
// meanwhile. A numeric address needs no lookup.
bool findHost(const std::string &host, int ms, const FetchWatch &watch, InetAddress *address,
              std::string *error)
{
    if (address->ResolveNumeric(host.c_str()))
        return true;
    HostLookup lookup;
    uint32_t found;
    if (host.empty() || !lookup.Start(host.c_str()) || !waitFor(lookup.Fd(), POLLIN, ms, watch)) {
        *error = host.empty() ? hstrerror(HOST_NOT_FOUND) : strerror(errno);
        return false;
    }
    if (!lookup.Finish(&found)) {
        *error = hstrerror(HOST_NOT_FOUND);
        return false;
    }
    address->SetAddress(found);
    return true;
}

bool fetchPage(const char *source, const LineSink &sink, std::string *error,
               const FetchLimits &limits, const FetchWatch &watch)
{
    long long deadline = monotonicMs() + limits.totalMs;
    URLParts url = SplitURL(source);
    // Our request means nothing to a server of another protocol, whatever port is named;
    // its host is not even looked up.
    if (strcasecmp(url.scheme.c_str(), "http") != 0) {
        *error = strerror(EPROTONOSUPPORT);
        return false;
    }
    uint16_t port = url.port ? url.port : ServicePort("http", nullptr);
    InetAddress address;
    if (!findHost(url.host, limits.connectMs, watch, &address, error))
        return false;
    Socket socket;
    if (!connectWithin(&socket, address, port, limits.connectMs, watch, error))
        return false;
    {
        // A server that resets the connection at once must not end the program by SIGPIPE.
        SignalIgnored pipe(SIGPIPE);
        socket.WriteString(httpRequest(url.path.c_str(), url.host.c_str(), port).c_str());
    }
    HttpAnswer answer(sink, limits.maxLine);
    auto read = [&socket](char *buffer, unsigned size) { return socket.Read(buffer, size); };
    // A web server that drops the connection has said all it will; its lines count.
    if (pump(socket.Fd(), read, &answer, limits, watch, deadline, true) == Pump_Failed) {
        *error = strerror(errno);
        return false;
    }
    return answer.succeeded(error);
}

}

std::string httpRequest(const char *path, const char *host, uint16_t port)
{
    assert(path && host);
    std::string named = port == 80 ? host : std::string(host) + ":" + std::to_string(port);
    return std::string("GET ") + path + " HTTP/1.0\r\nHost: " + named + "\r\n\r\n";
}

bool fetchFd(int fd, const LineSink &sink, std::string *error, const FetchLimits &limits,
             const FetchWatch &watch)
{
    assert(fd >= 0 && error);
    long long deadline = monotonicMs() + limits.totalMs;
    LineCutter cutter(sink, limits.maxLine);
    auto read = [fd](char *buffer, unsigned size) { return (int)::read(fd, buffer, size); };
    if (pump(fd, read, &cutter, limits, watch, deadline, false) == Pump_Failed) {
        *error = strerror(errno);
        return false;
    }
    cutter.finish();
    return true;
}

bool fetchSource(const char *source, const LineSink &sink, std::string *error,
                 const FetchLimits &limits, const FetchWatch &watch)
{
    assert(source && error);
    if (strncmp(source, "file:", 5) != 0)
        return fetchPage(source, sink, error, limits, watch);
    // Not blocking in open: a pipe with no writer must not hold the program.
    int fd = open(source + 5, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *error = strerror(errno);
        return false;
    }
    bool read = fetchFd(fd, sink, error, limits, watch);
    close(fd);
    return read;
}
