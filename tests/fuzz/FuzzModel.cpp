// A model file as the program opens it: the input check, then (when it passes)
// generation of every configuration, the linear analysis and the analysis
// report with every section. Sanitizers report what goes wrong on the way; the
// report must be written whole.
#include "FuzzSupport.h"

#include "analysis/Analysis.h"
#include "reports/Report.h"
#include "reports/ReportChoice.h"

namespace {

class LastLine : public IReportSink {
public:
    void AddLine(const std::string& line) override { last = line; }
    void Finished() override {}
    std::string last;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 64 * 1024) return 0;
    ScopedFakeServices services;
    const std::string path = fuzz::WriteInput(data, size, "model.quarb");
    CModelData model;
    CModelFile file(&model);
    if (!fuzz::LoadCheckedModel(path, model, file)) return 0;
    // The linear analysis only: limit and capacity variation runs take minutes.
    model.Limit = 0;
    model.CVA = 0;
    model.AnalysisEngine->Threads = 1;
    model.GenerateAllComponentConfigurations();
    model.AnalysisEngine->Model = &model;
    model.AnalysisEngine->RunAnalysis([](const ProgressLine&) {});

    CReportChoice choice(ReportKind::Analysis, model.ResultsValid != 0);
    choice.TickAll();
    CReport report;
    report.Path = fuzz::PathOf("report.txt");
    report.Model = &model;
    file.GetAllLines(report.InputLines);
    report.Flags = choice.Flags();
    report.OpenWhenDone = false;
    LastLine sink;
    report.CreateReport(&sink);
    return 0;
}
