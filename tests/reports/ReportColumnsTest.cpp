// Column cases of the sections: one value changed in a small model, one
// expected line of the report.

#include "ReportTestModel.h"
#include "ReportTestSupport.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// One row of the table: the change to make to the truss, the sections to switch on and the text to
// look for. The change is applied before the report is run, and the flags start from a default
// ReportFlags.
struct ColumnCase {
    const char* name;
    std::function<void(ReportTestModel&)> change;
    std::function<void(ReportFlags&)> flags;
    std::string line; // a whole line of the report, without its CR LF
};

// Writes the report to a scratch file and reads it back as bytes, so that the CR LF in expected
// texts spanning several lines can be matched. No progress sink is given, and OpenWhenDone is off
// so that a test run opens nothing.
std::string RunWithFlags(ReportTestModel& t, const ReportFlags& flags)
{
    CReport report;
    report.Path = ScratchPath("columns.rpt");
    report.Model = &t.model;
    report.Flags = flags;
    report.OpenWhenDone = false;
    report.CreateReport(nullptr);
    return ReadBytes(report.Path);
}

} // namespace

// Each row changes a truss of its own, so the changes do not add up from row to row and the rows
// can stand in any order.
TEST(ReportColumns, EdgeCasesOfTheSections)
{
    // The blanks in the expected lines are part of the check, since they fix the column positions.
    // At three decimals -0.0004 would round to -0.000, which has to print as 0.000, while a column
    // with five decimals keeps the sign. The Z column is ten wide, so 123456789.25 keeps its nine
    // digits and the point and loses both decimals.
    const std::vector<ColumnCase> cases{
        {"a Fy of 100 ksi keeps its whole unit",
         [](ReportTestModel& t) { t.materials[0]->Fy = 100.0; },
         [](ReportFlags& f) { f.MemberCapacities = f.MemberDetails = 1; },
         "                           Fy = 100.000 ksi"},
        {"only -0.000 loses its sign; -0.00000 keeps it",
         [](ReportTestModel& t) { t.materials[0]->G = -0.0; },
         [](ReportFlags& f) { f.MaterialProperties = 1; },
         "     1" + std::string(31, ' ') + "A36    EMS 29000.000  -0.00000   6.5e-06   490.000    36.000    58.000"},
        {"a small negative coordinate prints 0.000",
         [](ReportTestModel& t) { t.Configuration(1).GetJoint(1)->X = -0.0004; },
         [](ReportFlags& f) { f.Joints = 1; },
         "     1   P     0.000     0.000     8.000"},
        {"a long number loses decimals, never its integer part",
         [](ReportTestModel& t) { t.Configuration(1).GetJoint(1)->Z = 123456789.25; },
         [](ReportFlags& f) { f.Joints = 1; },
         "     1   P     0.000     0.000123456789."},
        {"a wind type outside 0 to 7 has no type and no area column",
         [](ReportTestModel& t) { t.model.LoadCases.Get(2)->Type = 9; },
         [](ReportFlags& f) { f.WindPanels = 1; },
         "            LC2       5.500     0.000     0.000     0.000"},
        {"a NaN load counts as a load",
         [](ReportTestModel& t) { t.Configuration(1).WindLoads.AddLoad(2, 5, std::nan(""), 0.0); },
         [](ReportFlags& f) { f.JointLoads = 1; },
         "             LC2      5     0.000     0.000     0.000     0.000     0.000     0.000     0.000       nan"
         "     0.000     0.000       nan     0.000"},
        {"a limit load case differing only in case is not listed",
         [](ReportTestModel& t) { t.model.LC = "lc1"; },
         [](ReportFlags& f) { f.LimitIncrementedLoads = 1; },
         "    Load Case  Joint         X         Y         Z\r\n\r\n"},
        {"a limit configuration that does not exist gives the headings only",
         [](ReportTestModel& t) { t.model.Config = 9; },
         [](ReportFlags& f) { f.LimitConstantLoads = 1; },
         "Configuration 9    LIMIT Constant Loads Report (kips)\r\n\r\n"
         "                          Dead             Joint/VString              Wind                       Total\r\n"
         "    Load Case  Joint                   X         Y         Z     Trans      Long         X         Y         Z"
         "\r\n\r\n"},
        {"a V-string load on one joint twice adds both force sets",
         [](ReportTestModel& t) {
             // With Jnt2 set to 2, both force sets of the load meet in the one row of joint 2. Its
             // Y column and its total Y are the sum, 1.000, while the total Z of -0.500 is the
             // dead load alone.
             CVStringLoad* load = t.Configuration(1).VStringLoads.Get(1);
             load->Jnt2 = 2;
         },
         [](ReportFlags& f) { f.LimitConstantLoads = 1; },
         "          LC1      2    -0.500     0.000     1.000     0.000     0.000     0.000     0.000     1.000    -0.500"},
    };
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake services and the model are created anew inside the loop, so nothing a case
        // leaves behind reaches the next one. The trace above names the case in any failure.
        ScopedFakeServices services;
        auto t = ReportTestModel::Truss();
        c.change(*t);
        ReportFlags flags;
        c.flags(flags);
        const std::string text = RunWithFlags(*t, flags);
        // The text is searched for as a substring, so an expected value may cover several lines,
        // as the two cases with headings do. A failure prints the whole report.
        EXPECT_NE(text.find(c.line), std::string::npos) << text;
    }
}
