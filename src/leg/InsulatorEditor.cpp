/*
 * Reads an insulator from its lines, lets the user edit it through a form and two row tables, and
 * writes it back as lines. The form holds the texts of the single fields, while row edits go
 * straight into the insulator record; SyncFromForm brings the two together and redraws the sketch.
 * On editing, the constructor keeps the original lines and a rebuilt copy of them before anything
 * changes. Ok validates, builds the new block and merges it against those two, using the origin
 * lists to tell which row came from which line.
 */
#include "leg/InsulatorEditor.h"

#include "app/FieldBinding.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "modelfile/LineKinds.h"
#include "modelfile/RecordFieldEditors.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265359;

FieldSpec MakeField(const char* key, const char* label, FieldKind kind, FieldRule rule, const char* hint,
                unsigned flags = 0)
{
    FieldSpec field;
    field.key = key;
    field.label = label;
    field.kind = kind;
    field.rule = rule;
    field.hint = hint;
    field.flags = flags;
    return field;
}

// A text field that may not hold ";" (it would end the sub-line's item).
FieldCondition NoSeparator(int field, const char* name)
{
    FieldCondition condition;
    // The name is captured as a pointer, not copied, so it must outlive the form; a string literal
    // does.
    condition.after = [field, name](CRecordForm& form) -> FormRefusal {
        const std::string message = SeparatorRefusal(name, form.Text(static_cast<std::size_t>(field)));
        if (message.empty()) return {};
        return form.RefuseField(static_cast<std::size_t>(field), message);
    };
    return condition;
}

FieldRule Chars(FieldRule rule, int maxChars)
{
    rule.maxChars = maxChars;
    return rule;
}

// Twelve significant digits, for values that are edited or written. "%g" keeps six and would turn
// 12.3456789 into 12.3457.
std::string G12(double value) { return Format("%.12g", value); }

// Gives the row's values and how many there are. The caller must have checked the row, and the
// pointer goes stale once a row is added or deleted.
double* RowValues(CInsulator& insulator, CInsulatorEditorPresenter::Rows rows, int row, std::size_t& count)
{
    if (rows == CInsulatorEditorPresenter::Rows::SubConductors) {
        count = 3;
        return insulator.SubConductors[static_cast<std::size_t>(row)].Values;
    }
    count = 6;
    return insulator.GradingRings[static_cast<std::size_t>(row)].Values;
}

} // namespace

// An empty result means the text is accepted. The comma is refused only for list elements, where
// it would split one element into two.
std::string SeparatorRefusal(const std::string& fieldName, const std::string& text, bool listElement)
{
    if (text.find(';') != std::string::npos) return fieldName + " may not hold \";\".";
    if (listElement && text.find(',') != std::string::npos) return fieldName + " may not hold \",\".";
    return {};
}

// The label comes from the header line and the rest from the sub-lines. Lines of other kinds are
// passed over, and of two labels the later one stands.
CInsulator InsulatorFromBlock(const StringList& lines)
{
    CInsulator insulator;
    for (const std::string& line : lines) {
        const int kind = ClassifyLine(line);
        if (kind == kSectionInsulator) {
            ForEachRecordItem(line, [&](const std::string& keyword, const std::string& value) {
                if (keyword == "INSULATOR") insulator.Insulator = value;
            });
        } else if (kind >= kSectionInsulatorFirst && kind <= kSectionInsulatorLast) {
            insulator.ParseSubLine(line, kind);
        }
    }
    return insulator;
}

