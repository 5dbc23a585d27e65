/*
 * Ties seven cost factors to the user's settings and turns a section into one multiplier. One
 * table links each settings key to its default and its field, and both Load and Save walk it, so a
 * factor added there is read and written alike. The constructor loads at once; a later change in
 * the settings reaches the fields only through another Load.
 */
#include "model/CostFactorData.h"

#include "model/NumberText.h"
#include "model/SectionDataV9.h"
#include "model/Services.h"

namespace {

const char* const kSection = "Design";

struct FactorEntry {
    const char* name;
    const char* fallback;
    double CostFactorData::*field;
};

const FactorEntry kFactors[] = {
    {"SizeFactor8", "1.50", &CostFactorData::SizeFactor8},
    {"SizeFactor6", "1.35", &CostFactorData::SizeFactor6},
    {"SizeFactor5", "1.20", &CostFactorData::SizeFactor5},
    {"SizeFactor4", "1.00", &CostFactorData::SizeFactor4},
    {"AvailabilityFactor", "1.125", &CostFactorData::AvailabilityFactor},
    {"StitchFactor", "1.05", &CostFactorData::StitchFactor},
    {"WeldedAngleFactor", "3.0", &CostFactorData::WeldedAngleFactor},
};

} // namespace

CostFactorData::CostFactorData()
{
    Load();
}

void CostFactorData::Load()
{
    for (const FactorEntry& entry : kFactors) {
        double value = ParseLeadingDouble(Profile().GetString(kSection, entry.name, entry.fallback));
        // "not greater than 0" also catches a stored "nan".
        if (!(value > 0.0)) value = ParseLeadingDouble(entry.fallback);
        this->*entry.field = value;
    }
}

void CostFactorData::Save() const
{
    for (const FactorEntry& entry : kFactors) {
        Profile().WriteString(kSection, entry.name, Format("%.12g", this->*entry.field));
    }
}

double CostFactorData::GetFactor(const CSectionV9* section) const
{
    if (section == nullptr) return 0.0;
    // The limits lie 0.0001 above the whole sizes, so a leg of 6 with a small rounding error still
    // takes SizeFactor6. With the default factors, Leg1 = 6 and ShapeType 3 give 1.05 * 1.35 =
    // 1.4175.
    double size = SizeFactor4;
    if (section->Leg1 > 6.0001) size = SizeFactor8;
    else if (section->Leg1 > 5.0001) size = SizeFactor6;
    else if (section->Leg1 > 4.0001) size = SizeFactor5;
    switch (section->ShapeType) {
    case 2: return WeldedAngleFactor;
    case 3:
    case 4:
    case 7:
    case 25: return StitchFactor * size;
    case 5:
    case 24: return size;
    case 6: return AvailabilityFactor * size;
    case 8:
    case 9: return StitchFactor * size * AvailabilityFactor;
    default: return 1.0;
    }
}
