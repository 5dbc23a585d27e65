// The presenters through which the Details pane, Select Output, the conductor
// clearance tool, the capacity calculator and the limit tool windows hear updates: each holds its
// window's slot for its own lifetime, and what arrives through the slot is what
// its window is told to render.

#include "app/SlotPresenters.h"
#include "clearance/ClearancePresenter.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Built {
    std::unique_ptr<CSlotPresenter> presenter;
    int slot;
};

// The messages a presenter passed on to its window.
struct Told {
    std::vector<int> codes;
    void Watch(CSlotPresenter& presenter)
    {
        presenter.onChanged = [this](UpdateMessageCode code) { codes.push_back(code); };
    }
};

// Sends one message through the manager's queue to whoever holds the slot.
void Send(CUpdateManager& updates, int slot, UpdateMessageCode code)
{
    updates.AddUpdateMessage(updates.Slot(slot), code, 0);
    updates.SendMessagesToUpdateSystem();
}

struct PresenterCase {
    const char* name;
    std::function<Built(CUpdateManager&)> make;
};

CClearanceToolModel& SharedClearanceTool()
{
    static CClearanceToolModel tool;
    return tool;
}

const std::vector<PresenterCase>& Cases()
{
    static const std::vector<PresenterCase> cases = {
        {"Details", [](CUpdateManager& u) { return Built{std::make_unique<CDetailsPanePresenter>(&u), SLOT_DETAILS}; }},
        {"Select Output",
         [](CUpdateManager& u) {
             return Built{std::make_unique<CSelectOutputPresenter>(u, nullptr), SLOT_SELECT_OUTPUT};
         }},
        {"Clearance",
         [](CUpdateManager& u) {
             return Built{std::make_unique<CClearanceToolPresenter>(u, SharedClearanceTool(), nullptr), SLOT_CLEARANCE};
         }},
        {"Capacity",
         [](CUpdateManager& u) { return Built{std::make_unique<CCapacityToolPresenter>(u), SLOT_CAPACITY}; }},
        {"Load History",
         [](CUpdateManager& u) {
             return Built{std::make_unique<CLimitToolPresenter>(u, SLOT_LOAD_HISTORY, [] { return true; }),
                          SLOT_LOAD_HISTORY};
         }},
    };
    return cases;
}

} // namespace

TEST(SlotPresenters, EachHoldsItsWindowsSlotWhileItLivesAndLeavesNoQueuedMessage)
{
    ScopedFakeServices services;
    for (const PresenterCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        CUpdateManager updates;
        Built built = c.make(updates);
        EXPECT_EQ(updates.Slot(built.slot), built.presenter.get());
        // A message queued for it is dropped when it goes, never sent to a dead window.
        updates.AddUpdateMessage(built.presenter.get(), EVENT_MESSAGE_UPDATE, 0);
        EXPECT_EQ(updates.QueuedCount(), 1u);
        built.presenter.reset();
        EXPECT_EQ(updates.Slot(built.slot), nullptr);
        EXPECT_EQ(updates.QueuedCount(), 0u);
        // Detach leaves at once; a presenter without a manager hears nothing.
        Built again = c.make(updates);
        again.presenter->Detach();
        EXPECT_FALSE(again.presenter->IsAttached());
        EXPECT_EQ(updates.Slot(again.slot), nullptr);
    }
    CDetailsPanePresenter alone(nullptr);
    EXPECT_FALSE(alone.IsAttached());
}

TEST(SlotPresenters, DetailsEmptiesItsLinesOnAnUpdateAndDropsTheModeOnANewModel)
{
    CUpdateManager updates;
    CDetailsPanePresenter details(&updates);
    Told told;
    told.Watch(details);
    details.State().ChooseMode(kDetailsJoint);
    Send(updates, SLOT_DETAILS, EVENT_MESSAGE_UPDATE);
    EXPECT_EQ(told.codes, std::vector<int>{EVENT_MESSAGE_UPDATE});
    EXPECT_EQ(details.State().Mode(), kDetailsJoint);
    // A new model keeps the lines (nothing told) and turns the mode to None.
    Send(updates, SLOT_DETAILS, EVENT_MESSAGE_CLEAR_ALL);
    EXPECT_EQ(told.codes.size(), 1u);
    EXPECT_EQ(details.State().Mode(), kDetailsNone);
}

