// analyze_model MODEL.quarb [--csv DIR]
//
// Loads a model file as the program does (input-file checker and model checker
// errors are reported), runs the full linear analysis of every configuration and
// load case, and prints the time of each phase. With --csv DIR it writes the
// results at full precision: DIR/displacements.csv, DIR/member_forces.csv and
// DIR/reactions.csv (inches, radians, kips, kip-in; tension positive), so any
// model can be checked and timed from outside.
#include "analysis/Analysis.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/Member.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/ReferenceData.h"
#include "modelfile/FileCheck.h"
#include "modelfile/ModelFile.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

std::string Number(double v) { return Format("%.17g", v); }

// A label as one CSV field: quoted when it holds a comma or a quote.
std::string Field(const std::string& text)
{
    if (text.find_first_of(",\"") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

bool WriteCsv(CModelData& model, const std::string& dir)
{
    std::filesystem::create_directories(dir);
    std::ofstream disp(dir + "/displacements.csv", std::ios::binary);
    std::ofstream forces(dir + "/member_forces.csv", std::ios::binary);
    std::ofstream reactions(dir + "/reactions.csv", std::ios::binary);
    if (!disp || !forces || !reactions) return false;
    const bool frame = model.Analysis != AnalysisType::Truss;
    disp << "config,load_case,joint,dx,dy,dz" << (frame ? ",rx,ry,rz" : "") << "\n";
    forces << "config,load_case,member,joint_a,joint_b,axial"
           << (frame ? ",torsion,vax,vay,max,may,vbx,vby,mbx,mby" : "") << "\n";
    reactions << "config,load_case,joint,fx,fy,fz" << (frame ? ",mx,my,mz" : "") << "\n";
    const int n = model.LoadCaseCount();
    for (int c = 1; c <= model.ComponentConfigurationCount(); ++c) {
        CComponentConfiguration* record = model.GetComponentConfiguration(c);
        CConfig* config = record ? record->GetConfig() : nullptr;
        if (!config) continue;
        const CDisplacementData& d = config->Displacements;
        for (int lc = 1; lc <= n; ++lc) {
            const std::string lcLabel = Field(model.GetLoadCaseLabel(static_cast<std::uint16_t>(lc)));
            for (std::size_t j = 1; j < d.JointMap().size(); ++j) {
                JointDisplacementStruct v = d.GetDisplacement(static_cast<int>(j), lc);
                if (v.Joint == 0) continue;
                disp << c << "," << lcLabel << "," << j << "," << Number(v.dx) << "," << Number(v.dy) << ","
                     << Number(v.dz);
                if (frame) disp << "," << Number(v.rx) << "," << Number(v.ry) << "," << Number(v.rz);
                disp << "\n";
            }
            for (int i = 1; i <= config->MemberCount(); ++i) {
                const CMember* m = config->Members.Get(i);
                if (!m || !m->Forces || static_cast<std::size_t>(lc) >= m->Forces->size()) continue;
                const MemberForce* f = (*m->Forces)[static_cast<std::size_t>(lc)].get();
                if (!f) continue;
                forces << c << "," << lcLabel << "," << Field(m->Member) << "," << m->JtA << "," << m->JtB << ","
                       << Number(f->Axial);
                if (frame)
                    forces << "," << Number(f->Torsion) << "," << Number(f->Vax) << "," << Number(f->Vay) << ","
                           << Number(f->Max) << "," << Number(f->May) << "," << Number(f->Vbx) << ","
                           << Number(f->Vby) << "," << Number(f->Mbx) << "," << Number(f->Mby);
                forces << "\n";
            }
            for (const Reaction& r : config->Reactions.Reactions()) {
                if (r.LoadCase != lc) continue;
                reactions << c << "," << lcLabel << "," << r.Joint << "," << Number(r.FX) << "," << Number(r.FY)
                          << "," << Number(r.FZ);
                if (frame) reactions << "," << Number(r.MX) << "," << Number(r.MY) << "," << Number(r.MZ);
                reactions << "\n";
            }
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: analyze_model MODEL.quarb [--csv DIR]\n");
        return 2;
    }
    const std::string path = argv[1];
    std::string csvDir;
    for (int i = 2; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--csv") csvDir = argv[i + 1];

    auto t = Clock::now();
    if (!LoadReferenceData()) return 1;
    std::printf("reference data   %8.3f s\n", Seconds(t));

    t = Clock::now();
    CModelData model;
    CModelFile file(&model);
    if (!file.LoadFile(path)) {
        std::fprintf(stderr, "Error - %s\n", file.GetLastError().c_str());
        return 1;
    }
    std::printf("load             %8.3f s\n", Seconds(t));

    t = Clock::now();
    CFileCheck check(path);
    check.Run();
    std::printf("input checker    %8.3f s\n", Seconds(t));
    if (check.ErrorFlag()) {
        std::fprintf(stderr, "Errors were detected while loading the file %s\n", path.c_str());
        for (const std::string& line : check.ErrorList()) std::fprintf(stderr, "%s\n", line.c_str());
        return 1;
    }

    t = Clock::now();
    const int n = model.ComponentConfigurationCount();
    if (n == 0 || !model.GetComponentConfiguration(n)) {
        std::fprintf(stderr, "Error - failed to generate configurations\n");
        return 1;
    }
    std::printf("generation       %8.3f s\n", Seconds(t));

    t = Clock::now();
    bool failed = false;
    model.AnalysisEngine->Model = &model;
    model.AnalysisEngine->RunAnalysis([&](const ProgressLine& line) {
        if (line.Colour == LineColour::Red && line.Level != OutputLevel::Verbose) {
            std::fprintf(stderr, "%s\n", line.Text.c_str());
            if (line.Text.rfind("Analysis Failed", 0) == 0) failed = true;
        }
    });
    std::printf("analysis         %8.3f s\n", Seconds(t));
    if (failed || !model.AnalysisEngine->ResultsValid) return 1;

    if (!csvDir.empty()) {
        t = Clock::now();
        if (!WriteCsv(model, csvDir)) {
            std::fprintf(stderr, "Error - cannot write the CSV files in %s\n", csvDir.c_str());
            return 1;
        }
        std::printf("csv              %8.3f s\n", Seconds(t));
    }
    return 0;
}
