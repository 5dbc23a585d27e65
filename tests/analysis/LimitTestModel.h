#pragma once
// Small limit-analysis models: a model file text loaded into a model, run
// through RunAnalysis with the progress lines recorded.
#include "analysis/Analysis.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "modelfile/ModelFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A line's level and colour as one number, 1162 + 3 x colour + level, as the
// golden file of progress lines writes them.
inline int LineCode(const ProgressLine& line)
{
    return 1162 + 3 * static_cast<int>(line.Colour) + static_cast<int>(line.Level);
}

struct LimitTestModel {
    std::unique_ptr<CModelData> model = std::make_unique<CModelData>();
    std::unique_ptr<CModelFile> file = std::make_unique<CModelFile>(model.get());
    std::vector<std::pair<int, std::string>> lines;

    explicit LimitTestModel(const std::string& text)
    {
        EXPECT_TRUE(file->LoadBytes(text, "limit.quarb")) << file->GetLastError();
    }
    bool Run(int threads = 0)
    {
        lines.clear();
        CAnalysis& engine = *model->AnalysisEngine;
        engine.Model = model.get();
        engine.Threads = threads;
        engine.RunAnalysis([this](const ProgressLine& l) { lines.emplace_back(LineCode(l), l.Text); });
        return engine.ResultsValid.load() != 0;
    }
    CConfig* Config(int n) { return model->GetComponentConfigurationConfig(n); }
    CAnalysis& Engine() { return *model->AnalysisEngine; }
    bool Logged(const std::string& text) const
    {
        for (const auto& l : lines)
            if (l.second == text) return true;
        return false;
    }
    int Count(const std::string& text) const
    {
        int n = 0;
        for (const auto& l : lines)
            if (l.second == text) ++n;
        return n;
    }
    std::string Log() const
    {
        std::string s;
        for (const auto& l : lines) s += std::to_string(l.first) + " " + l.second + "\n";
        return s;
    }
};

// Header, options and a truss analysis line; the caller adds the rest.
inline std::string LimitModelHeader(const std::string& analysis)
{
    return "QUARB Input File - Version 9\r\n"
           "General Info = Limit test; SType = Standard; Stress = ASCE10; Restraints = None;\r\n" +
           analysis + "\r\n";
}

inline std::string Lines(const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

// A joint between two collinear vertical bars, pinned above and below and
// held sideways: a load up along Z stretches bar A and shortens bar B, so
// the pair carries at most A's tension plus B's compression capacity.
inline std::string ParallelBars(const std::string& options, const std::string& load = "FZ = 100; Inc = 0,0,1;")
{
    return LimitModelHeader("Analysis = Truss; Limit = T; Config = 1; LC = LC1; Options = " + options + ";") +
           Lines({"Load Case = LC1; Angle = 0; Vel = 0; DLF = 0;", "Body = B1;",
                  "Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;", "Joint = 2; ICD = 4; X = 0; Y = 0; Z = 10;",
                  "Joint = 3; ICD = 4; X = 0; Y = 0; Z = 20;", "Member = A; IQ = 15; JtA = 1; JtB = 2;",
                  "Member = B; IQ = 15; JtA = 2; JtB = 3;",
                  "Member Group = A; Section = L4x4x1/4; Mat = 1; Limit = 30,,50,60;",
                  "Member Group = B; Section = L4x4x1/4; Mat = 1; Limit = 30,,50,60;", "Support = 1; Type = Pin;",
                  "Support = 3; Type = Pin;", "Support = 2; Type = SpecDef; TX = 0; TY = 0;",
                  "Joint Load = LC1; Joint = 2; " + load, "Component Configuration = C1; Body = B1;"});
}