// Draws in inches with the top of the string at y = 0 and down as negative. Sub-conductors and
// rings are given relative to the lower end, hence the length taken off their heights.
void BuildInsulatorSketch(const CInsulator* insulator, CDraw2D& canvas)
{
    canvas.Clear();
    if (!insulator) return;
    const double length = std::fabs(-12.0 * insulator->Height);
    if (!insulator->IsIString) {
        double angle = ParseLeadingDouble(insulator->VStringAngle);
        // A missing or non-positive angle is drawn as 45 degrees, the default that the form's hint
        // promises.
        if (angle <= 0.0) angle = 45.0;
        // The angle is measured from the vertical to each leg. A height of 5 ft at 45 degrees
        // gives a length of 60 and legs from (60, 0) and (-60, 0) to (0, -60).
        const double w = length * std::tan(angle * kPi / 180.0);
        const std::size_t right = canvas.AddPoint(w, 0.0);
        const std::size_t bottom = canvas.AddPoint(0.0, -12.0 * insulator->Height);
        const std::size_t left = canvas.AddPoint(-w, 0.0);
        if (insulator->Height > 0.0) {
            canvas.AddLine(right, bottom, kPenSolid, 1, std::string());
            canvas.AddLine(bottom, left, kPenSolid, 1, std::string());
        }
    } else {
        // The string reaches down to its lower end, or only to the highest
        // sub-conductor centre or segment end when one lies above it.
        double end = -length;
        // With a length of 60, a sub-conductor at dz 10 has its centre at -50, so the string stops
        // there; one at dz -5 leaves the end at -60.
        for (const InsulatorSubConductorData& sub : insulator->SubConductors) end = std::max(end, sub.Values[2] - length);
        for (const InsulatorGradingRingData& ring : insulator->GradingRings)
            end = std::max({end, ring.Values[2] - length, ring.Values[5] - length});
        const std::size_t origin = canvas.AddPoint(0.0, 0.0);
        const std::size_t lower = canvas.AddPoint(0.0, end);
        canvas.AddLine(origin, lower, kPenSolid, 1, std::string());
    }
    for (const InsulatorSubConductorData& sub : insulator->SubConductors) {
        // A disc whose radius is the diameter, so that it shows.
        const double x = sub.Values[1], y = sub.Values[2] - length, r = sub.Values[0];
        const std::size_t a = canvas.AddPoint(x - r, y - r);
        const std::size_t b = canvas.AddPoint(x + r, y + r);
        canvas.AddEllipse(a, b, kDeviceBlack);
    }
    // The sketch looks along x, so the two dx values, 0 and 3, are not drawn. A segment that runs
    // only in x shows no length.
    for (const InsulatorGradingRingData& ring : insulator->GradingRings) {
        const std::size_t a = canvas.AddPoint(ring.Values[1], ring.Values[2] - length);
        const std::size_t b = canvas.AddPoint(ring.Values[4], ring.Values[5] - length);
        canvas.AddLine(a, b, kPenSolid, 1, std::string());
    }
}

