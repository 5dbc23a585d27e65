/*
 * Turns the sample file on disk into test inputs: SampleLines reads it, SampleModel feeds the
 * lines in order to a CModelData, and MakeLeg copies a LegSpec into a new CLegDesignerLeg.
 * Sections are given by description and looked up in the section database, so a test can change
 * one value of a LegSpec and leave the rest alone. The functions are inline, so several test files
 * can include them.
 */
#pragma once
// Small fixtures of the leg designer's suites: the sample tower read into a
// model (its options, materials, redundants and legs), and a leg record with
// chosen inputs.

#include "design/legdesigner/LegDesignModel.h"
#include "design/legdesigner/LegDesignerLeg.h"
#include "model/ModelData.h"
#include "model/ReferenceData.h"
#include "model/SectionDataV9.h"
#include "model/SectionV9.h"
#include "model/TextFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace legtest {

// Binary mode leaves the line ends as stored, so the '\r' of a CRLF file is cut off by hand and
// the lines come out the same on every platform. A file that cannot be opened gives an empty list
// and no failure here.
inline StringList SampleLines()
{
    std::ifstream in(std::filesystem::path(QUARB_EXAMPLES_DIR) / "suspension-tower.quarb", std::ios::binary);
    StringList lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The sample tower's model, optionally with extra lines appended.
inline std::unique_ptr<CModelData> SampleModel(const StringList& extra = {})
{
    auto model = std::make_unique<CModelData>();
    model->Clear();
    model->ResetDefaults();
    for (const std::string& line : SampleLines()) model->ParseLine(line);
    for (const std::string& line : extra) model->ParseLine(line);
    model->ApplyAutoRestraints();
    return model;
}

// The check is not fatal: an unknown description marks the test as failed but still returns null,
// so a caller that dereferences the result at once would crash.
inline const CSectionV9* DatabaseSection(const char* description)
{
    const CSectionV9* s = GetSectionDatabase()->FindByDescription(description);
    EXPECT_NE(s, nullptr) << description;
    return s;
}

inline int SectionId(const char* description)
{
    const CSectionV9* s = DatabaseSection(description);
    return s ? s->SectionId : 0;
}

// The defaults make a complete leg. Either section may be null, which MakeLeg turns into section
// id 0 without asking the database.
struct LegSpec {
    std::string name = "T1";
    double top = 1.0, height = 6.0, bottom = 1.0, stub = 0.5;
    double width = 1.0, slope = 4.0;
    const char* legSection = "L8x8x1/2";
    const char* diagonalSection = "L3-1/2x3-1/2x1/4";
    int legMaterial = 2, diagonalMaterial = 1;
    int legPattern = 0, legBracePoints = 1;
    int diagonalPattern = 2, diagonalBracePoints = 1;
    double legForce = 50.0, diagonalForce = 5.0;
    StringList legRedundants, diagonalRedundants;
    bool stagger = false;
};

// A designer record with those inputs on the model's options.
inline std::unique_ptr<CLegDesignerLeg> MakeLeg(const CLegDesignModel& model, const LegSpec& s)
{
    auto leg = std::make_unique<CLegDesignerLeg>(&model);
    leg->Data.LegPattern = s.legPattern;
    leg->Data.DiagonalPattern = s.diagonalPattern;
    CLegDesignCalc& c = leg->Calc;
    c.SetText(CLegDesignCalc::kName, s.name);
    c.TopHeight = s.top;
    c.Height = s.height;
    c.BottomHeight = s.bottom;
    c.StubHeight = s.stub;
    c.Width = s.width;
    c.Slope = s.slope;
    c.StressMethod = model.StressMethod();
    c.WeightFactor = model.LegWeightFactor();
    c.Stagger = s.stagger ? 1 : 0;
    c.LegBracePoints = static_cast<std::uint16_t>(s.legBracePoints);
    c.LegForce = s.legForce;
    c.LegMaterialNumber = s.legMaterial;
    c.LegSectionId = s.legSection ? SectionId(s.legSection) : 0;
    c.LegRedundantLabels = s.legRedundants;
    c.LegPatternName = LegPatternNameOf(s.legPattern);
    c.DiagonalBracePoints = static_cast<std::uint16_t>(s.diagonalBracePoints);
    c.DiagonalForce = s.diagonalForce;
    c.DiagonalMaterialNumber = s.diagonalMaterial;
    c.DiagonalSectionId = s.diagonalSection ? SectionId(s.diagonalSection) : 0;
    c.DiagonalRedundantLabels = s.diagonalRedundants;
    c.DiagonalPatternName = DiagonalPatternNameOf(s.diagonalPattern);
    c.Reset();
    return leg;
}

inline double Dist(const dblPoint3D& a, const dblPoint3D& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

} // namespace legtest
