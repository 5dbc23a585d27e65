// Every export of a model that passes the input check: IGES and DXF in 2D and
// 3D, SAP2000, joints-and-members and Wokel3D. A writer may refuse (a message,
// no file); a file it writes holds numbers, never "nan" or "inf", where the
// format wants numbers.
#include "FuzzSupport.h"

#include "model/Config.h"
#include "view/export/CadFiles.h"
#include "view/export/ExportGeometry.h"
#include "view/export/ModelFiles.h"
#include "view/MainViewState.h"
#include "view/export/ViewExport.h"

#include <cstdio>

namespace {

// A file that does not exist gives an empty list, so an export that was refused passes its check
// with nothing to look at.
StringList ReadLines(const std::string& path)
{
    StringList lines;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Cuts at each character of separators and drops empty parts: "1,,2;" with ",;" gives "1" and "2".
// Since empty fields vanish, an index into the result counts filled fields, not columns.
StringList Split(const std::string& text, const char* separators)
{
    StringList parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of(separators, start);
        const std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!part.empty()) parts.push_back(part);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

// The number fields of each format.
void CheckIges(const std::string& path)
{
    for (const std::string& line : ReadLines(path)) {
        // IGES keeps the section letter in column 73, index 72, and the size test must come before
        // that read. Columns 65 to 72 hold a pointer rather than data, so only the first 64
        // characters are split.
        if (line.size() < 73 || line[72] != 'P') continue; // parameter data: the coordinates
        for (const std::string& field : Split(line.substr(0, 64), ",;")) fuzz::ExpectNumberField(field, path);
    }
}

void CheckDxf(const std::string& path)
{
    const StringList lines = ReadLines(path);
    // DXF alternates a group code line with a value line. Stepping by two keeps the pairs aligned,
    // and a last line without a partner is left out.
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        const int code = std::atoi(lines[i].c_str());
        // Group codes 10 to 39 carry coordinates; text values under other codes may rightly
        // contain "inf" or "nan" within a word.
        if (code >= 10 && code <= 39) fuzz::ExpectNumberField(lines[i + 1], path);
    }
}

void CheckSap(const std::string& path)
{
    for (const std::string& line : ReadLines(path))
        for (const std::string& token : Split(line, " "))
            if (token.size() > 2 && (token[0] == 'X' || token[0] == 'Y' || token[0] == 'Z') && token[1] == '=')
                fuzz::ExpectNumberField(token.substr(2), path);
}

void CheckJointMembers(const std::string& path)
{
    const StringList lines = ReadLines(path);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const StringList fields = Split(lines[i], "\t");
        // Split drops the empty field before a leading tab, which would shift member fields into
        // positions 1 to 3, read below as numbers.
        if (lines[i].empty() || lines[i][0] == '\t') continue; // a member row without joint part
        for (std::size_t f = 1; f < 4 && f < fields.size(); ++f) fuzz::ExpectNumberField(fields[f], path);
    }
}

void CheckWokel(const std::string& path)
{
    for (const std::string& line : ReadLines(path))
        if (line.rfind("   ", 0) == 0)
            for (const std::string& token : Split(line, " \t")) fuzz::ExpectNumberField(token, path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 64 * 1024) return 0;
    ScopedFakeServices services;
    // A fixed date keeps the exported text the same on whatever day an input is replayed.
    SetExportClock([] { return ExportDate{2026, 3, 7}; });
    const std::string path = fuzz::WriteInput(data, size, "model.quarb");
    CModelData model;
    CModelFile file(&model);
    if (!fuzz::LoadCheckedModel(path, model, file)) return 0;
    CConfig* config = Sap2000Configuration(&model, 1);
    if (!config) return 0;
    // The main view's own plot, projected as the export commands project it.
    C3DPlot plot;
    CMainViewState state{plot};
    state.SetModel(&model);
    state.ResetAll();
    state.UpdatePlotData();
    plot.Project();
    const ExportView view = MakeExportView(state, plot);

    const std::string igs2 = fuzz::PathOf("a.igs"), igs3 = fuzz::PathOf("b.igs");
    const std::string dxf2 = fuzz::PathOf("a.dxf"), dxf3 = fuzz::PathOf("b.dxf");
    const std::string sap = fuzz::PathOf("a.s2k"), jmd = fuzz::PathOf("a.jmd"), dat = fuzz::PathOf("a.dat");
    // The folder serves the whole process, so a file left by an earlier input would otherwise be
    // checked as this one's when a writer refuses.
    for (const std::string& p : {igs2, igs3, dxf2, dxf3, sap, jmd, dat}) std::remove(p.c_str());
    CCreateIGSFile(igs2, &view, config).Write2D();
    CCreateIGSFile(igs3, &view, config).Write3D();
    WriteDxfFile(dxf2, &plot, false);
    WriteDxfFile(dxf3, &plot, true);
    // This export may refuse by throwing; the catch lets the remaining exports and checks still
    // run.
    try {
        ExportSap2000(&model, 1, sap);
    } catch (const CQuarbError&) {
    }
    WriteJointMemberFile(config, jmd, {});
    WriteWokel3DFile(config, dat, {});
    CheckIges(igs2);
    CheckIges(igs3);
    CheckDxf(dxf2);
    CheckDxf(dxf3);
    CheckSap(sap);
    CheckJointMembers(jmd);
    CheckWokel(dat);
    // The clock is set for the whole process, so the fixed date is taken out again before the next
    // input.
    SetExportClock({});
    return 0;
}
