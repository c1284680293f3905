// test_app.cpp - the application object: display, resources, window list, quitting, busy state.
// GoogleTest comes before the X headers, whose None and Bool macros it would trip over.
#include <gtest/gtest.h>

#include "framework/VkApp.h"
#include "framework/VkBusyDialog.h"
#include "framework/VkCursorList.h"
#include "framework/VkResource.h"
#include "framework/VkSimpleWindow.h"
#include "tests/framework/fwtest.h"

#include <X11/StringDefs.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Every test that checks order reads this one log, so the sequence of pushes is what is asserted,
// across windows and the app alike.
std::vector<std::string> gLog;

// Records where the program would have exited instead of exiting.
class RecordingApp : public VkApp {
public:
    // Built from the shared test arguments, like the application that fwtest::app() gives the
    // other tests.
    RecordingApp() : VkApp("Vireo", fwtest::testArgc(), fwtest::testArgv()) {}
    // Logs the status instead of ending the process, so a window-list test can see "exit 0" as the
    // last entry and go on checking.
    void exitApp(int status) override { gLog.push_back("exit " + std::to_string(status)); }
};

// Each override logs its name, so a test can read the order of deletion, questions and events from
// gLog.
class TestWindow : public VkSimpleWindow {
public:
    // agrees false makes canQuit refuse, which the refusal test needs.
    explicit TestWindow(const char *name, bool agrees = true)
        : VkSimpleWindow(name), mAgrees(agrees) {}
    // Logs from the destructor, so deletions made by the application itself show up in gLog too.
    ~TestWindow() override { gLog.push_back(std::string("deleted ") + name()); }
    // Logs before answering, so a refusing window still appears as asked.
    bool canQuit() override
    {
        gLog.push_back(std::string("asked ") + name());
        return mAgrees;
    }
    // With mDeleteOnEvent set, the window deletes itself in the middle of the application's
    // dispatch, and the dispatch must go on to the next window.
    void handleRawEvent(XEvent *) override
    {
        gLog.push_back(std::string("raw ") + name());
        if (mDeleteOnEvent)
            delete this;
    }
    // Read by canQuit; true unless the constructor was given false.
    bool mAgrees;
    // Set only by the raw event test.
    bool mDeleteOnEvent = false;
};

// Runs in a child process: DISPLAY names a display that cannot be opened, and the constructor must
// print the message and exit with 1.
TEST(AppDeathTest, UnreachableDisplayIsNamedAndExitsWithOne)
{
    // The expected stderr is a regular expression, hence the escaped parentheses.
    EXPECT_EXIT({
        setenv("DISPLAY", ":987", 1);
        new VkApp("Vireo", fwtest::testArgc(), fwtest::testArgv());
    }, testing::ExitedWithCode(1),
       "VkApp::VkApp\\(\\) : Couldn't open display <:987>, bombing.\n");
}

// The caller's argc shrinks while the application keeps its own copy of all four arguments.
TEST(AppTest, ToolkitOptionsLeaveTheCopiedArguments)
{
    // argv ends with a null pointer, as argv does in main.
    int argc = 4;
    char a0[] = "/opt/v/bin/vireo", a1[] = "-xrm", a2[] = "Vireo*busyCursorForeground: Red",
         a3[] = "extra";
    char *argv[] = {a0, a1, a2, a3, nullptr};
    VkApp *app = new VkApp("Vireo", &argc, argv);
    // 4 - 2 = 2: "-xrm" and its value were taken out of the caller's array, leaving the program
    // path and "extra".
    EXPECT_EQ(argc, 2);
    // The copy still holds all four, so argv(2) is the -xrm value.
    EXPECT_EQ(app->argc(), 4);
    EXPECT_STREQ(app->argv(2), "Vireo*busyCursorForeground: Red");
    // The name is the last part of argv[0], "vireo", not the "Vireo" class.
    EXPECT_STREQ(app->applicationName(), "vireo");
    EXPECT_STREQ(XtName(app->baseWidget()), "vireo");
    // Constructing the application makes it gApplication.
    EXPECT_EQ(gApplication, app);
    // The user's setting wins; the fallback lines fill what is unset.
    Widget shell = app->baseWidget();
    // The -xrm line wins over the fallback for busyCursorForeground.
    EXPECT_STREQ(lookupStringResource(shell, "vireo.busyCursorForeground",
                                      "Vireo.BusyCursorForeground", "unset"), "Red");
    // Nothing set normalCursorBackground, so the fallback "Black" fills it.
    EXPECT_STREQ(lookupStringResource(shell, "vireo.normalCursorBackground",
                                      "Vireo.NormalCursorBackground", "unset"), "Black");
}

