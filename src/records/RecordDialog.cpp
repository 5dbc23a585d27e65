/*
 * Joins a record form to the model that feeds its choices and to the target that takes its lines.
 * ModelListsOf copies the cheap lists out of the model and leaves callbacks for the costly ones;
 * the presenter keeps that set and serves it to its form through ChoiceItems. The constructor
 * builds the form, sets its context and then loads the record's lines, in that order, since
 * loading depends on the context. Ok and Insert both validate before they build lines_; Insert
 * also hands them on and clears the form for the next record. The window position is separate from
 * this and lives in the profile.
 */
#include "records/RecordDialog.h"

#include "model/Body.h"
#include "model/LabelOrder.h"
#include "model/ModelData.h"
#include "model/Material.h"
#include "model/MaterialData.h"
#include "model/MemberDesignProfile.h"
#include "model/ModelRecords.h"
#include "model/RecordLookups.h"
#include "model/Redundant.h"
#include "model/SectionV9.h"
#include "modelfile/LineKinds.h"
#include "model/RecordTokenizer.h"
#include "model/Services.h"
#include "modelfile/RecordFieldEditors.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {

// The form of a `LineType` without a dialog on this host: no fields.
RecordFormSpec NoChild() { return {}; }

// Adds each text once, in order of first appearance.
class UniqueList {
public:
    // Keeps a reference, so the list must outlive this object. Texts already in the list are
    // unknown to seen_ and could be added a second time.
    explicit UniqueList(StringList& list) : list_(list) {}
    void Add(const std::string& text)
    {
        if (seen_.insert(text).second) list_.push_back(text);
    }

private:
    StringList& list_;
    std::unordered_set<std::string> seen_;
};

} // namespace

const RecordKind* FindRecordDialogKind(int lineType) { return RecordKindOfDialog(lineType); }

// The callbacks stored in the result hold a pointer to the model, so the model must outlive the
// lists and any presenter that takes them. The plain lists are copies and do not follow later
// changes of the model.
RecordModelLists ModelListsOf(CModelData& model, int treeSelection)
{
    RecordModelLists lists;
    lists.treeSelection = treeSelection;
    lists.loadCases = model.LoadCaseLabels;
    // The model numbers its records from 1, hence the loops from 1 up to and including the count.
    for (int n = 1; n <= model.WindProfileCount(); ++n)
        lists.windProfiles.push_back(model.GetWindProfileName(static_cast<std::uint16_t>(n)));
    for (int n = 1; n <= model.BodyCount(); ++n)
        if (model.IsBodyIndexValid(static_cast<std::uint16_t>(n)))
            lists.bodies.push_back(model.GetBodyName(static_cast<std::uint16_t>(n)));
    for (int n = 1; n <= model.LegCount(); ++n)
        if (model.IsLegIndexValid(static_cast<std::uint16_t>(n)))
            lists.legs.push_back(model.GetLegName(static_cast<std::uint16_t>(n)));
    for (int n = 1; n <= model.InsulatorCount(); ++n)
        lists.insulators.push_back(model.GetInsulatorName(static_cast<std::uint16_t>(n)));
    // Without a body the callback stays unset and the wire attachment choice is simply empty.
    if (model.BodyCount() >= 1) {
        CModelData* source = &model;
        lists.wireAttachmentsOf = [source] {
            StringList labels;
            if (CBody* body = source->GetBody(1)) {
                UniqueList attachments(labels);
                auto& all = body->GetWireAttachments();
                for (int n = 1; n <= all.Count(); ++n)
                    if (const CWireAttachment* attachment = all[n]) attachments.Add(attachment->WireAttachment);
            }
            return labels;
        };
    }
    // The member group pages' lists: materials (reference ones first), the
    // redundants whose section the model finds, the bolt types, the design
    // profiles; sections by family code, looked up when a page asks.
    lists.materials = MaterialListOf(model);
    // A redundant whose section is not found is left out, because the item text is made from the
    // label and the section's description.
    for (int n = 1; n <= model.RedundantCount(); ++n) {
        const std::string label = model.GetRedundantLabel(static_cast<std::uint16_t>(n));
        if (const CRedundant* redundant = model.FindRedundant(label); redundant && redundant->Section)
            lists.redundants.push_back(label + " - " + redundant->Section->Description);
    }
    lists.boltTypes.push_back("Default");
    for (int n = 1; n <= model.BoltCount(); ++n) lists.boltTypes.push_back(model.GetBoltLabel(static_cast<std::uint16_t>(n)));
    for (int n = 1; n <= model.DesignProfileCount(); ++n)
        if (const CMemberDesignProfile* profile = model.GetDesignProfile(static_cast<std::uint16_t>(n)))
            lists.designProfiles.push_back(profile->Profile);
    // Compared in upper case, so profiles that differ only in case count as equal and may come in
    // either order.
    std::sort(lists.designProfiles.begin(), lists.designProfiles.end(),
              [](const std::string& a, const std::string& b) { return ToUpper(a) < ToUpper(b); });
    CModelData* source = &model;
    lists.sectionsOfCode = [source](const std::string& code) {
        StringList list;
        source->GetSectionList(SectionCodeToType(code), code == "MSE" || code == "MDE" ? 1 : 0, list);
        return list;
    };
    // -1 stands for a description the model has no section for.
    lists.sectionShape = [source](const std::string& description) {
        const CSectionV9* section = source->FindSection(description);
        return section ? section->ShapeType : -1;
    };
    // The current body's member labels, then its own member groups' labels, in label order.
    const int current = -treeSelection;
    // Only a body node passes: a selection of -3 gives current 3, while a configuration node gives
    // a negative number and "another" gives 0. For those two the callback stays unset and no
    // member labels are offered.
    if (current >= 1 && current <= model.BodyCount()) {
        lists.memberLabelsOf = [source, current] {
            StringList memberLabels;
            if (CBody* body = source->GetBody(current)) {
                UniqueList labels(memberLabels);
                auto& members = body->GetMemberArray();
                for (int n = 1; n <= members.Count(); ++n)
                    if (const CMember* member = members[n]) labels.Add(member->Member);
                auto& groups = body->GetMemberGroups();
                // Groups that carry another body's number are passed over; a group label equal to
                // a member label is not listed twice.
                for (int n = 1; n <= groups.Count(); ++n)
                    if (const CMemberGroup* group = groups[n]; group && group->BodyNumber == current)
                        labels.Add(group->MemberGroup);
                // Stable, so labels that CompareLabels ranks equal keep the order they were added
                // in: members before groups.
                std::stable_sort(memberLabels.begin(), memberLabels.end(),
                                 [](const std::string& a, const std::string& b) { return CompareLabels(a, b) < 0; });
            }
            return memberLabels;
        };
    }
    return lists;
}

