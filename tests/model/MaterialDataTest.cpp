/*
 * Checks the material table, which loads its resource on construction and reports trouble through
 * the message service. Fake services therefore have to be in place before a table is created.
 * ParseMaterialText replaces the contents with those of a given text, and AddMaterial adds a
 * single entry. Materials are held in file order and also by number, and the tests check that the
 * two agree.
 */
#include "model/MaterialData.h"
#include "model/Resources.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

namespace {

const std::string kHeader = "  MAT  MRN TDTO Description\r\n";

// A table row in the shipped columns.
std::string Row(int mat, const std::string& description, const std::string& code, const std::string& e = "29000")
{
    // The number is right-aligned in five columns. It must not have more than five digits, as the
    // unsigned subtraction below would wrap around.
    std::string number = std::to_string(mat);
    std::string line = std::string(5 - number.size(), ' ') + number + "    0    0 " + description;
    // The description starts at offset 16. Padding to 53 puts the code at a fixed offset, and a
    // description of more than 37 characters would be cut.
    line.resize(53, ' ');
    line += code;
    line += std::string(10 - e.size(), ' ') + e;
    return line + "\r\n";
}

// The order of the members matters: services is built before the table, whose constructor may
// already show messages, and is destroyed after it.
struct TableWith {
    ScopedFakeServices services;
    CMaterialData table;
};

}  // namespace

TEST(MaterialData, ShippedTable)
{
    ScopedFakeServices services;
    CMaterialData table;
    EXPECT_TRUE(services.messages.Texts().empty());
    StringList list;
    table.GetMaterialList(list);
    ASSERT_EQ(list.size(), 12u);
    EXPECT_EQ(list.front(), "1 - 36 ksi Steel");
    EXPECT_EQ(list.back(), "101 - T6-6061 Alum");
    // Lookup goes by material number, not by position. The numbers have gaps, so 5 is unknown
    // although the table has 12 entries.
    EXPECT_EQ(table.FindMaterial(5), nullptr);
    EXPECT_EQ(table.FindMaterial(0), nullptr);
    const CMaterial* alum = table.FindMaterial(101);
    ASSERT_NE(alum, nullptr);
    EXPECT_EQ(alum->Code, MATERIAL_ALUMINIUM);
    EXPECT_DOUBLE_EQ(alum->E, 10600);
    EXPECT_DOUBLE_EQ(alum->Fu, 45);
    EXPECT_DOUBLE_EQ(alum->ThermCoef, 1.28e-5);
    EXPECT_EQ(alum->TDTO, 101);
    // Only the low 16 bits of the number count: 65537 - 65536 = 1, so this finds material 1.
    const CMaterial* steel = table.FindMaterial(65537);
    ASSERT_NE(steel, nullptr);
    EXPECT_EQ(steel->Mat, 1);
    EXPECT_EQ(steel->MRN, 1);
    EXPECT_EQ(steel->Code, MATERIAL_STEEL);
    EXPECT_DOUBLE_EQ(steel->ThermCoef, 0.0000065);
    EXPECT_DOUBLE_EQ(steel->Density, 490);
    EXPECT_DOUBLE_EQ(steel->Fy, 36);
    EXPECT_DOUBLE_EQ(table.FindMaterial(10)->Fy, 58.65);
    EXPECT_EQ(table.FindMaterial(12)->Description, "Guy Material");
}

