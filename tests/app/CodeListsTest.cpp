// The code lists that several windows show (member types, wire attachment types,
// section families) stand once beside their readers; each window that lists
// them shows the texts below, and the input check accepts exactly their codes.
#include "app/ModelDocument.h"
#include "leg/LegDesignerState.h"
#include "records/RecordTables.h"
#include "edit/BulkModify.h"
#include "records/MemberGroupForms.h"
#include "options/OptionListPages.h"
#include "edit/EditGridModel.h"
#include "design/legdesigner/LegOptimization.h"
#include "footing/PlateFootingOptimization.h"
#include "generation/MemberTypes.h"
#include "model/MemberDesignProfile.h"
#include "model/SectionV9.h"
#include "modelfile/FileCheck.h"
#include "modelfile/JointRecords.h"
#include "modelfile/LineKinds.h"
#include "modelfile/MemberGroupRecord.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// One member type as each window words it. The form and shown texts differ for code 9 alone ("X
// brace" against "Xbrace"), whereas the grid shortens several and the plot options leave out the
// "Primary - " prefix.
struct MemberTypeTexts {
    int code;
    const char* form;
    const char* shown; // member details, bulk modify, generation
    const char* grid;
    const char* plot;
};

// In the order the record form, the plot options and bulk modify list them.
const MemberTypeTexts kMemberTypes[] = {
    {1, "Primary - Any T/C member not described below", "Primary - Any T/C member not described below",
     "Primary - Any T/C member not descr. below", "T/C member not described below"},
    {2, "Primary - T/C X bracing", "Primary - T/C X bracing", "Primary - T / C X Bracing", "T/C X bracing"},
    {3, "Primary - Main leg above leg extension", "Primary - Main leg above leg extension",
     "Primary - Main Leg above Leg Ext.", "Main leg above leg extension"},
    {-3, "Primary - Main leg in leg extension", "Primary - Main leg in leg extension",
     "Primary - Main Leg in Leg Ext.", "Main leg in leg extension"},
    {4, "Primary - Main comp cross arm & ground wire peaks", "Primary - Main comp cross arm & ground wire peaks",
     "Primary - Main Comp Cross Arm", "Main comp cross arm"},
    {-4, "Primary - Hanger in cross arm", "Primary - Hanger in cross arm", "Primary - Hanger in Cross Arm",
     "Hanger in cross arm"},
    {6, "Primary - Leg diagonal", "Primary - Leg diagonal", "Primary - Leg Diagonal", "Leg diagonal"},
    {7, "Primary - Dummy member", "Primary - Dummy member", "Primary - Dummy Member", "Dummy member"},
    {8, "Primary - Guy Wire", "Primary - Guy Wire", "Primary - Guy Wire", "Guy Wire"},
    {5, "Secondary - above leg extension", "Secondary - above leg extension", "Secondary - Above Leg Ext.",
     "Secondary - above leg extension"},
    {-5, "Secondary - in leg extension", "Secondary - in leg extension", "Secondary - In Leg Ext.",
     "Secondary - in leg extension"},
    {9, "Secondary - X brace", "Secondary - Xbrace", "Secondary - Xbrace", "Secondary - X brace"},
    {10, "Secondary - Redundant", "Secondary - Redundant", "Secondary - Redundant", "Secondary - Redundant"},
    {11, "Secondary - Redundant X brace", "Secondary - Redundant X brace", "Secondary - Redundant X brace",
     "Secondary - Redundant X brace"},
    {12, "Primary - Redundant", "Primary - Redundant", "Primary - Redundant", "Primary - Redundant"},
};

// Looks a field up by its key. The result refers into formSpec, so the caller has to keep the form
// in a variable for as long as it uses the field; both tests do so with their local form.
const FieldSpec& FieldOf(const RecordFormSpec& formSpec, const std::string& key)
{
    const auto found = std::find_if(formSpec.fields.begin(), formSpec.fields.end(),
                                    [&key](const FieldSpec& f) { return f.key == key; });
    EXPECT_NE(found, formSpec.fields.end()) << key;
    return *found;
}

// Returns the choice string that bulk modify's catalogue holds for one field, as a copy that
// outlives the catalogue. An unknown key fails the test and gives an empty string.
std::string CatalogueChoices(int section, const std::string& key)
{
    for (const FieldInfoStruct& row : BuildFieldCatalogue(section, nullptr, {}))
        if (row.Key == key) return row.Choices;
    ADD_FAILURE() << "no catalogue row " << key;
    return std::string();
}

} // namespace

