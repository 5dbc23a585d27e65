/*
 * Turns lines into IGES or DXF text and writes them to disk. CCreateIGSFile checks its pointers,
 * collects the lines from the plot (2D) or the configuration (3D), and has BuildIgesText form the
 * whole text in memory before the target path is touched; WriteDxfFile does the same with
 * BuildDxfLines. A coordinate that cannot be written throws CQuarbError, which the writing
 * function turns into a message.
 */
#include "view/export/CadFiles.h"

#include "model/Config.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/NumberText.h"
#include "model/Services.h"
#include "model/TextFiles.h"

#include <cmath>

namespace {

constexpr const char* kCrLf = "\r\n";

// A number through format, padded on the left to width; refuses a text that
// does not fit rather than cutting it.
std::string Column(const char* format, double value, std::size_t width)
{
    // "inf" and "nan" are short enough to fit a column, so the width test below would let them
    // through.
    if (!std::isfinite(value))
        throw CQuarbError("IGS file creation failed - a coordinate is no finite number (" + FormatDouble("%g", value) +
                          "); no file was written.");
    // Negative zero compares equal to 0.0 and is replaced by it, so it does not print as "-0.000".
    std::string text = FormatDouble(format, value == 0.0 ? 0.0 : value);
    // The format's comma counts toward the width: with "%8.3f," and width 9, 9999.999 just fits,
    // while 10000.000 needs ten characters and throws.
    if (text.size() > width) {
        // Three decimals as the file would have them, unless that is a wall of
        // digits (a joint far out can lie 1e300 away): then in powers of ten.
        const char* shown = std::fabs(value) < 1e12 ? "%.3f" : "%.6g";
        throw CQuarbError("IGS file creation failed - the coordinate " + FormatDouble(shown, value) +
                          " is too large for its column; no file was written.");
    }
    return std::string(width - text.size(), ' ') + text;
}

std::string RightInt(long value, int width)
{
    std::string text = Format("%ld", value);
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
    return text;
}

// An IGES record keeps its data in columns 1 to 72; the section letter and a seven-digit sequence
// number fill columns 73 to 80.
std::string PadTo72(std::string text)
{
    if (text.size() < 72) text.append(72 - text.size(), ' ');
    return text;
}

} // namespace

std::string BuildIgesText(const std::vector<DoubleLine3D>& lines, bool threeD, const std::string& date)
{
    std::string out;
    auto record = [&out](const std::string& text) {
        out += text;
        out += kCrLf;
    };
    record(PadTo72("This file was produced by QUARB Version 9") + "S      1");
    // Strings are written as a length, H and the characters, so both version texts are padded to
    // the 24 characters their prefix announces. That also keeps the record's data at 72 columns in
    // either case.
    record(std::string("1H,,1H;,9H         ,9H         ,") +
           (threeD ? "24HQUARB Version 9.0       ," : "24HQUARB Version 9         ,") + "5H4.0.0,32, G      1");
    // The "6H" prefix and the record's width both need a date of exactly six characters, as
    // FormatExportDate gives for an ordinary date.
    record("38,6,38,15,9HExample  ,1.,4,2HFT,32,0.04000,6H" + date + ",                   G      2");
    record("8.333333333333333E-05,381.167916666666656,9HPulde/KTZ,7HQVR/MWJ,8,0;    G      3");
    const long n = static_cast<long>(lines.size());
    // Each line takes two directory records and one parameter record, numbered from 1. For k = 3
    // the directory records are 5 and 6, and the first of them points to parameter record 3.
    for (long k = 1; k <= n; ++k) {
        record("     110" + RightInt(k, 8) + "       0       1       4       0       0       000000000D" +
               RightInt(2 * k - 1, 7));
        record("     110       2       4       1       0                    LINE       1D" + RightInt(2 * k, 7));
    }
    for (long k = 1; k <= n; ++k) {
        const DoubleLine3D& l = lines[static_cast<std::size_t>(k - 1)];
        // The pieces add up to 72 columns: 4 for "110,", 55 for the coordinates, 6 for the
        // semicolon and blanks, 7 for the number of the line's first directory record. The last
        // coordinate is one column narrower than the other z because the semicolon takes the place
        // of its comma.
        record("110," + Column("%8.3f,", l.x1, 9) + Column("%8.3f,", l.y1, 9) + Column("%9.3f,", l.z1, 10) +
               Column("%8.3f,", l.x2, 9) + Column("%8.3f,", l.y2, 9) + Column("%9.3f", l.z2, 9) + ";     " +
               RightInt(2 * k - 1, 7) + "P" + RightInt(k, 7));
    }
    // The closing record repeats the record count of each section, so it must change with them: 1
    // start, 3 global, 2n directory and n parameter records.
    record("S      1G      3D" + RightInt(2 * n, 7) + "P" + RightInt(n, 7) + std::string(40, ' ') + "T      1");
    return out;
}

