/*
 * Wraps one engine run so that a stop request reaches it and a failure becomes a red line for the
 * sink. The flags and checker output set up before the run are put back after the catch, so a
 * failed run restores them too.
 */
#include "analysis/AnalysisJob.h"

#include "checker/ModelChecker.h"
#include "model/ComponentConfiguration.h"
#include "model/ModelData.h"

std::string AnalysisFailureLine(std::exception_ptr failure)
{
    try {
        if (failure) std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        std::string text = e.what();
        // Caps the exception's text at 255 characters, so with the prefix of 8 a line has at most
        // 263.
        if (text.size() > 255) text.resize(255);
        return "Error - " + text;
    } catch (...) {
    }
    // Reached with a null pointer or an exception not derived from std::exception.
    return "Error - analysis failed - unhandled error";
}

void RunAnalysisJob(CModelData* model, const AnalysisSink& sink, std::stop_token stop, IProgressOutput* steps)
{
    if (!model || !model->AnalysisEngine) return;
    if (model->Checker) model->Checker->SetStepOutput(steps);
    CAnalysis& engine = *model->AnalysisEngine;
    engine.ClearInterruptOnStart = false;
    engine.Interrupt = stop.stop_requested() ? 1 : 0;
    // Registered after the flag is assigned: a stop arriving between the two runs the callback at
    // once in this constructor, whereas the reverse order could overwrite its 1.
    std::stop_callback interrupt(stop, [&engine] { engine.Interrupt = 1; });
    auto report = [&sink](const std::string& line) {
        // A sink that fails has nowhere left to report to.
        try {
            if (sink) sink(ProgressLine{line, OutputLevel::Minimum, LineColour::Red});
        } catch (...) {
        }
    };
    try {
        const int n = model->ComponentConfigurationCount();
        if (n == 0) {
            report("Error - no configurations found");
        } else if (!model->GetComponentConfiguration(n)) {
            report("Error - failed to generate configurations");
        } else {
            engine.Model = model;
            engine.RunAnalysis(sink);
        }
    } catch (...) {
        report(AnalysisFailureLine(std::current_exception()));
    }
    engine.ClearInterruptOnStart = true;
    if (model->Checker) model->Checker->SetStepOutput(nullptr);
}
