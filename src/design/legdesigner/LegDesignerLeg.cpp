/*
 * Converts a model leg into the designer's record and keeps the two halves of that record in step.
 * MakeLegDesignerLeg writes the rewrite-only values straight into Data and everything else into
 * Calc, then resets Calc and calls UpdateRewriteData, which computes the record and copies its
 * state into Data. Data is a snapshot: after a later change to Calc it stays old until
 * UpdateRewriteData runs again.
 */
#include "design/legdesigner/LegDesignerLeg.h"

#include "design/legdesigner/LegDesignModel.h"
#include "model/Leg.h"
#include "model/Material.h"
#include "model/SectionV9.h"

CLegDesignerLeg::CLegDesignerLeg(const CLegDesignModel* model) : Calc(model) { Calc.Owner = this; }

std::unique_ptr<CLegDesignerLeg> CLegDesignerLeg::MakeWorkingCopy() const
{
    auto copy = std::make_unique<CLegDesignerLeg>(Calc.Model());
    copy->Data = Data;
    copy->Calc.CopyFrom(Calc);
    // CopyFrom has just replaced the owner set by the constructor with the source's owner. Without
    // this line, whatever the calculation does through Owner would reach the original leg.
    copy->Calc.Owner = copy.get();
    copy->NoAdequateDesign = NoAdequateDesign;
    return copy;
}

const LegDataStruct& CLegDesignerLeg::UpdateRewriteData()
{
    // The section and material pointers read below are null after a Reset until the geometry is
    // built, so this has to come first.
    Calc.BuildGeometry();
    Calc.BuildMembers();
    Data.Name = Calc.Name;
    Data.TopHeight = Calc.TopHeight;
    Data.Height = Calc.Height;
    Data.BottomHeight = Calc.BottomHeight;
    Data.StubHeight = Calc.StubHeight;
    Data.LegBracePoints = Calc.LegBracePoints;
    Data.DiagonalBracePoints = Calc.DiagonalBracePoints;
    Data.LegSection = Calc.LegSection();
    Data.LegMaterial = Calc.LegMaterial();
    Data.DiagonalSection = Calc.DiagonalSection();
    Data.DiagonalMaterial = Calc.DiagonalMaterial();
    const auto labels = [](const CLegDesignCalc::RedundantList& records, const StringList& own) {
        if (records.empty()) return own;
        StringList out;
        // One entry per distinct member label of the pattern, so the list can be longer or shorter
        // than the input labels.
        for (const auto& record : records) out.push_back(record->RedundantLabel);
        return out;
    };
    Data.LegRedundants = labels(Calc.LegRedundants(), Calc.LegRedundantLabels);
    Data.DiagonalRedundants = labels(Calc.DiagonalRedundants(), Calc.DiagonalRedundantLabels);
    Data.DiagonalStagger = Calc.Stagger != 0;
    return Data;
}

std::unique_ptr<CLegDesignerLeg> MakeLegDesignerLeg(const CLegDesignModel& model, const CLeg& leg, double legForce,
                                                    double diagonalForce)
{
    auto record = std::make_unique<CLegDesignerLeg>(&model);
    LegDataStruct& d = record->Data;
    d.LegPattern = leg.Pattern;
    d.DiagonalPattern = leg.DiagonalPattern;
    leg.GetBoltLines(&d.LegBoltLines);
    leg.GetDiagonalBoltLines(&d.DiagonalBoltLines);
    d.Optimization = leg.Optimization;

    CLegDesignCalc& c = record->Calc;
    c.SetText(CLegDesignCalc::kName, leg.Leg);
    c.TopHeight = leg.TopHeight;
    c.Height = leg.Height;
    c.BottomHeight = leg.BottomHeight;
    c.StubHeight = leg.StubHeight;
    const double slope = leg.GenerationValues[0];
    // A slope of 0 makes the record invalid, so a leg without a generated slope computes nothing
    // instead of using the missing marker as a real number.
    c.Slope = IsMissing(slope) ? 0.0 : slope;
    c.Width = leg.GenerationValues[1];
    c.StressMethod = model.StressMethod();
    c.WeightFactor = model.LegWeightFactor();
    c.LegBracePoints = leg.BracePoints;
    c.LegForce = legForce;
    // Number 0 resolves to no material, and section id 0 below to no section.
    c.LegMaterialNumber = leg.Material ? leg.Material->Mat : 0;
    c.LegSectionId = leg.LegSection ? leg.LegSection->SectionId : 0;
    c.LegRedundantLabels = leg.Redundant;
    c.LegPatternName = LegPatternNameOf(leg.Pattern);
    c.DiagonalBracePoints = leg.DiagonalBracePoints;
    c.DiagonalForce = diagonalForce;
    c.DiagonalMaterialNumber = leg.DiagonalMaterial ? leg.DiagonalMaterial->Mat : 0;
    c.DiagonalSectionId = leg.DiagonalSection ? leg.DiagonalSection->SectionId : 0;
    c.DiagonalRedundantLabels = leg.DiagonalRedundant;
    c.DiagonalPatternName = DiagonalPatternNameOf(leg.DiagonalPattern);
    c.Stagger = leg.DiagonalStaggerFactor ? 1 : 0;
    c.Reset();
    record->UpdateRewriteData();
    return record;
}
