#pragma once
// CPadPierFootingForm: the pad and pier footing tool without its window: the
// four input pages (Loads, Design, Stub, Dimensions) with their fields kept in
// the profile section "Pad Pier Footing Design" and their rules, the Details
// page's calculation list, the fill of a CPadPierFootingCapacity, the eight
// utilization texts with their bold flags and the input lines of the printout.
// The sections come from the application's section database, borrowed.
// User-interface thread only.

#include "footing/FootingForm.h"
#include "footing/PadPierFootingCapacity.h"

#include <array>
#include <string>
#include <vector>

class CSectionDataV9;

namespace PadPierField {
enum : int {
    Uplift = 2022, ShearUplift = 1057, Compression = 2024, ShearCompression = 2025, UltimateAllowable = 1058,
    SoilDensity = 1059, ConcreteDensity = 1060, QMax = 1046, SoilCone = 1061, FrictionCoef = 1062,
    PassivePressure = 1063, SFOverturning = 1064, SFSliding = 1066, UpliftBond = 1067, CompressionBond = 1068,
    ClipStress = 1069,
    StubCode = 1259, StubSection = 1051, Embedment = 1052, DiagonalHeight = 1053, ClipAngleCount = 1055,
    ClipSection = 1056,
    Depth = 2025, PierWidth = 1047, PierHeight = 1048, PadWidth = 1049, PadHeight = 1050,
};
}

class CPadPierFootingForm : public CFootingToolForm<CPadPierFootingForm, CPadPierFootingCapacity> {
public:
    enum Page { Loads, Design, Stub, Dimensions, PageCount };
    // The strip, in the order the tool fills it.
    enum Result {
        StubUplift, BearingUplift, OverturningUplift, SlidingUplift,
        StubCompression, BearingCompression, OverturningCompression, SlidingCompression, ResultCount
    };

    explicit CPadPierFootingForm(const CSectionDataV9* database);

    void LoadPages();
    // Non-metric database sections of the code's shape type ("ESW" 2, "ESE" 5, "E4C" 3).
    void ListSectionsForCode(const std::string& code, StringList& list) const override;

    void FillCapacity(CPadPierFootingCapacity& capacity) const;
    void ShowResults(CPadPierFootingCapacity* capacity);
    void GetInputLines(StringList& lines) const override;

    // The explanatory picture of each page.
    static int Picture(Page page);

    // Ids repeat between pages (2025 is the shear with compression and the
    // depth): name a field by its page, Text(page, id).
};