TEST(CodeLists, EveryWindowShowsTheMemberTypeTextsOfTheOneList)
{
    // The loop below indexes the program's list and the expected table with the same i, so the
    // sizes must agree before it starts. The order of the list is checked along with its contents.
    ASSERT_EQ(MemberTypes().size(), std::size(kMemberTypes));
    const RecordFormSpec form = MemberGroupGeneralFormSpec();
    const FieldSpec& formType = FieldOf(form, "MType");
    ASSERT_EQ(formType.items.size(), std::size(kMemberTypes));
    // Collects the expected catalogue string in list order. Every text has a "|" in front, the
    // first one included, so two choices A and B read "|A|B".
    std::string bulkChoices;
    std::string gridLines;
    for (std::size_t i = 0; i < std::size(kMemberTypes); ++i) {
        const MemberTypeTexts& t = kMemberTypes[i];
        SCOPED_TRACE(t.code);
        const MemberTypeEntry& entry = MemberTypes()[i];
        EXPECT_EQ(entry.code, t.code);
        EXPECT_STREQ(entry.plotText, t.plot);
        // Only codes 10, 11 and 12 count as redundant. The other secondary types, 5, -5 and 9, do
        // not.
        EXPECT_EQ(entry.redundant, t.code >= 10 && t.code <= 12);
        // The record form lists and writes the code of each text.
        EXPECT_EQ(MemberGroupTypes()[i], std::make_pair(std::string(t.form), t.code));
        EXPECT_EQ(formType.items[i], t.form);
        // The form keeps codes as text in an array parallel to its items, so the negative codes
        // must come out as "-3", "-4" and "-5".
        EXPECT_EQ(formType.codes[i], std::to_string(t.code));
        // Member details, generation and bulk modify.
        EXPECT_STREQ(GetMemberTypeDescription(t.code), t.shown);
        EXPECT_EQ(MemberTypeText(t.code), t.shown);
        // The way back from text to code works because the shown texts are all different. Two
        // equal texts would make one of the codes unreachable.
        EXPECT_EQ(GetMemberTypeCode(t.shown), t.code);
        bulkChoices += std::string("|") + t.shown;
        // Builds one member group per type, G0 to G14, for the grid part at the end. Because
        // groups follow list order, grid row i belongs to table entry i.
        gridLines += "Member Group = G" + std::to_string(i) + "; MType = " + std::to_string(t.code) + ";\r\n";
        // The input check takes every listed code.
        EXPECT_EQ(WrittenLineRefusal("Member Group = G1; MType = " + std::to_string(t.code) + ";"), "");
    }
    EXPECT_EQ(CatalogueChoices(kSectionMemberGroup, "MType"), bulkChoices);

    // Codes outside the list read as the general primary member in every window.
    for (int other : {0, -1, -6, 13}) {
        SCOPED_TRACE(other);
        EXPECT_STREQ(GetMemberTypeDescription(other), kMemberTypes[0].shown);
        EXPECT_EQ(MemberTypeText(other), kMemberTypes[0].shown);
        EXPECT_STREQ(MemberTypeOf(other).gridText, kMemberTypes[0].grid);
    }
    EXPECT_EQ(GetMemberTypeCode("Secondary - X brace"), 0); // the form's wording is not bulk modify's
    // An empty refusal means the line is accepted. Zero passes although the list has no such code,
    // while 13 and -6, one step past either end, are refused.
    EXPECT_EQ(WrittenLineRefusal("Member Group = G1; MType = 0;"), "");
    EXPECT_NE(WrittenLineRefusal("Member Group = G1; MType = 13;"), "");
    EXPECT_NE(WrittenLineRefusal("Member Group = G1; MType = -6;"), "");

    // The edit grid's Type column.
    ScopedFakeServices services;
    // The fakes are set up before the document, so that anything the load reports is caught and
    // can be printed if loading fails.
    CModelDocument doc;
    // The header, general and body lines come first, followed by the collected member groups. A
    // failed load stops the test here, before the grid reads the document.
    ASSERT_TRUE(doc.File().LoadBytes("QUARB Input File - Version 9\r\n"
                                     "General Info = Lists; SType = Standard; Stress = ASCE10; Restraints = Auto;\r\n"
                                     "Body = B;\r\n" +
                                         gridLines,
                                     "lists.quarb"))
        << ::testing::PrintToString(services.messages.Texts());
    CEditGridModel grid;
    grid.SetDocument(&doc);
    grid.SetEditGridData(0, 1, 0, kSectionMemberGroup);
    // Each group gives one grid row. This must hold before the loop reads cells by row index.
    ASSERT_EQ(grid.Rows(), static_cast<int>(std::size(kMemberTypes)));
    for (std::size_t i = 0; i < std::size(kMemberTypes); ++i)
        EXPECT_EQ(grid.GetGridCell(static_cast<int>(i), 3), kMemberTypes[i].grid) << kMemberTypes[i].code;
}

