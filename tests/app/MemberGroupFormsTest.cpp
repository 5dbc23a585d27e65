// The six member group pages and the section record through the record dialog
// host: each page writes its own items and every other item of the line back
// as it found it (kept groups upper-cased, items no page owns as they stood,
// the comment last), the general page's type, continuity and code rules, the
// refusals with their messages, a line carried through all six pages reading
// back as the same group, and the section's code rows and its calculator.
#include "records/MemberGroupForms.h"
#include "records/RecordDialog.h"
#include "records/SectionForm.h"
#include "calculators/SectionCalculatorForm.h"
#include "edit/BulkModify.h"
#include "model/MemberGroup.h"
#include "model/MemberGroupFieldRules.h"
#include "modelfile/FileCheck.h"
#include "modelfile/LineKinds.h"
#include "modelfile/MemberGroupRecord.h"
#include "modelfile/RecordFieldEditors.h"

#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

// A small model's lists: three materials, three redundants, two bolts, two
// design profiles, and sections of four families (EBS's bar has shape type 0,
// which no code of the general page lists).
RecordModelLists GroupLists()
{
    RecordModelLists lists;
    lists.materials = {"1 - A36", "2 - A572-50", "300 - Alu"};
    lists.redundants = {"Def - L2x2x1/8", "R1 - L3x3x1/4", "A - L2x2x3/16"};
    lists.boltTypes = {"Default", "A325", "A394"};
    lists.designProfiles = {"Angles", "Legs"};
    // Static, because the two functions below use the table without capturing it and are called
    // after this function has returned.
    static const std::map<std::string, StringList> sections = {
        {"EDM", {"D1", "D2"}}, {"ESE", {"L2x2x1/8", "L3x3x1/4"}}, {"ESU", {"L4x3x1/4", "L5x3x1/4"}}, {"MSE", {"L50x5"}}};
    lists.sectionsOfCode = [](const std::string& code) {
        const auto found = sections.find(code);
        // An unknown code gives an empty list rather than a failure, as a model without sections
        // of that family would.
        return found == sections.end() ? StringList{} : found->second;
    };
    lists.sectionShape = [](const std::string& description) {
        // 0 and -1 mean different things: 0 is a section the model knows but whose shape no code
        // covers, -1 is a section the model does not have.
        if (description == "BAR 1") return 0;
        for (const auto& [code, list] : sections)
            for (const std::string& section : list)
                if (section == description) return SectionCodeToType(code);
        return -1;
    };
    return lists;
}

// Fields are found by key and element, not by a fixed index, so the tests do not depend on a
// page's layout. Element 0 is for items without parts, and the parts of a comma list count from 1.
std::size_t Field(const CRecordForm& form, const std::string& key, int element = 0)
{
    const int i = form.FindField(key, element);
    EXPECT_GE(i, 0) << key << " " << element;
    return static_cast<std::size_t>(i);
}

StringList SavedLines(int lineType, const std::string& line)
{
    // Opens the page on an existing record, which the true stands for, and presses OK without
    // touching a field. Whatever differs in the result was changed by loading and saving alone.
    CRecordDialogPresenter host(lineType, true, {line}, GroupLists());
    EXPECT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Ok) << line;
    return host.Lines();
}

} // namespace

TEST(MemberGroupPages, EachPageWritesItsItemsAndKeepsEveryOtherItem)
{
    ScopedFakeServices services;
    struct Case {
        int lineType;
        std::string line;
        std::string written;
    };
    // Carries items of several pages at once, so saving it through one page shows whether that
    // page disturbs the items of the others.
    const std::string part = "Member Group = 1A; MType = 2; Section = 20010; Mat = 1; Jtx = 5,6; PT = T; OLeg = 1; "
                             "Holes = 2; Bolt = A325,3; Limit = 4;";
    const Case cases[] = {
        // Saved unchanged, every page gives the line back as it stood: its
        // spelling, order and spacing, flags in either case, values no item
        // offers (OLeg 7, Eqx 10, bolt a325), Y forms, feet and inches.
        {28, part, part},
        {31, part, part},
        {28, "Member Group = 3; PT = t; TO = x; OLeg = 7;", "Member Group = 3; PT = t; TO = x; OLeg = 7;"},
        {28, "Member Group = 3; OLeg = -1; Holes = 2.5;", "Member Group = 3; OLeg = -1; Holes = 2.5;"},
        {27, "Member Group = 1P; Eq = BN; Jtx = 10,12; /x", "Member Group = 1P; Eq = BN; Jtx = 10,12; /x"},
        {27, "Member Group = 1P; Jtx = 10,12; Eq = bcn; PT = T;", "Member Group = 1P; Jtx = 10,12; Eq = bcn; PT = T;"},
        {27, "Member Group = 1P; Eq = auto; ni = t; Kx = 0.5; Eqx = 7;",
         "Member Group = 1P; Eq = auto; ni = t; Kx = 0.5; Eqx = 7;"},
        {27, "Member Group = 1P; Ly = 6.5; Eqy = 8; Eqx = 10; DEF = 2;",
         "Member Group = 1P; Ly = 6.5; Eqy = 8; Eqx = 10; DEF = 2;"},
        {27, "Member Group = 1P; Lx = 12:6; 2LX = t;", "Member Group = 1P; Lx = 12:6; 2LX = t;"},
        {30, "Member Group = 2; Limit = 3,,150; /cva 1/2", "Member Group = 2; Limit = 3,,150; /cva 1/2"},
        {29, "Member Group = 2; Bolt = a325,4,1,2; Weld = 1;", "Member Group = 2; Bolt = a325,4,1,2; Weld = 1;"},
        {29, "Member Group = 2; Bolt = A325; Rupture = 2,,1.5;", "Member Group = 2; Bolt = A325; Rupture = 2,,1.5;"},
        {29, "Member Group = 2; Bolt = Default;", "Member Group = 2; Bolt = Default;"},
        {31, "Member Group = 2; WindWidth = -1; NoSum = t; Design = Mine; /d",
         "Member Group = 2; WindWidth = -1; NoSum = t; Design = Mine; /d"},
        {26, "Member Group = 5; MType = 10; Redundant = R1; pt = T; Limit = 4; /r 1/2",
         "Member Group = 5; MType = 10; Redundant = R1; pt = T; Limit = 4; /r 1/2"},
        {26, "Member Group = 5; MType = 12; Redundant = Def;", "Member Group = 5; MType = 12; Redundant = Def;"},
        // A continuous group's section and material mean nothing; left alone they stay.
        {26, "Member Group = 6; Cont = 5A; Section = L3x3x1/4; Mat = 1;",
         "Member Group = 6; Cont = 5A; Section = L3x3x1/4; Mat = 1;"},
        {26, "member group = 9; mtype = 1; section = L4x3x1/4; mat = 2;",
         "member group = 9; mtype = 1; section = L4x3x1/4; mat = 2;"},
        {26, "Member Group = 7; Section = BAR 1; Mat = 300; EQY = 7; KLR = 120; THREADS = 1; /b",
         "Member Group = 7; Section = BAR 1; Mat = 300; EQY = 7; KLR = 120; THREADS = 1; /b"},
        {26, "Member Group = 8; MType = -3; Section = Gone; Mat = 2;",
         "Member Group = 8; MType = -3; Section = Gone; Mat = 2;"},
        {26, "Member Group = 8; Section = L50x5; Mat = 1;", "Member Group = 8; Section = L50x5; Mat = 1;"},
    };
    for (const Case& c : cases) EXPECT_EQ(SavedLines(c.lineType, c.line), StringList{c.written}) << c.line;
    // Messages pile up over the whole table, so this one check covers every case: odd values are
    // carried along without a word to the user.
    EXPECT_TRUE(services.messages.shown.empty()) << ::testing::PrintToString(services.messages.Texts());
}

