// Random cell text through the record form (its edit in place, the member group
// pages too) and bulk modify, over a line of each record kind that carries every
// item its reader takes and comment bytes: a refused text changes nothing; an
// accepted one changes only its own item (every other item and the comment stay
// byte for byte, in their order), an edited comment reads back as typed, and
// the line passes the input check.
//
// Input: byte 0 picks the line, byte 1 the bulk modify row, byte 2 the form's
// field; the rest is the cell text.
#include "FuzzSupport.h"

#include "records/RecordForm.h"
#include "records/RecordTables.h"
#include "edit/BulkModify.h"
#include "model/MemberGroupFieldRules.h"
#include "model/RecordTokenizer.h"
#include "modelfile/FileCheck.h"
#include "modelfile/RecordFieldEditors.h"

#include <algorithm>
#include <vector>

namespace {

struct KindLine {
    int section;
    const char* line;
};

// Ladders, platforms and wind panels report comment items: theirs is one trailing comment.
const KindLine kLines[] = {
    {3, "Load Case = W90; Angle = 90; Vel = 100; Type = QVR; Profile = P1; DLF = 1.1; DLFZ = 1.5; / see a=b; /c"},
    {11, "Joint = 12; ICD = 4; PS = 2; X = 10.50; Y = 1e1; Z = 60; SJ = 10,20; / see a=b; /c"},
    {12, "Wire Attachment = C1; Type = SV; Jnt1 = 101; Jnt2 = 102; Angle = 45.0; H = 6; / see a=b; /c"},
    {13, "Member = 12P; IQ = 2; JtA = 10; RelA = 111; JtB = 24; RelB = 001; Beta = 45; IT = 5.0; / see a=b; /c"},
    {14, "Plate = 1,2,3,4,5,6,7,8; / see a=b; /c"},
    {15, "Member Group = 1A; MType = 1; Section = L3x3x1/4; Mat = 1; Lx = 4.0; Holes = 1; Bolt = A325,2,1,1; / see a=b; /c"},
    {22, "Wind Panel = 10,11,21,20; LdJnt = 10,11; Inc = 2; WAF = 1.2; Dir = L; /see a = b; c"},
    {23, "Ladder = 1, 2, 10, 90; /see a = b; c"},
    {24, "Platform = 1, 2, 125, Y; /see a = b; c"},
    {25, "Support = 5; Type = Spring; Tx = 100; Ty = 1e2; Rz = 2.5; / see a=b; /c"},
    {26, "Joint Load = W90; Joint = 3; FX = 1.50; FZ = 4; Inc = 1,0,1; MX = 10; / see a=b; /c"},
    {27, "VString Load = W90; Jnt1 = 1; Jnt2 = 2; Angle = 45; H = 6; Px = 1; Pz = -3; / see a=b; /c"},
    {28, "Wire Load = W90; Attach = C1; FX = 1; FY = 2.50; FZ = 3; / see a=b; /c"},
};

bool SameName(const char* a, const std::string& b) { return a && ToUpper(a) == ToUpper(b); }

// A member group's braced length is one kind per axis, and its equations one mode: an
// edited kind replaces the axis's other kinds and their Y forms, an edited Eq the
// direct equations, an edited direct equation the Eq (and Eqz the Y form).
bool ReplacedByTheEdit(const std::string& key, const std::string& itemKey)
{
    for (const BracingAxis& axis : BracingAxes()) {
        bool edited = false;
        bool other = false;
        for (int k = 0; k < kBracingKindCount; ++k) {
            edited = edited || SameName(axis.keywords[static_cast<std::size_t>(k)], key);
            other = other || SameName(axis.keywords[static_cast<std::size_t>(k)], itemKey) ||
                    SameName(axis.yKeywords[static_cast<std::size_t>(k)], itemKey);
        }
        if (edited && other) return true;
    }
    const std::string edited = ToUpper(key);
    const std::string item = ToUpper(itemKey);
    if (edited == "EQ") return item == "EQX" || item == "EQZ" || item == "EQY";
    if (edited == "EQX" || edited == "EQZ") return item == "EQ" || (edited == "EQZ" && item == "EQY");
    return false;
}

// Every item of `before` but the edited key's stands in `after` byte for byte.
void CheckKept(const std::string& before, const std::string& after, const std::string& key, const char* writer)
{
    StringList was;
    StringList now;
    SplitRecord(before, was);
    SplitRecord(after, now);
    // In their order, too: an edit sets its item in its place.
    auto at = now.begin();
    for (const std::string& item : was) {
        std::string itemKey;
        std::string value;
        SplitKeyValue(item, itemKey, value);
        if (ToUpper(itemKey) == ToUpper(key) || itemKey == "/") continue;
        // A group made continuous or redundant takes its section and material
        // from elsewhere: its writer drops them on purpose.
        if (StartsWithNoCase(before, "Member Group") && (ToUpper(key) == "CONT" || ToUpper(key) == "MTYPE") &&
            (ToUpper(itemKey) == "SECTION" || ToUpper(itemKey) == "MAT"))
            continue;
        if (StartsWithNoCase(before, "Member Group") && ReplacedByTheEdit(key, itemKey)) continue;
        const auto found = std::find(at, now.end(), item);
        if (found == now.end())
            fuzz::Finding(std::string(writer) + " lost or moved \"" + item + "\": " + after);
        else
            at = found + 1;
    }
    if (key != "/" && CommentOfLine(after) != CommentOfLine(before))
        fuzz::Finding(std::string(writer) + " changed the comment: " + after);
    if (!WrittenLineRefusal(after, before).empty())
        fuzz::Finding(std::string(writer) + " wrote a line the input check refuses: " + after);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3 || size > 512) return 0;
    ScopedFakeServices services;
    const KindLine& kind = kLines[data[0] % std::size(kLines)];
    const std::string line = kind.line;
    const std::string text(reinterpret_cast<const char*>(data) + 3, size - 3);