CInsulatorEditorPresenter::CInsulatorEditorPresenter(bool editMode, const CInsulator* source, StringList block)
    : editMode_(editMode)
{
    if (source) {
        insulator_ = *source;
        // A new insulator started from an existing one takes over everything but the label, which
        // the user must enter.
        if (!editMode_) insulator_.Insulator.clear();
    }
    RecordFormSpec formSpec;
    formSpec.title = Caption();
    formSpec.fields.push_back(MakeField("Insulator", "Label", FieldKind::Label, Chars(FieldRule{}, 40),
                                "Label=Enter the insulator label (40 chars max)"));
    FieldSpec kind = MakeField("IsIString", "String", FieldKind::Choice, FieldRule{}, "I-String=select for I-String",
                           kFieldRadio);
    kind.items = {"I-String", "V-String"};
    kind.itemHints = {"I-String=select for I-String", "V-String=select for V-String"};
    formSpec.fields.push_back(kind);
    // The angle may be left blank; otherwise it runs from 10 to 80 degrees.
    FieldRule angle{true, false, false};
    angle.min = 10.0;
    angle.max = 80.0;
    formSpec.fields.push_back(MakeField("VString Angle", "V-String Angle", FieldKind::Number, angle,
                                "V-String Angle =Enter the angle in degrees. Leave field blank to use 45 degrees."));
    formSpec.fields.push_back(MakeField("Height", "Height", FieldKind::Number, FieldRule{false, true, false},
                                "Height=Enter the insulator height in feet. Dimension may be entered in decimal form "
                                "or in feet:inches.",
                                kFieldFeetInches));
    // The 40 characters are checked after the field, so that a comment as it stood passes.
    formSpec.fields.push_back(MakeField("Comment", "Comment", FieldKind::Comment, FieldRule{true},
                                "Comment=Enter a comment (40 chars max)"));
    formSpec.conditions.emplace_back(kLabel, NoSeparator(kLabel, "Label"));
    FieldCondition vString;
    vString.when = [](const CRecordForm& form) { return form.Text(kStringKind) == "V-String"; };
    formSpec.conditions.emplace_back(kAngle, vString);
    FieldCondition comment;
    // Compares with a copy of the comment taken here, before any edit. A stored comment of 55
    // characters passes while untouched, but is refused once changed unless it is cut to 40. The
    // separator check applies to both.
    comment.after = [stored = insulator_.Comment](CRecordForm& form) -> FormRefusal {
        const std::string text = form.Text(kComment);
        if (text != stored && Trim(text).size() > 40)
            return form.RefuseField(kComment, Format("Please enter a maximum of %d characters.", 40));
        const std::string message = SeparatorRefusal("Comment", text);
        return message.empty() ? FormRefusal{} : form.RefuseField(kComment, message);
    };
    formSpec.conditions.emplace_back(kComment, comment);
    form_ = std::make_unique<CRecordForm>(std::move(formSpec));

    form_->SetText(kLabel, insulator_.Insulator);
    form_->SetText(kStringKind, insulator_.IsIString ? "I-String" : "V-String");
    insulator_.IsIString = insulator_.IsIString ? 1 : 0;
    form_->SetText(kAngle, insulator_.VStringAngle);
    // The height as it stood in the file: "%g" would drop digits.
    form_->SetText(kHeight, !insulator_.HeightText.empty() ? Trim(insulator_.HeightText) : Format("%g", insulator_.Height));
    form_->SetText(kComment, insulator_.Comment);
    SyncFromForm();
    // Only an edit with a block to preserve is merged later. In all other cases the original block
    // and the origin lists stay empty, and Ok gives out the built lines as they are.
    if (editMode_ && !block.empty()) {
        original_ = std::move(block);
        // Must be taken before any edit: it is how BuildBlock writes the unchanged insulator. Ok
        // hands it to the merge as the state between the original lines and the new ones.
        asRead_ = BuildBlock();
        // Each row starts paired with the line of the same position among its kind.
        for (int i = 0; i < RowCount(Rows::SubConductors); ++i) subOrigin_.push_back(i);
        for (int i = 0; i < RowCount(Rows::Segments); ++i) ringOrigin_.push_back(i);
    }
}

// Copies the form's string kind, angle and height into the record and redraws. Label and comment
// have no part in the sketch and are not copied; BuildBlock takes them from the form itself.
void CInsulatorEditorPresenter::SyncFromForm()
{
    insulator_.IsIString = form_->Text(kStringKind) == "V-String" ? 0 : 1;
    insulator_.VStringAngle = form_->Text(kAngle);
    // The text is kept as typed, and only the number derived from it is converted, so 5:6 remains
    // 5:6 in the written line.
    insulator_.HeightText = form_->Text(kHeight);
    // Feet and inches count as they will be written, so the sketch shows the
    // height while it is typed.
    insulator_.Height = ParseLeadingDouble(ConvertFeetInchesText(insulator_.HeightText));
    BuildInsulatorSketch(&insulator_, sketch_);
}

int CInsulatorEditorPresenter::RowCount(Rows rows) const
{
    return static_cast<int>(rows == Rows::SubConductors ? insulator_.SubConductors.size()
                                                        : insulator_.GradingRings.size());
}

