#pragma once
// CFootingSection: the grillage footing tool's copy of one steel section of the
// section database, with the columns the footing check and its search read (inch
// units; the columns a shape does not have are 0). The tool's catalogue owns
// these objects; its lists and the search borrow them. Read-only once built, so
// search threads may share them.

#include "model/SectionV9.h"

#include <memory>
#include <string>
#include <vector>

class CSectionDataV9;

class CFootingSection {
public:
    CFootingSection() = default;
    explicit CFootingSection(const CSectionV9& section);

    bool IsType(int code) const { return ShapeType == code; }
    // A channel in the footing's sense: a C or an MC shape.
    bool IsChannel() const { return ShapeType == SHAPE_CHANNEL || ShapeType == SHAPE_MC; }
    bool IsAngleStub() const
    {
        return ShapeType == SHAPE_WELDED_ANGLE || ShapeType == SHAPE_CRUCIFORM || ShapeType == SHAPE_SINGLE_EQUAL;
    }
    // Slenderness a cruciform stub lists as kl/rt: 5 * sqrt(2 Ix / J).
    double KlRt() const;

    std::string Description;
    int ShapeType = 0;
    double Weight = 0.0, Area = 0.0, K = 0.0, X = 0.0, Y = 0.0, Ix = 0.0, Iy = 0.0, J = 0.0;
    double Rx = 0.0, Ry = 0.0, Sx = 0.0, Sy = 0.0;
    double Leg1 = 0.0, Leg2 = 0.0, Th = 0.0, Rz = 0.0, b_t = 0.0;
    double Depth = 0.0, Bf = 0.0, Tf = 0.0, Tw = 0.0;
};

using FootingSectionList = std::vector<const CFootingSection*>;

// The grillage tool's catalogue: every section of the database, in database
// order, that is not metric and whose shape type is 2, 3, 5, 10, 11, 12, 14 or 15.
// Empty without a database.
std::vector<std::unique_ptr<CFootingSection>> BuildFootingSectionCatalogue(const CSectionDataV9* database);

// Exact, case-sensitive lookup by description in a list; null when absent.
const CFootingSection* FindFootingSection(const FootingSectionList& list, const std::string& description);
