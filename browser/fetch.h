// fetch.h - reads one server-list source, a "file:" path or a web page, line by line.
#ifndef VIREO_BROWSER_FETCH_H
#define VIREO_BROWSER_FETCH_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// How long a source may keep the (one-threaded) program waiting, and how long a line may
// grow. A line longer than maxLine is cut there and the rest of it dropped.
struct FetchLimits {
    int    connectMs = 10000;   // connecting to a web server
    int    readMs = 15000;      // the longest silence inside an answer
    int    totalMs = 60000;     // the whole source
    int    updateMs = 60000;    // all the sources of one list update together
    size_t maxLine = 1023;
};

// What else the waits of a source answer to, so that a reader that holds the program can
// still be ended. Each wait is cut into slices of at most sliceMs and cut short when one of
// wakeFds becomes readable; after each slice askedToEnd is asked, and true ends the reading
// there as a failure with ECANCELED. askedToEnd is to leave wakeFds unreadable or say true.
struct FetchWatch {
    std::vector<int>      wakeFds;
    std::function<bool()> askedToEnd;   // empty: the waits answer only to their limits
    int                   sliceMs = 100;
};

// One line of a source, its line feed included when it had one; false when no more lines
// are wanted, which ends the reading there as if the source had ended.
typedef std::function<bool(const char *line, size_t length)> LineSink;

// The request for a web page: "GET <path> HTTP/1.0", then the host's name as the source
// gives it, with the port unless it is 80, lines ending in CR LF. Shared web servers tell
// their sites apart by that name, and many refuse a line that ends in a bare line feed.
std::string httpRequest(const char *path, const char *host, uint16_t port);

// Reads the source and hands each of its lines to sink, in order. A source beginning with
// "file:" names a local path; any other is a URL whose page is fetched with HTTP/1.0, and
// the lines of that page's body count, except bytes after the last line feed. An answer
// with no status line is a file served as it is, all of it body.
// False when the source cannot be read (no such file, no connection, a time-out, a status
// that is not 2xx: "404 Not Found", a redirect with where it points, which is not
// followed); the lines that arrived before a failure have been handed on, and *error says
// what failed, for "Could not connect to %s: %s\n".
bool fetchSource(const char *source, const LineSink &sink, std::string *error,
                 const FetchLimits &limits = FetchLimits(),
                 const FetchWatch &watch = FetchWatch());

// The lines of an open server-list file, the last one also without a line feed;
// false, with *error set, when reading fails or runs past the limits.
bool fetchFd(int fd, const LineSink &sink, std::string *error,
             const FetchLimits &limits = FetchLimits(), const FetchWatch &watch = FetchWatch());

#endif // VIREO_BROWSER_FETCH_H