TEST(CodeLists, WireAttachmentTypesAreListedOnceForTheFormBulkModifyAndTheInputCheck)
{
    // One attachment type: the code written in the file, the text shown to the user and the number
    // of joints it takes. A V-string takes two, like a double joint suspension.
    struct Expected {
        const char* code;
        const char* text;
        int joints;
    };
    const Expected expected[] = {
        {"S1", "Suspension - Single Joint", 1}, {"S2", "Suspension - Double Joint", 2},
        {"SV", "Suspension - VString", 2},      {"D1", "Deadend - Single Joint", 1},
        {"D2", "Deadend - Double Joint", 2},    {"D4", "Deadend - Four Joint", 4},
    };
    // As with the member types, the sizes are compared first because the loop walks both lists by
    // one index.
    ASSERT_EQ(AttachmentTypes().size(), std::size(expected));
    const RecordFormSpec form = WireAttachmentFormSpec();
    const FieldSpec& formType = FieldOf(form, "Type");
    ASSERT_EQ(formType.items.size(), std::size(expected));
    std::string bulkChoices;
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.code);
        EXPECT_STREQ(AttachmentTypes()[i].code, e.code);
        EXPECT_STREQ(AttachmentTypes()[i].text, e.text);
        EXPECT_EQ(AttachmentTypes()[i].joints, e.joints);
        EXPECT_EQ(formType.items[i], e.text);
        // The form shows the text but carries the code beside it at the same index, so a change of
        // order in one array alone would write the wrong type.
        EXPECT_EQ(formType.codes[i], e.code);
        bulkChoices += std::string("|") + e.text;
        // Bulk modify writes the code of the chosen text, the rest of the line kept.
        const std::string line = "Wire Attachment = A1; Type = S1; Jnt1 = 5; / keep";
        // The edit passes the displayed text, and the line must come back with the code. Choosing
        // "Deadend - Four Joint" turns Type = S1 into Type = D4, while Jnt1 and the remark after
        // the slash stay as they were.
        EXPECT_EQ(ModifyRecordLine(kSectionWireAttachment, line, {{kSectionWireAttachment, "Type", 0, e.text, "Type"}}),
                  std::string("Wire Attachment = A1; Type = ") + e.code + "; Jnt1 = 5; / keep");
        // The input check takes the code in either case.
        std::string lower = e.code;
        // The parameter is an unsigned char because std::tolower is undefined for negative values
        // other than EOF, which a plain char can hold.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        EXPECT_EQ(WrittenLineRefusal(std::string("Wire Attachment = A1; Type = ") + lower + "; Jnt1 = 5;"), "");
        // Comparing addresses shows that the lookup ignores case and returns the entry of the
        // shared table itself, not a copy.
        EXPECT_EQ(FindAttachmentType(lower), &AttachmentTypes()[i]);
    }
    EXPECT_EQ(CatalogueChoices(kSectionWireAttachment, "Type"), bulkChoices);
    // Only the phrase is searched for, so the refusal may hold other text around it. S3 has the
    // form of a code but is not in the table.
    EXPECT_NE(WrittenLineRefusal("Wire Attachment = A1; Type = S3; Jnt1 = 5;").find("Invalid label in Type field"),
              std::string::npos);
    // An unknown code gives a null pointer and does not fall back to a first entry as member types
    // do, so callers need to test the result.
    EXPECT_EQ(FindAttachmentType("S3"), nullptr);
}

