// filter_test.cpp - the server filter and the wildcard matcher, as tables of cases.
#include "query/filter.h"
#include "query/server.h"
#include "query/wildmatch.h"

#include <gtest/gtest.h>

#include <cstring>

// The cases fix the list syntax of PatternMatch: tokens split on '|', empty tokens drop out, and a
// blank token is the empty pattern. Matching is case-sensitive, and an empty list matches nothing,
// not even empty text.
TEST(PatternMatchTest, Table)
{
    // Class cases: a ']' right after '[' is a member, '^' negates, and a '-' first or last is a
    // member. Both ends of a range are included, and an unclosed class ends at the pattern's end,
    // as "b" against "[a-c" shows.
    struct { const char *text; const char *patterns; bool match; } cases[] = {
        {"e1m1", "*", true},
        {"", "*", true},
        {"", "?", false},
        {"", "", false},            // an empty list holds no pattern at all
        {"", " ", true},            // a blank token is the empty pattern
        {"", "*a", false},
        {"e1m1", "e1m?", true},
        {"e1m10", "e1m?", false},
        {"e1m1", "e1m? | dm*", true},
        {"dm6", "e1m? | dm*", true},
        {"e2m1", "e1m? | dm*", false},
        {"dm6", "||dm6||", true},   // empty tokens vanish
        {"dm6", "DM*", false},
        {"dm3", "[^e]*", true},
        {"e1m1", "[^e]*", false},
        {"]", "[]x]", true},
        {"x", "[]x]", true},
        {"y", "[]x]", false},
        {"-", "[-a]", true},
        {"e1m1", "e[1-3]m1", true}, // both ends of a range are in it
        {"e3m1", "e[1-3]m1", true},
        {"e4m1", "e[1-3]m1", false},
        {"e-m1", "e[1-]m1", true},  // a '-' before ']' is a member
        {"dm?", "dm\\?", true},
        {"dm1", "dm\\?", false},
        {"dm", "dm\\", false},      // a trailing backslash matches nothing
        {"b", "[a-c", true},        // an open class closes at the end
        {"bc", "[a-c", false},
        {"ab", "a[", false},
        {"start", "s*t", true},
        {"start", "s**r*", true},
        {"start", "*x*", false},
        {"aXb", "a*?b", true},
    };
    // The streamed message names the failing pair, since a bare table row gives no clue which case
    // broke.
    for (const auto &c : cases)
        EXPECT_EQ(PatternMatch(c.text, c.patterns), c.match) << '"' << c.text << "\" ~ \"" << c.patterns << '"';
}

// DoMatch has three results: 1 for a match, 0 when text is left over or differs, and -1 when the
// text ran out first. "abc" against "*d" gives -1 because every tail the star tries runs out
// before 'd' matches.
TEST(DoMatchTest, AbortsWhenTheTextRunsOut)
{
    EXPECT_EQ(DoMatch("abc", "abc"), 1);
    EXPECT_EQ(DoMatch("abc", "abd"), 0);
    EXPECT_EQ(DoMatch("ab", "abc"), -1);
    EXPECT_EQ(DoMatch("abc", "*d"), -1);
    EXPECT_EQ(DoMatch("", ""), 1);
    EXPECT_EQ(DoMatch("a", ""), 0);
}

// A lone "*" never reaches the matcher through PatternMatch, so the matcher is asked itself.
TEST(DoMatchTest, StarMatchesAnEmptyRestOfText)
{
    EXPECT_EQ(DoMatch("", "*"), 1);
    EXPECT_EQ(DoMatch("e1m1", "e1m1*"), 1);
}

class FilterTest : public ::testing::Test {
protected:
    // The fixture server is up with ping 100, 4 of 8 players and map dm6, so each case below moves
    // one value across one limit.
    void SetUp() override
    {
        mServer.mDown = 0;
        mServer.mPing = 100;
        mServer.mNumPlayers = 4;
        mServer.mMaxPlayers = 8;
        strcpy(mServer.mMap, "dm6");
    }
    ServerFilter mFilter;
    Server       mServer;
};

TEST_F(FilterTest, NewFilterPassesAnsweringServersOnly)
{
    // A down server fails even with requireQueryInfo cleared, so that flag does not let it
    // through.
    EXPECT_TRUE(mFilter.Passes(mServer));
    mServer.mDown = 1;
    EXPECT_FALSE(mFilter.Passes(mServer));
    mFilter.requireQueryInfo = 0;
    EXPECT_FALSE(mFilter.Passes(mServer));
}

TEST_F(FilterTest, EachTestAtItsLimit)
{
    // The lambdas capture nothing, so they convert to the plain function pointer in set.
    struct { const char *what; void (*set)(ServerFilter &, Server &); bool passes; } cases[] = {
        {"ping at limit", [](ServerFilter &f, Server &s) { f.pingFilter = 1; s.mPing = f.maxPing; }, true},
        {"ping over", [](ServerFilter &f, Server &s) { f.pingFilter = 1; s.mPing = f.maxPing + 1; }, false},
        {"ping over, test off", [](ServerFilter &f, Server &s) { s.mPing = f.maxPing + 1; }, true},
        {"full", [](ServerFilter &f, Server &s) { f.excludeFullServers = 1; s.mNumPlayers = 8; }, false},
        {"0 of 0 is full", [](ServerFilter &f, Server &s) {
             // With no slots at all, 0 players of 0 counts as full and fails.
             f.excludeFullServers = 1; s.mNumPlayers = 0; s.mMaxPlayers = 0; }, false},
        {"time-outs at limit", [](ServerFilter &f, Server &s) { f.timeoutFilter = 1; s.mTimeouts = 1; }, true},
        {"time-outs over", [](ServerFilter &f, Server &s) { f.timeoutFilter = 1; s.mTimeouts = 2; }, false},
        {"too few", [](ServerFilter &f, Server &) { f.minPlayerFilter = 1; f.minPlayers = 5; }, false},
        {"enough", [](ServerFilter &f, Server &) { f.minPlayerFilter = 1; f.minPlayers = 4; }, true},
        {"too many", [](ServerFilter &f, Server &) { f.maxPlayerFilter = 1; f.maxPlayers = 3; }, false},
        {"not too many", [](ServerFilter &f, Server &) { f.maxPlayerFilter = 1; f.maxPlayers = 4; }, true},
        {"include *", [](ServerFilter &f, Server &s) { f.includeMapFilter = 1; s.mMap[0] = 0; }, true},
        {"include empty", [](ServerFilter &f, Server &) { f.includeMapFilter = 1; f.includeMap[0] = 0; }, false},
        {"include other", [](ServerFilter &f, Server &) { f.includeMapFilter = 1; strcpy(f.includeMap, "e1m?"); }, false},
        {"exclude empty", [](ServerFilter &f, Server &) { f.excludeMapFilter = 1; }, true},
        {"exclude match", [](ServerFilter &f, Server &) { f.excludeMapFilter = 1; strcpy(f.excludeMap, "e*|dm?"); }, false},
    };
    for (const auto &c : cases) {
        // A fresh filter and a copy of the fixture server per case keep one case's changes out of
        // the next.
        ServerFilter filter;
        Server server = mServer;
        c.set(filter, server);
        EXPECT_EQ(filter.Passes(server), c.passes) << c.what;
    }
}
