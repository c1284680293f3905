// lookup.h - HostLookup: a host name looked up in a process of its own, so that the one
// thread that waits for the answer can give it up at any moment.
#ifndef VIREO_NET_LOOKUP_H
#define VIREO_NET_LOOKUP_H

#include <cstdint>
#include <sys/types.h>

// The system resolver blocks its caller for as long as the name servers take, which may
// be a minute, and cannot be interrupted. The lookup runs through InetAddress's resolver
// in a forked process that writes the address to a pipe: the caller waits on Fd() in its
// own way, and ending the lookup kills that process.
class HostLookup {
public:
    HostLookup() = default;
    ~HostLookup() { Cancel(); }
    HostLookup(const HostLookup &) = delete;
    HostLookup &operator=(const HostLookup &) = delete;

    // Starts looking up a name that is not numeric; false, errno saying why, when no
    // process could be made for it. A lookup under way is ended first.
    bool Start(const char *name);
    // Readable once the lookup has an answer; -1 when none is under way.
    int Fd() const { return _fd; }
    // Once Fd() is readable: true with the address (network order) when the name was
    // found. The lookup is over either way.
    bool Finish(uint32_t *networkOrder);
    // Ends a lookup under way, its process reaped before this returns.
    void Cancel();

private:
    pid_t _pid = -1;
    int   _fd = -1;
};

#endif
