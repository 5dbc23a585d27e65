#pragma once
// CLegDesignerLeg: the leg extension designer's record of one model leg. It
// holds the leg's calculation record (the one holder of the leg's inputs:
// heights, width, slope, forces, sections, materials, patterns, brace points,
// redundants) and the plain record the document's leg rewrite reads
// (LegDataStruct, with the bolt lines, pattern codes and optimisation limits
// that only the rewrite needs). UpdateRewriteData brings the plain record up to
// date from the calculation record before the rewrite.
//
// The model view is borrowed and must outlive the record. One thread at a time.

#include "design/legdesigner/LegDesignCalc.h"
#include "model/LegDesignData.h"

#include <memory>

class CLeg;
class CLegDesignModel;

class CLegDesignerLeg {
public:
    explicit CLegDesignerLeg(const CLegDesignModel* model);
    CLegDesignerLeg(const CLegDesignerLeg&) = delete;
    CLegDesignerLeg& operator=(const CLegDesignerLeg&) = delete;

    // A working copy for the optimisation: the inputs and limits, with a fresh
    // calculation record copied from this one (reset) that points back at the copy.
    std::unique_ptr<CLegDesignerLeg> MakeWorkingCopy() const;

    const std::string& Name() const { return Calc.Name; }

    // Fills Data's name, heights, brace points, sections, materials, redundant
    // labels and stagger flag from the calculation record, after BuildGeometry
    // and BuildMembers. A record without redundant records (invalid, or a
    // pattern the catalogue lacks) keeps its own redundant labels, so a leg the
    // designer cannot compute loses none of them in the rewrite.
    const LegDataStruct& UpdateRewriteData();

    LegDataStruct Data;
    CLegDesignCalc Calc;
    // Set while the optimisation searches the leg, cleared when it finds a design.
    int NoAdequateDesign = 0;
};

// The designer's record of a model leg: its name, heights, patterns, brace
// points, sections, materials, redundants, bolt lines, limits and stagger flag,
// with the leg's generated width and slope (0 when no configuration built it)
// and the given forces; the model's stress method and leg weight factor.
std::unique_ptr<CLegDesignerLeg> MakeLegDesignerLeg(const CLegDesignModel& model, const CLeg& leg, double legForce,
                                                    double diagonalForce);
