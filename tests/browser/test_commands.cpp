// test_commands.cpp - the tool bar and the menus: their sensitivity from the busy state,
// the selection and the list, the labels that follow the view, tips in the status line,
// and the view, sort and pane items.
#include <gtest/gtest.h>

#include "framework/VkErrorDialog.h"
#include "framework/VkFileSelectionDialog.h"
#include "framework/VkHelpPane.h"
#include "framework/VkMenuBar.h"
#include "tests/browser/mainwin_harness.h"
#include "tests/framework/fwtest.h"

#include <Xm/ToggleB.h>
#include <Xm/Xm.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace harness;

// Each test writes its settings into a temporary home, then shows the window that reads them, and
// drives the tool bar by widget name and the menus by item name; mWin stays null until show runs.
class CommandTest : public ::testing::Test {
protected:
    // The settings are written before showWindow because the window reads them as it comes up;
    // written afterwards, they would have no effect on this window.
    void show(const std::string &settings)
    {
        mHome.writeSettings(settings);
        mWin = showWindow();
    }
    // XtNameToWidget returns null when no tool of that name sits under the tool bar.
    Widget tool(const char *name)
    { return XtNameToWidget(mWin->baseWidget(), (std::string("*toolBar.") + name).c_str()); }
    bool toolOn(const char *name) { return XtIsSensitive(tool(name)); }
    // A null label becomes an empty string, so EXPECT_EQ can compare it instead of building a
    // std::string from null.
    std::string label(const char *menu, const char *item)
    {
        const char *text = mWin->getMenu(menu)->findItem(item)->label();
        return text ? text : "";
    }
    bool toggleSet(const char *menu, const char *item)
    {
        VkMenuItem *found = mWin->getMenu(menu)->findItem(item);
        return XmToggleButtonGetState(found->baseWidget());
    }
    void select(const char *host)
    {
        selectServer(mWin, serverAt(mWin, host));
    }
    // Presses a tool as the user can: only while it is offered.
    void press(const char *name)
    {
        // A tool that is not offered fails the case but is still pressed, so the rest of the case
        // can run.
        EXPECT_TRUE(toolOn(name)) << name;
        XtCallCallbacks(tool(name), XmNactivateCallback, nullptr);
    }
    // Presses the load or save tool and chooses path in the file dialog it brings up.
    void pressChoosing(const char *name, const std::string &path)
    {
        // The path and the OK are queued before the press, so that they run from the event loop
        // once the tool has posted its dialog.
        fwtest::later(10, [path] { gFileSelectionDialog->setSelection(path.c_str()); });
        fwtest::pressLater(gFileSelectionDialog, fwtest::OK);
        press(name);
    }
    std::string file(const std::string &name)
    {
        // A missing file reads as an empty string, which the file comparisons then report as a
        // mismatch.
        std::ifstream in(mHome.path() + "/" + name);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Members are built in declaration order, so the watchdog is running before the home is made
    // or any window is shown.
    fwtest::Watchdog mWatchdog{30};
    TempHome         mHome;
    TestWin         *mWin = nullptr;
};

TEST_F(CommandTest, ToolsAndMenusFollowSelectionAndListSize)
{
    show("");
    // With an empty list only refreshAll is off among these tools, while save and print stay on
    // even though the File menu's Save is off.
    EXPECT_FALSE(toolOn("refreshAll"));
    EXPECT_TRUE(toolOn("save"));
    EXPECT_TRUE(toolOn("print"));
    EXPECT_FALSE(itemSensitive(mWin, "File", "Save"));
    EXPECT_FALSE(itemSensitive(mWin, "Edit", "SelectAll"));

    Server a, b;
    a.SetHost("10.0.0.1");
    b.SetHost("10.0.0.2");
    mWin->addServer(a);
    mWin->addServer(b);
    // Servers added with SetHost alone are listed under the port 26000, so the lookup needs that
    // full host text.
    select("10.0.0.1:26000");
    for (const char *name : {"launch", "redial", "copy", "delete", "refresh", "refreshAll"})
        EXPECT_TRUE(toolOn(name)) << name;
    EXPECT_FALSE(toolOn("stop"));
    EXPECT_TRUE(itemSensitive(mWin, "Server", "BusyRedial"));
    EXPECT_TRUE(itemSensitive(mWin, "Edit", "Delete"));

    // This selection adds to the first, so launch, redial and statistics, which take one server,
    // go off while delete stays on.
    select("10.0.0.2:26000");
    EXPECT_FALSE(toolOn("launch"));
    EXPECT_FALSE(toolOn("redial"));
    EXPECT_TRUE(toolOn("delete"));
    EXPECT_FALSE(itemSensitive(mWin, "Server", "BusyRedial"));
    EXPECT_FALSE(itemSensitive(mWin, "Server", "Statistics"));
    // Launch with two selected was offered in the menus and then did nothing.
    EXPECT_FALSE(itemSensitive(mWin, "Server", "Launch"));
    // The pop-up is posted with no event so its items exist and are updated; unmanaging the menu's
    // parent takes it down again.
    mWin->postPopup(nullptr);
    Widget popupLaunch = XtNameToWidget(mWin->baseWidget(), "*popupMenu.Launch");
    ASSERT_NE(popupLaunch, nullptr);
    EXPECT_FALSE(XtIsSensitive(popupLaunch));
    XtUnmanageChild(XtParent(popupLaunch));
}

// A run against a silent local port keeps the window busy long enough to look.
TEST_F(CommandTest, WhileBusyOnlyStopIsOffered)
{
    FakeGameScript silent;
    // A silent server never answers, so refreshAll keeps the window busy until stop is called.
    silent.silent = true;
    show("");
    FakeFleet fleet;
    fleet.add(mWin, silent);
    select(fleet.at(0)->HostText().c_str());
    mWin->refreshAll();
    ASSERT_TRUE(mWin->isBusy());
    for (const char *name : {"load", "save", "add", "launch", "refresh", "refreshAll", "options"})
        EXPECT_FALSE(toolOn(name)) << name;
    EXPECT_TRUE(toolOn("stop"));
    EXPECT_TRUE(itemSensitive(mWin, "Server", "Stop"));
    EXPECT_FALSE(itemSensitive(mWin, "File", "Open"));
    EXPECT_FALSE(itemSensitive(mWin, "Server", "Launch"));
    EXPECT_FALSE(itemSensitive(mWin, "Server", "RefreshAll"));
    EXPECT_FALSE(itemSensitive(mWin, "Server", "UpdateList"));
    mWin->stop();
    // runToEnd waits for the stopped run to finish before the tools are checked again.
    ASSERT_TRUE(runToEnd(mWin));
    EXPECT_TRUE(toolOn("load"));
    EXPECT_FALSE(toolOn("stop"));
}

TEST_F(CommandTest, TipShowsOnEntryAndTheCountComesBackOnLeaving)
{
    show("server 10.0.0.1:26000 0\n");
    crossing(tool("refreshAll"), EnterNotify);
    EXPECT_EQ(statusText(mWin), "Refresh all servers");
    crossing(tool("refreshAll"), LeaveNotify);
    // On leaving, the tip gives way to the server count, shown here as "0/1 servers".
    EXPECT_EQ(statusText(mWin), "0/1 servers");
}

TEST_F(CommandTest, CopyAndFindAreReportedUnimplemented)
{
    show("");
    for (const char *name : {"copy", "find"}) {
        std::string seen;
        // The reader is queued before the press so that it can answer the error dialog from the
        // event loop.
        readErrorLater(&seen);
        XtCallCallbacks(tool(name), XmNactivateCallback, nullptr);
        EXPECT_EQ(seen, "Unimplemented feature.") << name;
    }
    // Neither tool changed the list.
    EXPECT_EQ(mWin->serverCount(), 0);
}

// ---- Each tool does its own command

TEST_F(CommandTest, TheListToolsLoadSaveAndPrint)
{
    show("server 127.1.0.1:26000 0\nfilter all\n");
    std::ofstream(mHome.path() + "/in.txt") << "127.1.0.7\n";
    pressChoosing("load", mHome.path() + "/in.txt");
    EXPECT_EQ(shownAddresses(mWin), (std::vector<std::string>{"127.1.0.1", "127.1.0.7"}));
    pressChoosing("save", mHome.path() + "/out.txt");
    // Saving writes one host:port per line, adding the default port to the address that was loaded
    // without one.
    EXPECT_EQ(file("out.txt"), "127.1.0.1:26000\n127.1.0.7:26000\n");
    press("print");
    std::string printed = file(".vireo.print");
    // rfind with a start of 0 succeeds only at position 0, so this checks that the printout starts
    // with the heading.
    EXPECT_EQ(printed.rfind("VIREO Server List: ", 0), 0u);
    EXPECT_NE(printed.find("\n127.1.0.7 "), std::string::npos) << printed;
}

TEST_F(CommandTest, TheServerToolsAddDeleteAndLaunch)
{
    show("server 10.0.0.1:26000 0\nserver 10.0.0.2:27500 0\nfilter all\n");
    press("add");
    Widget add = XtNameToWidget(mWin->baseWidget(), "*AddDialog");
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(XtIsManaged(add));
    XtUnmanageChild(add);

    std::string game = mHome.path() + "/quake";
    // Launch writes vireo.cfg into the id1 folder under quakePath, so both folders must exist
    // first.
    mkdir(game.c_str(), 0700);
    mkdir((game + "/id1").c_str(), 0700);
    mWin->options().quakePath = game;
    mWin->options().quakeCmd = "quake";
    select("10.0.0.2:27500");
    press("launch");
    // The selected server's port goes on the command line as -udpport, and its host goes into the
    // connect line of the config file.
    EXPECT_EQ(mWin->commands, (std::vector<std::string>{"quake +exec vireo.cfg -udpport 27500 "}));
    EXPECT_EQ(file("quake/id1/vireo.cfg"), "connect 10.0.0.2\n");

    press("delete");
    EXPECT_EQ(shownAddresses(mWin), (std::vector<std::string>{"10.0.0.1"}));
    EXPECT_EQ(mWin->serverCount(), 1);
}

TEST_F(CommandTest, RefreshAsksOnlyTheSelectedServerAndRefreshAllAsksEvery)
{
    show("filter all\n");
    FakeFleet fleet;
    FakeGameServer *chosen = fleet.add(mWin), *other = fleet.add(mWin);
    select(chosen->HostText().c_str());
    press("refresh");
    ASSERT_TRUE(runToEnd(mWin));
    // The count after the single refresh is kept so refreshAll can be shown to ask the chosen
    // server again.
    size_t asked = chosen->RequestCount();
    EXPECT_GT(asked, 0u);
    EXPECT_EQ(other->RequestCount(), 0u);
    press("refreshAll");
    ASSERT_TRUE(runToEnd(mWin));
    EXPECT_GT(chosen->RequestCount(), asked);
    EXPECT_GT(other->RequestCount(), 0u);
}

TEST_F(CommandTest, TheUpdateToolReadsTheSourcesAndRedialWatchesTheSelection)
{
    std::ofstream(mHome.path() + "/list.txt") << "127.1.0.7\n";
    // The list source is a file: entry naming a file in the temporary home.
    show("serverList file:" + mHome.path() + "/list.txt\nfilter all\n");
    press("updateList");
    EXPECT_EQ(shownAddresses(mWin), (std::vector<std::string>{"127.1.0.7"}));

    FakeFleet fleet;
    fleet.add(mWin);
    FakeGameServer *watched = fleet.add(mWin);
    select(watched->HostText().c_str());
    press("redial");
    EXPECT_TRUE(mWin->isRedialing());
    ASSERT_TRUE(runToEnd(mWin));
    // Redial watches only the selection: one slot is opened, for the watched server, and the other
    // server is never asked.
    EXPECT_EQ(mWin->slotsOpened, 1);
    EXPECT_EQ(mWin->slotServer, serverAt(mWin, watched->HostText()));
    EXPECT_EQ(fleet.at(0)->RequestCount(), 0u);
}

// A greyed tool drawn in its normal colours looks as if it could be pressed.
TEST_F(CommandTest, EachToolsInsensitivePictureDiffersFromItsNormalOne)
{
    show("");
    const char *names[] = {"load", "save", "print", "copy", "add", "delete", "launch",
                           "updateList", "refresh", "refreshAll", "find", "redial", "options",
                           "stop"};
    Display *display = XtDisplay(mWin->baseWidget());
    for (const char *name : names) {
        Pixmap normal = None, grey = None;
        XtVaGetValues(tool(name), XmNlabelPixmap, &normal, XmNlabelInsensitivePixmap, &grey,
                      nullptr);
        // XmUNSPECIFIED_PIXMAP means no picture was set, and reading from it would fail.
        ASSERT_NE(normal, XmUNSPECIFIED_PIXMAP) << name;
        ASSERT_NE(grey, XmUNSPECIFIED_PIXMAP) << name;
        // Both pictures are read over the same square from the corner, then compared pixel by
        // pixel.
        XImage *a = XGetImage(display, normal, 0, 0, 19, 19, AllPlanes, ZPixmap);
        XImage *b = XGetImage(display, grey, 0, 0, 19, 19, AllPlanes, ZPixmap);
        ASSERT_TRUE(a && b) << name;
        int differing = 0;
        for (int y = 0; y < 19; y++) {
            for (int x = 0; x < 19; x++)
                differing += XGetPixel(a, x, y) != XGetPixel(b, x, y);
        }
        XDestroyImage(a);
        XDestroyImage(b);
        EXPECT_GT(differing, 0) << name;
    }
}

TEST_F(CommandTest, MarkLabelsFollowTheView)
{
    show("filter favorites\n");
    // In the favorites view the favorites item offers removal; after setViewTab(4) the two labels
    // swap.
    EXPECT_EQ(label("Server", "AddToFavorites"), "Remove from Favorites");
    EXPECT_EQ(label("Server", "AddToNeverPing"), "Add to Never Ping");
    mWin->setViewTab(4);
    EXPECT_EQ(label("Server", "AddToFavorites"), "Add to Favorites");
    EXPECT_EQ(label("Server", "AddToNeverPing"), "Remove from Never Ping");
    // The popup is brought up to date each time it is posted.
    mWin->postPopup(nullptr);
    Widget item = XtNameToWidget(mWin->baseWidget(), "*popupMenu.AddToNeverPing");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(fwtest::labelText(item), "Remove from Never Ping");
    XtUnmanageChild(XtParent(item));
}

TEST_F(CommandTest, ViewAndSortItemsShowAndSetTheChoices)
{
    show("sortServers map\n");
    EXPECT_TRUE(toggleSet("View", "PassedFilters"));
    EXPECT_FALSE(toggleSet("View", "AllServers"));
    EXPECT_TRUE(toggleSet("SortServers", "Map"));
    EXPECT_TRUE(toggleSet("SortPlayers", "Name"));

    VkMenuItem *all = mWin->getMenu("View")->findItem("AllServers");
    // With notify set to True the callbacks run as they would for a click.
    XmToggleButtonSetState(all->baseWidget(), True, True);
    EXPECT_EQ(mWin->view(), 0);
    EXPECT_FALSE(toggleSet("View", "PassedFilters"));
    // Choosing the view shown again switched its item off and left none checked.
    XmToggleButtonSetState(all->baseWidget(), False, True);
    EXPECT_EQ(mWin->view(), 0);
    EXPECT_TRUE(toggleSet("View", "AllServers"));

    VkMenuItem *frags = mWin->getMenu("SortPlayers")->findItem("Frags");
    XmToggleButtonSetState(frags->baseWidget(), True, True);
    EXPECT_EQ(mWin->playerSortKey(), 2);
    VkMenuItem *ip = mWin->getMenu("SortServers")->findItem("IP");
    XmToggleButtonSetState(ip->baseWidget(), True, True);
    // Choosing a server sort key leaves the player sort key at 2, as the Frags choice set it.
    EXPECT_EQ(mWin->serverSortKey(), 3);
    EXPECT_EQ(mWin->playerSortKey(), 2);
}

TEST_F(CommandTest, BottomPaneItemShowsAndHidesThePane)
{
    show("showinfo true\n");
    EXPECT_EQ(label("View", "BottomPane"), "Hide Bottom Pane");
    EXPECT_EQ(label("View", "RulesPane"), "Show Rules Pane");
    mWin->toggleBottomPane();
    EXPECT_EQ(label("View", "BottomPane"), "Show Bottom Pane");
    // The hidden pane is saved, and the next window reads it, so it starts with the pane
    // unmanaged.
    ASSERT_TRUE(mWin->writeSettings());
    mWin = showWindow();            // the next start remembers it hidden
    EXPECT_FALSE(XtIsManaged(XtNameToWidget(mWin->baseWidget(), "*infoPane")));
    mWin->toggleBottomPane();
    EXPECT_TRUE(XtIsManaged(XtNameToWidget(mWin->baseWidget(), "*infoPane")));
    EXPECT_EQ(label("View", "BottomPane"), "Hide Bottom Pane");
}

TEST_F(CommandTest, HelpMenuHoldsOnlyAbout)
{
    show("");
    VkHelpPane *help = mWin->menuBar()->helpPane();
    // ASSERT stops the case here, so item(0) is not read from an empty pane.
    ASSERT_EQ(help->numItems(), 1);
    EXPECT_STREQ(help->item(0)->name(), "About");
}
