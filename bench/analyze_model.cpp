// analyze_model MODEL.quarb [--csv DIR] [--limit] [--cva RUNS] [--cva-seed N]
//               [--limit-seed N] [--threads N] [--step-threads N] [--verbose]
//               [--report FILE] [--limit-report FILE] [--sections LABELS]
//
// Loads a model file as the program does (input-file checker and model checker
// errors are reported), runs the full linear analysis of every configuration and
// load case, and prints the time of each phase. With --csv DIR it writes the
// results at full precision: DIR/displacements.csv, DIR/member_forces.csv and
// DIR/reactions.csv (inches, radians, kips, kip-in; tension positive), so any
// model can be checked and timed from outside.
//
// --limit runs the limit analysis of the model's limit configuration and load
// case instead (the CSV files then hold its final state, plus limit.csv,
// limit_steps.csv, limit_history.csv and limit_deflections.csv); --cva RUNS runs
// a capacity variation analysis of that many runs (cva_runs.csv,
// cva_members.csv, cva_summary.csv). --cva-seed and --limit-seed override the
// model's seeds; --threads sets the analysis's threads, the CVA's too (else one
// per hardware thread). --step-threads N sets the threads of the steps before it
// (reading the model, the input-file checker, generation and the model checker;
// else the machine's cores, at most 8).
// --verbose prints every progress line.
//
// --report FILE writes the analysis report of the run into FILE, every one of
// its 21 sections, and --limit-report FILE the limit report (16 sections; it
// needs a limit run, --limit or --cva); --sections LABELS (the dialog's box
// labels, comma-separated, for example "Joints,Member Forces,Reactions")
// writes only those in the analysis report (in the limit report when that is
// the only report), --limit-sections LABELS in the limit report. The report's
// progress lines go to standard output and the file is not opened; a failed
// report exits with 1. --help prints the usage.
#include "analysis/Analysis.h"
#include "analysis/LimitResults.h"
#include "generation/GenerationThreads.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/ReferenceData.h"
#include "modelfile/FileCheck.h"
#include "modelfile/ModelFile.h"
#include "reports/Report.h"
#include "reports/ReportChoice.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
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

// onlyLoadCase: 0 for every load case, else that one.
bool WriteCsv(CModelData& model, const std::string& dir, int onlyLoadCase = 0)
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
            if (onlyLoadCase != 0 && lc != onlyLoadCase) continue;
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

bool WriteLimitCsv(CModelData& model, const std::string& dir)
{
    const CAnalysis& engine = *model.AnalysisEngine;
    CConfig* config = model.GetComponentConfigurationConfig(model.Config);
    if (!config) return false;
    std::ofstream limit(dir + "/limit.csv", std::ios::binary);
    std::ofstream steps(dir + "/limit_steps.csv", std::ios::binary);
    std::ofstream history(dir + "/limit_history.csv", std::ios::binary);
    std::ofstream deflections(dir + "/limit_deflections.csv", std::ios::binary);
    if (!limit || !steps || !history || !deflections) return false;
    limit << "config,load_case,constant_factor,incremented_factor,runs\n"
          << model.Config << "," << Field(model.LC) << "," << Number(engine.ConstantLoadFactor) << ","
          << Number(engine.IncrementedLoadFactor) << "," << engine.LimitRuns << "\n";
    const CLimitDeflectionData& d = config->LimitDeflections;
    steps << "step,constant_factor,incremented_factor\n";
    deflections << "step,joint,dx,dy,dz\n";
    for (std::size_t s = 0; s < d.ConstantLoadFactors.size(); ++s) {
        const double cf = d.ConstantLoadFactors[s], inc = d.IncrementedLoadFactors[s];
        steps << s + 1 << "," << Number(cf) << "," << Number(inc) << "\n";
        for (int i = 1; i <= config->JointCount(); ++i) {
            const CJoint* joint = config->Joints.Get(i);
            const JointDeflectionStruct* v = joint ? d.FindDeflection(cf, inc, joint->Joint) : nullptr;
            if (!v) continue;
            deflections << s + 1 << "," << v->Joint << "," << Number(v->dx) << "," << Number(v->dy) << ","
                        << Number(v->dz) << "\n";
        }
    }
    history << "member,joint_a,joint_b,entry,load_factor,axial\n";
    for (int i = 1; i <= config->MemberCount(); ++i) {
        const CMember* m = config->Members.Get(i);
        if (!m || !m->LimitHistory) continue;
        int entry = 0;
        for (const LoadFactorData& p : *m->LimitHistory)
            history << Field(m->Member) << "," << m->JtA << "," << m->JtB << "," << ++entry << ","
                    << Number(p.LoadFactor) << "," << Number(p.AxialForce) << "\n";
    }
    return true;
}

