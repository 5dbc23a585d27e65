// The sample towers analyse: every configuration for every load case solves,
// and the support reactions balance the applied loads. The suspension tower is
// the model the program opens by default, so a sample that could not be
// analysed would be the first thing a user meets.

#include "analysis/Analysis.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/ModelData.h"
#include "model/ReferenceData.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

std::string Example(const std::string& name)
{
    return std::string(QUARB_EXAMPLES_DIR) + "/" + name;
}

} // namespace

TEST(SampleTowersAnalysis, EveryConfigurationAndLoadCaseSolvesInEquilibrium)
{
    ASSERT_TRUE(LoadReferenceData());
    for (const char* name : {"suspension-tower.quarb", "frame-model.quarb"}) {
        SCOPED_TRACE(name);
        ScopedFakeServices services;
        CModelData model;
        CModelFile file(&model);
        ASSERT_TRUE(file.LoadFile(Example(name)));

        std::vector<std::string> lines;
        model.AnalysisEngine->Model = &model;
        model.AnalysisEngine->RunAnalysis([&lines](const ProgressLine& line) { lines.push_back(line.Text); });
        std::string log;
        for (const std::string& line : lines) log += line + "\n";
        ASSERT_NE(model.AnalysisEngine->ResultsValid.load(), 0) << log;

        const int solutions = model.ComponentConfigurationCount() * model.LoadCaseCount();
        EXPECT_NE(log.find("Analysis complete. Total Solutions = " + std::to_string(solutions)), std::string::npos)
            << log;

        for (int n = 1; n <= model.ComponentConfigurationCount(); ++n) {
            CConfig* config = model.GetComponentConfiguration(n)->GetConfig();
            ASSERT_NE(config, nullptr);
            const auto& rows = config->Equilibrium.Rows();
            ASSERT_EQ(rows.size(), static_cast<std::size_t>(model.LoadCaseCount())) << config->Name;
            for (int lc = 1; lc <= model.LoadCaseCount(); ++lc) {
                double fx = 0.0, fy = 0.0, fz = 0.0;
                for (const Reaction& r : config->Reactions.Reactions()) {
                    if (r.LoadCase != lc) continue;
                    fx += r.FX;
                    fy += r.FY;
                    fz += r.FZ;
                }
                const Equilibrium& applied = rows[static_cast<std::size_t>(lc - 1)];
                // Loads of a few tens of kips, solved in double precision.
                EXPECT_NEAR(fx + applied.X, 0.0, 1e-6) << config->Name << " load case " << lc;
                EXPECT_NEAR(fy + applied.Y, 0.0, 1e-6) << config->Name << " load case " << lc;
                EXPECT_NEAR(fz + applied.Z, 0.0, 1e-6) << config->Name << " load case " << lc;
                // Every load case of the samples weighs the tower down: the applied
                // vertical load acts downward and the supports push up.
                EXPECT_LT(applied.Z, 0.0) << config->Name << " load case " << model.GetLoadCaseLabel(lc);
                EXPECT_GT(fz, 0.0) << config->Name << " load case " << model.GetLoadCaseLabel(lc);
            }
        }
    }
}