// lookupResource returns a pointer to the converted value, or the fallback's own address when
// nothing is found.
TEST(AppTest, TypedLookupConvertsOrFallsBackToTheDefault)
{
    Widget shell = fwtest::app()->baseWidget();
    Boolean fallback = True;
    auto *silence = (Boolean *)lookupResource(shell, "fwtest.silenceWarnings",
                                              "Vireo.SilenceWarnings", XtRBoolean, &fallback);
    // Compares addresses: a hit must not hand back &fallback.
    ASSERT_NE(silence, &fallback);
    // The found value converts to False, not the True of the fallback.
    EXPECT_FALSE(*silence);
    // An absent resource gives back exactly &fallback.
    EXPECT_EQ(lookupResource(shell, "fwtest.noSuchThing", "Vireo.NoSuchThing", XtRBoolean,
                             &fallback), &fallback);
}

// parseArguments merges the parsed options into the existing database.
TEST(AppTest, ParsedArgumentsAddToTheResourcesInsteadOfReplacingThem)
{
    int argc = 3;
    char a0[] = "fwtest", a1[] = "-iconic", a2[] = "file";
    char *argv[] = {a0, a1, a2, nullptr};
    VkApp *app = new VkApp("Vireo", &argc, argv);
    XrmOptionDescRec options[] = {{(char *)"-iconic", (char *)"*iconic", XrmoptionNoArg,
                                   (XPointer) "True"}};
    // Consumes "-iconic" and returns the count left: 2.
    EXPECT_EQ(app->parseArguments(options, 1), 2);
    EXPECT_TRUE(app->iconic());
    // With "-iconic" gone, "file" moves up to argv(1).
    EXPECT_STREQ(app->argv(1), "file");
    // "lost" would mean the merge replaced the database and dropped the fallbacks.
    EXPECT_STREQ(lookupStringResource(app->baseWidget(), "fwtest.busyCursorBackground",
                                      "Vireo.BusyCursorBackground", "lost"), "Black");
}

// ---- Resource dump