TEST(CodeLists, SectionFamiliesShowTheirOwnWindowsTexts)
{
    // Builds the texts of one family: first the whole family, then one line per leg width. The
    // head "cruciforms" with width "4" gives "All cruciforms" and "All cruciforms with leg width =
    // 4 inches".
    const auto widths = [](const char* head, std::initializer_list<const char*> legs) {
        StringList texts = {std::string("All ") + head};
        for (const char* leg : legs)
            texts.push_back(std::string("All ") + head + " with leg width = " + leg + " inches");
        return texts;
    };
    // Puts the lists one after another in the order given. The windows' lists are compared element
    // by element, so the order of the families counts.
    const auto join = [](std::initializer_list<StringList> parts) {
        StringList all;
        for (const StringList& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const StringList single = widths("single angles", {"3", "3 1/2", "4", "5", "6", "8"});
    const StringList welded = widths("welded angles", {"10", "12", "14", "16", "18"});
    const StringList cruciform = widths("cruciforms", {"4", "5", "6", "8"});
    // Diagonals may use smaller angles, so this list starts at 2 inches, whereas the single angles
    // offered for legs start at 3.
    const StringList diagonalSingle = widths("single angles", {"2", "2 1/2", "3", "3 1/2", "4", "5", "6", "8"});
    const StringList doubles = widths("double angles", {"2", "2 1/2", "3", "3 1/2", "4", "5", "6", "8"});

    // The leg extension designer's lists and the rules its search takes them by.
    EXPECT_EQ(LegDesignLegSectionChoices(), join({StringList{std::string("Keep selected")}, single, welded, cruciform}));
    EXPECT_EQ(LegDesignDiagonalSectionChoices(), join({StringList{std::string("Keep selected")}, diagonalSingle, doubles}));
    // This list differs from the two above: it has an extra "All" after "Keep selected", takes the
    // longer single angle list that starts at 2 inches, and puts the double angles last.
    EXPECT_EQ(LegSectionChoices(), join({StringList{std::string("Keep selected"), std::string("All")}, diagonalSingle, welded, cruciform, doubles}));
    CSectionV9 angle;
    angle.ShapeType = 5;
    // The width is stored as the decimal 3.5 while the choice text says "3 1/2", so the match has
    // to read the fraction.
    angle.Leg1 = 3.5;
    EXPECT_TRUE(SectionMatchesChoice(angle, "All single angles with leg width = 3 1/2 inches"));
    // The width must match exactly. A search that read only the leading 3 of "3 1/2" would confuse
    // these two choices.
    EXPECT_FALSE(SectionMatchesChoice(angle, "All single angles with leg width = 3 inches"));
    // The width agrees here but the family does not, so both parts of the choice have to fit the
    // section.
    EXPECT_FALSE(SectionMatchesChoice(angle, "All double angles with leg width = 3 1/2 inches"));

    // The design profile editor: each family behind its code.
    StringList profile = {"Keep selected", "Keep section type", "ESEEDE - All single and double angles"};
    // The first code stands for the whole family and the others append the width without point or
    // fraction, so 3 1/2 becomes 35. Each array runs parallel to the texts built above and must
    // keep their order.
    const char* const singleCodes[] = {"ESE", "ESE3", "ESE35", "ESE4", "ESE5", "ESE6", "ESE8"};
    const char* const weldedCodes[] = {"ESW", "ESW10", "ESW12", "ESW14", "ESW16", "ESW18"};
    const char* const cruciformCodes[] = {"E4L", "E4L4", "E4L5", "E4L6", "E4L8"};
    const char* const doubleCodes[] = {"EDE", "EDE2", "EDE25", "EDE3", "EDE35", "EDE4", "EDE5", "EDE6", "EDE8"};
    // Appends one family to the expected profile list as "code - text", for example "ESE35 - All
    // single angles with leg width = 3 1/2 inches". The size check guards the shared index; when
    // it fails it leaves only this lambda, and the test carries on.
    const auto coded = [&profile](const auto& codes, const StringList& texts) {
        ASSERT_EQ(std::size(codes), texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) profile.push_back(std::string(codes[i]) + " - " + texts[i]);
    };
    // The order of these calls is the order expected in the editor. With the three entries already
    // in the list they make 3 + 7 + 6 + 5 + 9 = 30 items.
    coded(singleCodes, single);
    coded(weldedCodes, welded);
    coded(cruciformCodes, cruciform);
    coded(doubleCodes, doubles);
    EXPECT_EQ(CDesignProfileEditorPresenter::FamilyItems(), profile);

    // The plate footing's stub options write a half inch as a decimal.
    CPlateFootingStubSection stub35, stub4;
    // The description keeps its fraction, and the option list repeats it unchanged, although the
    // width choices in the same list say 3.5.
    stub35.Description = "L3 1/2x3 1/2x1/4";
    stub35.Leg1 = 3.5;
    stub4.Description = "L4x4x1/4";
    stub4.Leg1 = 4.0;
    ScopedFakeServices services;
    const std::vector<CPlateFootingStubSection> stubs = {stub35, stub4};
    CPlateFootingOptimization footing(stubs);
    // Seven family choices come first, followed by the description of each stub. Widths 3, 5, 6
    // and 8 are offered even though neither stub has them, so the choices do not depend on the
    // stubs passed in.
    EXPECT_EQ(footing.StubOptions(),
              (StringList{"All equal leg single angles", "All single angles with leg width = 3 inches",
                          "All single angles with leg width = 3.5 inches", "All single angles with leg width = 4 inches",
                          "All single angles with leg width = 5 inches", "All single angles with leg width = 6 inches",
                          "All single angles with leg width = 8 inches", stub35.Description, stub4.Description}));
    std::vector<int> chosen;
    // The result holds positions in the stubs vector, not sections. Position 0 is the 3.5 inch
    // stub.
    footing.SelectStubs(chosen, "All single angles with leg width = 3.5 inches");
    EXPECT_EQ(chosen, std::vector<int>{0});
    // The vector still holds the 0 from the call before. The expected {0, 1} shows that each call
    // replaces the old result, since appending would give {0, 0, 1}.
    footing.SelectStubs(chosen, "All equal leg single angles");
    EXPECT_EQ(chosen, (std::vector<int>{0, 1}));
}
