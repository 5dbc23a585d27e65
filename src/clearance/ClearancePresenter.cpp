/*
 * Feeds update and load messages into the clearance model, and hands the model's own change events
 * back to the same update manager.
 */
#include "clearance/ClearancePresenter.h"

#include "model/ModelData.h"

CClearanceToolPresenter::CClearanceToolPresenter(CUpdateManager& updates, CClearanceToolModel& tool,
                                                 std::function<const CModelData*()> model)
    : CSlotPresenter(&updates, SLOT_CLEARANCE), tool_(tool), model_(std::move(model))
{
    tool_.RaiseEvent = [&updates](UpdateEvent event, std::intptr_t param) { updates.ProcessEvent(event, param); };
}

CClearanceToolPresenter::~CClearanceToolPresenter()
{
    Detach();
    // The sink holds the manager by reference and the tool is only borrowed, so it must not keep
    // the sink afterwards.
    tool_.RaiseEvent = nullptr;
}

void CClearanceToolPresenter::OnUpdateMessage(UpdateMessageCode code, std::intptr_t)
{
    if (code == EVENT_MESSAGE_UPDATE) {
        tool_.OnModelUpdate(model_ ? model_() : nullptr);
        Changed(code);
    } else if (code == EVENT_MESSAGE_LOADFILE) {
        tool_.OnLoadFile();
        Changed(code);
    }
}