TEST(MemberGroupPages, FieldsWriteTheirElementsAndItems)
{
    ScopedFakeServices services;
    struct Case {
        int lineType;
        std::string key;
        int element;
        std::string text;
        std::string written;
    };
    // The comment at the end shows where new items go: before the slash, since text after it would
    // be read as part of the comment.
    const std::string line = "Member Group = 4; Bolt = A394,5; /c";
    // Empty places before a value keep their commas and empty places after it are dropped. Element
    // 6 of Limit alone gives five commas and 7, while clearing element 2 of the bolt leaves A394
    // without a comma. The default bolt is written as an empty first place, giving ,5.
    const Case cases[] = {
        {30, "Limit", 6, "7", "Member Group = 4; Bolt = A394,5; Limit = ,,,,,7; /c"},
        {30, "Limit", 3, "150", "Member Group = 4; Bolt = A394,5; Limit = ,,150; /c"},
        {29, "#BoltType", 0, "Default", "Member Group = 4; Bolt = ,5; /c"},
        {29, "Bolt", 2, "", "Member Group = 4; Bolt = A394; /c"},
        {29, "Rupture", 5, "3", "Member Group = 4; Bolt = A394,5; Rupture = ,,,,3; /c"},
        {28, "Holes", 0, "", "Member Group = 4; Bolt = A394,5; /c"},
        {28, "OLeg", 0, "0 - L & 2L bolted both legs", "Member Group = 4; Bolt = A394,5; OLeg = 0; /c"},
        {31, "WindWidth", 0, "-1", "Member Group = 4; Bolt = A394,5; WindWidth = -1; /c"},
        {31, "NoSum", 0, "1", "Member Group = 4; Bolt = A394,5; NoSum = T; /c"},
        {31, "Design", 0, "Legs", "Member Group = 4; Bolt = A394,5; Design = Legs; /c"},
        {26, "Member Group", 0, "4B", "Member Group = 4B; Bolt = A394,5; /c"},
        {26, "/", 0, "new", "Member Group = 4; Bolt = A394,5; / new"},
        {26, "MType", 0, "Secondary - Redundant", "Member Group = 4; Bolt = A394,5; MType = 10; Redundant = Def; /c"},
    };
    for (const Case& c : cases) {
        // A new dialog for each case, so that an edit made for one case cannot show up in the line
        // of the next.
        CRecordDialogPresenter host(c.lineType, true, {line}, GroupLists());
        CRecordForm& form = host.Form();
        form.Choose(Field(form, c.key, c.element), c.text);
        ASSERT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Ok) << c.key << " " << c.text;
        EXPECT_EQ(host.Lines(), StringList{c.written}) << c.key << " " << c.text;
    }
    // Every bolt and rupture field empty and the default bolt: neither item.
    CRecordDialogPresenter host(29, true, {"Member Group = 4; Bolt = A394,5; Rupture = 1;"}, GroupLists());
    CRecordForm& form = host.Form();
    // Empties each bolt and rupture element by key, whatever their number. One left filled would
    // keep its item on the line.
    for (std::size_t i = 0; i < form.FieldCount(); ++i)
        if (form.Spec().fields[i].key == "Bolt" || form.Spec().fields[i].key == "Rupture") form.SetText(i, "");
    form.SetText(Field(form, "#BoltType"), "Default");
    ASSERT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Ok);
    EXPECT_EQ(host.Lines(), StringList{"Member Group = 4;"});
    EXPECT_EQ(form.Text(0), "Member group label: 4");
}

