// The models of the debug message pane and of the coloured message list: what
// is kept, what is shown, and lines handed over from worker threads.
#include "app/ColorList.h"
#include "app/MessageLog.h"

#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr int kProcess = 7;
constexpr int kGeneral = 9;

} // namespace

TEST(MessageLog, CategoriesByTheFirstTextFound)
{
    const std::pair<const char*, int> cases[] = {
        {"General::Serialize - Begin", kGeneral},
        {"Process - SendMessagesToUpdateSystem", kProcess},
        {"CModelEdit::Apply - Process", 5},
        {"CQUARB9Doc::EditFile - completed", 1},
        {"CView3D::Draw", 2},
        {"Leg Ext:: step", 8},
        {"Memory low", 6},
        {"nothing known", -1},
        {"process in lower case", -1},
    };
    for (const auto& [line, category] : cases) EXPECT_EQ(CMessageLog::Category(line), category) << line;
}

TEST(MessageLog, NumberingSwitchesDisplayCountAndErasing)
{
    ScopedFakeServices services;
    CMessageLog log;
    log.LoadOptions(); // every switch off, 30 lines
    EXPECT_EQ(log.DisplayCount(), 30);
    log.Receive("Process - one");
    log.Receive("General::two");
    EXPECT_TRUE(log.Shown().empty()) << "nothing shown with every category off";
    EXPECT_EQ(log.Stored(), (StringList{"1: Process - one", "2: General::two"}));

    // Switching Process on shows the stored Process lines; the rebuild drops the others.
    std::string error;
    std::array<bool, CMessageLog::kCategoryCount> on{};
    on[kProcess] = true;
    ASSERT_TRUE(CMessageLog::SaveOptions(on, 30, error));
    EXPECT_EQ(services.profile.GetInt("MessageOptions", "Process", 0), 1);
    EXPECT_FALSE(CMessageLog::SaveOptions(on, 101, error));
    EXPECT_EQ(error, "Please enter an integer between 0 and 100.");
    log.LoadOptions();
    EXPECT_EQ(log.Shown(), StringList{"1: Process - one"});
    EXPECT_EQ(log.Stored(), StringList{"1: Process - one"});

    // The 31st Process line pushes the oldest out of the list and the store.
    for (int i = 2; i <= 31; ++i) log.Receive("Process " + std::to_string(i));
    ASSERT_EQ(log.Shown().size(), 30u);
    EXPECT_EQ(log.Shown().front(), "3: Process 2");
    EXPECT_EQ(log.Shown().back(), "32: Process 31");
    EXPECT_EQ(log.Stored(), log.Shown());
    EXPECT_FALSE(log.Refresh()) << "nothing visible changed";

    // "Erase All" empties the list only; the next line brings back the stored lines.
    log.EraseShown();
    log.Receive("Process 32");
    EXPECT_EQ(log.Shown().size(), 30u);
    EXPECT_EQ(log.Shown().back(), "33: Process 32");

    // A display count of 0 shows nothing and the rebuild discards every stored line.
    log.SetDisplayCount(0);
    log.Receive("Process 33");
    EXPECT_TRUE(log.Shown().empty());
    EXPECT_TRUE(log.Stored().empty());

    log.SetDisplayCount(30);
    log.EraseStored();
    EXPECT_EQ(log.RunningNumber(), 0);
    log.Receive("Process again");
    EXPECT_EQ(log.Shown(), StringList{"1: Process again"});
}

TEST(MessageLog, LinesFromWorkersArriveInOrderOnTheUserInterfaceThread)
{
    ScopedFakeServices services;
    CMessageLog log;
    log.SetOn(kProcess, true);
    int woken = 0;
    log.Inbox().SetWaker([&woken] { ++woken; });
    std::thread worker([&log] {
        for (int i = 1; i <= 3; ++i) log.Post("Process " + std::to_string(i));
    });
    worker.join();
    EXPECT_TRUE(log.Stored().empty()) << "nothing touched before the user-interface thread takes the lines";
    EXPECT_EQ(woken, 3);
    log.TakePosted();
    EXPECT_EQ(log.Shown(), (StringList{"1: Process 1", "2: Process 2", "3: Process 3"}));
}