TEST(SlotPresenters, SelectOutputRefillsOrEmptiesItsChoiceAndWarnsOfAnyOtherMessage)
{
    ScopedFakeServices services;
    CUpdateManager updates;
    bool document = false;
    CSelectOutputPresenter select(updates, [&document](bool& haveDocument) {
        haveDocument = document;
        return nullptr;
    });
    Told told;
    told.Watch(select);
    select.Start();
    // Without a document both lists hold the error item.
    EXPECT_FALSE(select.Choice().Valid);
    EXPECT_EQ(select.Choice().Configurations.size(), 1u);
    for (UpdateMessageCode code : {EVENT_MESSAGE_UPDATE, EVENT_MESSAGE_LOADFILE, EVENT_MESSAGE_EDIT, EVENT_MESSAGE_UNDO}) {
        select.Choice().Clear();
        Send(updates, SLOT_SELECT_OUTPUT, code);
        EXPECT_EQ(select.Choice().Configurations.size(), 1u) << code;
    }
    Send(updates, SLOT_SELECT_OUTPUT, EVENT_MESSAGE_CLEAR_ALL);
    EXPECT_TRUE(select.Choice().Configurations.empty());
    EXPECT_EQ(told.codes, (std::vector<int>{EVENT_MESSAGE_UPDATE, EVENT_MESSAGE_UPDATE, EVENT_MESSAGE_LOADFILE,
                                            EVENT_MESSAGE_EDIT, EVENT_MESSAGE_UNDO, EVENT_MESSAGE_CLEAR_ALL}));
    EXPECT_TRUE(services.messages.Texts().empty());
    Send(updates, SLOT_SELECT_OUTPUT, EVENT_MESSAGE_CONFIGCHANGE);
    EXPECT_EQ(services.messages.Texts(),
              std::vector<std::string>{"Warning - an event message sent to the Select Output dialog was not handled."});
    EXPECT_EQ(told.codes.size(), 6u);
}

TEST(SlotPresenters, ClearanceAndLimitToolsPassOnOnlyWhatTheirWindowsActOn)
{
    ScopedFakeServices services;
    CUpdateManager updates;
    CClearanceToolModel tool;
    CClearanceToolPresenter clearance(updates, tool, [] { return nullptr; });
    Told clearanceTold;
    clearanceTold.Watch(clearance);
    for (UpdateMessageCode code : {EVENT_MESSAGE_UPDATE, EVENT_MESSAGE_LOADFILE, EVENT_MESSAGE_EDIT,
                                   EVENT_MESSAGE_ANALYSISCOMPLETE, EVENT_MESSAGE_CLEAR_ALL})
        Send(updates, SLOT_CLEARANCE, code);
    EXPECT_EQ(clearanceTold.codes, (std::vector<int>{EVENT_MESSAGE_UPDATE, EVENT_MESSAGE_LOADFILE}));

    bool shown = false;
    CLimitToolPresenter curve(updates, SLOT_LIMIT_CURVE, [&shown] { return shown; });
    Told curveTold;
    curveTold.Watch(curve);
    // Hidden: nothing (its next showing rebuilds it).
    Send(updates, SLOT_LIMIT_CURVE, EVENT_MESSAGE_UPDATE);
    EXPECT_TRUE(curveTold.codes.empty());
    shown = true;
    Send(updates, SLOT_LIMIT_CURVE, EVENT_MESSAGE_EDIT);
    Send(updates, SLOT_LIMIT_CURVE, EVENT_MESSAGE_HIDE);
    EXPECT_EQ(curveTold.codes, (std::vector<int>{EVENT_MESSAGE_EDIT, EVENT_MESSAGE_HIDE}));
}

TEST(SlotPresenters, TheCapacityCalculatorHearsOfAModelJustRead)
{
    ScopedFakeServices services;
    CUpdateManager updates;
    CCapacityToolPresenter capacity(updates);
    Told told;
    told.Watch(capacity);
    for (UpdateMessageCode code : {EVENT_MESSAGE_UPDATE, EVENT_MESSAGE_EDIT, EVENT_MESSAGE_CLEAR_ALL, EVENT_MESSAGE_LOADFILE})
        Send(updates, SLOT_CAPACITY, code);
    EXPECT_EQ(told.codes, std::vector<int>{EVENT_MESSAGE_LOADFILE});
    // The load event's second pass addresses it; an edit does not.
    updates.ProcessEvent(EVENT_LOADFILE);
    updates.ProcessEvent(EVENT_EDITFILE);
    EXPECT_EQ(told.codes, (std::vector<int>{EVENT_MESSAGE_LOADFILE, EVENT_MESSAGE_LOADFILE}));
}

TEST(SlotPresenters, TheClearanceToolRaisesThroughItsPresentersManagerWhileItLives)
{
    ScopedFakeServices services;
    CUpdateManager updates;
    std::vector<int> view;
    CUpdateSlotRegistration viewSlot(updates, SLOT_VIEW, [&view](UpdateMessageCode code, std::intptr_t) { view.push_back(code); });
    CClearanceToolModel tool;
    {
        CClearanceToolPresenter clearance(updates, tool, [] { return nullptr; });
        tool.Initialise();
        tool.SetVisible(true);
        tool.SetVisible(false);
        // Each change reached the view through the manager, none the installed service.
        EXPECT_EQ(view, (std::vector<int>{EVENT_MESSAGE_UPDATE, EVENT_MESSAGE_UPDATE, EVENT_MESSAGE_UPDATE}));
        EXPECT_TRUE(services.events.raised.empty());
        EXPECT_FALSE(tool.Visible);
    }
    // Without its presenter the tool falls back on the installed service.
    tool.SetVisible(true);
    EXPECT_EQ(view.size(), 3u);
    ASSERT_EQ(services.events.raised.size(), 1u);
    EXPECT_EQ(services.events.raised[0].first, EVENT_CLEARANCECHANGE);
}