TEST(MemberGroupPages, RefusalsNameTheirFieldAndMessage)
{
    ScopedFakeServices services;
    struct Case {
        int lineType;
        std::string line;
        std::string key;
        int element;
        std::string text;
        std::string message;
    };
    const std::string line = "Member Group = 1; Jtx = 1,2; Lz = 4;";
    // The message belongs to the element, not just the item. A 0 is refused in the third place of
    // Limit, yet the closing check below accepts it in the first two, where it is a curve number.
    const Case cases[] = {
        {26, "Member Group = 6; Cont = 5A;", "Cont", 0, "", "Please enter a valid label"},
        {26, "Member Group = 6; Cont = 5A;", "Member Group", 0, "ABCDEFGHIJKLM", "Please enter a maximum of 12 characters."},
        {27, line, "#X", 0, "10", "Please enter two joints separated by a comma."},
        {27, line, "#Z", 0, "-4", "Please enter a non-negative number."},
        {27, line, "#X", 0, "10,70000", "Please enter a joint label less than 65000."},
        {28, line, "Holes", 0, "0", "Please enter a non-zero number."},
        {29, line, "Bolt", 3, "3", "Please enter an integer less than or equal to 2."},
        {29, line, "Bolt", 4, "0", "Please enter a non-zero integer."},
        {29, line, "Rupture", 2, "x", "Please enter a valid number."},
        {30, line, "Limit", 1, "-1", "Please enter a non-negative integer."},
        {30, line, "Limit", 6, "123456", "Please enter a maximum of 5 characters."},
        {30, line, "Limit", 3, "0", "Please enter a non-zero number."},
        {31, line, "Design", 0, "A/B", "The slash character is not allowed."},
        {31, line, "Design", 0, "ABCDEFGHIJKLM", "Please enter a maximum of 12 characters."},
    };
    for (const Case& c : cases) {
        // Cleared before each case, so the comparison shows that this edit gave exactly one
        // message.
        services.messages.shown.clear();
        CRecordDialogPresenter host(c.lineType, true, {c.line}, GroupLists());
        CRecordForm& form = host.Form();
        // SetText puts the text in as typed and does not refuse it. The check comes with OK, which
        // then leaves the dialog open.
        form.SetText(Field(form, c.key, c.element), c.text);
        EXPECT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Stay) << c.key << " " << c.text;
        EXPECT_EQ(services.messages.Texts(), StringList{c.message}) << c.key << " " << c.text;
    }
    // A curve number 0 passes; a wind width of -1 too.
    CRecordDialogPresenter host(30, true, {"Member Group = 1; Limit = 0,0;"}, GroupLists());
    // Loaded and saved without an edit, so the zeros pass the same check on OK that refused the
    // texts above.
    EXPECT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Ok);
    EXPECT_EQ(host.Lines(), StringList{"Member Group = 1; Limit = 0,0;"});
}

TEST(MemberGroupGeneral, TypeContinuityAndCodeRulesDecideWhatShowsAndIsWritten)
{
    ScopedFakeServices services;
    CRecordDialogPresenter host(26, true, {"Member Group = 5; MType = 10; Redundant = A; Jtx = 1,2; /c"}, GroupLists());
    CRecordForm& form = host.Form();
    // The indices are looked up once and used to the end. They stay good because a change of type
    // or continuity hides and shows fields but does not renumber them.
    const std::size_t type = Field(form, "MType"), continuity = Field(form, "#Continuity"), cont = Field(form, "Cont"),
                      code = Field(form, "#Code"), redundant = Field(form, "#Redundant"),
                      section = Field(form, "#Section"), material = Field(form, "#Mat");
    // One digit for each field in the order continuity, cont, code, redundant, section, material.
    // So 000100 means that just the redundant list shows.
    auto shown = [&] {
        std::string flags;
        for (std::size_t i : {continuity, cont, code, redundant, section, material}) flags += form.Shown(i) ? '1' : '0';
        return flags;
    };
    // A redundant type: only the redundant list; its entry starting "A -".
    EXPECT_EQ(form.Text(type), "Secondary - Redundant");
    EXPECT_EQ(shown(), "000100");
    EXPECT_EQ(form.Text(redundant), "A - L2x2x3/16");
    // The list shows label and section together, but only the part before the dash goes into the
    // line: R1 from "R1 - L3x3x1/4".
    form.Choose(redundant, "R1 - L3x3x1/4");
    ASSERT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Ok);
    EXPECT_EQ(host.Lines(), StringList{"Member Group = 5; MType = 10; Redundant = R1; Jtx = 1,2; /c"});
    form.Choose(redundant, "Def - L2x2x1/8");
    ASSERT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Ok);
    EXPECT_EQ(host.Lines(), StringList{"Member Group = 5; MType = 10; Redundant = Def; Jtx = 1,2; /c"});
    // Defined here: code, section and material; the code refills the sections.
    form.Choose(type, "Primary - Any T/C member not described below");
    // 101011 is everything but the continuity label and the redundant list, the two fields that
    // mean nothing for a group with its own section.
    EXPECT_EQ(shown(), "101011");
    form.Choose(code, "ESU - Single Angle Unequal Legs");
    EXPECT_EQ(std::get<CComboFieldModel>(form.Field(section)).Items, (StringList{"L4x3x1/4", "L5x3x1/4"}));
    // The old choice is not in the new family's list, so the first entry is selected and the field
    // does not stay empty.
    EXPECT_EQ(form.Text(section), "L4x3x1/4");
    form.Choose(material, "2 - A572-50");
    ASSERT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Ok);
    // The primary type is the default and is not written, so MType goes away together with
    // Redundant. Jtx, which this page does not own, stays, and the new items follow it before the
    // comment.
    EXPECT_EQ(host.Lines(), StringList{"Member Group = 5; Jtx = 1,2; Section = L4x3x1/4; Mat = 2; /c"});
    // Continuous with a group: its label instead of section and material.
    form.Choose(continuity, "Continuous with group");
    EXPECT_EQ(shown(), "110000");
    // Continuity is chosen but no label is given yet, so OK must refuse. The same dialog goes on
    // being used after the refusal.
    EXPECT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Stay);
    form.SetText(cont, "5A");
    ASSERT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Ok);
    // Section and Mat written by the save before are gone again: a line holds either its own
    // section or the label of the group it continues.
    EXPECT_EQ(host.Lines(), StringList{"Member Group = 5; Jtx = 1,2; Cont = 5A; /c"});
}

