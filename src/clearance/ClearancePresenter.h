#pragma once
// The conductor clearance tool's presenter: it sits in the clearance slot of
// the update manager; an update rebuilds the tool's entries from the model, a
// load empties them; either is told as a change (onChanged).

#include "app/SlotPresenters.h"
#include "clearance/ClearanceTool.h"

#include <functional>

class CModelData;

class CClearanceToolPresenter : public CSlotPresenter {
public:
    CClearanceToolPresenter(CUpdateManager& updates, CClearanceToolModel& tool, std::function<const CModelData*()> model);
    ~CClearanceToolPresenter() override;
    void OnUpdateMessage(UpdateMessageCode code, std::intptr_t param) override;

private:
    CClearanceToolModel& tool_;
    std::function<const CModelData*()> model_;
};
