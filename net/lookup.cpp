// lookup.cpp - HostLookup: the resolver run in a process of its own, its answer on a pipe.
#include "net/lookup.h"

#include "net/inet.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// The looking-up process writes the four bytes of the address, or nothing when the name
// was not found, and ends.
[[noreturn]] static void lookUp(const char *name, int answer, pid_t program)
{
    // A program killed outright (a session's SIGKILL) takes its lookup with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != program)
        _exit(0);
    // The program's handlers would tell it of a signal meant for this process.
    for (int number : {SIGTERM, SIGHUP, SIGINT, SIGPIPE})
        signal(number, SIG_DFL);
    InetAddress address;
    if (address.Resolve(name)) {
        uint32_t found = address.Address();
        ssize_t ignored = write(answer, &found, sizeof found);
        (void)ignored;
    }
    _exit(0);
}

bool HostLookup::Start(const char *name)
{
    Cancel();
    int answer[2];
    if (pipe2(answer, O_CLOEXEC) != 0)
        return false;
    pid_t program = getpid();
    pid_t pid = fork();
    if (pid == 0)
        lookUp(name, answer[1], program);
    int error = errno;
    close(answer[1]);
    if (pid < 0) {
        close(answer[0]);
        errno = error;
        return false;
    }
    _pid = pid;
    _fd = answer[0];
    return true;
}

bool HostLookup::Finish(uint32_t *networkOrder)
{
    uint32_t found;
    ssize_t n;
    do
        n = read(_fd, &found, sizeof found);
    while (n < 0 && errno == EINTR);
    Cancel();
    if (n != (ssize_t)sizeof found)
        return false;
    *networkOrder = found;
    return true;
}

void HostLookup::Cancel()
{
    if (_pid > 0) {
        kill(_pid, SIGKILL);
        while (waitpid(_pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    if (_fd >= 0)
        close(_fd);
    _pid = _fd = -1;
}