TEST(MemberGroupGeneral, WhatTheListsDoNotHoldIsKeptAndAddingStartsWithoutALabel)
{
    ScopedFakeServices services;
    // An unknown section shows the dummy code and stays as written; a material
    // the list lacks too, and loading says so.
    CRecordDialogPresenter host(26, true, {"Member Group = 8; Section = Gone; Mat = 99;"}, GroupLists());
    CRecordForm& form = host.Form();
    EXPECT_EQ(form.Text(Field(form, "#Code")), "EDM - Dummy");
    EXPECT_EQ(form.Text(Field(form, "#Section")), "Gone");
    // One message, for the material. The missing section is kept too, but nothing is said about
    // it.
    EXPECT_EQ(services.messages.Texts(),
              StringList{"Could not find Material defined as 99. It is kept as written unless another is selected."});
    ASSERT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Ok);
    EXPECT_EQ(host.Lines(), StringList{"Member Group = 8; Section = Gone; Mat = 99;"});
    // A redundant the model lacks keeps its whole label.
    EXPECT_EQ(SavedLines(26, "Member Group = 8; MType = 11; Redundant = R7;"),
              StringList{"Member Group = 8; MType = 11; Redundant = R7;"});
    // Adding from a template line: everything but the label; Insert empties it again.
    RecordModelLists lists = GroupLists();
    // Takes the place of the file: it stores the lines of each insertion, so the test can see what
    // was handed over.
    struct Target : IRecordInsertTarget {
        void InsertRecord(int, const StringList& lines) override { inserted.push_back(lines); }
        std::vector<StringList> inserted;
    } target;
    // The false marks a new record, for which the given line serves as a template, and the target
    // receives what Insert writes.
    CRecordDialogPresenter add(26, false, {"Member Group = 3; MType = 2; Section = L3x3x1/4; Mat = 1; /t"}, lists, &target);
    CRecordForm& added = add.Form();
    EXPECT_TRUE(add.ShowsInsert());
    EXPECT_EQ(added.Text(Field(added, "Member Group")), "");
    // Refused because the label was left out on purpose. Two groups with the template's label
    // would otherwise be easy to create by accident.
    EXPECT_EQ(add.Ok(), CRecordDialogPresenter::Outcome::Stay);
    added.SetText(Field(added, "Member Group"), "4");
    // The false result does not mean that nothing was inserted: the target holds the line, as the
    // next check shows, and the dialog is ready for another record.
    ASSERT_FALSE(add.Insert());
    EXPECT_EQ(target.inserted.at(0), StringList{"Member Group = 4; MType = 2; Section = L3x3x1/4; Mat = 1; /t"});
    // The label is emptied and gets the focus, while the section stays. The next group of the same
    // kind needs just a new label.
    EXPECT_EQ(added.Text(Field(added, "Member Group")), "");
    EXPECT_EQ(add.InsertFocus(), static_cast<int>(Field(added, "Member Group")));
    EXPECT_EQ(added.Text(Field(added, "#Section")), "L3x3x1/4");
}