TEST(MaterialData, TextRules)
{
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        std::size_t count;
    };
    // The header must be the first line, so a comment is accepted only below it. Reading stops at
    // the first bad row and keeps the rows before it: with number 0 in the middle, A stays and C
    // is never read.
    const Case cases[] = {
        {"lower-case end line", kHeader + Row(1, "A", "EMS") + "end material data\r\n" + "garbage\r\n", true, 1},
        {"no end line", kHeader + Row(1, "A", "EMS") + Row(2, "B", "EMA"), true, 2},
        {"comment before header", "/ c\r\n" + kHeader + Row(1, "A", "EMS"), false, 0},
        {"blank lines and comments", kHeader + "\r\n\r\n" + Row(1, "A", "EMS") + "/ x\r\n" + Row(2, "B", "EMS"),
         true, 2},
        {"number 0", kHeader + Row(1, "A", "EMS") + Row(0, "B", "EMS") + Row(3, "C", "EMS"), false, 1},
        {"blank number", kHeader + Row(1, "A", "EMS") + "          x\r\n", false, 1},
        {"repeated number", kHeader + Row(1, "A", "EMS") + Row(1, "B", "EMS"), false, 1},
        {"short header", "  MAT  MRN\r\n" + Row(1, "A", "EMS"), false, 0},
        {"empty", "", false, 0},
    };
    for (const Case& c : cases) {
        // The table already holds the shipped materials at this point. A count of 0 or 1 after a
        // failed parse thus shows that the old contents were dropped first.
        TableWith t;
        EXPECT_EQ(t.table.ParseMaterialText(c.text), c.ok) << c.name;
        EXPECT_EQ(t.table.MaterialsInOrder.size(), c.count) << c.name;
        EXPECT_EQ(t.table.MaterialsByNumber.size(), c.count) << c.name;
    }
}

TEST(MaterialData, CodesAndShortRows)
{
    TableWith t;
    // A row may end early, and its remaining fields then read as 0. An unknown code such as XYZ
    // does not fail the text either; the material is kept with MATERIAL_NONE.
    ASSERT_TRUE(t.table.ParseMaterialText(kHeader + Row(1, "A", "ems") + Row(2, "B", "XYZ") + "    3    0    0 Short\r\n" +
                                          Row(4, "D", "EMC")));
    EXPECT_EQ(t.table.FindMaterial(1)->Code, MATERIAL_STEEL);  // letter case ignored
    EXPECT_EQ(t.table.FindMaterial(2)->Code, MATERIAL_NONE);
    const CMaterial* shortRow = t.table.FindMaterial(3);
    EXPECT_EQ(shortRow->Description, "Short");
    EXPECT_EQ(shortRow->Code, 0);
    EXPECT_DOUBLE_EQ(shortRow->E, 0);
    EXPECT_DOUBLE_EQ(shortRow->Fu, 0);
    EXPECT_EQ(t.table.FindMaterial(4)->Code, MATERIAL_CONCRETE);
}

TEST(MaterialData, MissingOrOversizedResourceShowsMessages)
{
    ScopedFakeServices services;
    HideResource(IDR_MATERIAL_DATA);
    { CMaterialData table; EXPECT_TRUE(table.MaterialsInOrder.empty()); }
    SetResourceOverride(IDR_MATERIAL_DATA, std::string(512000, ' '));
    { CMaterialData table; }
    // There is no fixture here to do this, and later tables would otherwise load the oversized
    // text.
    ClearResourceOverrides();
    // The hidden resource gives the first message alone. The oversized one gives two, the size
    // message and then the general one.
    const std::vector<std::string> expected = {
        "Error - the material database could not be loaded.",
        "Error loading material file - unexpected file size.",
        "Error - the material database could not be loaded.",
    };
    EXPECT_EQ(services.messages.Texts(), expected);
}

TEST(MaterialData, AddMaterialRefusesARepeatedNumber)
{
    TableWith t;
    auto m = std::make_unique<CMaterial>();
    m->Mat = 1;
    // The shipped table already has a material 1. The pointer is taken by reference and emptied
    // only on success, so after a refusal the caller can change the number and try again with the
    // same object.
    EXPECT_FALSE(t.table.AddMaterial(m));
    ASSERT_NE(m, nullptr);  // still the caller's
    m->Mat = 300;
    EXPECT_TRUE(t.table.AddMaterial(m));
    EXPECT_EQ(m, nullptr);
    EXPECT_EQ(t.table.FindMaterial(300)->Mat, 300);
    EXPECT_EQ(t.table.MaterialsInOrder.back()->Mat, 300);
}
