// The member-group summary of the sample tower against the member forces that
// bench/analyze_model writes as CSV: for every label the summary lists, the
// largest tension and compression over its rows equal the largest over that
// label's members in the CSV. The CSV is read here with its own small reader,
// so the two sides share only the analysis.

#include "analysis/Analysis.h"
#include "analysis/RedundantDesign.h"
#include "analysis/ResultSummaries.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/ReferenceData.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The fields of one CSV line; a field in double quotes may hold commas and
// doubled quotes.
[[maybe_unused]] std::vector<std::string> SplitCsv(const std::string& line)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    return fields;
}

struct Extremes {
    double tension = 0.0;
    double compression = 0.0;
};

std::string SampleTower() { return std::string(QUARB_EXAMPLES_DIR) + "/suspension-tower.quarb"; }

// The sample tower, analysed.
struct AnalysedSampleTower {
    ScopedFakeServices services;
    CModelData model;
    CModelFile file{&model};

    bool Analyse()
    {
        if (!LoadReferenceData() || !file.LoadFile(SampleTower())) return false;
        model.AnalysisEngine->Model = &model;
        model.AnalysisEngine->RunAnalysis([](const ProgressLine&) {});
        return model.AnalysisEngine->ResultsValid.load() != 0;
    }
};

} // namespace

TEST(SampleTowerSummaries, LabelExtremesEqualThoseOfTheAnalysisCsv)
{
#ifndef QUARB_ANALYZE_MODEL
    GTEST_SKIP() << "built without the benchmark programs (analyze_model)";
#else
    const std::string tower = SampleTower();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quarb-summaries-" + std::to_string(::getpid()));
    const std::string command =
        std::string("\"") + QUARB_ANALYZE_MODEL + "\" \"" + tower + "\" --csv \"" + dir.string() + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    AnalysedSampleTower sample;
    ASSERT_TRUE(sample.Analyse());
    CModelData& model = sample.model;

    // config,load_case,member,joint_a,joint_b,axial -> the extremes of each
    // member's group label.
    std::map<std::string, Extremes> fromCsv;
    std::ifstream csv(dir / "member_forces.csv", std::ios::binary);
    ASSERT_TRUE(csv.good());
    std::string line;
    std::getline(csv, line);
    int records = 0;
    while (std::getline(csv, line)) {
        const std::vector<std::string> f = SplitCsv(line);
        ASSERT_GE(f.size(), 6u) << line;
        CComponentConfiguration* record = model.GetComponentConfiguration(ParseLeadingInt(f[0]));
        ASSERT_NE(record, nullptr) << line;
        const CMember* member = record->GetConfig()->FindMember(
            f[2], static_cast<std::uint16_t>(ParseLeadingInt(f[3])), static_cast<std::uint16_t>(ParseLeadingInt(f[4])));
        ASSERT_TRUE(member && member->MemberGroup) << line;
        Extremes& e = fromCsv[member->MemberGroup->MemberGroup];
        const double axial = ParseLeadingDouble(f[5]);
        e.tension = std::max(e.tension, axial);
        e.compression = std::max(e.compression, -axial);
        ++records;
    }
    std::filesystem::remove_all(dir);
    ASSERT_GT(records, 1000);

    std::vector<SummaryReportDataStruct> rows;
    model.GetSummaryReportData(rows);
    ASSERT_GT(rows.size(), 10u);
    std::map<std::string, Extremes> fromSummary;
    for (const SummaryReportDataStruct& row : rows) {
        Extremes& e = fromSummary[row.Group->MemberGroup];
        e.tension = std::max(e.tension, row.MaxTension);
        e.compression = std::max(e.compression, row.MaxCompression);
    }
    for (const auto& [label, e] : fromSummary) {
        SCOPED_TRACE(label);
        ASSERT_EQ(fromCsv.count(label), 1u);
        // The CSV holds every force at full precision (%.17g).
        EXPECT_EQ(e.tension, fromCsv[label].tension);
        EXPECT_EQ(e.compression, fromCsv[label].compression);
    }

#endif
}

TEST(SampleTowerSummaries, DesignListAndRedundantRows)
{
    AnalysedSampleTower sample;
    ASSERT_TRUE(sample.Analyse());
    CModelData& model = sample.model;
    std::vector<SummaryReportDataStruct> rows;
    model.GetSummaryReportData(rows);
    ASSERT_GT(rows.size(), 10u);

    // The design list: one row per MEMBER GROUP line of each body, whose
    // forces for a label that merged into one summary row are that row's.
    std::vector<DesignMemberGroupStruct> design;
    model.GetDesignMemberGroupList(sample.file, design);
    ASSERT_FALSE(design.empty());
    int compared = 0;
    for (const DesignMemberGroupStruct& row : design) {
        ASSERT_NE(row.Group, nullptr);
        const std::string& label = row.Group->MemberGroup;
        const auto n = std::count_if(rows.begin(), rows.end(),
                                     [&](const auto& s) { return s.Group->MemberGroup == label; });
        if (n != 1 || !row.Group->Capacity || !row.Group->IsPrimary()) continue;
        const auto& s = *std::find_if(rows.begin(), rows.end(), [&](const auto& s) { return s.Group->MemberGroup == label; });
        if (std::fabs(s.Group->Capacity->CompressionCapacity - row.Group->Capacity->CompressionCapacity) > 0.001 ||
            std::fabs(s.Group->Capacity->TensionCapacity - row.Group->Capacity->TensionCapacity) > 0.001)
            continue;
        SCOPED_TRACE(label);
        EXPECT_EQ(row.MaxTension, s.MaxTension);
        EXPECT_EQ(row.MaxCompression, s.MaxCompression);
        ++compared;
    }
    EXPECT_GT(compared, 5);

    // Every redundant row of the tower has a finite required strength.
    std::vector<SecondaryMemberSummaryStruct> secondary;
    model.GetSecondaryMemberSummaryData(secondary);
    EXPECT_FALSE(secondary.empty());
    for (const SecondaryMemberSummaryStruct& row : secondary) {
        EXPECT_TRUE(std::isfinite(row.RequiredStrength)) << row.Label;
        EXPECT_GE(row.RequiredStrength, 0.0) << row.Label;
    }

    // Sorted by label, the rows keep every row.
    const std::size_t count = rows.size();
    SortSummaryReportData(rows);
    EXPECT_EQ(rows.size(), count);
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_NE(CompareLabels(rows[i - 1].Group->MemberGroup, rows[i].Group->MemberGroup), 1);
}
