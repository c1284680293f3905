// resolver_double.cpp - resolver stand-ins that tell the test which names they were asked.
#include "tests/support/resolver_double.h"

#include <cassert>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

static int                     sAsked[2] = {-1, -1};
static ResolverDouble::Manner  sManner = ResolverDouble::FindsNothing;

ResolverDouble::ResolverDouble(Manner manner)
{
    assert(sAsked[0] < 0);
    int made = pipe2(sAsked, O_CLOEXEC);
    assert(made == 0);
    (void)made;
    fcntl(sAsked[0], F_SETFL, O_NONBLOCK);
    sManner = manner;
    mPrevious = InetAddress::SetResolver(&ResolverDouble::sResolve);
}

ResolverDouble::~ResolverDouble()
{
    InetAddress::SetResolver(mPrevious);
    close(sAsked[0]);
    close(sAsked[1]);
    sAsked[0] = sAsked[1] = -1;
}

bool ResolverDouble::sResolve(const char *name, uint32_t *)
{
    std::string line = std::string(name) + "\n";
    ssize_t written = write(sAsked[1], line.data(), line.size());
    (void)written;
    if (sManner == Stalls) {
        // Long past any wait a test allows, yet bounded: a lookup that cannot be given up
        // fails its test rather than hanging it.
        struct timespec left = {StallSeconds, 0};
        while (nanosleep(&left, &left) != 0) {
        }
    }
    return false;
}

std::vector<std::string> ResolverDouble::NamesAsked()
{
    Collect(0);
    return mNames;
}

bool ResolverDouble::WaitForNames(size_t count, std::chrono::milliseconds timeout)
{
    auto until = std::chrono::steady_clock::now() + timeout;
    Collect(0);
    while (mNames.size() < count && std::chrono::steady_clock::now() < until)
        Collect(20);
    return mNames.size() >= count;
}

// Reads what the stand-in wrote, waiting at most waitMs for the first of it.
void ResolverDouble::Collect(int waitMs)
{
    struct pollfd p = {sAsked[0], POLLIN, 0};
    if (poll(&p, 1, waitMs) <= 0)
        return;
    char buffer[512];
    ssize_t n;
    while ((n = read(sAsked[0], buffer, sizeof buffer)) > 0)
        mPartial.append(buffer, (size_t)n);
    for (size_t feed; (feed = mPartial.find('\n')) != std::string::npos;) {
        mNames.push_back(mPartial.substr(0, feed));
        mPartial.erase(0, feed + 1);
    }
}
