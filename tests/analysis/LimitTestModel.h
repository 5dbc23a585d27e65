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
#include "support/SmallModels.h"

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