HintParts SplitHint(const std::string& hint) { return {GetTextBeforeEquals(hint), GetTextAfterEquals(hint)}; }

bool SavedRecordDialogPlacement(const std::vector<ScreenRect>& monitors, int width, int height, ScreenRect& rect)
{
    // The sentinel is also the default for a missing entry, so one missing coordinate is enough to
    // count as no saved position.
    const int x = Profile().GetInt(kEditWindowsSection, "LocationX", kNoSavedPosition);
    const int y = Profile().GetInt(kEditWindowsSection, "LocationY", kNoSavedPosition);
    if (x == kNoSavedPosition || y == kNoSavedPosition) return false;
    ScreenRect placed{x, y, x + width, y + height};
    // With no monitor to pull onto, a negative index leaves the rectangle at the saved position
    // unclamped.
    const int monitor = FindNearestMonitor(monitors, placed);
    if (monitor >= 0) ClampRectToMonitor(monitors[static_cast<std::size_t>(monitor)], placed);
    rect = placed;
    return true;
}

void SaveRecordDialogPosition(int x, int y)
{
    Profile().WriteInt(kEditWindowsSection, "LocationX", x);
    Profile().WriteInt(kEditWindowsSection, "LocationY", y);
}

// The form keeps a callback to this object, so the presenter must stay at its address as long as
// the form lives. lists_ is filled before the form is made, because the form asks for its choices
// while it is being constructed.
CRecordDialogPresenter::CRecordDialogPresenter(int lineType, bool editMode, StringList lines, RecordModelLists lists,
                                               IRecordInsertTarget* insertTarget)
    : lineType_(lineType), editMode_(editMode), lines_(std::move(lines)), lists_(std::move(lists)),
      insertTarget_(insertTarget), kind_(FindRecordDialogKind(lineType))
{
    hasChild_ = kind_ && kind_->Form;
    // A caller that named no kind of record has a fault of its own: said, and
    // the host stays without a form (its OK is Cancel).
    if (lineType == 0) ShowMessage("CParentDialog::OnInitDialog() Error - LineType not defined.");
    form_ = std::make_unique<CRecordForm>(hasChild_ ? kind_->Form() : NoChild(),
                                          [this](ChoiceSource source) { return ChoiceItems(source); });
    RecordFormContext context;
    context.editMode = editMode_;
    // A body node's number is the body the edit pane edits.
    if (editMode_ && lists_.treeSelection < 0) context.editedBody = -lists_.treeSelection;
    context.sectionsOfCode = lists_.sectionsOfCode;
    context.sectionShape = lists_.sectionShape;
    // Must come before Load: reading a line looks at context.editMode to decide whether the record
    // is edited in place or written whole.
    form_->SetContext(context);
    Load();
}

