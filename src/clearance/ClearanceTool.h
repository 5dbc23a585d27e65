#pragma once
// The conductor clearance tool without its windows: the list of clearance
// entries with the selected one, the ten parameter fields that mirror it, the
// "Add..." and "Delete" steps and the entries' upkeep after model updates
// (CClearanceToolModel); and the "Add Clearance" dialog's choices, its rule for
// "Joint 2", the joints picked from the plot and the checks of OK
// (CAddClearanceModel). The windows (clearance/ui/ClearanceToolDlg) only mirror them.
//
// Every change of the entries or of a field raises EVENT_CLEARANCECHANGE
// (except while initialising), which makes the main view rebuild its plot and
// with it the envelope; the view borrows the entries through IClearanceSource
// only while the tool is visible. User-interface thread only.

#include "app/FieldBinding.h"
#include "model/UpdateEventSink.h"
#include "model/Common.h"
#include "view/ClearanceEnvelope.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CModelData;

// The conductor clearance tool works on the first configuration: a model whose
// first configuration was generated.
bool HasFirstConfiguration(CModelData& model);

// The ten parameter fields, in the order they are read and written.
enum ClearanceField : int {
    kFieldSwingMin = 0,    // "Min" in "Swing"
    kFieldSwingMax,        // "Max" in "Swing"
    kFieldSwingSteps,      // "NStep" in "Swing"
    kFieldSlopePositive,   // "X > 0" in "Slope"
    kFieldSlopeNegative,   // "X < 0" in "Slope"
    kFieldLineAngle,       // "Line Angle"
    kFieldRangeMin,        // "Min X" in "Range"
    kFieldRangeMax,        // "Max X" in "Range"
    kFieldRangeStep,       // "Step" in "Range"
    kFieldDepartureAngle,  // "Departure angle"
    kClearanceFieldCount,
};

class CClearanceToolModel : public IClearanceSource {
public:
    using Entry = CConductorClearancePlotInfo_V9;

    // ---- state
    const std::vector<std::unique_ptr<Entry>>& Entries() const { return entries_; }
    // The list's lines, "%d - %s" with joint 1 and the insulator name.
    const StringList& Lines() const { return lines_; }
    // The selected line; -1 for none.
    int Selection() const { return selection_; }
    Entry* SelectedEntry() const;
    // The texts of the ten fields.
    std::array<std::string, kClearanceFieldCount> Fields;
    // Set from construction to the end of Initialise, and while the fields are
    // filled from an entry.
    bool Initialising = true;
    // Set while the fields are filled from an entry or read into it.
    bool Updating = false;
    // Whether the tool's window is shown; the view gets the entries only then.
    bool Visible = false;
    // Where the changes are raised: the update manager, handed over by the
    // tool's presenter (without one, the installed service).
    UpdateEventSink RaiseEvent;

    // ---- steps
    // The dialog's start: the fields emptied, the flag cleared, the change raised.
    void Initialise();
    // The window was shown or hidden: the view draws or drops the envelope.
    void SetVisible(bool shown);
    // Lists the entries again, keeping the selected line when it still exists,
    // else the last; fills the fields from the entry now selected.
    void FillList();
    // A selection change of the list (-1 for none): the fields follow it.
    void Select(int line);
    // Writes the selected entry into the fields (reals "%g", the steps "%d"),
    // or empties them without a selection. Neither reads back nor raises.
    void ShowEntry();
    // Reads all ten fields into the selected entry (leading numbers, 0 where
    // there is none) unless the fields are being filled.
    void ReadEntry();
    // A field's text changed: stored, read into the selected entry, and the
    // change raised unless initialising.
    void SetField(int field, const std::string& text);
    // "Add..." after its dialog's OK: a new entry with the defaults, or with the
    // fields of the selected entry when one is selected; joint texts are read as
    // integers (0 when empty). The new entry is selected.
    void Add(const std::string& insulator, const std::string& joint1, const std::string& joint2);
    // "Delete": false with a message when no line is selected.
    bool DeleteSelected();
    // The model was updated: entries whose insulator is gone are deleted.
    void OnModelUpdate(const CModelData* model);
    // A model was loaded: every entry goes.
    void OnLoadFile();
    // The window's caption for a measured clearance (null: the plain caption).
    static std::string Caption(const std::string* inches);

    bool GetClearanceList(std::vector<const Entry*>& entries) const override;

private:
    void Changed();
    static void ReadFields(const std::array<std::string, kClearanceFieldCount>& fields, Entry& entry);

    std::vector<std::unique_ptr<Entry>> entries_;
    StringList lines_;
    int selection_ = -1;
};

// "Add Clearance": an insulator of the model and its joints.
class CAddClearanceModel {
public:
    static constexpr int kMaxInsulators = 20;
    enum Field : int { kNone = 0, kInsulatorList, kJoint1, kJoint2 };

    // Lists the names of insulators 1 to 20 (empty names skipped) and selects
    // the first. The model may be null (nothing listed); it is read here only,
    // so the dialog never holds on to a model that a reload replaces.
    explicit CAddClearanceModel(const CModelData* model);

    StringList Insulators;
    int Selection = -1;
    CEditFieldModel Joint1;
    CEditFieldModel Joint2;

    void Select(int index) { Selection = index >= 0 && index < static_cast<int>(Insulators.size()) ? index : -1; }
    // "Joint 2" is used by V-strings only: disabled when the selected insulator
    // is an I-string.
    bool Joint2Enabled() const;
    // A joint picked in the plot goes to "Joint 2" when that field has the focus,
    // else to "Joint 1"; returns the field the focus moves to next.
    Field PickJoint(int label, Field focused);
    // The checks of OK in order; kNone when all pass (the results are then
    // set), else the field that takes the focus. Each refusal shows its message.
    Field Validate();

    // The results after a passed Validate.
    std::string ChosenInsulator;
    std::string Joint1Text;
    std::string Joint2Text;

private:
    // Per listed insulator: whether it is an I-string.
    std::vector<bool> iString_;
};