std::vector<DoubleLine3D> CollectIges3DLines(const CConfig& config, const ExportView& view)
{
    std::vector<DoubleLine3D> lines;
    auto shown = [&view](const CJoint* joint) {
        // An empty list means no filter; with a list, a joint number beyond its end counts as
        // hidden.
        if (view.visibleJoints.empty()) return true;
        return joint->Joint < view.visibleJoints.size() && view.visibleJoints[joint->Joint] != 0;
    };
    for (int i = 1; i <= config.MemberCount(); ++i) {
        const CMember* member = config.Members.Get(i);
        if (!member) continue;
        const CMemberGroup* group = member->MemberGroup;
        // Type 7 marks dummy members. A member without a group passes this test and the next.
        if (group && group->MType == 7) continue;
        if (view.primaryOnly && group && !group->IsPrimary()) continue;
        const CJoint* a = config.GetJoint(member->JtA);
        const CJoint* b = config.GetJoint(member->JtB);
        if (!a || !b) continue;
        if (!shown(a) || !shown(b)) continue;
        lines.push_back({a->X, a->Y, a->Z, b->X, b->Y, b->Z});
    }
    // Clearance lines bypass the member filters. They come in inches, so 18 becomes 1.5 feet.
    for (const DoubleLine3D& c : view.clearanceLines)
        lines.push_back({c.x1 / 12.0, c.y1 / 12.0, c.z1 / 12.0, c.x2 / 12.0, c.y2 / 12.0, c.z2 / 12.0});
    return lines;
}

CCreateIGSFile::CCreateIGSFile(std::string path, const ExportView* view, const CConfig* config)
    : view_(view), path_(std::move(path)), config_(config)
{
}

bool CCreateIGSFile::CanWrite() const
{
    if (!config_) {
        ShowMessage("IGS file creation failed - invalid pointer to Configuration Data.");
        return false;
    }
    if (!view_) {
        ShowMessage("IGS file creation failed - invalid pointer to View Data.");
        return false;
    }
    return true;
}

void CCreateIGSFile::WriteText(const std::vector<DoubleLine3D>& lines, bool threeD)
{
    std::string text;
    try {
        text = BuildIgesText(lines, threeD, FormatExportDate(TodayForExport()));
    } catch (const CQuarbError& error) {
        // Column's messages already name the IGS failure, so they are shown without a prefix; "%s"
        // keeps a percent sign in one from being read as a format.
        ShowMessage("%s", error.what());
        return;
    }
    try {
        WriteFileAtomically(path_, text);
    } catch (const CQuarbError& error) {
        ShowMessage("IGS file creation failed - could not create file.\n%s", error.what());
    }
}

void CCreateIGSFile::Write2D()
{
    if (!CanWrite()) return;
    std::vector<DoubleLine3D> lines;
    // Without a plot the file is still written, with no line entities.
    if (view_->plot) {
        // Projected positions are in inches with y downward; dividing by -12 gives feet with y
        // upward, so y = 24 becomes -2.
        for (const ProjectedLine& p : CollectDistinctLines(*view_->plot))
            lines.push_back({p.start.x / 12.0, p.start.y / -12.0, 0.0, p.end.x / 12.0, p.end.y / -12.0, 0.0});
    }
    WriteText(lines, false);
}

void CCreateIGSFile::Write3D()
{
    if (!CanWrite()) return;
    WriteText(CollectIges3DLines(*config_, *view_), true);
}

void WriteDxfLine(StringList* lines, double x1, double y1, double z1, double x2, double y2, double z2)
{
    auto number = [](double v) {
        // "inf" or "nan" in a DXF file is refused by the programs that read it.
        if (!std::isfinite(v))
            throw CQuarbError("a coordinate is no finite number (" + FormatDouble("%g", v) + "); no file was written.");
        return FormatDouble("%f", v);
    };
    // DXF alternates group codes and values: 8 is the layer, 10, 20 and 30 the start point, 11, 21
    // and 31 the end point. All numbers are formatted before the insertion, so a throw leaves the
    // list as it was.
    lines->insert(lines->end(), {"LINE", "8", "0", "10", number(x1), "20", number(y1), "30", number(z1), "11",
                                 number(x2), "21", number(y2), "31", number(z2), "0"});
}

StringList BuildDxfLines(const C2DPlot* plot, bool threeD)
{
    // The last "0" is the group code for whatever comes next, either the first "LINE" or the
    // closing "ENDSEC"; each entity leaves another one behind it in the same way.
    StringList lines{"0", "SECTION", "2", "ENTITIES", "0"};
    if (plot) {
        if (threeD) {
            for (const DoubleLine3D& l : CollectPlotLines3D(*plot)) WriteDxfLine(&lines, l.x1, l.y1, l.z1, l.x2, l.y2, l.z2);
        } else {
            for (const ProjectedLine& p : CollectDistinctLines(*plot))
                WriteDxfLine(&lines, p.start.x, -p.start.y, 0.0, p.end.x, -p.end.y, 0.0);
        }
    }
    lines.insert(lines.end(), {"ENDSEC", "0", "EOF"});
    return lines;
}

bool WriteDxfFile(const std::string& path, const C2DPlot* plot, bool threeD)
{
    try {
        // The lines are built before WriteTextFile is entered, so a bad coordinate throws while
        // the existing file is untouched.
        WriteTextFile(path, BuildDxfLines(plot, threeD));
        return true;
    } catch (const CQuarbError& error) {
        ShowMessage("DXF file creation failed - %s", error.what());
        return false;
    }
}