TEST(MemberGroupPages, ALineThroughAllSixPagesReadsBackAsTheSameGroup)
{
    ScopedFakeServices services;
    const std::string line =
        "Member Group = 1A; MType = 2; Section = L3x3x1/4; Mat = 1; Jtx = 5,6; Lz = 7.5; Eq = BN; NI = t; 2LX = T; "
        "PT = t; TO = T; OLeg = 1; Holes = 2; Bolt = A325,3,1,2; Rupture = 2,1,1.5,1.25,3; Limit = 3,2,150,120,4,5; "
        "NoSum = t; WindWidth = 2.5; Design = Angles; DEF = 2; /legs 1/2 up";
    std::string saved = line;
    // The output of one page is the input of the next. Something lost or altered on any of the six
    // pages is therefore carried to the end and shows in the comparison below.
    for (int lineType = 26; lineType <= 31; ++lineType) {
        const StringList lines = SavedLines(lineType, saved);
        ASSERT_EQ(lines.size(), 1u);
        saved = lines.front();
    }
    EXPECT_EQ(RecordComment(saved), "legs 1/2 up");
    // Both lines are parsed and compared field by field, because the text itself may differ: items
    // kept for other pages can come back in upper case.
    const auto a = ParseMemberGroupLine(line, 1);
    const auto b = ParseMemberGroupLine(saved, 1);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->MemberGroup, a->MemberGroup);
    EXPECT_EQ(b->SectionName, a->SectionName);
    EXPECT_EQ(b->Mat, a->Mat);
    EXPECT_EQ(b->MType, a->MType);
    EXPECT_EQ(b->Redundant, a->Redundant);
    EXPECT_EQ(b->Cont, a->Cont);
    EXPECT_EQ(b->PT, a->PT);
    EXPECT_EQ(b->TO, a->TO);
    EXPECT_EQ(b->NoSum, a->NoSum);
    EXPECT_EQ(b->Eq, a->Eq);
    EXPECT_EQ(b->NI, a->NI);
    EXPECT_EQ(b->Eqx, a->Eqx);
    EXPECT_EQ(b->Eqz, a->Eqz);
    EXPECT_EQ(b->OLeg, a->OLeg);
    EXPECT_EQ(b->Holes, a->Holes);
    EXPECT_EQ(b->Lx, a->Lx);
    EXPECT_EQ(b->Lz, a->Lz);
    EXPECT_EQ(b->Kx, a->Kx);
    EXPECT_EQ(b->Kz, a->Kz);
    // Each axis holds its two joints as a pair, so both places are compared for x and z.
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(b->Jtx[k], a->Jtx[k]);
        EXPECT_EQ(b->Jtz[k], a->Jtz[k]);
    }
    EXPECT_EQ(b->TwoLX, a->TwoLX);
    EXPECT_EQ(b->Def, a->Def);
    EXPECT_EQ(b->Bolt, a->Bolt);
    EXPECT_EQ(b->BoltCount, a->BoltCount);
    EXPECT_EQ(b->ShearPlanes, a->ShearPlanes);
    EXPECT_EQ(b->BearingSurfaces, a->BearingSurfaces);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(b->Rupture[k], a->Rupture[k]) << k;
    EXPECT_EQ(b->LimitCurve, a->LimitCurve);
    EXPECT_EQ(b->CVACompressionCurve, a->CVACompressionCurve);
    EXPECT_EQ(b->CVATensionCurve, a->CVATensionCurve);
    EXPECT_EQ(b->CVAFyCurve, a->CVAFyCurve);
    EXPECT_EQ(b->LimitCompressionCapacity, a->LimitCompressionCapacity);
    EXPECT_EQ(b->LimitTensionCapacity, a->LimitTensionCapacity);
    EXPECT_EQ(b->WindWidthGiven, a->WindWidthGiven);
    EXPECT_EQ(b->WindWidth, a->WindWidth);
    EXPECT_EQ(b->Design, a->Design);
    EXPECT_TRUE(services.messages.shown.empty()) << ::testing::PrintToString(services.messages.Texts());
    // The kept groups a page does not own come back upper-cased, the rest as written.
    EXPECT_EQ(CMemberGroupLineParts::Read(line).Kept(MemberGroupPage::Compression),
              "JTX = 5,6;LZ = 7.5;EQ = BN;NI = t;2LX = T;");
    // DEF belongs to none of the six pages. It is kept apart as unowned, which is how it gets
    // through all the saves.
    EXPECT_EQ(CMemberGroupLineParts::Read(line).Unowned(), "DEF = 2;");
}

// The rules between the group's fields, each stated once (model/MemberGroupFieldRules.h):
// the messages the table keeps are the ones the input check and the pages give.
TEST(MemberGroupFieldRules, TheTableKeepsTheMessagesTheInputCheckAndThePagesGive)
{
    ScopedFakeServices services;
    using Id = MemberGroupFieldRuleId;
    struct Case {
        Id id;
        std::string checkedLine;  // a line the input check refuses under the rule's items
        int lineType;             // the page refusing under the rule, with the text typed
        std::string line;
        std::string key;
        std::string text;
    };
    // The third case has no page part, shown by line type 0 and empty texts. That works as long as
    // its rule has no page message, since the page part below is then skipped.
    const Case cases[] = {
        {Id::Continuous, "Member Group = 1; Cont = ABCDEFGHIJKLM;", 26, "Member Group = 6; Cont = 5A;", "Cont", ""},
        {Id::Bracing, "Member Group = 1; Lx = -1;", 27, "Member Group = 1; Jtx = 1,2;", "#X", "10"},
        {Id::Equations, "Member Group = 1; Eqx = 4;", 0, "", "", ""},
    };
    // Goes through the rules rather than the cases, so a rule added with a message but without a
    // case here fails at the ASSERT_NE below instead of going unnoticed.
    for (const MemberGroupFieldRule& rule : MemberGroupFieldRules()) {
        const Case* found = nullptr;
        for (const Case& c : cases)
            if (c.id == rule.id) found = &c;
        SCOPED_TRACE(rule.items);
        // Compares addresses: the lookup has to return the table's own entry and not a copy, so
        // that a message is kept in one place.
        EXPECT_EQ(&MemberGroupFieldRuleOf(rule.id), &rule);
        if (!*rule.checkMessage && !*rule.pageMessage) continue;
        ASSERT_NE(found, nullptr);
        if (*rule.checkMessage) {
            const StringList errors = CheckModelFileLine(found->checkedLine, kSectionMemberGroup);
            ASSERT_FALSE(errors.empty());
            // Looks for the message inside the error, because the input check may put other text
            // around it. The page's message further down has to match exactly.
            EXPECT_NE(errors.front().find(rule.checkMessage), std::string::npos) << errors.front();
        }
        if (*rule.pageMessage) {
            services.messages.shown.clear();
            CRecordDialogPresenter host(found->lineType, true, {found->line}, GroupLists());
            CRecordForm& form = host.Form();
            form.SetText(Field(form, found->key), found->text);
            EXPECT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Stay);
            EXPECT_EQ(services.messages.Texts(), StringList{rule.pageMessage});
        }
    }
}

