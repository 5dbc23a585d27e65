#pragma once
// DRQ's embedded load configuration (resource 318, "DRQ.Configuration"): the
// wire catalogue, the load parameters of each wire load, the wind of each
// analysis load case and the table that decides which load cases and wire
// loads a structure gets.
//
// The text's only syntax: "BEGIN SECTION - name" opens a section, "END SECTION -
// name" closes it, and inside a section every line that is neither empty nor
// starts with "/" is a row read by fixed columns (1-based, inclusive). A text
// field is empty when the line is shorter than its last column.
//
// One object is read once per process (GetDRQConfiguration) and never changed
// afterwards, so any thread may read it. Tests build their own from text.

#include "model/Common.h"

#include <string>
#include <vector>

inline constexpr int kDrqConfigurationResource = 318;

struct WireDataStruct {
    std::string Type;       // "Conductor", "Ground Wire" or "Fiber"
    std::string Wire;
    std::string Diameter;   // inches, as text
    std::string UnitWeight; // pounds per foot, as text
    int Common = 0;
};

struct WireLoadDefinitionStruct {
    std::string Label;
    double ConstantLoadX = 0.0; // kips per subconductor
    double ConstantLoadY = 0.0;
    double ConstantLoadZ = 0.0;
    double WindPressure = 0.0; // psf
    double IceThickness = 0.0; // inches, radial
    double IceDensity = 0.0;   // pcf
    double SpanFactor = 0.0;
    double ImpactFactor = 0.0;
    double OverloadFactorV = 0.0;
    double OverloadFactorT = 0.0;
    double OverloadFactorL = 0.0;
    double ConstructionSlope = 0.0;
    double CrossingLineWeight = 0.0;
    double CrossingWind = 0.0;
    double CrossingTension = 0.0;
    std::string TensionCase;
    std::string VSpanCase;
};

struct AnalysisLoadCaseDefinitionStruct {
    std::string Label;
    double Velocity = 0.0;      // mph
    double WindDirection = 0.0; // degrees
};

struct LoadCaseDefinitionStruct {
    int LatticeSteel = 0, WoodPole = 0, SteelPole = 0;
    int SingleCircuit = 0, DoubleCircuit = 0;
    int FullDeadEnd = 0, StrainDeadEnd = 0, LightSuspension = 0, MediumSuspension = 0, HeavySuspension = 0;
    int IceZoneHalf = 0, IceZoneThreeQuarter = 0, IceZoneOne = 0;
    int WindSpeed85 = 0, WindSpeed90 = 0, WindSpeed95 = 0, WindSpeed100 = 0;
    std::string LoadCase;
    std::string Attachment;
    std::string BOLWireLoad;
    std::string AOLWireLoad;
    std::string RequiredAttachment;
};

class CDRQConfiguration {
public:
    // The kept lines: section marker lines and rows, in text order.
    StringList ConfigurationLines;
    std::vector<LoadCaseDefinitionStruct> LoadCaseDefinitions;
    std::vector<AnalysisLoadCaseDefinitionStruct> AnalysisLoadCaseDefinitions;
    std::vector<WireLoadDefinitionStruct> WireLoadDefinitions;
    std::vector<WireDataStruct> WireData;

    // Classifies the lines of the text and reads the four sections.
    void Load(const StringList& resourceLines);
    // The rows of section `name`: the kept lines after "BEGIN SECTION - name" up
    // to the first line equal to "END SECTION - name" (none when absent).
    void GetConfigurationSection(const std::string& name, StringList& rows) const;

    // First record whose Label equals `label` exactly; null when none.
    const WireLoadDefinitionStruct* FindWireLoadDefinition(const std::string& label) const;
    const AnalysisLoadCaseDefinitionStruct* FindAnalysisLoadCaseDefinition(const std::string& label) const;
};

// Fixed-column fields of a configuration row (columns 1-based, inclusive).
std::string ConfigurationText(const std::string& line, int first, int last);
double ConfigurationNumber(const std::string& line, int first, int last);
int ConfigurationMark(const std::string& line, int column);

// The lines of resource 318; false when it is missing, empty or too large (the
// last with "Error loading file - unexpected file size.").
bool ReadConfigurationResource(StringList& lines);
// The process's configuration, read from the resource on first use. A resource
// that cannot be read gives "Error - failed to read configuration file from
// resource" once and an empty configuration.
const CDRQConfiguration& GetDRQConfiguration();