StringList CRecordDialogPresenter::ChoiceItems(ChoiceSource source) const
{
    switch (source) {
    case ChoiceSource::LoadCases: return lists_.loadCases;
    case ChoiceSource::WindProfiles: return lists_.windProfiles;
    case ChoiceSource::Bodies: return lists_.bodies;
    case ChoiceSource::Legs: return lists_.legs;
    case ChoiceSource::WireAttachments:
        // Made on the first request and then kept; clearing the callback is what stops the costly
        // work from running again. This happens in a const method, which is why lists_ is mutable.
        if (lists_.wireAttachmentsOf) {
            lists_.wireAttachments = lists_.wireAttachmentsOf();
            lists_.wireAttachmentsOf = nullptr;
        }
        return lists_.wireAttachments;
    case ChoiceSource::Sections: return lists_.sections;
    case ChoiceSource::Materials: return lists_.materials;
    case ChoiceSource::Insulators: return lists_.insulators;
    case ChoiceSource::MemberLabels:
        if (lists_.memberLabelsOf) {
            lists_.memberLabels = lists_.memberLabelsOf();
            lists_.memberLabelsOf = nullptr;
        }
        return lists_.memberLabels;
    case ChoiceSource::Redundants: return lists_.redundants;
    case ChoiceSource::BoltTypes: return lists_.boltTypes;
    case ChoiceSource::DesignProfiles: return lists_.designProfiles;
    case ChoiceSource::RecoverBodies: {
        // A body recovers from a body defined before it: editing body b offers
        // bodies 1 to b - 1 (never itself, whose recovery would loop), adding
        // after body b offers 1 to b; a configuration node offers every body.
        const int selection = lists_.treeSelection;
        std::size_t count = 0;
        // With selection -3, editing offers bodies 1 and 2 and adding offers 1 to 3. A selection
        // of 0 leaves count at 0 and the choice empty.
        if (selection > 0) count = lists_.bodies.size();
        else if (selection < 0) count = static_cast<std::size_t>(editMode_ ? -selection - 1 : -selection);
        // Keeps the end iterator inside the list when the selection names a body beyond it.
        count = std::min(count, lists_.bodies.size());
        return StringList(lists_.bodies.begin(), lists_.bodies.begin() + static_cast<std::ptrdiff_t>(count));
    }
    case ChoiceSource::Fixed: break;
    }
    return {};
}

std::string CRecordDialogPresenter::Caption() const
{
    if (!kind_) return "Dialog";
    return editMode_ ? kind_->EditCaption : kind_->AddCaption;
}

bool CRecordDialogPresenter::ShowsInsert() const { return hasChild_ && !editMode_ && kind_->InsertWhenAdding; }

void CRecordDialogPresenter::Load()
{
    if (hasChild_) form_->ReadLines(lines_, editMode_);
}

// An item's own hint wins over the field's. A combo with nothing selected (-1) shows the first
// item's hint, and a selection past the end of itemHints falls back to the form's hint.
std::string CRecordDialogPresenter::Hint(int field) const
{
    if (field < 0 || static_cast<std::size_t>(field) >= form_->FieldCount()) return {};
    const FieldSpec& fieldDesc = form_->Spec().fields[static_cast<std::size_t>(field)];
    if (!fieldDesc.itemHints.empty()) {
        if (const auto* combo = std::get_if<CComboFieldModel>(&form_->Field(static_cast<std::size_t>(field)))) {
            const std::size_t n = static_cast<std::size_t>(std::max(0, combo->Selection));
            if (n < fieldDesc.itemHints.size()) return fieldDesc.itemHints[n];
        }
    }
    return form_->Hint(static_cast<std::size_t>(field));
}

// The lines are built only after Validate has passed, as validation may rewrite field texts
// (feet-inches and fractions) and the lines must carry the converted ones. On a refusal lines_
// keeps its former content.
CRecordDialogPresenter::Outcome CRecordDialogPresenter::Ok()
{
    if (!hasChild_) return Outcome::Cancel;
    if (form_->Validate()) return Outcome::Stay;
    lines_ = form_->BuildLines();
    return Outcome::Ok;
}

FormRefusal CRecordDialogPresenter::Insert()
{
    // Reset first, so a refused Insert does not leave the focus field of an earlier one behind.
    insertFocus_ = -1;
    // An empty refusal reads as success, though nothing has been saved or inserted.
    if (!ShowsInsert()) return {};
    if (FormRefusal refusal = form_->Validate()) return refusal;
    lines_ = form_->BuildLines();
    if (insertTarget_) insertTarget_->InsertRecord(lineType_, lines_);
    // Clearing comes last: the lines have to be built from the fields before those fields are
    // emptied.
    insertFocus_ = form_->ClearForInsert();
    return {};
}