// Every member type: the general page offers the redundant list, bulk modify names the
// default redundant, and the page writes a Redundant and no Section, exactly for the
// types the rule calls redundant.
TEST(MemberGroupFieldRules, EveryWriterTakesTheSameTypesAsRedundant)
{
    ScopedFakeServices services;
    const std::string line = "Member Group = 4; Section = L3x3x1/4; Mat = 1; Jtx = 1,2;";
    for (const MemberTypeEntry& type : MemberTypes()) {
        SCOPED_TRACE(type.formText);
        const bool redundant = IsRedundantMemberType(type.code);
        // The table states the property and the function answers it for a code. Both have to agree
        // before the pages and bulk modify are measured against the answer.
        EXPECT_EQ(type.redundant, redundant);
        CRecordDialogPresenter host(26, true, {line}, GroupLists());
        CRecordForm& form = host.Form();
        form.Choose(Field(form, "MType"), type.formText);
        EXPECT_EQ(form.Shown(Field(form, "#Redundant")), redundant);
        EXPECT_EQ(form.Shown(Field(form, "#Section")), !redundant);
        ASSERT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Ok);
        const std::string page = host.Lines().at(0);
        // Compares two truth values, so it tests both directions: a redundant type must name the
        // default redundant, and any other type must not.
        EXPECT_EQ(GetFieldValue("Redundant", 0, page) == kDefaultRedundant, redundant) << page;
        EXPECT_EQ(GetFieldValue("Section", 0, page).empty(), redundant) << page;
        // Bulk modify takes the type by its own text while the page takes the form text. Both come
        // from the same table entry, so the two ways are tested for the same type.
        const std::string bulk = ModifyRecordLine(15, line, {{15, "MType", 0, type.text, "Member Type"}});
        EXPECT_EQ(GetFieldValue("Redundant", 0, bulk) == kDefaultRedundant, redundant) << bulk;
        // An item that has nothing to do with the type must come through the change unaltered.
        EXPECT_EQ(GetFieldValue("Jtx", 0, bulk), "1,2") << bulk;
    }
}

// A line giving an axis more than one kind of braced length: the compression page shows
// the one the analysis uses (a length, overridden by a ratio, overridden by two joints).
TEST(MemberGroupFieldRules, TheCompressionPageShowsTheBracedLengthTheAnalysisUses)
{
    ScopedFakeServices services;
    struct Case {
        std::string line;
        std::string xKind, x, zKind, z;
    };
    // The first two lines hold the same items in a different order and expect the same result, so
    // the kind decides and not the position. For z, Kz = 0.8 wins over Lz = 4. Items named with y,
    // such as Jty and Ly, show in the z fields.
    const Case cases[] = {
        {"Member Group = 1; Lx = 5; Kx = 0.5; Jtx = 1,2; Lz = 4; Kz = 0.8;", "Joints", "1,2", "Eff Length (k)", "0.8"},
        {"Member Group = 1; Jtx = 1,2; Lx = 5; Kz = 0.8; Lz = 4;", "Joints", "1,2", "Eff Length (k)", "0.8"},
        {"Member Group = 1; Kx = 0.5; Lx = 5; Lz = 4; Jty = 3,4;", "Eff Length (k)", "0.5", "Joints", "3,4"},
        {"Member Group = 1; Lx = 5; Ly = 6;", "Length", "5", "Length", "6"},
    };
    for (const Case& c : cases) {
        CRecordDialogPresenter host(27, true, {c.line}, GroupLists());
        const CRecordForm& form = host.Form();
        EXPECT_EQ(form.Text(Field(form, "#XKind")), c.xKind) << c.line;
        EXPECT_EQ(form.Text(Field(form, "#X")), c.x) << c.line;
        EXPECT_EQ(form.Text(Field(form, "#ZKind")), c.zKind) << c.line;
        EXPECT_EQ(form.Text(Field(form, "#Z")), c.z) << c.line;
    }
}

// The compression page and bulk modify follow the same rules between the braced lengths
// and between the equations: the same edit through either gives a line that reads back as
// the same group (one kind per axis, one equation mode).
TEST(MemberGroupFieldRules, ThePageAndBulkModifyGiveTheSameBracingsAndEquations)
{
    ScopedFakeServices services;
    struct Case {
        std::string line;
        // Applied in the order given, which matters: the kind or mode is chosen first, and the
        // value is then entered under it.
        std::vector<std::pair<std::string, std::string>> page;  // field, text chosen or typed
        std::string bulkKey;
        std::string bulkText;
    };
    const std::string head = "Member Group = 2; Section = L3x3x1/4; Mat = 1;";
    // Each line starts with an item that the edit has to displace. In the first, Lx = 5 must give
    // way to the joints 3,4, and in the fourth the connection equation must give way to the direct
    // equation 7.
    const Case cases[] = {
        {head + " Lx = 5; Kz = 0.5;", {{"#XKind", "Joints"}, {"#X", "3,4"}}, "Jtx", "3,4"},
        {head + " Lx = 5; Jtx = 1,2;", {{"#XKind", "Eff Length (k)"}, {"#X", "0.75"}}, "kx", "0.75"},
        {head + " Jtz = 1,2; Ly = 3;", {{"#ZKind", "Length"}, {"#Z", "6"}}, "Lz", "6"},
        {head + " Eq = UC; Lx = 5;", {{"#EqMode", "Direct"}, {"#EqX", "7 - 60 + 0.50 L/r"}}, "Eqx", "7"},
        {head + " Eqx = 7; Eqy = 8;", {{"#EqMode", "Connections"}, {"#Ecc", "Normal Eccentricity"},
                                       {"#End", "Both ends restrained"}},
         "Eq", "Normal eccentricities - Both ends restrained"},
        {head + " Eqz = 9; Kx = 0.5;", {{"#EqMode", "Auto"}}, "Eq", "Auto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CRecordDialogPresenter host(27, true, {c.line}, GroupLists());
        CRecordForm& form = host.Form();
        for (const auto& [key, text] : c.page) {
            const std::size_t i = Field(form, key);
            // The two length fields are typed into. The others are lists, where an entry is chosen
            // as the user would.
            if (key == "#X" || key == "#Z") form.SetText(i, text);
            else form.Choose(i, text);
        }
        ASSERT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Ok);
        const std::string page = host.Lines().at(0);
        const std::string bulk = ModifyRecordLine(15, c.line, {{15, c.bulkKey, 0, c.bulkText, c.bulkKey}});
        const auto a = ParseMemberGroupLine(page, 1);
        const auto b = ParseMemberGroupLine(bulk, 1);
        // Joints and equation numbers are turned into doubles, so that one vector holds all the
        // bracing and equation values and one comparison covers them.
        const auto fields = [](const CMemberGroup& g) {
            return std::vector<double>{g.Lx, g.Kx, double(g.Jtx[0]), double(g.Jtx[1]), g.Lz, g.Kz, double(g.Jtz[0]),
                                       double(g.Jtz[1]), double(g.Eq), double(g.Eqx), double(g.Eqz)};
        };
        // The groups are compared and not the lines, since the page and bulk modify may write the
        // same items in a different order or spelling. Both texts are printed on failure.
        EXPECT_EQ(fields(*a), fields(*b)) << page << "\n" << bulk;
    }
}

