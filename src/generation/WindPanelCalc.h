#pragma once
// The wind data of one WIND PANEL record in one configuration: the members
// that lie in the panel and their projected wind area, the panel outline's
// gross area and solidity, the joints that receive its force, and per load
// case (1-based) the panel height, height factor Kz, gust factor and force
// coefficient of the load case's wind method. Areas in square feet, widths in
// inches, lengths and heights in feet. The panel owns its member records and
// its lists; joints and members are borrowed from the configuration, which
// owns the panel through its CWindPanelCalcData and frees it with itself.

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

class CJoint;
class CMember;

struct WindPanelMember {
    CMember* Member = nullptr; // borrowed
    double WindWidth = 0.0;    // inches
    double ProjectedLength = 0.0;
    double WindArea = 0.0;
};

class CWindPanelCalc {
public:
    // 1.0 for an index below 1 or beyond the values stored.
    double GetKz(int loadCase) const { return ValueAt(Kz, loadCase); }
    double GetGustFactor(int loadCase) const { return ValueAt(GustFactor, loadCase); }
    double GetForceCoefficient(int loadCase) const { return ValueAt(ForceCoefficient, loadCase); }
    double GetHeight(int loadCase) const { return ValueAt(Height, loadCase); }
    // Store at the index, growing the values; an index below 1 is ignored.
    void SetKz(int loadCase, double value) { SetAt(Kz, loadCase, value); }
    void SetGustFactor(int loadCase, double value) { SetAt(GustFactor, loadCase, value); }
    void SetForceCoefficient(int loadCase, double value) { SetAt(ForceCoefficient, loadCase, value); }
    void SetHeight(int loadCase, double value) { SetAt(Height, loadCase, value); }

    // Ignores 0, labels above 65000 and labels already in the set.
    void AddPanelJoint(int label);
    bool HasPanelJoint(int label) const;
    bool HasMemberList() const { return HasMembers; }

    std::string RecordLine;
    std::uint16_t CornerJoints[4] = {0, 0, 0, 0};
    std::uint16_t LoadJointLabels[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    std::uint16_t Inclusion = 0;
    std::int32_t Longitudinal = 0;
    double QVRAreaFactor = 1.0;
    double AdditionalArea = 0.0;
    double AreaFactor = 1.0;
    double GrossPanelArea = 0.0;
    double SolidityRatio = 0.0;
    std::vector<unsigned> PanelJoints; // in the order found
    // Valid only while HasMemberList(): a panel whose corners could not be found keeps none.
    std::vector<WindPanelMember> Members;
    bool HasMembers = false;
    std::vector<CJoint*> LoadJoints; // borrowed
    // Square feet: the members' projected areas (the outline's area for a
    // solid panel) before the area factor and the additional area.
    double SolidArea = 0.0;
    double QVRWindArea = 0.0;
    double TotalWindArea = 0.0;

private:
    std::unordered_set<unsigned> PanelJointSet; // membership of PanelJoints
    static double ValueAt(const std::vector<double>& values, int loadCase)
    {
        if (loadCase < 1 || static_cast<std::size_t>(loadCase) >= values.size()) return 1.0;
        return values[static_cast<std::size_t>(loadCase)];
    }
    static void SetAt(std::vector<double>& values, int loadCase, double value);

    // Index 0 unused.
    std::vector<double> Kz;
    std::vector<double> GustFactor;
    std::vector<double> ForceCoefficient;
    std::vector<double> Height;
};

// Absolute shoelace area (square feet) of the outline a-b-c-d (a-b-c when d is
// null) in the Y-Z plane for a longitudinal panel, else in the X-Z plane; 0
// when a, b or c is null.
double GetPanelArea(const CJoint* a, const CJoint* b, const CJoint* c, const CJoint* d, bool longitudinal);
