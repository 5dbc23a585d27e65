// The section formulas beside the AISC Shapes Database v16.0, where the
// table's shapes match the calculator's (rolled fillets aside). Skipped when
// the table is not on this machine: QUARB_AISC_CSV, the repository's
// tools/data folder, or the shared data folder beside the checkout.

#include "calculators/CalcSectionProperties.h"
#include "model/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

const char* const kTableName = "aisc-shapes-database-v16.0.csv";

// Tries the environment variable first, then the folders, and takes the first path that is a
// regular file. A variable naming a missing file therefore falls through to the folders. An empty
// result means no table, which the fixture turns into a skip.
std::string FindTable()
{
    std::vector<std::filesystem::path> candidates;
    if (const char* env = std::getenv("QUARB_AISC_CSV")) candidates.emplace_back(env);
    const std::filesystem::path root = QUARB_SOURCE_DIR;
    candidates.push_back(root / "tools" / "data" / kTableName);
    candidates.push_back(root / ".." / "shared" / "data" / kTableName);
    candidates.push_back(root / ".." / ".." / "shared" / "data" / kTableName);
    for (const auto& path : candidates) {
        std::error_code error;
        // The overload with an error code returns false for a path that can't be examined, where
        // the other overload would throw and end the search.
        if (std::filesystem::is_regular_file(path, error)) return path.string();
    }
    return std::string();
}

using Row = std::map<std::string, std::string>;

// Cuts at every comma and gives quotes no special meaning: "W,,12" becomes "W", "" and "12". An
// empty line still yields one empty field, which ReadTable uses to skip it.
std::vector<std::string> SplitCsv(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    for (char ch : line) {
        if (ch == ',') {
            fields.push_back(field);
            field.clear();
        } else if (ch != '\r') {
            field += ch;
        }
    }
    fields.push_back(field);
    return fields;
}

// Rows keyed by the first (US customary) column of each name.
std::vector<Row> ReadTable(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::getline(in, line);
    // A UTF-8 byte order mark would otherwise become part of the first column's name, and looking
    // that column up by its plain name would fail.
    if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    const std::vector<std::string> head = SplitCsv(line);
    std::vector<Row> rows;
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = SplitCsv(line);
        if (fields.empty() || fields[0].empty()) continue;
        Row row;
        // emplace leaves an existing key alone, so where a heading repeats, the leftmost value
        // stays; assigning through operator[] would keep the last one instead. A line shorter than
        // the heading leaves its missing columns out of the row.
        for (std::size_t i = 0; i < head.size() && i < fields.size(); ++i) row.emplace(head[i], fields[i]);
        rows.push_back(std::move(row));
    }
    return rows;
}

// at() throws for a column the row lacks, so a renamed heading fails the test instead of reading
// as zero.
double Num(const Row& row, const char* name) { return ParseLeadingDouble(row.at(name)); }

// The table's value is the base: 9.8 against 10 gives 0.02. A zero in the table gives infinity or
// NaN, and neither passes an EXPECT_LT.
double RelativeDifference(double value, double table) { return std::fabs(value - table) / std::fabs(table); }

// The table is read once for the suite.
class AiscShapes : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const std::string path = FindTable();
        table_ = path.empty() ? std::vector<Row>() : ReadTable(path);
    }
    static void TearDownTestSuite() { table_.clear(); }
    void SetUp() override
    {
        // A skip here keeps the test body from running, so the shape counts are never compared
        // with an empty table.
        if (table_.empty()) GTEST_SKIP() << "AISC shapes table not available";
    }
    static inline std::vector<Row> table_;
    const std::vector<Row>& rows_ = table_;
};

} // namespace

TEST_F(AiscShapes, WideFlangesAgreeWithinTheirFillets)
{
    int count = 0;
    double worst = 0.0;
    for (const Row& row : rows_) {
        if (row.at("Type") != "W") continue;
        CCalcSectionProperties c;
        c.ShapeType = SectionWideFlange;
        c.D = Num(row, "d");
        c.Bf = Num(row, "bf");
        c.Tf = Num(row, "tf");
        c.Tw = Num(row, "tw");
        c.CalculateProperties();
        const std::string label = row.at("AISC_Manual_Label");
        // Ends the test at the first shape the calculator rejects, while the EXPECT_LT below lets
        // the loop go on and report every shape outside the tolerance.
        ASSERT_TRUE(c.ErrorLines.empty()) << label;
        const std::pair<double, const char*> pairs[] = {
            {c.Area, "A"}, {c.Ix, "Ix"}, {c.Iy, "Iy"}, {c.Zx, "Zx"}, {c.Zy, "Zy"}};
        for (const auto& [value, column] : pairs) {
            const double difference = RelativeDifference(value, Num(row, column));
            worst = std::max(worst, difference);
            EXPECT_LT(difference, 0.05) << label << " " << column;
        }
        ++count;
    }
    // Without the count, a filter that matched no rows would pass with nothing compared.
    EXPECT_EQ(count, 289);
    RecordProperty("worst", std::to_string(worst));
}

TEST_F(AiscShapes, SingleAngleAreas)
{
    int count = 0;
    for (const Row& row : rows_) {
        if (row.at("Type") != "L") continue;
        CCalcSectionProperties c;
        c.ShapeType = SectionSingleAngle;
        c.Leg1 = Num(row, "d");
        c.Leg2 = Num(row, "b");
        c.Th = Num(row, "t");
        c.CalculateProperties();
        const std::string label = row.at("AISC_Manual_Label");
        ASSERT_TRUE(c.ErrorLines.empty()) << label;
        EXPECT_LT(RelativeDifference(c.Area, Num(row, "A")), 0.02) << label;
        ++count;
    }
    EXPECT_EQ(count, 137);
}

// Long legs back to back at 3/8 in: the plastic modulus about the axis between
// the angles.
TEST_F(AiscShapes, DoubleAnglePlasticModulusAboutTheGap)
{
    int count = 0;
    double worst = 0.0;
    for (const Row& row : rows_) {
        const std::string label = row.at("AISC_Manual_Label");
        // The size test must come first: size() is unsigned, so subtracting 8 from a shorter label
        // would wrap round and compare would throw.
        if (row.at("Type") != "2L" || label.size() < 8 || label.compare(label.size() - 8, 8, "X3/8LLBB") != 0) continue;
        // In "2L4X4X3/8LLBB" the 3/8 is the thickness and there are two X's; "2L4X4X1/4X3/8LLBB"
        // has a third before its spacing.
        if (std::count(label.begin(), label.end(), 'X') != 3) continue;  // no spacing: the angles touch
        CCalcSectionProperties c;
        c.ShapeType = SectionDoubleAngle;
        c.Leg1 = Num(row, "d");
        c.Leg2 = Num(row, "b");
        c.Th = Num(row, "t");
        // The same 3/8 in that the label filter selects; the two must change together.
        c.Spacing = 0.375;
        c.CalculateProperties();
        ASSERT_TRUE(c.ErrorLines.empty()) << label;
        const double difference = RelativeDifference(c.Zy, Num(row, "Zy"));
        worst = std::max(worst, difference);
        EXPECT_LT(difference, 0.015) << label;
        ++count;
    }
    EXPECT_EQ(count, 76);
    RecordProperty("worst", std::to_string(worst));
}