TEST(SectionForm, CodeRowsKeywordsAndRefusals)
{
    ScopedFakeServices services;
    const std::string angle = "Section = 20001; Description = L3x3x1/4 w; Code = ese; Area = 1.44; X = 0.84; Y = 0.84; "
                              "Ix = 1.24; Iy = 1.24; J = 0.03; Rx = 0.93; Ry = 0.93; Sx = 0.58; Sy = 0.58; WW = 3; "
                              "Leg1 = 3; Leg2 = 3; Th = 0.25; Rz = 0.59; bt = 12; Weight = 4.9; /mine";
    CRecordDialogPresenter host(20, true, {angle}, GroupLists());
    CRecordForm& form = host.Form();
    const std::size_t code = Field(form, "Code");
    EXPECT_EQ(form.Text(code), "ESE - Single Angle - Equal Legs");
    // The rows have no fixed meaning: label and keyword depend on the code. For ESE row 11 is the
    // wind width, and the line's WW = 3 has to land there.
    EXPECT_EQ(form.Label(Field(form, "#Row11")), "Wind Width");
    EXPECT_EQ(form.Text(Field(form, "#Row11")), "3");
    EXPECT_EQ(form.Hint(Field(form, "#Row1")), "Area=sq inches");
    ASSERT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Ok);
    // Saved without an edit, the code stays in lower case as it was written, although the list
    // shows it as ESE.
    EXPECT_EQ(host.Lines(), StringList{"Section = 20001; Description = L3x3x1/4 w; Code = ese; Area = 1.44; X = 0.84; "
                                       "Y = 0.84; Ix = 1.24; Iy = 1.24; J = 0.03; Rx = 0.93; Ry = 0.93; Sx = 0.58; "
                                       "Sy = 0.58; WW = 3; Leg1 = 3; Leg2 = 3; Th = 0.25; Rz = 0.59; bt = 12; "
                                       "Weight = 4.9; /mine"});
    // ESE to EDE: row 2 becomes Y with its text; Rz and b/t are no longer written.
    form.Choose(code, "EDE - Double Angle Equal Legs");
    EXPECT_EQ(form.Label(Field(form, "#Row2")), "Y");
    EXPECT_FALSE(form.Shown(Field(form, "#Row15")));
    ASSERT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Ok);
    // The texts stay in their rows while the meanings shift up by one, because EDE has no X row.
    // Ix thus takes the 0.84 that stood for Y, Th takes the 3 of Leg2 and bt takes the 0.25 of Th.
    // Weight keeps its 4.9.
    EXPECT_EQ(host.Lines(), StringList{"Section = 20001; Description = L3x3x1/4 w; Code = EDE; Area = 1.44; Y = 0.84; "
                                       "Ix = 0.84; Iy = 1.24; J = 1.24; Rx = 0.03; Ry = 0.93; Sx = 0.93; Sy = 0.58; "
                                       "WW = 0.58; Leg1 = 3; Leg2 = 3; Th = 3; bt = 0.25; Weight = 4.9; /mine"});
    struct Refusal {
        bool edit;
        std::string line;
        std::string key;
        std::string text;
        std::string message;
    };
    // Its code is in no list, so it shows the dummy's rows: Area, Ix, Iy and J as rows 1 to 4. The
    // refusals below use row 4 for J and row 2 for Ix.
    const std::string dummy = "Section = 20002; Description = D; Code = XYZ; Area = 1; Ix = 1; Iy = 1; J = 0;";
    // The limits are tested one step outside: 19999 and 65001 around 20000 to 65000, and 23
    // characters against 22. A single blank counts as no description. The case without a key adds
    // a record, where the template's number is not taken over.
    const Refusal refusals[] = {
        {true, dummy, "Section", "19999", "Please enter an integer greater than or equal to 20000."},
        {true, dummy, "Section", "65001", "Please enter an integer less than or equal to 65000."},
        {false, dummy, "", "", "Please enter a valid non-zero integer"},
        {true, dummy, "Description", std::string(23, 'd'), "Please enter a maximum of 22 characters."},
        {true, dummy, "Description", " ", "Please enter at least 1 characters."},
        {true, dummy, "#Row4", "-1", "Please enter a non-negative number."},
        {true, dummy, "#Row2", "", "Please enter a value"},
    };
    for (const Refusal& r : refusals) {
        services.messages.shown.clear();
        CRecordDialogPresenter refused(20, r.edit, {r.line}, GroupLists());
        // An empty key means that nothing is typed, so the refusal comes from the state in which
        // the dialog opened.
        if (!r.key.empty()) refused.Form().SetText(Field(refused.Form(), r.key), r.text);
        EXPECT_EQ(refused.Ok(), CRecordDialogPresenter::Outcome::Stay) << r.key << " " << r.text;
        EXPECT_EQ(services.messages.Texts(), StringList{r.message}) << r.key << " " << r.text;
    }
    // A code no item has shows the dummy and, left alone, stays as written; a
    // row of 0 passes; a spelled-out wind width is no row's and stays as written.
    EXPECT_EQ(SavedLines(20, dummy + " Wind Width = 2;"),
              StringList{"Section = 20002; Description = D; Code = XYZ; Area = 1; Ix = 1; Iy = 1; J = 0; Wind Width = 2;"});
}