    // Bulk modify.
    const std::vector<FieldInfoStruct> rows = BuildFieldCatalogue(kind.section, nullptr, {});
    if (!rows.empty()) {
        const FieldInfoStruct& row = rows[data[1] % rows.size()];
        CBulkModifyPresenter presenter(kind.section, {line}, {});
        const int at = presenter.FindRow(row.Label);
        if (at >= 0 && row.Key != "Section2") {
            presenter.SetText(at, text);
            StringList lines;
            std::string message;
            if (presenter.Ok(lines, message) == CBulkModifyPresenter::OkResult::Lines) {
                if (lines.size() != 1) fuzz::Finding("bulk modify gave another number of lines");
                CheckKept(line, lines[0], row.Key, "bulk modify");
                if (row.Key == "/" && Trim(text) != "varies" && CommentOfLine(lines[0]) != Trim(text))
                    fuzz::Finding("bulk modify's comment does not read back: " + lines[0]);
            }
        }
    }

    // The record form of the kind (the one whose first field reads the keyword).
    for (const RecordTable& table : RecordTables()) {
        CRecordForm form(table.fieldSpec());
        if (form.Spec().buildLines || form.FieldCount() == 0) continue;
        if (GetKeyValue(form.Spec().fields[0].key, line, 0, "\x01") == "\x01") continue;
        form.Read(line);
        const std::size_t field = data[2] % form.FieldCount();
        const FieldSpec& fieldSpec = form.Spec().fields[field];
        if ((fieldSpec.flags & kFieldStatic) || !form.Shown(field)) continue;
        form.SetText(field, text);
        if (form.Validate()) continue;
        const std::string written = form.BuildLine();
        const bool comment = fieldSpec.kind == FieldKind::Comment;
        // A member group page's "#" field writes the item of its name; a family code, the section.
        std::string key = comment ? "/" : fieldSpec.key;
        if (!key.empty() && key[0] == '#') key = key == "#Code" ? "Section" : key.substr(1);
        CheckKept(line, written, key, "the record form");
        if (comment && Trim(RecordComment(written)) != Trim(text))
            fuzz::Finding("the record form's comment does not read back: " + written);
    }
    return 0;
}
