#pragma once
// Rows of the result summaries across configurations: one row per member
// group label (and per distinct section, material and capacity) with the
// governing forces and where they occur, the combined-stress rows of frame
// models, the footing rows, and the connection, rupture, stitch, redundant and
// worker-load rows built from them. The CModelData operations that build them
// are declared in model/ModelData.h and defined in ResultSummaries.cpp and
// ConnectionSummaries.cpp.
//
// Rows are plain values appended to the caller's vector, in the order their
// groups are first met. They borrow the member groups (and sections and
// materials) of generated configurations: use them before the model changes.
// Forces in kips; configuration and load case numbers 0 where none applies.

#include "model/Config.h"
#include "model/LabelOrder.h"
#include "model/MemberGroup.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CMemberGroup;
class CSectionV9;
class CMaterial;

struct SummaryReportDataStruct {
    CMemberGroup* Group = nullptr;
    double MaxTension = 0.0;
    std::int16_t TensionConfiguration = 0;
    std::int16_t TensionLoadCase = 0;
    double MaxCompression = 0.0; // positive
    std::int16_t CompressionConfiguration = 0;
    std::int16_t CompressionLoadCase = 0;
    int Bolts = 0;
    int ShearPlanes = 0;
    int BearingSurfaces = 0;
    double ShearCapacity = 0.0;
    double BearingCapacity = 0.0;
};

// One governing combined-stress case of a label: the record, the component
// configuration and the load case where it occurs.
struct CombinedStressCase {
    CombinedStressStruct Ratios;
    std::int16_t Configuration = 0;
    int LoadCase = 0;
};

struct SummaryReportFrameDataStruct {
    CMemberGroup* Group = nullptr;
    CombinedStressCase Tension;     // ratios only; the tension flag stays 0
    CombinedStressCase Compression; // ratios only
    CombinedStressCase Combined;    // the complete record
};

struct FootingSummaryDataStruct {
    int Configuration = 0;
    std::string LoadCase;
    double MaxCompression = 0.0; // largest positive FZ
    double MaxUplift = 0.0;      // largest -FZ with FZ <= 0
    double MaxShear = 0.0;       // horizontal components of the leg diagonal forces
    double MinShear = 0.0;
};

struct ConnectionSummaryStruct {
    CMemberGroup* Group = nullptr;
    double BoltDiameter = 0.0; // inches; negative for a welded connection
    double BoltFu = 0.0;       // ksi
    int Bolts = 0;
    int ShearPlanes = 0;
    int ThreadsIncluded = 0;
    double ShearCapacity = 0.0;
    int BearingSurfaces = 0;
    double BearingCapacity = 0.0;
    double MaxForce = 0.0;
    double StressRatio = 0.0;
};

struct RuptureSummaryStruct {
    CMemberGroup* Group = nullptr;
    double RuptureCapacity = 0.0;
    double MaxTension = 0.0;
    double StressRatio = 0.0;
};

struct StitchLengthStruct {
    CMemberGroup* Group = nullptr;
    double KlrCrit = 0.0;
    double ThreeQuarterKlrCrit = 0.0;
    double Rz = 0.0;              // inches; -1 when no single angle of the section is catalogued
    double MaxStitchLength = 0.0; // inches; negative when Rz is -1
};

struct RedundantSummaryStruct {
    CMemberGroup* Group = nullptr;
    const CSectionV9* Section = nullptr;
    const CMaterial* Material = nullptr;
    double GoverningKlr = 0.0;
    double WorkerLoadRatio = 0.0;
};

struct WorkerLoadSummaryStruct {
    CMemberGroup* Group = nullptr;
    double WorkerLoadRatio = 0.0;
};

// Re-orders rows whose Group leads them by group label: each row, in its old
// order, goes before the first row already placed whose label CompareLabels
// puts after it, else at the end. Rows of equal labels keep their order. The
// insertion is kept (rather than a library sort) because the label order is
// not guaranteed to be a strict weak order for every pair of texts.
template <class Row>
void SortSummaryReportData(std::vector<Row>& rows)
{
    static const std::string kNoLabel;
    const auto label = [](const Row& row) -> const std::string& {
        return row.Group ? row.Group->MemberGroup : kNoLabel;
    };
    std::vector<std::size_t> order;
    order.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string& mine = label(rows[i]);
        std::size_t at = 0;
        while (at < order.size() && CompareLabels(mine, label(rows[order[at]])) != -1) ++at;
        order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), i);
    }
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    for (std::size_t i : order) sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}