TEST(ColorList, LevelsKeptLinesAndExtent)
{
    CColorListModel list;
    list.SetCharWidth(7);
    EXPECT_EQ(list.AddLine("first", 0, 1), 0);
    EXPECT_EQ(list.AddLine("a verbose line", 0xFF, 2), 0) << "kept, not shown";
    EXPECT_EQ(list.AddLine("third", 0, 0), 1);
    EXPECT_EQ(list.Shown().size(), 2u);
    EXPECT_EQ(list.HorizontalExtent(), 5 * 7 + 1);

    list.SetDisplayLevel(2);
    ASSERT_EQ(list.Shown().size(), 3u);
    EXPECT_EQ(list.Shown()[1].Text, "a verbose line") << "in its former place";
    EXPECT_EQ(list.Shown()[1].Colour, 0xFFu);
    const int wide = list.HorizontalExtent();
    EXPECT_EQ(wide, 14 * 7 + 1);
    list.SetDisplayLevel(1);
    EXPECT_EQ(list.Shown().size(), 2u);
    EXPECT_EQ(list.HorizontalExtent(), wide) << "lowering the level never shrinks the extent";

    list.ClearAll();
    EXPECT_TRUE(list.Kept().empty());
    list.AddLine("ab", 0, 0);
    EXPECT_EQ(list.HorizontalExtent(), 2 * 7 + 1);

    // The view follows new lines only near the bottom.
    EXPECT_TRUE(CColorListModel::FollowsNewLine(false, 95, 100));
    EXPECT_FALSE(CColorListModel::FollowsNewLine(false, 94, 100));
    EXPECT_FALSE(CColorListModel::FollowsNewLine(true, 100, 100));
}

TEST(ColorList, WorkerLinesArePostedAndTakenInOrder)
{
    CColorListModel list;
    list.AddLine("old run", 0, 0);
    IProgressOutput& output = list;
    std::thread worker([&output] {
        output.Clear();
        output.AddLine({"Error - no configurations found", OutputLevel::Minimum, LineColour::Red});
        output.AddLine({"detail", OutputLevel::Verbose, LineColour::Black});
    });
    worker.join();
    EXPECT_EQ(list.Kept().size(), 1u) << "the kept lines wait for the user-interface thread";
    EXPECT_TRUE(list.TakePosted());
    ASSERT_EQ(list.Kept().size(), 2u);
    ASSERT_EQ(list.Shown().size(), 1u);
    EXPECT_EQ(list.Shown()[0].Text, "Error - no configurations found");
    EXPECT_EQ(list.Shown()[0].Colour, CColorListModel::ColourOf(LineColour::Red));
    EXPECT_FALSE(list.TakePosted());
}

// A window that clears the waker as it goes (the list control's destructor)
// returns only once no worker is inside the old waker, and the old one is never
// called after: a waker that outlived its window would reach a window that is gone.
TEST(LineInbox, ClearingTheWakerWaitsForACallUnderWay)
{
    CLineInbox<int> inbox;
    std::atomic<bool> inWaker{false};
    std::atomic<bool> cleared{false};
    std::atomic<int> callsAfterClear{0};
    inbox.SetWaker([&] {
        if (cleared.load()) ++callsAfterClear;
        inWaker = true;
        // Long enough for the clear below to return, were it not waiting.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (!cleared.load() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (cleared.load()) ++callsAfterClear;
    });
    std::thread worker([&] {
        inbox.Post(1);
        inbox.Post(2);
    });
    while (!inWaker.load()) std::this_thread::yield();
    inbox.SetWaker(nullptr);
    cleared = true;
    worker.join();
    EXPECT_EQ(callsAfterClear.load(), 0);
    EXPECT_EQ(inbox.Take().size(), 2u);
}