// Column 0 is the row number counted from 1; the values begin at column 1. A row or column outside
// the table gives an empty text. The short "%g" form is for display only, and RowTexts supplies
// the fuller digits for editing.
std::string CInsulatorEditorPresenter::Cell(Rows rows, int row, int column) const
{
    if (row < 0 || row >= RowCount(rows)) return {};
    if (column == 0) return Format("%d", row + 1);
    std::size_t count = 0;
    // The const is cast away only to share RowValues with ReplaceRow; the values are just read
    // here.
    const double* values = RowValues(const_cast<CInsulator&>(insulator_), rows, row, count);
    if (column < 1 || static_cast<std::size_t>(column) > count) return {};
    return Format("%g", values[column - 1]);
}

StringList CInsulatorEditorPresenter::RowTexts(Rows rows, int row) const
{
    StringList texts;
    if (row < 0 || row >= RowCount(rows)) return texts;
    std::size_t count = 0;
    const double* values = RowValues(const_cast<CInsulator&>(insulator_), rows, row, count);
    for (std::size_t i = 0; i < count; ++i) texts.push_back(G12(values[i]));
    return texts;
}

RecordFormSpec CInsulatorEditorPresenter::RowFormSpec(Rows rows, bool edit)
{
    RecordFormSpec formSpec;
    // Required; zero and negative allowed; no insulator measures a million inches
    // (beyond, the analysis would fail later without naming the insulator).
    const FieldRule number{false, true, true, -1.0e6, 1.0e6};
    if (rows == Rows::SubConductors) {
        formSpec.title = edit ? "Edit Conductor" : "Add Conductor";
        // The order of the fields is the order of the stored values, since ReplaceRow puts text i
        // into value i.
        for (const char* name : {"Diameter", "dy", "dz"})
            formSpec.fields.push_back(MakeField(name, name, FieldKind::Number, number,
                                        (std::string(name) + "=Enter the value in inches").c_str()));
    } else {
        formSpec.title = edit ? "Edit Yoke/Grading Ring" : "Add Yoke/Grading Ring";
        for (const char* name : {"from dx", "from dy", "from dz", "to dx", "to dy", "to dz"})
            formSpec.fields.push_back(MakeField(name, name, FieldKind::Number, number,
                                        (std::string(name) + "=Enter the value in inches").c_str()));
    }
    return formSpec;
}

// Without a selection the new row's form starts with blank fields, three or six. Otherwise it
// starts from the topmost selected row, whatever order the selection comes in.
StringList CInsulatorEditorPresenter::AddStartTexts(Rows rows, const std::vector<int>& selected) const
{
    if (selected.empty()) return StringList(rows == Rows::SubConductors ? 3 : 6);
    return RowTexts(rows, *std::min_element(selected.begin(), selected.end()));
}

void CInsulatorEditorPresenter::AddRow(Rows rows, const StringList& texts)
{
    if (rows == Rows::SubConductors) insulator_.SubConductors.emplace_back();
    else insulator_.GradingRings.emplace_back();
    // The mark -1 says that the row came from no original line. The origin list must grow with the
    // rows, but is kept only when there is a block to merge with.
    if (!original_.empty()) (rows == Rows::SubConductors ? subOrigin_ : ringOrigin_).push_back(-1);
    ReplaceRow(rows, RowCount(rows) - 1, texts);
}

void CInsulatorEditorPresenter::ReplaceRow(Rows rows, int row, const StringList& texts)
{
    if (row < 0 || row >= RowCount(rows)) return;
    std::size_t count = 0;
    double* values = RowValues(insulator_, rows, row, count);
    // Texts that are missing at the end of the list store 0, so no value from before is left
    // standing.
    for (std::size_t i = 0; i < count; ++i) values[i] = i < texts.size() ? ParseLeadingDouble(texts[i]) : 0.0;
    BuildInsulatorSketch(&insulator_, sketch_);
}

