/*
 * Keeps a list of clearance entries, one selected index and ten text fields in step. An edit
 * enters through SetField, which stores the text, has the selected entry reparsed from the fields
 * and raises the change; a selection runs the other way, from entry to fields through ShowEntry.
 * Steps that alter the list call FillList, which rebuilds the lines and settles the index before
 * the fields are refilled. The model for adding an entry reads the insulators once, in its
 * constructor, and publishes its results only after Validate passes.
 */
#include "clearance/ClearanceTool.h"

#include "model/ComponentConfiguration.h"
#include "model/Insulator.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/Services.h"

#include <algorithm>

bool HasFirstConfiguration(CModelData& model)
{
    // Configurations count from 1 here. The index is checked before the fetch, and the fetched
    // pointer is still tested for null.
    if (model.BodyCount() == 0 || !model.IsConfigIndexValid(1)) return false;
    const CComponentConfiguration* first = model.GetComponentConfiguration(1);
    return first && first->GetConfig();
}

// ---------------------------------------------------------------- the tool

CClearanceToolModel::Entry* CClearanceToolModel::SelectedEntry() const
{
    return selection_ >= 0 && selection_ < static_cast<int>(entries_.size()) ? entries_[static_cast<std::size_t>(selection_)].get()
                                                                             : nullptr;
}

void CClearanceToolModel::Changed()
{
    // Silent while Initialising is set. Initialise and SetVisible raise the event directly, so
    // showing the window is reported whatever the flag says.
    if (!Initialising) RaiseUpdateEvent(RaiseEvent, EVENT_CLEARANCECHANGE);
}

void CClearanceToolModel::Initialise()
{
    Initialising = true;
    for (std::string& field : Fields) field.clear();
    Initialising = false;
    RaiseUpdateEvent(RaiseEvent, EVENT_CLEARANCECHANGE);
}

void CClearanceToolModel::SetVisible(bool shown)
{
    Visible = shown;
    RaiseUpdateEvent(RaiseEvent, EVENT_CLEARANCECHANGE);
}

void CClearanceToolModel::FillList()
{
    const int remembered = selection_;
    lines_.clear();
    for (const auto& entry : entries_) lines_.push_back(Format("%d - %s", entry->Joint1, entry->InsulatorName.c_str()));
    const int count = static_cast<int>(lines_.size());
    selection_ = remembered >= 0 && remembered < count ? remembered : count - 1;
    ShowEntry();
}

void CClearanceToolModel::Select(int line)
{
    selection_ = line >= 0 && line < static_cast<int>(entries_.size()) ? line : -1;
    ShowEntry();
}

void CClearanceToolModel::ShowEntry()
{
    // Both flags cover a field write that arrives during the fill: Updating makes ReadEntry return
    // at once, and Initialising keeps Changed quiet.
    Initialising = true;
    Updating = true;
    if (const Entry* e = SelectedEntry()) {
        Fields[kFieldSwingMin] = Format("%g", e->SwingMin);
        Fields[kFieldSwingMax] = Format("%g", e->SwingMax);
        Fields[kFieldSwingSteps] = Format("%d", e->SwingSteps);
        Fields[kFieldSlopePositive] = Format("%g", e->SlopePositive);
        Fields[kFieldSlopeNegative] = Format("%g", e->SlopeNegative);
        Fields[kFieldLineAngle] = Format("%g", e->LineAngle);
        Fields[kFieldRangeMin] = Format("%g", e->RangeMin);
        Fields[kFieldRangeMax] = Format("%g", e->RangeMax);
        Fields[kFieldRangeStep] = Format("%g", e->RangeStep);
        Fields[kFieldDepartureAngle] = Format("%g", e->DepartureAngle);
    } else {
        for (std::string& field : Fields) field.clear();
    }
    Initialising = false;
    Updating = false;
}

void CClearanceToolModel::ReadFields(const std::array<std::string, kClearanceFieldCount>& f, Entry& e)
{
    e.SwingMin = ParseLeadingDouble(f[kFieldSwingMin]);
    e.SwingMax = ParseLeadingDouble(f[kFieldSwingMax]);
    e.SwingSteps = ParseLeadingInt(f[kFieldSwingSteps]);
    e.SlopePositive = ParseLeadingDouble(f[kFieldSlopePositive]);
    e.SlopeNegative = ParseLeadingDouble(f[kFieldSlopeNegative]);
    e.LineAngle = ParseLeadingDouble(f[kFieldLineAngle]);
    e.RangeMin = ParseLeadingDouble(f[kFieldRangeMin]);
    e.RangeMax = ParseLeadingDouble(f[kFieldRangeMax]);
    e.RangeStep = ParseLeadingDouble(f[kFieldRangeStep]);
    e.DepartureAngle = ParseLeadingDouble(f[kFieldDepartureAngle]);
}

