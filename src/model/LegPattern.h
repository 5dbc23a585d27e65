#pragma once
// CLegPattern: one named leg pattern ("Leg A", "Diagonal B With Diaphragm", ...)
// with its 21 definitions, one for each number of brace points 0 to 20. Its
// definitions are created empty with it and filled while the catalogue loads;
// those the data does not mention stay empty.
//
// Owned by CLegPatternData; read-only after loading. Coordinates are the
// model's (feet).

#include "model/LegPatternDefinition.h"
#include "model/LegPatternJointsAndMembers.h"
#include "model/VectorGeometry.h"

#include <array>
#include <memory>
#include <string>

class CLegPattern {
public:
    static constexpr int kMaxBracePoints = 20;

    explicit CLegPattern(std::string name);

    const std::string& GetName() const { return name_; }
    // Definition 0 to 20, or null.
    CLegPatternDefinition* GetDefinition(int bracePoints) const;

    // One line of the pattern's data after its "Pattern =" line: a "Brace
    // Points =" line selects the definition that later joint and member lines
    // fill; false for a line that does not fit.
    bool ReadLine(const std::string& line);
    int GetCurrentBracePoints() const { return current_; }

    // The definition placed between the four reference points; null for 21 or
    // more brace points (as a 16-bit number) or a missing point. Joints whose
    // ends cannot be resolved, and members on them, are left out.
    std::unique_ptr<CLegPatternJointsAndMembers> GetJointsAndMembers(int bracePoints, const dblPoint3D* top,
                                                                     const dblPoint3D* topRight,
                                                                     const dblPoint3D* topLeft,
                                                                     const dblPoint3D* support) const;
    // Distinct member labels of a definition, of one face or ("") of all; 0 for
    // a brace-point number outside 0 to 20, -1 for a missing definition.
    int CountMembers(int bracePoints, const std::string& face) const;

private:
    std::string name_;
    std::array<std::unique_ptr<CLegPatternDefinition>, kMaxBracePoints + 1> definitions_;
    int current_ = -1;
};
