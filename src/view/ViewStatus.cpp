// The main view's status pane texts.

#include "view/ViewStatus.h"

#include "model/Body.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "view/MainViewState.h"

// The null test comes first; a model without bodies also counts as not loaded.
bool CViewStatusTexts::IsModelLoaded() const { return model_ && model_->BodyCount() > 0; }

std::string CViewStatusTexts::Text(int pane) const
{
    switch (pane) {
    // The pick text is a reference to the caller's string, which must outlive this object.
    case kPanePick: return pickText_;
    case kPaneConfig: return Configuration();
    case kPaneLoadCase: return LoadCase();
    default: return {};
    }
}

std::string CViewStatusTexts::Configuration() const
{
    if (!IsModelLoaded() || config_ == 0) return {};
    // A negative number stands for a body: -3 gives "B3: " and its name, which GetBodyName
    // supplies by number when GetBody returns null.
    if (config_ < 0) {
        CBody* body = model_->GetBody(-config_);
        return Format("B%d: %s", -config_,
                      body ? body->Name.c_str() : model_->GetBodyName(static_cast<std::uint16_t>(-config_)).c_str());
    }
    return Format("C%d: %s", config_, model_->GetComponentConfigurationLabel(static_cast<std::uint16_t>(config_)).c_str());
}

std::string CViewStatusTexts::LoadCase() const
{
    if (!IsModelLoaded()) return {};
    return Format("%d: %s", loadCase_, model_->GetLoadCaseLabel(loadCase_).c_str());
}