bool WriteCvaCsv(CModelData& model, const std::string& dir)
{
    CConfig* config = model.GetComponentConfigurationConfig(model.Config);
    if (!config) return false;
    std::filesystem::create_directories(dir);
    std::ofstream runs(dir + "/cva_runs.csv", std::ios::binary);
    std::ofstream members(dir + "/cva_members.csv", std::ios::binary);
    std::ofstream summary(dir + "/cva_summary.csv", std::ios::binary);
    if (!runs || !members || !summary) return false;
    runs << "run,seed,constant_factor,incremented_factor,error\n";
    for (const auto& r : config->CVAList)
        runs << r->Run << "," << r->Seed << "," << Number(r->ConstantLoadFactor) << ","
             << Number(r->IncrementedLoadFactor) << "," << Field(r->Error) << "\n";
    const int count = static_cast<int>(config->CVAList.size());
    members << "member,joint_a,joint_b,count,percent\n";
    for (int i = 1; i <= config->MemberCount(); ++i) {
        const CMember* m = config->Members.Get(i);
        if (!m || !m->MemberGroup || !m->MemberGroup->IsPrimary()) continue;
        members << Field(m->Member) << "," << m->JtA << "," << m->JtB << "," << m->CVACount << ","
                << Number(count > 0 ? 100.0 * m->CVACount / count : 0.0) << "\n";
    }
    const CVASummary s = SummarizeCVARuns(config->CVAList);
    summary << "cva_seed,runs,failed,mean,std_dev,min,max\n"
            << model.AnalysisEngine->CVASeedUsed << "," << s.Runs << "," << s.Failed << "," << Number(s.Mean) << ","
            << Number(s.StdDev) << "," << Number(s.Min) << "," << Number(s.Max) << "\n";
    return true;
}

// A whole number option value; false when it is not one.
bool ReadCount(const char* text, int& value)
{
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < 0 || v > 65535) return false;
    value = static_cast<int>(v);
    return true;
}

// Prints a report's progress lines and remembers how the run ended.
class StdoutSink : public IReportSink {
public:
    void AddLine(const std::string& line) override
    {
        std::printf("%s\n", line.c_str());
        last = line;
    }
    void Finished() override {}
    std::string last;
};

// Writes one report; false when it failed.
bool WriteReport(CModelData& model, const CModelFile& file, ReportKind kind, const std::string& path,
                 const std::string& sections)
{
    CReportChoice choice(kind, model.ResultsValid != 0);
    if (sections.empty()) {
        choice.TickAll();
    } else {
        std::string error;
        if (!choice.TickLabels(sections, error)) {
            std::fprintf(stderr, "analyze_model: %s\n", error.c_str());
            return false;
        }
    }
    CReport report;
    report.Path = path;
    report.Model = &model;
    file.GetAllLines(report.InputLines);
    report.Flags = choice.Flags();
    report.OpenWhenDone = false;
    StdoutSink sink;
    report.CreateReport(&sink);
    return sink.last == "Report file creation complete.";
}

} // namespace