TEST(SectionForm, CalculateFillsTheRowsOfTheShapesCodeOrNothingWithTheReason)
{
    ScopedFakeServices services;
    struct Case {
        int shape;
        std::map<std::string, std::string> inputs;
        std::string code;
        std::map<std::string, std::string> rows;  // some rows' texts after the fill
    };
    // The angles differ only in size: equal legs of 3 give ESE, equal legs of 12 give ESW and legs
    // of 6 and 4 give ESU. For the pipe the wall is half the difference of the diameters, (4.5 -
    // 4.0) / 2 = 0.25.
    const Case cases[] = {
        {SectionSingleAngle, {{"Leg1", "12"}, {"Leg2", "12"}, {"Th", "1"}, {"Fillet", "0.5"}}, "ESW", {{"Leg1", "12.0000"}}},
        {SectionSingleAngle, {{"Leg1", "6"}, {"Leg2", "4"}, {"Th", "0.5"}, {"Fillet", "0.5"}}, "ESU", {{"Leg2", "4.00000"}, {"Th", "0.500000"}}},
        {SectionSingleAngle, {{"Leg1", "3"}, {"Leg2", "3"}, {"Th", "0.25"}, {"Fillet", "0.25"}}, "ESE", {}},
        {SectionPipe, {{"D1", "4.5"}, {"D2", "4.0"}}, "EPP", {{"Th", "0.250000"}, {"Width", "4.50000"}}},
        {SectionBentPlate, {{"Leg1", "3"}, {"Th", "0.25"}, {"Radius", "0.5"}}, "ESE", {{"Leg2", "3.00000"}}},
        {SectionRectangle, {{"A", "2"}, {"B", "1"}}, "EBR", {{"Height", "2.00000"}, {"Width", "1.00000"}}},
    };
    for (const Case& c : cases) {
        CSectionCalculatorForm calculator;
        // The shape comes first, because it decides which label each input row has, and the loop
        // finds the rows by label.
        calculator.SelectShape(c.shape);
        for (int row = 0; row < kSectionInputRows; ++row) {
            const auto input = c.inputs.find(CSectionCalculatorForm::RowLabel(c.shape, row));
            if (input != c.inputs.end()) calculator.SetRowText(row, input->second);
        }
        // Ending the entry with OK has to succeed before the calculation is read, so a failure
        // here stops the test.
        ASSERT_EQ(EndSectionEntry(calculator, SectionEntryEnd::Ok), SectionEntryResult::Ok) << c.code;
        // Starts from the dummy code with 9 in each row, so a value that the calculator did not
        // replace can be recognised.
        CRecordDialogPresenter host(20, true, {"Section = 20003; Description = Calc; Code = EDM; Area = 9; Ix = 9; Iy = 9; J = 9;"},
                                    GroupLists());
        CRecordForm& form = host.Form();
        // An empty result means that the rows were filled. Any other text is the reason why they
        // were not.
        EXPECT_EQ(FillSectionFromCalculator(form, ReadSectionRecordValues(calculator.Calculation())), "");
        EXPECT_EQ(form.Code(Field(form, "Code")), c.code);
        for (const auto& [name, text] : c.rows) {
            bool found = false;
            for (int row = 1; row <= kSectionValueRows; ++row) {
                const std::size_t i = Field(form, "#Row" + std::to_string(row));
                // The row number of a value depends on the code just set, so the row is found by
                // its label.
                if (form.Label(i) != name) continue;
                found = true;
                EXPECT_EQ(form.Text(i), text) << c.code << " " << name;
            }
            // Without this check a label that no row has would let the loop end without comparing
            // anything.
            EXPECT_TRUE(found) << name;
        }
        EXPECT_NE(form.Text(Field(form, "#Row1")), "9") << c.code;
        // The filled record also has to pass the form's own checks, so the calculator's values
        // must be ones that the form accepts.
        EXPECT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Ok) << c.code << ::testing::PrintToString(services.messages.Texts());
    }
    // Values the calculator could not compute fill nothing.
    CRecordDialogPresenter host(20, true, {"Section = 20003; Description = Calc; Code = EDM; Area = 9; Ix = 9; Iy = 9; J = 9;"},
                                GroupLists());
    SectionRecordValues failed;
    // The largest double marks a value that could not be computed. One such value is enough to
    // refuse the whole fill.
    failed.Area = std::numeric_limits<double>::max();
    EXPECT_NE(FillSectionFromCalculator(host.Form(), failed), "");
    ASSERT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Ok);
    // Code and rows are still those of the record as loaded, so a refused fill leaves no
    // half-changed form behind.
    EXPECT_EQ(host.Lines(), StringList{"Section = 20003; Description = Calc; Code = EDM; Area = 9; Ix = 9; Iy = 9; J = 9;"});
}
