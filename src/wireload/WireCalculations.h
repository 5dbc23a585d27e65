#pragma once
// The calculation of one structure of the Structure List: which analysis load
// cases apply (from the embedded configuration), one load-case line per load
// case, the back-on-line (BOL) and ahead-on-line (AOL) wire forces X, Y, Z of
// every attachment and load case as wire-load lines, a listing that spells out
// every force, and the problems found.
//
// X runs along the line, Y across it, Z up. Forces are in pounds inside and kips
// in the written lines; spans in feet, diameters and ice in inches, wind
// pressure in psf, ice density in pcf, angles in degrees. Degrees and radians
// convert with 3.14159, as the load tables were made with.
//
// One object serves a whole run on the run's worker thread; it borrows the view
// (whose tables do not change during a run) and the configuration.

#include "model/Common.h"
#include "wireload/DRQConfiguration.h"
#include "wireload/DRQView.h"
#include "wireload/WireLoadRecords.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

inline constexpr double kDrqPi = 3.14159;

enum StructureClassCode : int {
    kLatticeSteelSingle = 0, kLatticeSteelDouble, kWoodPoleSingle, kWoodPoleDouble, kSteelPoleSingle, kSteelPoleDouble
};
enum ConfigurationClassCode : int {
    kFullDeadEnd = 0, kStrainDeadEnd, kLightSuspension, kMediumSuspension, kHeavySuspension
};

// Kind text ("Lattice Steel", "Wood Pole", "Steel Pole") and circuits text
// ("Single", "Double"), letter case ignored, to a StructureClassCode.
int ClassifyStructureKind(const std::string& kind, const std::string& circuits);
// Structure type ("Full Dead End" ... "Heavy Suspension"), letter case ignored;
// any other text is a full dead end.
int ClassifyConfiguration(const std::string& type);
// Whether location code `location` covers attachment `attachment` ("C1" ...).
bool IsAttachmentAtLocation(int location, const std::string& attachment);
// Index of an attachment name in the order C1 to C6, G1, G2, F1 to F9; -1 for none.
int GetAttachmentIndex(const std::string& attachment);

class CWireCalculations {
public:
    struct WireLoadCalcDataStruct {
        std::string SerialNumber;
        std::string LoadCase;
        std::string Attachment;
        std::string BOLWireLoad;
        std::string AOLWireLoad;
        double BOLLineAngle = 0.0;
        int BOLCrossing = 0;
        double BOLIceZone = 0.0;
        double BOLTSpan = 0.0;
        double BOLVSpan = 0.0;
        std::string BOLWire;
        double BOLDiameter = 0.0;
        double BOLUnitWeight = 0.0;
        double BOLSubconductors = 0.0;
        double BOLTension = 0.0;
        double BOLHardwareWeight = 0.0;
        double AOLLineAngle = 0.0;
        int AOLCrossing = 0;
        double AOLIceZone = 0.0;
        double AOLTSpan = 0.0;
        double AOLVSpan = 0.0;
        std::string AOLWire;
        double AOLDiameter = 0.0;
        double AOLUnitWeight = 0.0;
        double AOLSubconductors = 0.0;
        double AOLTension = 0.0;
        double AOLHardwareWeight = 0.0;
        // The cells the values came from (0, or -1 for a column: none): each
        // side's Structure List row and Wire Definition row, its tension column,
        // and the hardware weight's Structure Definition row and column.
        int BOLStructureRow = 0;
        int AOLStructureRow = 0;
        int BOLWireRow = 0;
        int AOLWireRow = 0;
        int BOLTensionColumn = -1;
        int AOLTensionColumn = -1;
        int HardwareRow = 0;
        int HardwareColumn = -1;
    };

    struct WireLoadStruct {
        std::string SerialNumber;
        std::string LoadCase;
        std::string Attachment;
        double X = 0.0;
        double Y = 0.0;
        double Z = 0.0;
    };

    CWireCalculations(const CDRQView& view, const CDRQConfiguration& configuration);

    int TypeSuffix = 0;
    int ErrorFlag = 0;
    StructureRowList StructureRows;
    StringList Errors;
    int Done = 0;
    StringList LoadCaseLines;
    StringList WireLoadLines;
    StringList Listing;
    std::vector<const LoadCaseDefinitionStruct*> SelectedDefinitions;
    StructureDefinitionStruct Definition;
    StringList Attachments;
    int StructureClass = 0;
    int ConfigurationClass = 0;
    int IceZoneIndex = 0;
    int WindSpeed = 0;
    double MaxSpan = 0.0;
    std::vector<WireLoadStruct> WireLoads;

    // Shows the collected configuration and naming errors (the error dialog).
    // Unset: one message box with the errors, one per line.
    std::function<void(const StringList&)> ShowErrors;

    // Calculates the structure whose first row is Structure List row `row`.
    // Never throws: a failure sets ErrorFlag and is shown as a message.
    void Calculate(int row);

    void CheckConfiguration();
    void CollectAttachments();
    void CreateLoadCaseLines();
    void CreateWireLoadLines();
    void ComputeWireLoads();

    double BOLX(const WireLoadCalcDataStruct& item);
    double BOLY(const WireLoadCalcDataStruct& item);
    double BOLZ(const WireLoadCalcDataStruct& item);
    double AOLX(const WireLoadCalcDataStruct& item);
    double AOLY(const WireLoadCalcDataStruct& item);
    double AOLZ(const WireLoadCalcDataStruct& item);

private:
    struct Side;
    void CalculateSteps(int row);
    void ShowErrorList();
    void AddCalcItem(std::vector<WireLoadCalcDataStruct>& items, const LoadCaseDefinitionStruct& row,
                     const std::string& attachment) const;
    void FillCalcItem(WireLoadCalcDataStruct& item) const;
    void FillBOL(WireLoadCalcDataStruct& item, const StructureListStruct& row) const;
    void FillAOL(WireLoadCalcDataStruct& item, const StructureListStruct& row) const;
    void FillBoth(WireLoadCalcDataStruct& item, const StructureListStruct& row) const;
    // The tension of the side's weather case; `column` is set to its Wire
    // Definition column (-1 when the case takes none).
    double SideTension(const std::string& wireLoad, const WireDefinitionStruct& wire, bool aol, int& column) const;
    // "<table> Cell(row,column) <heading> = <text>" of each cell given (row 0 or
    // column -1: left out), joined with ", ".
    std::string NameCells(std::initializer_list<std::tuple<DrqGrid, int, int>> cells) const;
    // Refuses a force (pounds) whose kips the model's input check would refuse,
    // naming the cells of the force's largest part (`sources`).
    void CheckLoadBound(double pounds, const WireLoadCalcDataStruct& item, bool aol, char axis,
                        const std::function<std::string()>& sources) const;
    // The hardware weight's cell of the item's attachment.
    void NoteHardwareCell(WireLoadCalcDataStruct& item) const;
    double ForceX(const WireLoadCalcDataStruct& item, bool aol);
    double ForceY(const WireLoadCalcDataStruct& item, bool aol);
    double ForceZ(const WireLoadCalcDataStruct& item, bool aol);

    const CDRQView& View;
    const CDRQConfiguration& Configuration;
};

// The names an Attachment text of the configuration stands for ("ALL" is C1 to
// C6, F1 to F9, G1, G2; "ALL_C", "ALL_F", "ALL_G" their groups; other text itself).
StringList ExpandAttachmentGroup(const std::string& attachment);
