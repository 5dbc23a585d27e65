#pragma once
// The member capacity calculator's state: the inputs of one steel section
// outside the model (family, section, material, stress method, braced lengths,
// slenderness equations and connection data), the four result lists
// (compression, tension, section and material) recomputed on every change, and
// the one printed page. The calculator owns its own material table, member
// group and capacity; the section list offers the database's sections of the
// family followed by the open model's own, and finds either.
//
// User-interface thread only.

#include "generation/Capacity.h"
#include "model/Common.h"
#include "model/MaterialData.h"
#include "model/MemberGroup.h"

#include <functional>
#include <string>
#include <vector>

class CModelData;
class CSectionV9;

struct CapacityCalculatorInputs {
    int Code = 1;         // index into CapacityCodes(): "ESE"
    int SectionIndex = 0; // index into the section list
    int MaterialIndex = 0;
    bool Asce = false; // false: QVR1
    int EquationX = 0; // index into CapacityEquations()
    int EquationZ = 0;
    std::string LengthX = "10";
    std::string LengthZ = "10";
    bool PrimaryTension = false;
    int OutstandingLeg = 0; // index into CapacityOutstandingLegs()
    std::string BoltSize = "0.500";
    std::string Holes = "2";
};

const StringList& CapacityCodes();
const StringList& CapacityEquations();
const StringList& CapacityOutstandingLegs();
const StringList& CapacityBoltSizes();
inline constexpr const char* kCapacityTabs[] = {"Compression", "Tension", "Section", "Material"};

// One text of the printed page, at a position in device units.
struct CapacityPrintText {
    int X = 0;
    int Y = 0;
    std::string Text;
};

class CCapacityCalculatorState {
public:
    // model: the open model (null without a document).
    explicit CCapacityCalculatorState(std::function<CModelData*()> model);

    CapacityCalculatorInputs& Inputs() { return inputs_; }
    // The family changed: refill the sections (last of the model's list
    // first), select the first, recalculate.
    void SetCode(int code);
    // Any other input changed.
    void Recalculate();

    const StringList& Sections() const { return sections_; }
    const StringList& Materials() const { return materials_; }
    const StringList& CompressionLines() const { return compression_; }
    const StringList& TensionLines() const { return tension_; }
    const StringList& SectionLines() const { return sectionLines_; }
    const StringList& MaterialLines() const { return materialLines_; }
    const CCapacity& Capacity() const { return capacity_; }

    std::string PrintTitle() const;
    // The page's texts within the print rectangle: x0, y0 its top left, width
    // its width, L the line height and W the character width.
    std::vector<CapacityPrintText> PrintPage(int x0, int y0, int width, int L, int W) const;

private:
    const CSectionV9* FindSection(const std::string& description) const;
    void AddCompressionLines(const CSectionV9& section);
    void AddTensionLines();

    std::function<CModelData*()> model_;
    CMaterialData materialTable_;
    CMemberGroup group_;
    CCapacity capacity_;
    CapacityCalculatorInputs inputs_;
    StringList sections_;
    StringList materials_;
    StringList compression_;
    StringList tension_;
    StringList sectionLines_;
    StringList materialLines_;
};
