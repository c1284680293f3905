// inet_test.cpp - InetAddress resolution and ServicePort.
#include "net/inet.h"

#include "net/lookup.h"
#include "tests/support/resolver_double.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <sys/wait.h>

#include <string>

namespace {

// A 64-character label is refused by the resolver itself, before any query is sent.
const std::string Unresolvable = std::string(64, 'a') + ".invalid";

} // namespace

// A name is kept after resolving; a dotted address resolves with no name.
TEST(InetAddressTest, NameKeepsTheGivenNameAndDottedClearsIt)
{
    InetAddress address;
    ASSERT_TRUE(address.Resolve("localhost"));
    EXPECT_STREQ(address.KnownHostName(), "localhost");
    EXPECT_STREQ(address.DottedString(), "127.0.0.1");
    ASSERT_TRUE(address.Resolve("127.0.0.2"));
    EXPECT_STREQ(address.KnownHostName(), "");
    // Address is compared with inet_addr's value, which is in network byte order.
    EXPECT_EQ(address.Address(), inet_addr("127.0.0.2"));
}

// A failed Resolve changes nothing: a fresh address keeps its initial all-ones value, and a
// resolved one keeps its address and name.
TEST(InetAddressTest, FailedResolutionKeepsThePreviousValues)
{
    InetAddress fresh;
    EXPECT_FALSE(fresh.Resolve(Unresolvable.c_str()));
    EXPECT_STREQ(fresh.DottedString(), "255.255.255.255");
    // The ":26000" suffix makes the text a name, which the resolver refuses.
    EXPECT_FALSE(fresh.Resolve("127.0.0.1:26000"));     // not numeric: the resolver refuses it
    EXPECT_EQ(fresh.Address(), 0xFFFFFFFFu);
    EXPECT_STREQ(fresh.KnownHostName(), "");

    InetAddress known;
    ASSERT_TRUE(known.Resolve("localhost"));
    EXPECT_FALSE(known.Resolve(Unresolvable.c_str()));
    EXPECT_STREQ(known.DottedString(), "127.0.0.1");
    EXPECT_STREQ(known.KnownHostName(), "localhost");
}

// Knows one name; counts every name it is asked.
static int sAsked = 0;
// Only "game.test" resolves; every call counts, failures included.
static bool oneNameResolver(const char *name, uint32_t *networkOrder)
{
    sAsked++;
    if (std::string(name) != "game.test")
        return false;
    *networkOrder = inet_addr("10.9.8.7");
    return true;
}

// SetResolver returns the one it replaces; names go to the resolver that is set, and dotted
// numbers are read without calling it.
TEST(InetAddressTest, NamesGoToTheResolverInPlaceAndNumbersNever)
{
    InetAddress::Resolver system = InetAddress::SetResolver(oneNameResolver);
    sAsked = 0;
    InetAddress address;
    ASSERT_TRUE(address.Resolve("game.test"));
    EXPECT_STREQ(address.DottedString(), "10.9.8.7");
    EXPECT_STREQ(address.KnownHostName(), "game.test");
    EXPECT_FALSE(address.Resolve("localhost"));         // the stand-in does not know it
    EXPECT_STREQ(address.DottedString(), "10.9.8.7");
    ASSERT_TRUE(address.Resolve("10.1.1.1"));
    EXPECT_EQ(sAsked, 2);
    EXPECT_EQ(InetAddress::SetResolver(system), oneNameResolver);
    EXPECT_TRUE(address.Resolve("localhost"));
    // With the system resolver back, the count no longer changes.
    EXPECT_EQ(sAsked, 2);
}

// ResolveNumeric reads the address before a ":port" and never looks up a name; a failure keeps the
// previous address.
TEST(InetAddressTest, NumericReadingTakesTheAddressBeforeThePort)
{
    InetAddress address;
    EXPECT_TRUE(address.ResolveNumeric("1.2.3.4:26000"));
    EXPECT_STREQ(address.DottedString(), "1.2.3.4");
    EXPECT_FALSE(address.ResolveNumeric("localhost:26000"));    // names are not looked up
    EXPECT_FALSE(address.ResolveNumeric(""));
    EXPECT_STREQ(address.DottedString(), "1.2.3.4");
}

// Equality compares addresses only, so a named and a dotted address can be equal.
TEST(InetAddressTest, EqualityIgnoresHostNames)
{
    InetAddress named, dotted;
    ASSERT_TRUE(named.Resolve("localhost"));
    ASSERT_TRUE(dotted.Resolve("127.0.0.1"));
    EXPECT_TRUE(named == dotted);
    ASSERT_TRUE(dotted.Resolve("127.0.0.2"));
    EXPECT_FALSE(named == dotted);
}

// HostName looks the name up and stores it, so KnownHostName returns it afterwards.
TEST(InetAddressTest, ReverseLookupFindsTheLoopbackName)
{
    InetAddress address;
    ASSERT_TRUE(address.Resolve("127.0.0.1"));
    EXPECT_STRNE(address.HostName(), "");
    EXPECT_STRNE(address.KnownHostName(), "");      // remembered
}

// A lookup given up leaves no process behind, running or unreaped.
TEST(HostLookupTest, ALookupGivenUpLeavesNoProcess)
{
    // The resolver receives the name and never answers, so the lookup is still running when it is
    // cancelled.
    ResolverDouble resolver(ResolverDouble::Stalls);
    HostLookup lookup;
    ASSERT_TRUE(lookup.Start("quake.example.test"));
    // Waits until the name has reached the resolver, so Cancel interrupts a lookup that is really
    // under way.
    ASSERT_TRUE(resolver.WaitForNames(1, std::chrono::seconds(10)));
    lookup.Cancel();
    EXPECT_EQ(lookup.Fd(), -1);
    errno = 0;
    // ECHILD means this process has no children left, neither running nor waiting to be reaped.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

// A null protocol is accepted, and an unknown service gives port 0.
TEST(ServicePortTest, KnownUnknownAndBuiltIn)
{
    EXPECT_EQ(ServicePort("www", nullptr), 80);
    EXPECT_EQ(ServicePort("http", "tcp"), 80);
    EXPECT_EQ(ServicePort("no-such-service-here", nullptr), 0);
}
