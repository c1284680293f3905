// resolver_double.h - stand-ins for the system resolver that need no name server: one that
// finds no name, one that stalls like a name server that does not answer.
#ifndef VIREO_TESTS_SUPPORT_RESOLVER_DOUBLE_H
#define VIREO_TESTS_SUPPORT_RESOLVER_DOUBLE_H

#include "net/inet.h"

#include <chrono>
#include <string>
#include <vector>

// Installed through InetAddress::SetResolver for as long as the object lives. The program
// may look a name up in a process of its own, so the names asked are told through a pipe,
// which reaches the test from either process. One at a time.
class ResolverDouble {
public:
    enum Manner {
        FindsNothing,       // every name is unknown
        Stalls,             // answers nothing for StallSeconds, unless its process is ended
    };
    enum { StallSeconds = 20 };
    explicit ResolverDouble(Manner manner);
    ~ResolverDouble();
    ResolverDouble(const ResolverDouble &) = delete;
    ResolverDouble &operator=(const ResolverDouble &) = delete;

    // The names asked so far, in order.
    std::vector<std::string> NamesAsked();
    // True once count names have been asked (for Stalls: the stall has begun).
    bool WaitForNames(size_t count, std::chrono::milliseconds timeout);

private:
    static bool sResolve(const char *name, uint32_t *networkOrder);
    void Collect(int waitMs);

    InetAddress::Resolver    mPrevious;
    std::vector<std::string> mNames;
    std::string              mPartial;
};

#endif
