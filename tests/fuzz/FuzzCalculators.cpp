// The three calculators' reading of what the user types: the input's lines are
// the texts of the section calculator's six rows (the first byte picks the
// shape), of the rupture tool's thickness, Fy, Fu and holes, and of the V-string
// calculator's nine fields. Whatever the texts, no result line, result text or
// details text shows "nan" or "inf", the section record never takes a property
// that is not finite, and every force or capacity the tools hold is finite.
#include "FuzzSupport.h"

#include "calculators/RuptureTool.h"
#include "calculators/SectionCalculatorForm.h"
#include "calculators/VStringCalculator.h"

#include <cctype>
#include <cmath>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back().push_back(static_cast<char>(data[i]));
    }
    return lines;
}

std::string Text(const std::vector<std::string>& lines, std::size_t i) { return i < lines.size() ? lines[i] : ""; }

// "nan" and "inf" in any case, as printf writes them.
bool ShowsNoNumber(const std::string& text)
{
    std::string lower;
    for (char c : text) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
}

void CheckShown(const std::string& text, const char* where)
{
    if (ShowsNoNumber(text)) fuzz::Finding(std::string(where) + " shows no number: " + text);
}

void Section(int shape, const std::vector<std::string>& lines)
{
    CSectionCalculatorForm form;
    form.SelectShape(shape);
    for (int row = 0; row < kSectionInputRows; ++row) form.SetRowText(row, Text(lines, static_cast<std::size_t>(row)));
    for (const std::string& line : form.Results()) CheckShown(line, "a section result line");
    for (SectionEntryEnd how : {SectionEntryEnd::Ok, SectionEntryEnd::CloseBox}) {
        if (EndSectionEntry(form, how) != SectionEntryResult::Ok) continue;
        const SectionRecordValues v = ReadSectionRecordValues(form.Calculation());
        for (double p : {v.Area, v.Cgx, v.Cgy, v.Ix, v.Iy, v.Rx, v.Ry, v.Sx, v.Sy, v.Rz, v.WindWidth, v.J, v.BOverT})
            if (!std::isfinite(p)) fuzz::Finding(Format("shape %d: the section record takes a property of %g", shape, p));
    }
}

void Rupture(const std::vector<std::string>& lines)
{
    CRuptureTool tool;
    while (!tool.Rows().empty()) tool.DeleteHole(0);
    tool.SetThicknessText(Text(lines, 0));
    tool.SetFyText(Text(lines, 1));
    tool.SetFuText(Text(lines, 2));
    for (std::size_t i = 3; i + 2 < lines.size() && i < 3 + 3 * 8; i += 3)
        tool.AddHole(lines[i], lines[i + 1], lines[i + 2]);
    CheckShown(tool.ResultText(), "the rupture result");
    if (!std::isfinite(tool.Calculation().Capacity)) fuzz::Finding("the rupture capacity is not finite");
    for (const std::string& label : tool.SegmentLabels()) {
        tool.SelectSegment(label);
        CheckShown(tool.DetailsText(), "a rupture segment's details");
    }
}

void VString(const std::vector<std::string>& lines)
{
    CVStringCalculator v;
    for (int field = 0; field < kVStringFieldCount; ++field) v.SetText(field, Text(lines, static_cast<std::size_t>(field)));
    for (const std::string& line : v.ResultLines()) CheckShown(line, "a V-string result line");
    for (double f : v.Joint1Force()) if (!std::isfinite(f)) fuzz::Finding("a joint 1 force is not finite");
    for (double f : v.Joint2Force()) if (!std::isfinite(f)) fuzz::Finding("a joint 2 force is not finite");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 4096) return 0;
    ScopedFakeServices services;
    const std::vector<std::string> lines = Lines(data + 1, size - 1);
    Section(data[0] % kSectionShapeCount, lines);
    Rupture(lines);
    VString(lines);
    return 0;
}