void CInsulatorEditorPresenter::DeleteRow(Rows rows, int row)
{
    if (row < 0 || row >= RowCount(rows)) return;
    if (rows == Rows::SubConductors) insulator_.SubConductors.erase(insulator_.SubConductors.begin() + row);
    else insulator_.GradingRings.erase(insulator_.GradingRings.begin() + row);
    // The origin goes with its row, or the later rows would be paired with the wrong lines.
    // Deleting the second of three rows leaves origins 0 and 2. The list is empty when there is no
    // original block, hence the size check.
    std::vector<int>& origin = rows == Rows::SubConductors ? subOrigin_ : ringOrigin_;
    if (static_cast<std::size_t>(row) < origin.size()) origin.erase(origin.begin() + row);
    BuildInsulatorSketch(&insulator_, sketch_);
}

FormRefusal CInsulatorEditorPresenter::Ok()
{
    // A refusal returns before the result lines are touched, so they stay as they were.
    if (FormRefusal refusal = form_->Validate()) return refusal;
    lines_ = BuildBlock();
    if (!original_.empty()) {
        // The rows that stand, in their order, are paired with the lines they came from.
        const auto align = [this](const StringList& block) {
            // Drops the lines of deleted rows from an old block, so that the nth row line there
            // and in the new block stand for the same row. With rows A, B, C and origins 0, 2, -1,
            // the block keeps A and C; the added row has no counterpart.
            StringList aligned = block;
            for (const auto& [kind, origin] : {std::make_pair(static_cast<int>(kSectionInsulatorSub), &subOrigin_),
                                               std::make_pair(static_cast<int>(kSectionInsulatorGradingRing), &ringOrigin_)}) {
                StringList rows;
                std::vector<std::size_t> places;
                for (std::size_t i = 0; i < aligned.size(); ++i)
                    if (ClassifyLine(aligned[i]) == kind) {
                        rows.push_back(aligned[i]);
                        places.push_back(i);
                    }
                StringList kept;
                for (int o : *origin)
                    if (o >= 0 && static_cast<std::size_t>(o) < rows.size()) kept.push_back(rows[static_cast<std::size_t>(o)]);
                // The kept rows move up into the first places of their kind and the places left
                // over get a marker. Erasing them here would shift the places still to be filled,
                // so that waits until after the loop. Lines of other kinds keep their order.
                for (std::size_t k = 0; k < places.size(); ++k)
                    aligned[places[k]] = k < kept.size() ? kept[k] : std::string("\x01");
            }
            aligned.erase(std::remove(aligned.begin(), aligned.end(), std::string("\x01")), aligned.end());
            return aligned;
        };
        // Both old blocks are aligned alike: had only one lost its deleted rows, the merge would
        // see differences that no edit had made.
        lines_ = MergeBlockLines(align(original_), align(asRead_), lines_);
    }
    return {};
}

// Used for the state as read and for the result alike, so that the two differ only where something
// was edited. The single fields are written as their form texts and the rows from the record.
StringList CInsulatorEditorPresenter::BuildBlock()
{
    // The string kind below is read from the record, which must first catch up with the form.
    SyncFromForm();
    StringList block;
    block.push_back("Insulator = " + form_->Text(kLabel));
    block.push_back(std::string("  Insulator IsIString = ") + (insulator_.IsIString ? "1" : "0"));
    block.push_back("  Insulator VString Angle = " + form_->Text(kAngle));
    block.push_back("  Insulator Height = " + form_->Text(kHeight));
    for (const InsulatorSubConductorData& sub : insulator_.SubConductors)
        block.push_back("  Insulator Sub = " + G12(sub.Values[0]) + ", " + G12(sub.Values[1]) + ", " + G12(sub.Values[2]));
    for (const InsulatorGradingRingData& ring : insulator_.GradingRings) {
        std::string line = "  Insulator Grading Ring = ";
        for (int i = 0; i < 6; ++i) line += (i ? ", " : "") + G12(ring.Values[i]);
        block.push_back(line);
    }
    block.push_back("  Insulator Comment = " + form_->Text(kComment));
    return block;
}
