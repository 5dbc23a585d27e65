/*
 * Turns the table rows of one structure into the load-case and wire-load lines for its model.
 * Calculate guards CalculateSteps, which picks the load-case definitions that fit the structure,
 * checks them, writes the load-case lines, finds MaxSpan and then computes BOL and AOL forces per
 * load case and attachment. Configuration mistakes are gathered in Errors and shown together,
 * whereas bad table data throws CQuarbError and ends the run at once; both set ErrorFlag. Forces
 * stay in pounds until CheckLoadBound and CreateWireLoadLines turn them into kips. The steps share
 * member lists and MaxSpan, so their order is fixed.
 */
#include "wireload/WireCalculations.h"

#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "model/WrittenValues.h"
#include "model/Services.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// The columns of the cells that a force names when it is refused.
constexpr int kStructureTSpanColumn = 10;
constexpr int kStructureVSpanColumn = 11;
constexpr int kWireDiameterColumn = 1;
constexpr int kWireUnitWeightColumn = 2;
constexpr int kWireSubconductorsColumn = 3;

// The position in this table is used as a number elsewhere: 0 to 5 are the C names, 6 and 7 the G
// names, 8 to 16 the F names. IsAttachmentAtLocation compares against these ranges, and the
// hardware weight and its column are found by the same index, so the order must not change.
const char* const kAttachmentNames[kAttachmentCount] = {"C1", "C2", "C3", "C4", "C5", "C6", "G1", "G2", "F1",
                                                        "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9"};

// The weather cases of the Wire Definition's tension columns, in column order.
const char* const kTensionCases[kTensionCaseCount] = {"0-25-0In",  "2R-4-0In", "1-8-0In",
                                                      "3R-4-0In",  "1.5-8-0In", "4R-4-0In",
                                                      "2-8-0In",   "0.25-8-15In", "0-0-30In"};

const char* const kUnexpectedError =
    "An unexpected error occured while running the load calculator. No specific information is available.";

double Radians(double degrees) { return degrees * kDrqPi / 180.0; }
double Degrees(double radians) { return radians * 180.0 / kDrqPi; }

bool Contains(const StringList& list, const std::string& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

// A thrown text shown with "Error - " in front, once.
std::string ErrorText(const std::string& text)
{
    return text.compare(0, 8, "Error - ") == 0 ? text : "Error - " + text;
}

} // namespace

// Packs two facts into one number: twice the kind code plus 1 for a double circuit. A
// double-circuit steel pole gives 2 * 2 + 1 = 5, which CalculateSteps splits again by / 2 and % 2.
// A kind other than the two poles gives code 0, and circuits other than DOUBLE count as single.
int ClassifyStructureKind(const std::string& kind, const std::string& circuits)
{
    const std::string k = ToUpper(kind);
    const int doubleCircuit = ToUpper(circuits) == "DOUBLE" ? 1 : 0;
    const int kindCode = k == "WOOD POLE" ? 1 : k == "STEEL POLE" ? 2 : 0;
    return 2 * kindCode + doubleCircuit;
}

// Text that matches none of the names, empty text included, counts as a full dead end.
// UpdateModelFile uses the same function to decide whether conductor loads are merged.
int ClassifyConfiguration(const std::string& type)
{
    const std::string t = ToUpper(type);
    if (t == "STRAIN DEADEND" || t == "STRAIN DEAD END") return kStrainDeadEnd;
    if (t == "LIGHT SUSPENSION") return kLightSuspension;
    if (t == "MEDIUM SUSPENSION") return kMediumSuspension;
    if (t == "HEAVY SUSPENSION") return kHeavySuspension;
    return kFullDeadEnd;
}

// The name has to match in letter case too. The -1 must not reach an array index: the Fill
// functions cast the result to an unsigned position, which works because AddCalcItem lets in names
// from Attachments alone.
int GetAttachmentIndex(const std::string& attachment)
{
    for (int i = 0; i < kAttachmentCount; ++i)
        if (attachment == kAttachmentNames[i]) return i;
    return -1;
}

bool IsAttachmentAtLocation(int location, const std::string& attachment)
{
    const int index = GetAttachmentIndex(attachment);
    if (index < 0) return false;
    switch (location) {
    case kLocationC123: return index <= 2;
    case kLocationC456: return index >= 3 && index <= 5;
    case kLocationC123456: return index <= 5;
    case kLocationG12: return index == 6 || index == 7;
    case kLocationG1: return index == 6;
    case kLocationG2: return index == 7;
    default: break;
    }
    // Single locations are runs of consecutive codes, six for C and nine for F, so the offset from
    // the first code gives the name's index: kLocationF1 + 2 matches index 10, which is F3.
    if (location >= kLocationC1 && location <= kLocationC1 + 5) return index == location - kLocationC1;
    if (location >= kLocationF1 && location <= kLocationF1 + 8) return index == 8 + (location - kLocationF1);
    return false;
}