class ResourceDumpTest : public ::testing::Test {
protected:
    // Each test gets its own fresh folder.
    void SetUp() override
    {
        // mkdtemp fills in the X characters in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/fwtest-dump.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mDir = pattern;
    }
    void TearDown() override
    {
        // Quoted so the generated path passes to the shell as one argument.
        std::string command = "rm -rf '" + mDir + "'";
        ASSERT_EQ(system(command.c_str()), 0);
    }
    // Reads a whole file into a string; a file that cannot be opened reads as empty.
    static std::string read(const std::string &path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string mDir;
};

// The dump holds the display's merged database, so the fallback lines must be in it, written as
// name, colon, tab, value.
TEST_F(ResourceDumpTest, HoldsTheMergedDatabaseFallbackLinesIncluded)
{
    std::string path = mDir + "/resources.db";
    ASSERT_TRUE(VkApp::writeResourceDump(XtDatabase(fwtest::app()->display()), path.c_str()));
    std::string text = read(path);
    // Prints the dump when the line is missing.
    EXPECT_NE(text.find("Vireo*busyCursorForeground:\tWhite\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Vireo*debugXtMode:\tFalse\n"), std::string::npos);
}

// Xlib's reader drops a value's leading blanks and reads backslash escapes.
TEST_F(ResourceDumpTest, ValueWithBlanksABackslashAndANewlineReadsBackTheSame)
{
    // A leading and trailing blank, a backslash and a newline, each of which must be escaped to
    // survive being written and read back.
    const char *value = " C:\\new\nline ";
    XrmInitialize();    // the string type's quark, which a display would have made
    // A null database is created by the first put.
    XrmDatabase db = nullptr;
    XrmPutStringResource(&db, "Vireo*dumpTest", value);
    std::string path = mDir + "/resources.db";
    ASSERT_TRUE(VkApp::writeResourceDump(db, path.c_str()));
    // Destroyed before the read, so the check sees only what the file held.
    XrmDestroyDatabase(db);
    XrmDatabase back = XrmGetFileDatabase(path.c_str());
    ASSERT_NE(back, nullptr);
    char *type = nullptr;
    XrmValue got = {0, nullptr};
    // The stored "*" binding matches the full name "Vireo.dumpTest".
    EXPECT_TRUE(XrmGetResource(back, "Vireo.dumpTest", "Vireo.DumpTest", &type, &got));
    // Byte for byte, leading blank included.
    EXPECT_STREQ(got.addr, value);
    XrmDestroyDatabase(back);
}

// The dump must refuse a path that is a symbolic link and leave the target untouched.
TEST_F(ResourceDumpTest, NeverWritesThroughASymbolicLink)
{
    std::string target = mDir + "/precious", link = mDir + "/resources.db";
    { std::ofstream(target) << "keep me"; }
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    EXPECT_FALSE(VkApp::writeResourceDump(XtDatabase(fwtest::app()->display()), link.c_str()));
    EXPECT_EQ(read(target), "keep me");
}

// A path whose folder is absent must fail without writing anything to stderr.
TEST_F(ResourceDumpTest, MissingFolderIsSkippedQuietly)
{
    std::string path = mDir + "/absent/resources.db";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(VkApp::writeResourceDump(XtDatabase(fwtest::app()->display()), path.c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// ---- TestWindow list and quitting

class WindowListTest : public ::testing::Test {
protected:
    // Each test starts with an empty log and a new RecordingApp, so that exits are logged instead
    // of taken.
    void SetUp() override
    {
        gLog.clear();
        mApp = new RecordingApp;
    }
    RecordingApp *mApp;
};

// The first window registered is the main one; when it goes, the next in line takes its place.
TEST_F(WindowListTest, FirstWindowIsMainUntilItGoes)
{
    TestWindow *a = new TestWindow("a"), *b = new TestWindow("b"), *c = new TestWindow("c");
    EXPECT_EQ(mApp->mainWindow(), a);
    delete a;
    EXPECT_EQ(mApp->mainWindow(), b);
    EXPECT_EQ(mApp->numWindows(), 2);
    delete c;
    delete b;
    EXPECT_EQ(mApp->mainWindow(), nullptr);
    // Deleting the last window makes the application exit with 0.
    EXPECT_EQ(gLog, (std::vector<std::string>{"deleted a", "deleted c", "deleted b", "exit 0"}));
}

// Quit asks the last registered window first and deletes each window that agrees before it asks
// the next, ending with main and then exit 0.
TEST_F(WindowListTest, QuitAsksTheLastRegisteredFirstAndTheMainWindowLast)
{
    new TestWindow("main");
    new TestWindow("b");
    new TestWindow("c");
    mApp->quitYourself();
    EXPECT_EQ(gLog, (std::vector<std::string>{"asked c", "deleted c", "asked b", "deleted b",
                                              "asked main", "deleted main", "exit 0"}));
}

// b refuses and stays; main is still asked and deleted, and there is no "exit" entry.
TEST_F(WindowListTest, RefusingWindowStaysAndCancelsTheExit)
{
    new TestWindow("main");
    TestWindow *b = new TestWindow("b", false);
    new TestWindow("c");
    mApp->quitYourself();
    EXPECT_EQ(gLog, (std::vector<std::string>{"asked c", "deleted c", "asked b", "asked main",
                                              "deleted main"}));
    ASSERT_EQ(mApp->numWindows(), 1);
    // The only window left is now the main window.
    EXPECT_EQ(mApp->mainWindow(), b);
}

// A window whose canQuit deletes another window that is still to be asked.
class Culprit : public TestWindow {
public:
    // mVictim is not owned in any other sense; canQuit deletes it.
    Culprit(const char *name, TestWindow *victim) : TestWindow(name), mVictim(victim) {}
    bool canQuit() override
    {
        delete mVictim;
        return TestWindow::canQuit();
    }
    TestWindow *mVictim;
};

// b is deleted during c's question, before its own turn, and quit must skip it: the log has no
// "asked b".
TEST_F(WindowListTest, QuitSurvivesWindowsDeletedWhileItRuns)
{
    new TestWindow("main");
    TestWindow *b = new TestWindow("b");
    new Culprit("c", b);
    mApp->quitYourself();
    EXPECT_EQ(gLog, (std::vector<std::string>{"deleted b", "asked c", "deleted c", "asked main",
                                              "deleted main", "exit 0"}));
}

// Two rounds of dispatch: b deletes itself in the first round, so the second reaches only c and a.
TEST_F(WindowListTest, RawEventsGoToTheWindowsLastRegisteredFirst)
{
    new TestWindow("a");
    TestWindow *b = new TestWindow("b");
    new TestWindow("c");
    b->mDeleteOnEvent = true;
    XEvent event = {};
    event.type = MappingNotify;
    mApp->handleRawEvent(&event);
    mApp->handleRawEvent(&event);
    EXPECT_EQ(gLog, (std::vector<std::string>{"raw c", "raw b", "deleted b", "raw a", "raw c",
                                              "raw a"}));
}

// In a child process: quitting with one agreeing window must exit with 0, and the fputs and
// exit(5) run only if quitYourself returns.
TEST(QuitDeathTest, QuitWithOneAgreeingWindowExitsWithZero)
{
    EXPECT_EXIT({
        fwtest::app();
        (new TestWindow("only"))->show();
        gApplication->quitYourself();
        fputs("quit returned\n", stderr);
        exit(5);
    }, testing::ExitedWithCode(0), "");
}

// Deleting the only shown window must exit with 0 before exit(5) is reached.
TEST(QuitDeathTest, DeletingTheLastWindowExitsWithZero)
{
    EXPECT_EXIT({
        fwtest::app();
        TestWindow *only = new TestWindow("only");
        only->show();
        delete only;
        exit(5);
    }, testing::ExitedWithCode(0), "");
}

// The quit is scheduled before the loop starts; run must end the process with 0 rather than
// return.
TEST(QuitDeathTest, EventLoopRunsUntilTheQuit)
{
    EXPECT_EXIT({
        fwtest::app();
        (new TestWindow("only"))->show();
        fwtest::later(50, [] { gApplication->quitYourself(); });
        gApplication->run();
    }, testing::ExitedWithCode(0), "");
}

// ---- Busy state

class BusyTest : public ::testing::Test {
protected:
    // The shared application and a shown window for the busy dialog to be posted over.
    void SetUp() override
    {
        mApp = fwtest::app();
        mWindow = new TestWindow("w");
        mWindow->show();
    }
    // The dialog counts as up while gBusyDialog has a posted dialog.
    bool busyDialogUp() { return gBusyDialog->lastPostedDialog() != nullptr; }
    VkApp *mApp;
    TestWindow *mWindow;
};

// Enters nest: the count goes 2, 1, 0, and only the last leave takes the dialog down.
TEST_F(BusyTest, OnlyTheOutermostLeaveEndsTheBusyState)
{
    mApp->enterBusy("Working...", mWindow);
    mApp->enterBusy();
    ASSERT_TRUE(busyDialogUp());
    // The message is the one given to the outer enter.
    EXPECT_EQ(fwtest::messageText(gBusyDialog->lastPostedDialog()), "Working...");
    mApp->leaveBusy();
    EXPECT_EQ(mApp->busyCount(), 1);
    EXPECT_TRUE(busyDialogUp());
    mApp->leaveBusy();
    EXPECT_EQ(mApp->busyCount(), 0);
    EXPECT_FALSE(busyDialogUp());
}

// With the count already at 0, leaveBusy keeps it at 0 and still takes down a dialog posted
// straight to gBusyDialog.
TEST_F(BusyTest, LeaveWithoutEnterStillRestores)
{
    gBusyDialog->post("stale", mWindow);
    mApp->leaveBusy();
    EXPECT_EQ(mApp->busyCount(), 0);
    EXPECT_FALSE(busyDialogUp());
}

// A ring of three font cursors, to see the busy cursor step through it.
class Ring : public VkCursorList {
public:
    // Room for three cursors, filled by createCursors.
    Ring() : VkCursorList(3) {}
    void createCursors() override
    {
        // Shapes 0, 2 and 4, so each of the three cursors differs.
        for (int i = 0; i < 3; i++)
            _cursors[i] = XCreateFontCursor(gApplication->display(), 2 * i);
    }
};

// Without a list the busy cursor is a single cursor; with one it starts at the ring's first entry.
TEST_F(BusyTest, BusyCursorStepsThroughARingWhenOneIsSet)
{
    EXPECT_NE(mApp->busyCursor(), (Cursor)None);    // the watch
    Ring ring;
    mApp->setCursorList(&ring);
    EXPECT_EQ(mApp->busyCursor(), ring[0]);
    // Four steps move the cursor only one place, to ring[1].
    for (int i = 0; i < 4; i++)
        mApp->stepBusy();
    EXPECT_EQ(mApp->busyCursor(), ring[1]);
    EXPECT_NE(ring[1], ring[0]);
    // Clears the list before the ring on the stack is destroyed, so the application holds no
    // pointer to it.
    mApp->setCursorList(nullptr);
}

// hide and show reach every window, including one that was never shown on its own.
TEST_F(BusyTest, ApplicationShowsAndHidesEveryWindow)
{
    TestWindow *other = new TestWindow("other");
    mApp->hide();
    EXPECT_FALSE(mWindow->visible());
    mApp->show();
    EXPECT_TRUE(mWindow->visible());
    EXPECT_TRUE(other->visible());
}

} // namespace
