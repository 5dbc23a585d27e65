#pragma once
// The analysis as a worker's job: generates the configurations and runs the
// model's engine, with progress lines going to the sink. Runs on the analysis
// worker (model/Worker.h) that the application object owns; the model and its
// engine are borrowed and must outlive the run. A stop request on the token sets
// the engine's interrupt flag, which the run polls; a stop requested before the
// run begins is not lost.

#include "analysis/Analysis.h"

#include <exception>
#include <stop_token>

class CModelData;

// steps, when given, receives the steps of the model checker's error run (see
// CModelChecker::SetStepOutput) in order with the sink's lines.
void RunAnalysisJob(CModelData* model, const AnalysisSink& sink, std::stop_token stop,
                    IProgressOutput* steps = nullptr);

// The line that reports a run that failed with the given exception: its own text
// ("Error - " and what it says), so a solver failure is not mistaken for another.
std::string AnalysisFailureLine(std::exception_ptr failure);