int main(int argc, char** argv)
{
    const char* usage = "usage: analyze_model MODEL.quarb [--csv DIR] [--limit] [--cva RUNS] [--cva-seed N] "
                        "[--limit-seed N] [--threads N] [--step-threads N] [--verbose] "
                        "[--report FILE] [--limit-report FILE] [--sections LABELS] [--limit-sections LABELS]\n";
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::printf("%s", usage);
            return 0;
        }
    if (argc < 2 || argv[1][0] == '-') {
        if (argc >= 2) std::fprintf(stderr, "analyze_model: the model file comes first, not %s\n", argv[1]);
        std::fprintf(stderr, "%s", usage);
        return 2;
    }
    const std::string path = argv[1];
    std::string csvDir, reportPath, limitReportPath, sections, limitSections;
    bool limit = false;
    bool verbose = false;
    int cvaRuns = -1, cvaSeed = -1, limitSeed = -1, threads = 0, stepThreads = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        bool ok = true;
        if (arg == "--limit")
            limit = true;
        else if (arg == "--verbose")
            verbose = true;
        else if (arg == "--csv" && hasValue)
            csvDir = argv[++i];
        else if (arg == "--report" && hasValue)
            reportPath = argv[++i];
        else if (arg == "--limit-report" && hasValue)
            limitReportPath = argv[++i];
        else if (arg == "--sections" && hasValue)
            sections = argv[++i];
        else if (arg == "--limit-sections" && hasValue)
            limitSections = argv[++i];
        else if (arg == "--cva" && hasValue)
            ok = ReadCount(argv[++i], cvaRuns);
        else if (arg == "--cva-seed" && hasValue)
            ok = ReadCount(argv[++i], cvaSeed);
        else if (arg == "--limit-seed" && hasValue)
            ok = ReadCount(argv[++i], limitSeed);
        else if (arg == "--threads" && hasValue)
            ok = ReadCount(argv[++i], threads);
        else if (arg == "--step-threads" && hasValue)
            ok = ReadCount(argv[++i], stepThreads);
        else
            ok = false;
        if (!ok) {
            std::fprintf(stderr, "analyze_model: bad argument %s\n%s", arg.c_str(), usage);
            return 2;
        }
    }
    // The limit report's headings over a linear run's numbers would pass for
    // limit results.
    if (!limitReportPath.empty() && !limit && cvaRuns < 0) {
        std::fprintf(stderr, "analyze_model: --limit-report needs a limit run (--limit or --cva)\n");
        return 2;
    }
    if (!limitReportPath.empty() && reportPath.empty() && limitSections.empty()) limitSections.swap(sections);

    auto t = Clock::now();
    if (!LoadReferenceData()) return 1;
    std::printf("reference data   %8.3f s\n", Seconds(t));

    if (stepThreads > 0) GenerationThreadLimit() = stepThreads;
    t = Clock::now();
    CModelData model;
    CModelFile file(&model);
    file.SetReadThreads(stepThreads);
    if (!file.LoadFile(path)) {
        // Most refusals have told their reason through the message service already.
        if (!file.GetLastError().empty()) std::fprintf(stderr, "Error - %s\n", file.GetLastError().c_str());
        return 1;
    }
    std::printf("load             %8.3f s\n", Seconds(t));

    t = Clock::now();
    CFileCheck check(path);
    check.SetThreads(stepThreads);
    check.Run();
    std::printf("input checker    %8.3f s\n", Seconds(t));
    if (check.ErrorFlag()) {
        std::fprintf(stderr, "Errors were detected while loading the file %s\n", path.c_str());
        for (const std::string& line : check.ErrorList()) std::fprintf(stderr, "%s\n", line.c_str());
        return 1;
    }

    // The command line chooses the kind of run; the model keeps its other options.
    model.Limit = limit || cvaRuns >= 0 ? 1 : 0;
    model.CVA = cvaRuns >= 0 ? 1 : 0;
    if (cvaRuns >= 0) model.Runs = static_cast<std::uint16_t>(cvaRuns);
    if (cvaSeed >= 0) model.CVASeed = static_cast<std::uint16_t>(cvaSeed);
    if (limitSeed >= 0) model.LimitSeed = static_cast<std::uint16_t>(limitSeed);
    model.AnalysisEngine->Threads = threads;

    t = Clock::now();
    const int n = model.ComponentConfigurationCount();
    // In order, as the program generates them: the configuration numbers (which
    // the V-string and wind-load report sections print) follow that order.
    model.GenerateAllComponentConfigurations();
    if (n == 0 || !model.GetComponentConfiguration(n)) {
        std::fprintf(stderr, "Error - failed to generate configurations\n");
        return 1;
    }
    std::printf("generation       %8.3f s\n", Seconds(t));

    t = Clock::now();
    bool failed = false;
    model.AnalysisEngine->Model = &model;
    model.AnalysisEngine->RunAnalysis([&](const ProgressLine& line) {
        if (verbose) std::printf("%s\n", line.Text.c_str());
        if (line.Colour == LineColour::Red && line.Level != OutputLevel::Verbose) {
            std::fprintf(stderr, "%s\n", line.Text.c_str());
            if (line.Text.rfind("Analysis Failed", 0) == 0 || line.Text.rfind("CVA Analysis Failed", 0) == 0)
                failed = true;
        }
    });
    std::printf("analysis         %8.3f s\n", Seconds(t));
    if (failed || !model.AnalysisEngine->ResultsValid) return 1;

    if (model.CVA) {
        CConfig* config = model.GetComponentConfigurationConfig(model.Config);
        const CVASummary s = config ? SummarizeCVARuns(config->CVAList) : CVASummary{};
        std::printf("cva seed %d: %d runs, %d failed, mean %.6f, std dev %.6f, min %.6f, max %.6f\n",
                    model.AnalysisEngine->CVASeedUsed, s.Runs, s.Failed, s.Mean, s.StdDev, s.Min, s.Max);
    } else if (model.Limit) {
        std::printf("limit load factors %.6f, %.6f after %d runs\n", model.AnalysisEngine->ConstantLoadFactor,
                    model.AnalysisEngine->IncrementedLoadFactor, model.AnalysisEngine->LimitRuns);
    }

    if (!csvDir.empty()) {
        t = Clock::now();
        bool written;
        if (model.CVA)
            written = WriteCvaCsv(model, csvDir);
        else if (model.Limit)
            written = WriteCsv(model, csvDir, model.AnalysisEngine->CurrentLoadCaseColumn) && WriteLimitCsv(model, csvDir);
        else
            written = WriteCsv(model, csvDir);
        if (!written) {
            std::fprintf(stderr, "Error - cannot write the CSV files in %s\n", csvDir.c_str());
            return 1;
        }
        std::printf("csv              %8.3f s\n", Seconds(t));
    }
    struct ReportRequest {
        ReportKind kind;
        std::string file;
        std::string sections;
    };
    for (const ReportRequest& request : {ReportRequest{ReportKind::Analysis, reportPath, sections},
                                         ReportRequest{ReportKind::Limit, limitReportPath, limitSections}}) {
        if (request.file.empty()) continue;
        t = Clock::now();
        if (!WriteReport(model, file, request.kind, request.file, request.sections)) return 1;
        std::printf("report           %8.3f s\n", Seconds(t));
    }
    return 0;
}