// The order given here becomes the order of the items and so of the lines written. A name that is
// no group comes back alone, and AddCalcItem drops it if the structure does not have it.
StringList ExpandAttachmentGroup(const std::string& attachment)
{
    if (attachment == "ALL")
        return {"C1", "C2", "C3", "C4", "C5", "C6", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "G1", "G2"};
    if (attachment == "ALL_C") return {"C1", "C2", "C3", "C4", "C5", "C6"};
    if (attachment == "ALL_F") return {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9"};
    if (attachment == "ALL_G") return {"G1", "G2"};
    return {attachment};
}

CWireCalculations::CWireCalculations(const CDRQView& view, const CDRQConfiguration& configuration)
    : View(view), Configuration(configuration)
{
}

void CWireCalculations::ShowErrorList()
{
    if (ShowErrors) {
        ShowErrors(Errors);
        return;
    }
    std::string text;
    for (const std::string& e : Errors) text += (text.empty() ? "" : "\n") + e;
    // The text goes through "%s" because names quoted in the messages may hold percent signs that
    // would otherwise be read as formats.
    ShowMessage("%s", text.c_str());
}

void CWireCalculations::Calculate(int row)
{
    // A finished run is kept: later calls return without touching the results, also when the run
    // ended with listed configuration errors. After an exception Done is not set, so another call
    // starts over.
    if (Done) return;
    Errors.clear();
    ErrorFlag = 0;
    StructureRows.clear();
    try {
        CalculateSteps(row);
    } catch (const CQuarbError& e) {
        ShowMessage("%s", ErrorText(e.what()).c_str());
        ErrorFlag = 1;
    } catch (const std::exception& e) {
        ShowMessage("Error - %.255s", e.what());
        ErrorFlag = 1;
    } catch (...) {
        ShowMessage("%s", kUnexpectedError);
        ErrorFlag = 1;
    }
}

void CWireCalculations::CalculateSteps(int row)
{
    if (!View.GetStructureRows(StructureRows, row)) throw CQuarbError("Error - could not find structure list info");
    if (StructureRows.empty()) throw CQuarbError("Error - invalid pointer to StructureListStruct");
    // The first row speaks for the structure as a whole: serial number, tower type, ice zone, wind
    // speed and crossing are read from it, even where further rows hold other values.
    const StructureListStruct& first = *StructureRows.front();
    Definition = StructureDefinitionStruct();
    if (!View.GetStructureDefinition(Definition, first.TowerType))
        throw CQuarbError("Error - could not find structure definition");

    // The kind comes from the Configuration column (Lattice Steel, Wood Pole,
    // Steel Pole); the Type column holds the dead-end or suspension type.
    StructureClass = ClassifyStructureKind(Definition.Configuration, Definition.Circuits);
    ConfigurationClass = ClassifyConfiguration(Definition.Type);
    // Both zone values are exact in binary, so == is reliable. A zone other than 1.0 and 0.75
    // falls to index 0, the IceZoneHalf mark.
    IceZoneIndex = first.IceZone == 1.0 ? 2 : first.IceZone == 0.75 ? 1 : 0;
    WindSpeed = ParseLeadingInt(first.ExtWindSpeed);

    // Holds pointers into Configuration's list, so that list must not change while the calculation
    // uses them.
    SelectedDefinitions.clear();
    const int kind = StructureClass / 2;
    const bool doubleCircuit = StructureClass % 2 == 1;
    for (const LoadCaseDefinitionStruct& d : Configuration.LoadCaseDefinitions) {
        const int kindMark = kind == 0 ? d.LatticeSteel : kind == 1 ? d.WoodPole : d.SteelPole;
        const int circuitMark = doubleCircuit ? d.DoubleCircuit : d.SingleCircuit;
        int configurationMark = 0;
        switch (ConfigurationClass) {
        case kFullDeadEnd: configurationMark = d.FullDeadEnd; break;
        case kStrainDeadEnd: configurationMark = d.StrainDeadEnd; break;
        case kLightSuspension: configurationMark = d.LightSuspension; break;
        case kMediumSuspension: configurationMark = d.MediumSuspension; break;
        default: configurationMark = d.HeavySuspension; break;
        }
        const int iceMark = IceZoneIndex == 0 ? d.IceZoneHalf : IceZoneIndex == 1 ? d.IceZoneThreeQuarter : d.IceZoneOne;
        // A speed other than 85, 90 or 95 takes the mark for 100.
        const int windMark = WindSpeed == 85   ? d.WindSpeed85
                             : WindSpeed == 90 ? d.WindSpeed90
                             : WindSpeed == 95 ? d.WindSpeed95
                                               : d.WindSpeed100;
        // A definition is taken when its five marks are all set. A light-suspension wood pole with
        // a single circuit, ice zone 0.75 and wind 90 needs WoodPole, SingleCircuit,
        // LightSuspension, IceZoneThreeQuarter and WindSpeed90.
        if (kindMark && circuitMark && configurationMark && iceMark && windMark) SelectedDefinitions.push_back(&d);
    }

    CheckConfiguration();
    if (!Errors.empty()) {
        ShowErrorList();
        ErrorFlag = 1;
        // Done is set although no loads were produced, so another call does not show the same
        // errors again.
        Done = 1;
        return;
    }

    CollectAttachments();
    // Has to follow CollectAttachments, whose result it reads, and come before the line builders:
    // a definition dropped here gives neither a load case nor a wire load. A blank
    // RequiredAttachment makes no demand.
    std::erase_if(SelectedDefinitions, [this](const LoadCaseDefinitionStruct* d) {
        const std::string required = Trim(d->RequiredAttachment);
        return !required.empty() && !Contains(Attachments, required);
    });

    CreateLoadCaseLines();
    if (!Errors.empty()) {
        ShowErrorList();
        ErrorFlag = 1;
        Done = 1;
        return;
    }

    // Each side keeps its longest span, and a row for both sides lends half to each. A BOL row of
    // 700 and a both-sides row of 800 give max(700, 400) + 400 = 1100 feet, which is above the 900
    // from which ForceY uses the definition's span factor.
    double maxBOL = 0.0;
    double maxAOL = 0.0;
    for (const auto& r : StructureRows) {
        if (r->Direction == kDirectionBOL) maxBOL = std::max(maxBOL, r->TSpan);
        else if (r->Direction == kDirectionAOL) maxAOL = std::max(maxAOL, r->TSpan);
        else if (r->Direction == kDirectionBoth) {
            maxBOL = std::max(maxBOL, r->TSpan / 2.0);
            maxAOL = std::max(maxAOL, r->TSpan / 2.0);
        }
    }
    MaxSpan = maxBOL + maxAOL;
    if (MaxSpan < 900.0)
        Listing.push_back(Format("***** %s  Maximum Span for all wires is %f feet. A span Factor = 1.000 will be "
                                 "used for all wires.",
                                 first.SerialNumber.c_str(), MaxSpan));
    else
        Listing.push_back(Format("***** %s  Maximum Span for all wires is %f feet. A span Factor = 0.700 will be "
                                 "used for all wires when appropriate.",
                                 first.SerialNumber.c_str(), MaxSpan));
    Listing.emplace_back();

    CreateWireLoadLines();
    Done = 1;
}

// Gathers mistakes instead of stopping at the first, so the user sees them together. The messages
// are per definition row: a wrong name in three selected rows is reported three times.
void CWireCalculations::CheckConfiguration()
{
    if (SelectedDefinitions.empty()) {
        Errors.push_back("No load cases were defined. Check the DRQ.Configuration file.");
        return;
    }
    for (const LoadCaseDefinitionStruct* d : SelectedDefinitions)
        if (!Configuration.FindAnalysisLoadCaseDefinition(d->LoadCase))
            Errors.push_back(Format("An error was found in the DRQ.Configuration file. The Quarb Load Case '%s' was "
                                    "not found. This load case was included in the Load Case Definition section and "
                                    "not found in the Analysis Load Case Definition section.",
                                    d->LoadCase.c_str()));
    static const char* const kValidAttachments[] = {"ALL", "ALL_C", "ALL_G", "ALL_F", "C1", "C2", "C3", "C4",
                                                    "C5",  "C6",    "G1",    "G2",    "F1", "F2", "F3", "F4",
                                                    "F5",  "F6",    "F7",    "F8",    "F9"};
    for (const LoadCaseDefinitionStruct* d : SelectedDefinitions) {
        const std::string upper = ToUpper(d->Attachment);
        if (std::none_of(std::begin(kValidAttachments), std::end(kValidAttachments),
                         [&](const char* a) { return upper == a; }))
            Errors.push_back(Format("An error was found in the DRQ.Configuration file. The Attachment '%s' is not "
                                    "valid.",
                                    d->Attachment.c_str()));
    }
    for (const LoadCaseDefinitionStruct* d : SelectedDefinitions) {
        if (ToUpper(d->BOLWireLoad) != "NONE" && !Configuration.FindWireLoadDefinition(d->BOLWireLoad))
            Errors.push_back(Format("An error was found in the DRQ.Configuration file. The BOL Wire Load '%s' was not "
                                    "found. This load was included in the Load Case Definition section and not found "
                                    "in the Wire Load Definition section.",
                                    d->BOLWireLoad.c_str()));
        if (ToUpper(d->AOLWireLoad) != "NONE" && !Configuration.FindWireLoadDefinition(d->AOLWireLoad))
            Errors.push_back(Format("An error was found in the DRQ.Configuration file. The AOL Wire Load '%s' was not "
                                    "found. This load was included in the Load Case Definition section and not found "
                                    "in the Wire Load Definition section.",
                                    d->AOLWireLoad.c_str()));
    }
}

// Rows are the outer loop, so the attachments stand in the order in which the rows bring them, and
// one that two rows share is listed once. A location that matches no name adds nothing.
void CWireCalculations::CollectAttachments()
{
    Attachments.clear();
    for (const auto& r : StructureRows)
        for (const char* name : kAttachmentNames)
            if (IsAttachmentAtLocation(r->Location, name) && !Contains(Attachments, name)) Attachments.push_back(name);
}

void CWireCalculations::CreateLoadCaseLines()
{
    LoadCaseLines.clear();
    const std::string& serial = StructureRows.front()->SerialNumber;
    StringList written;
    for (const LoadCaseDefinitionStruct* d : SelectedDefinitions) {
        // Several definitions can share a load case for different attachments, yet the model takes
        // a case name once; FindRefusedLoadLine would refuse a second line.
        if (Contains(written, d->LoadCase)) continue;
        const AnalysisLoadCaseDefinitionStruct* analysis = Configuration.FindAnalysisLoadCaseDefinition(d->LoadCase);
        if (!analysis) continue;
        if (serial.empty())
            Errors.push_back("Error detected while creating load case strings - the Serial Number was not specified");
        if (d->LoadCase.empty())
            Errors.push_back("Error detected while creating load case strings - the Load Case was not specified");
        const std::string name = serial + "_" + d->LoadCase;
        // The underscore counts: serial T1042 with case HW1 gives T1042_HW1, 9 characters. The
        // length is tested first and the label test follows in the else branch, since it covers
        // the length again and would report the name twice. It is also skipped when a part is
        // empty, which has its own message above.
        if (name.size() > kLoadCaseNameMaxLength)
            Errors.push_back(Format("Error detected while creating load case strings - the load case '%s' exceeds 15 "
                                    "characters",
                                    name.c_str()));
        else if (!serial.empty() && !d->LoadCase.empty() && !IsRecordLabel(name, kLoadCaseNameMaxLength))
            Errors.push_back(Format("Error detected while creating load case strings - the load case '%s' holds ';', "
                                    "'/' or a control character, which model files reserve",
                                    name.c_str()));
        std::string line = Format("Load Case = %s; Angle = %g; Vel = %g;", name.c_str(), analysis->WindDirection,
                                  analysis->Velocity);
        if (TypeSuffix) line += " Type = QVR;";
        LoadCaseLines.push_back(line);
        written.push_back(d->LoadCase);
    }
}

void CWireCalculations::AddCalcItem(std::vector<WireLoadCalcDataStruct>& items, const LoadCaseDefinitionStruct& row,
                                    const std::string& attachment) const
{
    if (!Contains(Attachments, attachment)) return;
    // The first definition to name a pair of load case and attachment wins. With C1 listed before
    // ALL_C for the same case, C1 keeps the wire loads of its own row and the group adds the
    // remaining C attachments.
    for (const WireLoadCalcDataStruct& item : items)
        if (item.Attachment == attachment && item.LoadCase == row.LoadCase) return;
    WireLoadCalcDataStruct item;
    item.SerialNumber = StructureRows.front()->SerialNumber;
    item.LoadCase = row.LoadCase;
    item.Attachment = attachment;
    item.BOLWireLoad = row.BOLWireLoad;
    item.AOLWireLoad = row.AOLWireLoad;
    items.push_back(std::move(item));
}

// Finds the tension in two steps: the wire load names a weather case, and the weather case picks
// the tension column of the wire.
double CWireCalculations::SideTension(const std::string& wireLoad, const WireDefinitionStruct& wire, bool aol,
                                      int& column) const
{
    // -1 says that no table cell stands behind the tension, and NameCells skips such a column.
    column = -1;
    if (wireLoad == "None") return 0.0;
    const WireLoadDefinitionStruct* definition = Configuration.FindWireLoadDefinition(wireLoad);
    if (!definition)
        throw CQuarbError(Format(aol ? "Error - AOL wire load definition not found (%s)"
                                     : "Error - BOL wire load definition not found (%s)",
                                 wireLoad.c_str()));
    if (definition->TensionCase == "None") return 0.0;
    for (int i = 0; i < kTensionCaseCount; ++i)
        if (definition->TensionCase == kTensionCases[i]) {
            // The tension columns start at 4 and follow the order of kTensionCases: 1-8-0In is
            // index 2, so Tension[2] and column 6.
            column = 4 + i;
            return wire.Tension[static_cast<std::size_t>(i)];
        }
    throw CQuarbError(Format(aol ? "Error - AOL WeatherCase not found (%s)" : "Error - BOL WeatherCase not found (%s)",
                             definition->TensionCase.c_str()));
}

void CWireCalculations::FillBOL(WireLoadCalcDataStruct& item, const StructureListStruct& row) const
{
    const StructureListStruct& first = *StructureRows.front();
    item.BOLLineAngle = row.LineAngle;
    item.BOLCrossing = first.Crossing;
    item.BOLIceZone = first.IceZone;
    item.BOLTSpan = row.TSpan;
    item.BOLVSpan = row.VSpan;
    item.BOLWire = row.Wire;
    WireDefinitionStruct wire;
    if (!View.GetWireDefinition(wire, item.BOLWire))
        throw CQuarbError(Format("Error - BOL wire definition not found (%s)", item.BOLWire.c_str()));
    item.BOLDiameter = wire.Diameter;
    item.BOLUnitWeight = wire.UnitWeight;
    item.BOLSubconductors = wire.Subconductors;
    item.BOLTension = SideTension(item.BOLWireLoad, wire, false, item.BOLTensionColumn);
    // A side carries half of the attachment's hardware weight: 200 lbs give 100 here, and FillAOL
    // books the other half.
    item.BOLHardwareWeight = Definition.HardwareWeight[static_cast<std::size_t>(GetAttachmentIndex(item.Attachment))] / 2.0;
    item.BOLStructureRow = row.Row;
    item.BOLWireRow = wire.Row;
    NoteHardwareCell(item);
}

void CWireCalculations::FillAOL(WireLoadCalcDataStruct& item, const StructureListStruct& row) const
{
    const StructureListStruct& first = *StructureRows.front();
    item.AOLLineAngle = row.LineAngle;
    item.AOLCrossing = first.Crossing;
    item.AOLIceZone = first.IceZone;
    item.AOLTSpan = row.TSpan;
    item.AOLVSpan = row.VSpan;
    item.AOLWire = row.Wire;
    WireDefinitionStruct wire;
    if (!View.GetWireDefinition(wire, item.AOLWire))
        throw CQuarbError(Format("Error - AOL wire definition not found (%s)", item.AOLWire.c_str()));
    item.AOLDiameter = wire.Diameter;
    item.AOLUnitWeight = wire.UnitWeight;
    item.AOLSubconductors = wire.Subconductors;
    item.AOLTension = SideTension(item.AOLWireLoad, wire, true, item.AOLTensionColumn);
    item.AOLHardwareWeight = Definition.HardwareWeight[static_cast<std::size_t>(GetAttachmentIndex(item.Attachment))] / 2.0;
    item.AOLStructureRow = row.Row;
    item.AOLWireRow = wire.Row;
    NoteHardwareCell(item);
}

void CWireCalculations::FillBoth(WireLoadCalcDataStruct& item, const StructureListStruct& row) const
{
    const StructureListStruct& first = *StructureRows.front();
    // A row for both sides is split in halves: angle 10, TSpan 800 and VSpan 900 become 5, 400 and
    // 450 per side, so that the two sides add up to the row. Tension is not split, since the wire
    // pulls with its full tension on either side.
    item.BOLLineAngle = item.AOLLineAngle = row.LineAngle / 2.0;
    item.BOLTSpan = item.AOLTSpan = row.TSpan / 2.0;
    item.BOLVSpan = item.AOLVSpan = row.VSpan / 2.0;
    item.BOLCrossing = item.AOLCrossing = first.Crossing;
    item.BOLIceZone = item.AOLIceZone = first.IceZone;
    item.BOLWire = item.AOLWire = row.Wire;
    WireDefinitionStruct wire;
    if (!View.GetWireDefinition(wire, row.Wire))
        throw CQuarbError(Format("Error - wire definition not found (%s)", row.Wire.c_str()));
    item.BOLDiameter = item.AOLDiameter = wire.Diameter;
    item.BOLUnitWeight = item.AOLUnitWeight = wire.UnitWeight;
    item.BOLSubconductors = item.AOLSubconductors = wire.Subconductors;
    item.BOLTension = SideTension(item.BOLWireLoad, wire, false, item.BOLTensionColumn);
    item.AOLTension = SideTension(item.AOLWireLoad, wire, true, item.AOLTensionColumn);
    item.BOLHardwareWeight = item.AOLHardwareWeight =
        Definition.HardwareWeight[static_cast<std::size_t>(GetAttachmentIndex(item.Attachment))] / 2.0;
    item.BOLStructureRow = item.AOLStructureRow = row.Row;
    item.BOLWireRow = item.AOLWireRow = wire.Row;
    NoteHardwareCell(item);
}

void CWireCalculations::FillCalcItem(WireLoadCalcDataStruct& item) const
{
    for (const auto& row : StructureRows) {
        if (row->Location == kLocationNone)
            throw CQuarbError(Format("location not found (%s)", StructureRows.front()->SerialNumber.c_str()));
        if (!IsAttachmentAtLocation(row->Location, item.Attachment)) continue;
        switch (row->Direction) {
        // If two rows give the same side of an attachment, the later one overwrites the earlier. A
        // side that no row gives keeps an empty wire name, and the force functions then answer 0.
        case kDirectionBOL: FillBOL(item, *row); break;
        case kDirectionAOL: FillAOL(item, *row); break;
        case kDirectionBoth: FillBoth(item, *row); break;
        default: break;
        }
    }
}

// The fields of one side of an item, so that one function computes both.
struct CWireCalculations::Side {
    const char* Name;
    // The strings are references into the item, so a Side must not outlive the item it was made
    // from.
    const std::string& WireLoad;
    double LineAngle;
    int Crossing;
    double TSpan;
    double VSpan;
    const std::string& Wire;
    double Diameter;
    double UnitWeight;
    double Subconductors;
    double Tension;
    double HardwareWeight;
    int StructureRow;
    int WireRow;
    int TensionColumn;

    static Side Of(const WireLoadCalcDataStruct& i, bool aol)
    {
        // The braces fill the members by position, so both lists have to follow the order of the
        // declarations above; a swapped pair of numbers would compile unnoticed.
        if (aol)
            return {"AOL",        i.AOLWireLoad, i.AOLLineAngle,     i.AOLCrossing, i.AOLTSpan, i.AOLVSpan, i.AOLWire,
                    i.AOLDiameter, i.AOLUnitWeight, i.AOLSubconductors, i.AOLTension, i.AOLHardwareWeight,
                    i.AOLStructureRow, i.AOLWireRow, i.AOLTensionColumn};
        return {"BOL",        i.BOLWireLoad, i.BOLLineAngle,     i.BOLCrossing, i.BOLTSpan, i.BOLVSpan, i.BOLWire,
                i.BOLDiameter, i.BOLUnitWeight, i.BOLSubconductors, i.BOLTension, i.BOLHardwareWeight,
                i.BOLStructureRow, i.BOLWireRow, i.BOLTensionColumn};
    }
};

std::string CWireCalculations::NameCells(std::initializer_list<std::tuple<DrqGrid, int, int>> cells) const
{
    std::string text;
    for (const auto& [grid, row, column] : cells) {
        // Column -1 marks a cell that played no part, and a row of 0 or below is no data row.
        if (row <= 0 || column < 0) continue;
        const CTextGrid& table = View.GetGrid(grid);
        std::string heading = table.GetCellText(0, column);
        // Headings can hold line breaks, which would tear the one-line message apart.
        std::replace(heading.begin(), heading.end(), '\n', ' ');
        const char* name = grid == DrqGrid::StructureList    ? kStructureListName
                           : grid == DrqGrid::WireDefinition ? kWireDefinitionName
                                                             : kStructureDefinitionName;
        text += Format("%s%s Cell(%d,%d) %s = %s", text.empty() ? "" : ", ", name, row, column, heading.c_str(),
                       Trim(table.GetCellText(row, column)).c_str());
    }
    return text;
}

void CWireCalculations::NoteHardwareCell(WireLoadCalcDataStruct& item) const
{
    item.HardwareRow = Definition.Row;
    // The hardware columns start at 4 in the order of kAttachmentNames: C1 is column 4, G1 column
    // 10, F1 column 12.
    item.HardwareColumn = 4 + GetAttachmentIndex(item.Attachment);
}

// sources is a function so that the cell names are gathered for a refused load alone, not for each
// force computed.
void CWireCalculations::CheckLoadBound(double pounds, const WireLoadCalcDataStruct& item, bool aol, char axis,
                                       const std::function<std::string()>& sources) const
{
    // The kips as they are written (whole pounds), against the model's own bound.
    // A load that is no number at all is refused by its own message.
    const double kips = std::trunc(pounds) / 1000.0;
    // The cut to whole pounds makes -12345.9 lbs count as -12.345 kips. NaN and infinity pass
    // here, and ComputeWireLoads stops them once the three forces of the side are known.
    if (!std::isfinite(kips) || std::fabs(kips) <= kModelLoadBound) return;
    const std::string value = Format(std::fabs(kips) < 1e15 ? "%.3f" : "%g", kips);
    throw CQuarbError(Format("Error - the %s %c load (%s kips) is beyond %.0f kips, which no tower reaches and the "
                             "tower model refuses - Serial number %s, load case %s, attachment %s. It comes from %s.",
                             aol ? "AOL" : "BOL", axis, value.c_str(), kModelLoadBound, item.SerialNumber.c_str(),
                             item.LoadCase.c_str(), item.Attachment.c_str(), sources().c_str()));
}

double CWireCalculations::ForceX(const WireLoadCalcDataStruct& item, bool aol)
{
    const Side s = Side::Of(item, aol);
    if (!Configuration.FindAnalysisLoadCaseDefinition(item.LoadCase)) return 0.0;
    const WireLoadDefinitionStruct* d = Configuration.FindWireLoadDefinition(s.WireLoad);
    // This is the way out for a side whose wire load is NONE and has no definition: the listing
    // says so and the force is 0.
    if (!d) {
        Listing.push_back(Format("  %s Wire Load Definition was not found. %s X = 0.0 lbs", s.Name, s.Name));
        return 0.0;
    }
    if (s.Wire.empty()) {
        Listing.push_back(Format("  %s Wire was not found. %s X = 0.0 lbs", s.Name, s.Name));
        return 0.0;
    }
    double t = s.Tension;
    if (t < 0.0)
        throw CQuarbError(Format("Error - invalid %s tension (%g) - Serial number %s, load case %s, attachment %s",
                                 s.Name, t, item.SerialNumber.c_str(), item.LoadCase.c_str(), item.Attachment.c_str()));
    if (s.Crossing) t *= d->CrossingTension;
    const double theta = Radians(std::fabs(s.LineAngle));
    // The constant load is in kips and is turned into pounds, and the sum is taken per
    // subconductor. A tension of 5000 lbs at angle 0 with impact 1, overload 1.5, no constant load
    // and 2 subconductors gives 15000 lbs.
    double x = (t * std::cos(theta) * d->ImpactFactor * d->OverloadFactorL + d->ConstantLoadX * 1000.0) * s.Subconductors;
    // AOL pulls the other way along the line, so equal loads on the two sides cancel when
    // MergeConductorWireLoads adds them.
    if (aol) x = -x;
    CheckLoadBound(x, item, aol, 'X', [&] {
        return NameCells({{DrqGrid::WireDefinition, s.WireRow, s.TensionColumn},
                          {DrqGrid::WireDefinition, s.WireRow, kWireSubconductorsColumn}});
    });
    Listing.push_back(Format("  %s X = (%0.1f lbs x cos(%0.3f) x %0.3f x %0.3f + %0.3f) x %0.1f = %0.0f lbs", s.Name, t,
                             Degrees(theta), d->ImpactFactor, d->OverloadFactorL, d->ConstantLoadX * 1000.0,
                             s.Subconductors, x));
    return x;
}

double CWireCalculations::ForceY(const WireLoadCalcDataStruct& item, bool aol)
{
    const Side s = Side::Of(item, aol);
    const AnalysisLoadCaseDefinitionStruct* lc = Configuration.FindAnalysisLoadCaseDefinition(item.LoadCase);
    if (!lc) {
        Listing.push_back(Format("  %s Analysis Load Case was not found. %s Y = 0.0 lbs", s.Name, s.Name));
        return 0.0;
    }
    const WireLoadDefinitionStruct* d = Configuration.FindWireLoadDefinition(s.WireLoad);
    if (!d) {
        Listing.push_back(Format("  %s Wire Load Definition was not found. %s Y = 0.0 lbs", s.Name, s.Name));
        return 0.0;
    }
    if (s.Wire.empty()) {
        Listing.push_back(Format("  %s Wire was not found. %s Y = 0.0 lbs", s.Name, s.Name));
        return 0.0;
    }
    if (s.TSpan <= 0.0)
        throw CQuarbError(Format("Error - invalid %s TSpan (%g) - Serial number %s, load case %s, attachment %s", s.Name,
                                 s.TSpan, item.SerialNumber.c_str(), item.LoadCase.c_str(), item.Attachment.c_str()));
    double t = s.Tension;
    if (t < 0.0)
        throw CQuarbError(Format(aol ? "Error - invalid AOL tension  (%g) - Serial number %s, load case %s, attachment %s"
                                     : "Error - invalid BOL tension (%g) - Serial number %s, load case %s, attachment %s",
                                 t, item.SerialNumber.c_str(), item.LoadCase.c_str(), item.Attachment.c_str()));
    const double direction = std::sin(Radians(lc->WindDirection));
    // Diameter and ice are in inches, and ice adds to both ends of the diameter. For 1.0 with 0.5
    // of ice, 2.0 / 12 = 0.167 ft, times a pressure of 8 gives 1.33 lbs per foot. The squared sine
    // weakens a slanting wind: 90 degrees keeps it whole, 30 degrees a quarter, 0 nothing.
    double w = (s.Diameter + 2.0 * d->IceThickness) / 12.0 * d->WindPressure * direction * direction;
    double f = MaxSpan < 900.0 ? 1.0 : d->SpanFactor;
    // On double circuits these four attachments keep a factor of 1, whatever MaxSpan says.
    if (ToUpper(Definition.Circuits) == "DOUBLE" &&
        (item.Attachment == "G2" || item.Attachment == "G1" || item.Attachment == "C4" || item.Attachment == "C1"))
        f = 1.0;
    if (s.Crossing) {
        w *= d->CrossingWind;
        t *= d->CrossingTension;
    }
    const double theta = Radians(std::fabs(s.LineAngle));
    const double spanPart = s.TSpan * w * f * d->OverloadFactorT;
    const double tensionPart = t * std::sin(theta) * d->ImpactFactor * d->OverloadFactorL;
    // Both sides get the same sign, so their loads add instead of cancelling as in ForceX. With
    // 400 ft, 1.5 lbs per foot, factor 1 and overload 2.5 the wind part is 1500; 5000 lbs at 30
    // degrees with factors of 1 add 2500, giving -4000 for one subconductor without a constant
    // load.
    const double y = -(spanPart + (tensionPart + d->ConstantLoadY * 1000.0)) * s.Subconductors;
    CheckLoadBound(y, item, aol, 'Y', [&] {
        // The message points to the cells of the larger part, which does most to carry the load
        // past the bound.
        if (std::fabs(spanPart) >= std::fabs(tensionPart))
            return NameCells({{DrqGrid::StructureList, s.StructureRow, kStructureTSpanColumn},
                              {DrqGrid::WireDefinition, s.WireRow, kWireDiameterColumn},
                              {DrqGrid::WireDefinition, s.WireRow, kWireSubconductorsColumn}});
        return NameCells({{DrqGrid::WireDefinition, s.WireRow, s.TensionColumn},
                          {DrqGrid::WireDefinition, s.WireRow, kWireSubconductorsColumn}});
    });
    Listing.push_back(Format("  %s Y = (%0.1f ft x %0.3f plf x %0.3f x %0.3f + (%0.1f lbs x sin(%0.3f) x %0.3f x %0.3f "
                             "+ %0.3f)) x %0.1f = %0.0f lbs",
                             s.Name, s.TSpan, w, f, d->OverloadFactorT, t, Degrees(theta), d->ImpactFactor,
                             d->OverloadFactorL, d->ConstantLoadY * 1000.0, s.Subconductors, y));
    return y;
}

double CWireCalculations::ForceZ(const WireLoadCalcDataStruct& item, bool aol)
{
    const Side s = Side::Of(item, aol);
    const WireLoadDefinitionStruct* d = Configuration.FindWireLoadDefinition(s.WireLoad);
    if (!d) {
        Listing.push_back(Format("  %s Wire Load Definition was not found. %s Z = 0.0 lbs", s.Name, s.Name));
        return 0.0;
    }
    if (s.Wire.empty()) {
        Listing.push_back(Format("  %s Wire was not found. %s Z = 0.0 lbs", s.Name, s.Name));
        return 0.0;
    }
    double p = s.UnitWeight;
    if (d->IceThickness != 0.0 && d->IceDensity != 0.0) {
        const double r = s.Diameter / 2.0;
        const double t = d->IceThickness;
        // Adds the weight of the ice ring: outer circle less wire circle in square inches, over
        // 144 for square feet, times the density. Diameter 1.0 with 0.5 of ice gives 3.1416 * (1.0
        // - 0.25) = 2.356, over 144 = 0.01636, and a density of 57 makes 0.93 lbs per foot.
        p += ((r + t) * kDrqPi * (r + t) - r * kDrqPi * r) / 144.0 * d->IceDensity;
    }
    // Comes after the ice, so a crossing scales the ice weight as well.
    if (s.Crossing) p *= d->CrossingLineWeight;
    // The cells of the wire's weight part: its span, unit weight (and diameter under ice) and subconductors.
    const auto WeightCells = [&] {
        // The diameter matters to the weight through the ice alone; without ice its column becomes
        // -1 and NameCells leaves the cell out.
        const bool ice = d->IceThickness != 0.0 && d->IceDensity != 0.0;
        return NameCells({{DrqGrid::StructureList, s.StructureRow, kStructureVSpanColumn},
                          {DrqGrid::WireDefinition, s.WireRow, kWireUnitWeightColumn},
                          {DrqGrid::WireDefinition, s.WireRow, ice ? kWireDiameterColumn : -1},
                          {DrqGrid::WireDefinition, s.WireRow, kWireSubconductorsColumn}});
    };
    if (d->ConstructionSlope == 0.0) {
        // Hardware weight stands outside the subconductor factor, as it counts once per side, but
        // inside the overload factor. 1.0 lbs per foot over 500 ft with 2 subconductors, 100 lbs
        // of hardware and overload 1.5 give -(1000 + 100) * 1.5 = -1650 lbs. A negative VSpan
        // works against the weight.
        const double z =
            -((p * s.VSpan + d->ConstantLoadZ * 1000.0) * s.Subconductors + s.HardwareWeight) * d->OverloadFactorV;
        CheckLoadBound(z, item, aol, 'Z', [&] {
            if (std::fabs(p * s.VSpan * s.Subconductors) >= std::fabs(s.HardwareWeight)) return WeightCells();
            return NameCells({{DrqGrid::StructureDefinition, item.HardwareRow, item.HardwareColumn}});
        });
        Listing.push_back(Format("  %s Z = ((%0.1f ft x  %0.3f plf +  %0.3f) x %0.1f + %0.1f lbs) x %0.3f = %0.0f lbs",
                                 s.Name, s.VSpan, p, d->ConstantLoadZ * 1000.0, s.Subconductors, s.HardwareWeight,
                                 d->OverloadFactorV, z));
        return z;
    }
    // In a construction case the vertical load rests on BOL alone, and AOL is listed as 0 without
    // being computed.
    if (aol) {
        Listing.push_back("  AOL Z = 0.0 lbs");
        return 0.0;
    }
    // The pulling line of a construction case adds its vertical share of 1.33
    // times the plain tension.
    const double slope = 1.0 / std::sqrt(d->ConstructionSlope * d->ConstructionSlope + 1.0);
    // slope is the vertical share of a line that runs ConstructionSlope out for 1 down: 3 gives 1
    // / sqrt(10) = 0.316, so 5000 lbs of tension add 5000 * 1.33 * 0.316, about 2100 lbs per
    // subconductor. The tension is used without the crossing factor, while p already has its own.
    const double z = -((s.Tension * 1.33 * slope + p * s.VSpan) * s.Subconductors + s.HardwareWeight) * d->OverloadFactorV;
    CheckLoadBound(z, item, aol, 'Z', [&] {
        const double pulling = std::fabs(s.Tension * 1.33 * slope * s.Subconductors);
        const double weight = std::fabs(p * s.VSpan * s.Subconductors);
        // Three parts compete here, and ties go to pulling first, then weight, then hardware.
        if (pulling >= weight && pulling >= std::fabs(s.HardwareWeight))
            return NameCells({{DrqGrid::WireDefinition, s.WireRow, s.TensionColumn},
                              {DrqGrid::WireDefinition, s.WireRow, kWireSubconductorsColumn}});
        if (weight >= std::fabs(s.HardwareWeight)) return WeightCells();
        return NameCells({{DrqGrid::StructureDefinition, item.HardwareRow, item.HardwareColumn}});
    });
    Listing.push_back(Format("  BOL Z = ((%0.1f ft x %0.3f plf + %0.1f lbs x 1.33 x %0.4f) x %0.1f + %0.1f lbs) x %0.3f "
                             "= %0.0f lbs",
                             s.VSpan, p, s.Tension, slope, s.Subconductors, s.HardwareWeight, d->OverloadFactorV, z));
    return z;
}

double CWireCalculations::BOLX(const WireLoadCalcDataStruct& item) { return ForceX(item, false); }
double CWireCalculations::BOLY(const WireLoadCalcDataStruct& item) { return ForceY(item, false); }
double CWireCalculations::BOLZ(const WireLoadCalcDataStruct& item) { return ForceZ(item, false); }
double CWireCalculations::AOLX(const WireLoadCalcDataStruct& item) { return ForceX(item, true); }
double CWireCalculations::AOLY(const WireLoadCalcDataStruct& item) { return ForceY(item, true); }
double CWireCalculations::AOLZ(const WireLoadCalcDataStruct& item) { return ForceZ(item, true); }

void CWireCalculations::ComputeWireLoads()
{
    WireLoads.clear();
    // A row whose location names no attachment would otherwise lose its loads
    // without a word whenever no other row of the structure gives an attachment.
    for (const auto& row : StructureRows)
        if (row->Location == kLocationNone)
            throw CQuarbError(Format("location not found (%s)", StructureRows.front()->SerialNumber.c_str()));
    std::vector<WireLoadCalcDataStruct> items;
    for (const LoadCaseDefinitionStruct* d : SelectedDefinitions)
        for (const std::string& name : ExpandAttachmentGroup(d->Attachment)) AddCalcItem(items, *d, name);
    for (WireLoadCalcDataStruct& item : items) FillCalcItem(item);
    for (const WireLoadCalcDataStruct& item : items) {
        Listing.push_back(Format("%s, Loadcase = %s, Attachment = %s", item.SerialNumber.c_str(), item.LoadCase.c_str(),
                                 item.Attachment.c_str()));
        // BOL and AOL of an item are pushed one after the other. MergeConductorWireLoads joins
        // neighbouring lines alone, so it depends on this order.
        for (const bool aol : {false, true}) {
            const double x = aol ? AOLX(item) : BOLX(item);
            const double y = aol ? AOLY(item) : BOLY(item);
            const double z = aol ? AOLZ(item) : BOLZ(item);
            // A load that is no finite number would be dropped below, or written
            // as text the model refuses.
            const double forces[3] = {x, y, z};
            for (int k = 0; k < 3; ++k)
                if (!std::isfinite(forces[k]))
                    throw CQuarbError(Format("Error - the %s %c load (%g lbs) is not a finite number - Serial number "
                                             "%s, load case %s, attachment %s",
                                             aol ? "AOL" : "BOL", "XYZ"[k], forces[k], item.SerialNumber.c_str(),
                                             item.LoadCase.c_str(), item.Attachment.c_str()));
            if (std::fabs(x) > 0.1 || std::fabs(y) > 0.1 || std::fabs(z) > 0.1)
                WireLoads.push_back({item.SerialNumber, item.LoadCase, item.Attachment, x, y, z});
        }
        Listing.emplace_back();
    }
}

void CWireCalculations::CreateWireLoadLines()
{
    ComputeWireLoads();
    WireLoadLines.clear();
    for (const WireLoadStruct& load : WireLoads) {
        const std::string name = load.SerialNumber + "_" + load.LoadCase;
        std::string parts;
        const double forces[3] = {load.X, load.Y, load.Z};
        const char* const keys[3] = {"FX", "FY", "FZ"};
        for (int i = 0; i < 3; ++i) {
            // Fractions of a pound are cut, not rounded: -1234.9 lbs becomes -1.234 kips, the same
            // value CheckLoadBound tested.
            const double kips = std::trunc(forces[i]) / 1000.0;
            // Forces up to 50 lbs are dropped: 50 gives 0.050 and is left out, 51 gives 0.051 and
            // is written.
            if (!(std::fabs(kips) > 0.05)) continue;
            const std::string value = Format("%0.3f", kips);
            if (!IsWrittenNumber(value))
                throw CQuarbError(Format("Error - the load %s = %g kips does not fit the model file's numbers (at "
                                         "most %zu characters) - Serial number %s, load case %s, attachment %s",
                                         keys[i], kips, kMaxWrittenNumberLength, load.SerialNumber.c_str(),
                                         load.LoadCase.c_str(), load.Attachment.c_str()));
            parts += Format(" %s = %s;", keys[i], value.c_str());
        }
        // A load whose three forces were dropped gets no line. If that happens to one side alone,
        // the other side's line finds no partner and stays unmerged.
        if (!parts.empty())
            WireLoadLines.push_back(Format("Wire Load = %s; Attach = %s;", name.c_str(), load.Attachment.c_str()) + parts);
    }
}