void CClearanceToolModel::ReadEntry()
{
    if (Updating) return;
    Entry* e = SelectedEntry();
    if (!e) return;
    Updating = true;
    ReadFields(Fields, *e);
    Updating = false;
}

void CClearanceToolModel::SetField(int field, const std::string& text)
{
    // An index outside the ten fields is dropped without an event. Without a selection the text is
    // still stored and the change still raised, but no entry is touched.
    if (field < 0 || field >= kClearanceFieldCount) return;
    Fields[static_cast<std::size_t>(field)] = text;
    ReadEntry();
    Changed();
}

void CClearanceToolModel::Add(const std::string& insulator, const std::string& joint1, const std::string& joint2)
{
    auto entry = std::make_unique<Entry>();
    entry->InsulatorName = insulator;
    entry->Joint1 = ParseLeadingInt(joint1);
    entry->Joint2 = ParseLeadingInt(joint2);
    // A new entry copies what is on screen.
    if (SelectedEntry()) ReadFields(Fields, *entry);
    entries_.push_back(std::move(entry));
    FillList();
    Select(static_cast<int>(entries_.size()) - 1);
    Changed();
}

bool CClearanceToolModel::DeleteSelected()
{
    if (!SelectedEntry()) {
        ShowMessage("Please select an insulator to delete.");
        return false;
    }
    // SelectedEntry has just proved selection_ to be in range, so the iterator is valid.
    entries_.erase(entries_.begin() + selection_);
    FillList();
    Changed();
    return true;
}

void CClearanceToolModel::OnModelUpdate(const CModelData* model)
{
    // A null model removes every entry. The survivors keep their order. No EVENT_CLEARANCECHANGE
    // is raised from here; the presenter reports the update itself.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const std::unique_ptr<Entry>& e) {
                                      return !model || !model->FindInsulator(e->InsulatorName);
                                  }),
                   entries_.end());
    FillList();
}

void CClearanceToolModel::OnLoadFile()
{
    entries_.clear();
    FillList();
}

std::string CClearanceToolModel::Caption(const std::string* inches)
{
    return inches ? "Clearances - " + *inches + " inches" : std::string("Clearances");
}

bool CClearanceToolModel::GetClearanceList(std::vector<const Entry*>& entries) const
{
    if (!Visible) return false;
    // Pointers are appended to the caller's vector without clearing it. They stay owned by
    // entries_, so they end when an entry is deleted or a file is loaded.
    for (const auto& e : entries_) entries.push_back(e.get());
    return true;
}

// ---------------------------------------------------------------- "Add Clearance"

CAddClearanceModel::CAddClearanceModel(const CModelData* model)
{
    if (model) {
        for (int n = 1; n <= kMaxInsulators; ++n) {
            const std::string name = model->GetInsulatorName(static_cast<std::uint16_t>(n));
            if (name.empty()) continue;
            Insulators.push_back(name);
            const CInsulator* insulator = model->FindInsulator(name);
            // Pushed in the same pass as the name, so both vectors share one index. With names
            // only at insulators 1 and 3, the list positions are 0 and 1. An insulator that is not
            // found counts as no I-string.
            iString_.push_back(insulator && insulator->IsIString != 0);
        }
    }
    Selection = Insulators.empty() ? -1 : 0;
}

bool CAddClearanceModel::Joint2Enabled() const
{
    // The test for no selection comes first, since -1 must not index iString_.
    return Selection < 0 || !iString_[static_cast<std::size_t>(Selection)];
}

CAddClearanceModel::Field CAddClearanceModel::PickJoint(int label, Field focused)
{
    // Picks alternate. Starting with the focus on the list, joint 12 goes to Joint 1 and kJoint2
    // is returned; once that has the focus, joint 15 goes to Joint 2 and kJoint1 is returned.
    if (focused == kJoint2) {
        Joint2.Text = Format("%d", label);
        return kJoint1;
    }
    Joint1.Text = Format("%d", label);
    return kJoint2;
}

CAddClearanceModel::Field CAddClearanceModel::Validate()
{
    if (Selection < 0) {
        ShowMessage("Please select an insulator");
        return kInsulatorList;
    }
    if (!Joint1.ValidateJoint(false)) return kJoint1;
    if (Joint2Enabled() && !Joint2.ValidateJoint(false)) return kJoint2;
    // Reached only when every check has passed, so a refusal leaves the results as they were.
    ChosenInsulator = Insulators[static_cast<std::size_t>(Selection)];
    Joint1Text = Joint1.Text;
    Joint2Text = Joint2.Text;
    return kNone;
}
