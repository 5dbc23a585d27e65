// The line dispatcher: the single entry through which every model-file line
// reaches the model, and the head-line and option-line readers it calls.
//
// The file has no brackets. A head line (BODY, CONFIGURATION, COMPONENT
// CONFIGURATION, LEG, INSULATOR) opens a block that lasts until the next head
// line; element lines go into the newest body or configuration of an open
// block, leg and insulator sub-lines into the newest leg or insulator.

#include "model/Body.h"
#include "model/ComponentConfiguration.h"
#include "model/ModelData.h"
#include "model/ModelRecords.h"
#include "model/NumberText.h"
#include "model/OptionLines.h"
#include "model/RecordCount.h"
#include "model/RecordTokenizer.h"
#include "model/Insulator.h"
#include "model/Leg.h"
#include "modelfile/LineKinds.h"
#include "modelfile/LoadCaseRecord.h"
#include "modelfile/SectionRecords.h"

#include <type_traits>

namespace {

// The record a line made (the last of its kind) keeps the line as it stands as its
// source line when another text was read in its place.
template <class Record>
void KeepSourceLine(const CModelArray<Record>& records, const std::string& read, const std::string& source)
{
    // The last record may not come from this line, since a reader can refuse a line or find
    // nothing in it. Comparing the stored text with the text just read keeps an older record's
    // different source line from being overwritten.
    Record* last = records.Last();
    if (!last) return;
    // Some record types hold their source line as a SharedLine and others as a plain string. The
    // choice must be made at compile time, because view() does not exist on a string.
    if constexpr (std::is_same_v<decltype(last->SourceLine), SharedLine>) {
        if (last->SourceLine.view() == read) last->SourceLine = SharedLine(source);
    } else {
        if (last->SourceLine == read) last->SourceLine = source;
    }
}

} // namespace

// The entry for a line with nothing prepared: it is classified and read entirely in the overload
// below.
int CModelData::ParseLine(const std::string& line, const SharedLine* shared)
{
    return ParseLine(line, shared, ReadAhead{});
}

// Takes one line to the reader of its kind and returns the section code. The caller may have done
// part of the work already: ahead can bring the section code, a finished joint or member, and the
// line as it stands in the file when line is an altered text. It is taken by value because its
// records are moved into the model.
int CModelData::ParseLine(const std::string& line, const SharedLine* shared, ReadAhead ahead)
{
    // These pointers reflect the block left open by the lines before this one; a head line changes
    // the flags below, but the pointers only follow at the next call. With no block open they are
    // null, and element lines are then dropped silently.
    CConfig* config = InConfigurationBlock ? Configurations.Last() : nullptr;
    CBody* body = InBodyBlock ? Bodies.Last() : nullptr;
    CLeg* leg = InLegBlock ? Legs.Last() : nullptr;
    CInsulator* insulator = InInsulatorBlock ? Insulators.Last() : nullptr;
    // Element lines go into the configuration or the body of the open block.
    CConfig* target = config ? config : static_cast<CConfig*>(body);
    // The number passed on to joints, members, plates and the like is that of the open
    // configuration or body, counted from 1: elements of the third body get 3.
    const int number = config ? config->ConfigNumber : body ? body->BodyNumber : 0;

    // Sets all four flags together, so that opening one block closes the others and at most one is
    // open. Setting a single flag elsewhere would let element lines land in a block that has
    // ended.
    auto openBlock = [this](int configuration, int bodyBlock, int legBlock, int insulatorBlock) {
        InConfigurationBlock = static_cast<std::uint8_t>(configuration);
        InBodyBlock = static_cast<std::uint8_t>(bodyBlock);
        InLegBlock = static_cast<std::uint8_t>(legBlock);
        InInsulatorBlock = static_cast<std::uint8_t>(insulatorBlock);
    };

    // A negative code means that the line was not classified beforehand.
    const int section = ahead.section >= 0 ? ahead.section : ClassifyLine(line);
    switch (section) {
    case kSectionOption:
        openBlock(0, 0, 0, 0);
        ParseOptionLine(line);
        break;
    case kSectionLoadCase:
        // Option, load case, material and section lines close the open block, so an element line
        // that follows one of them is dropped until a new head line comes.
        openBlock(0, 0, 0, 0);
        // AddLoadCase only stores the record and returns its label; entering the label in the list
        // of known load cases is done here, as for the load lines below.
        AddLoadCaseLabel(AddLoadCase(line));
        break;
    case kSectionMaterial:
        openBlock(0, 0, 0, 0);
        AddMaterial(line);
        break;
    case kSectionSection:
        openBlock(0, 0, 0, 0);
        AddSection(line);
        break;
    case kSectionConfiguration:
        openBlock(1, 0, 0, 0);
        ParseConfigurationLine(line);
        break;
    case kSectionBody:
        openBlock(0, 1, 0, 0);
        ParseBodyLine(line);
        break;
    case kSectionJoint:
        // A joint prepared beforehand is moved in as it is and the text is not read again;
        // otherwise the line is parsed, with shared passed on so that the text need not be copied.
        // Members follow the same scheme.
        if (target && ahead.joint) target->AddJoint(std::move(ahead.joint), number);
        else if (target) target->AddJointLine(line, number, shared);
        break;
    case kSectionWireAttachment:
        if (target) target->AddWireAttachmentLine(line, number);
        break;
    case kSectionMember:
        if (target && ahead.member) target->AddMember(std::move(ahead.member), number, ahead.labelLater);
        else if (target) target->AddMemberLine(line, number, shared);
        break;
    case kSectionPlate:
        if (target) target->AddPlateLine(line, number);
        break;
    case kSectionMemberGroup:
        if (target) target->AddMemberGroupLine(line, number);
        break;
    case kSectionWindArea:
        // Wind areas are taken by configurations only; inside a body the line is ignored, unlike
        // the other element lines.
        if (config) config->AddWindAreaLine(line);
        break;
    case kSectionWindPanel:
        if (target) target->AddWindPanelLine(line);
        break;
    case kSectionLadder:
        if (target) target->AddLadderLine(line);
        break;
    case kSectionPlatform:
        if (target) target->AddPlatformLine(line);
        break;
    case kSectionSupport:
        if (target) target->AddSupportLine(line);
        break;
    case kSectionJointLoad:
        // A load names its load case, and the label is listed even when no LOAD CASE line for it
        // has been read. The list can therefore hold more labels than there are load case records.
        if (target) AddLoadCaseLabel(target->AddJointLoadLine(line));
        break;
    case kSectionVStringLoad:
        if (target) AddLoadCaseLabel(target->AddVStringLoadLine(line));
        break;
    case kSectionWireLoad:
        if (target) AddLoadCaseLabel(target->AddWireLoadLine(line));
        break;
    case kSectionLeg:
        openBlock(0, 0, 1, 0);
        ParseLegLine(line);
        break;
    case kSectionComponentConfiguration:
        openBlock(1, 0, 0, 0);
        ParseComponentConfigurationLine(line);
        break;
    case kSectionInsulator:
        openBlock(0, 0, 0, 1);
        ParseInsulatorLine(line);
        break;
    default:
        // The sub-line codes of legs and insulators each form one unbroken range, so two range
        // tests replace a case for each code. A sub-line outside its own kind of block is dropped.
        if (section >= kSectionLegFirst && section <= kSectionLegLast) {
            if (leg) leg->ParseSubLine(line, section, this);
        } else if (section >= kSectionInsulatorFirst && section <= kSectionInsulatorLast) {
            if (insulator) insulator->ParseSubLine(line, section, this);
        }
        // Comments, unrecognised lines and OUTLINE build nothing.
        break;
    }
    // Must come after the switch above, because the record to be changed is the last one of its
    // array only once it has been added. The target pointer is still right here: lines that add
    // elements do not open or close a block.
    if (ahead.source) {
        const std::string& source = *ahead.source;
        switch (section) {
        case kSectionOption:
            // An option line may be of either kind or of neither, so both arrays are tried and the
            // text comparison in KeepSourceLine decides.
            KeepSourceLine(WindProfiles, line, source);
            KeepSourceLine(Bolts, line, source);
            // Redundants and design profiles are read from their source line when first
            // used, so it stays the text read: no value of theirs is refused today, and
            // the line as it stands would bring a refused one back.
            break;
        case kSectionLoadCase: KeepSourceLine(LoadCases, line, source); break;
        default:
            if (!target) break;
            switch (section) {
            case kSectionJoint: KeepSourceLine(target->Joints, line, source); break;
            case kSectionWireAttachment: KeepSourceLine(target->WireAttachments, line, source); break;
            case kSectionMember: KeepSourceLine(target->Members, line, source); break;
            case kSectionPlate: KeepSourceLine(target->Plates, line, source); break;
            case kSectionMemberGroup: KeepSourceLine(target->MemberGroups, line, source); break;
            case kSectionWindArea: KeepSourceLine(target->WindAreas, line, source); break;
            case kSectionWindPanel: KeepSourceLine(target->WindPanels, line, source); break;
            case kSectionLadder: KeepSourceLine(target->Ladders, line, source); break;
            case kSectionPlatform: KeepSourceLine(target->Platforms, line, source); break;
            case kSectionSupport: KeepSourceLine(target->Supports, line, source); break;
            case kSectionJointLoad: KeepSourceLine(target->JointLoads, line, source); break;
            case kSectionVStringLoad: KeepSourceLine(target->VStringLoads, line, source); break;
            case kSectionWireLoad: KeepSourceLine(target->WireLoads, line, source); break;
            default: break;
            }
        }
    }
    return section;
}

// Keeps the labels unique and in the order first met: 1, 2, 1 gives two entries. The comparison is
// exact, so labels that differ only in letter case are both listed. An empty label, as from a load
// line that names no load case, is passed over.
void CModelData::AddLoadCaseLabel(const std::string& label)
{
    if (label.empty()) return;
    for (const std::string& known : LoadCaseLabels)
        if (known == label) return;
    LoadCaseLabels.push_back(label);
}

std::string CModelData::AddLoadCase(const std::string& line)
{
    // The named profile is found only by its exact name among the profiles read
    // so far; an unknown name leaves the wind type's built-in profile.
    std::unique_ptr<CLoadCase> loadCase = ReadLoadCase(line, WindProfiles);
    // Copied before the record is moved away, since the pointer is null afterwards.
    const std::string label = loadCase->LoadCase;
    AppendRecord(LoadCases, std::move(loadCase), "load case");
    return label;
}

void CModelData::ApplyDefaultWindProfile(CLoadCase* loadCase)
{
    if (loadCase) loadCase->ApplyDefaultWindProfile();
}

void CModelData::AddMaterial(const std::string& line)
{
    auto material = std::make_unique<CMaterial>();
    if (!ParseMaterialLine(line, *material)) return;
    // Tested before the capacity check, so a repeated number is dropped without counting against
    // the limit.
    if (Materials.contains(material->Mat)) return; // the first MAT line of a number wins
    CheckRecordCapacity(MaterialCount(), "material");
    // The key is copied out first because the material pointer is given away in the same call.
    const std::uint16_t number = material->Mat;
    Materials.emplace(number, std::move(material));
}

// SectionList owns every accepted section, repeated descriptions included, while Sections is an
// index by description holding plain pointers into it. A section must not be removed from the list
// without removing its index entry, or the entry dangles.
void CModelData::AddSection(const std::string& line)
{
    auto section = std::make_unique<CSectionV9>();
    if (!ParseSectionLine(line, *section)) return;
    CheckRecordCapacity(static_cast<int>(SectionList.size()), "section");
    // The first section of a description stays the one that is found by name; a later one is still
    // listed and leaves a warning.
    if (Sections.contains(section->Description)) {
        SectionWarnings.push_back(Format("Section %d - %s description has been repeated", section->SectionId,
                                         section->Description.c_str()));
    } else {
        Sections.emplace(section->Description, section.get());
    }
    SectionList.push_back(std::move(section));
}

// The items are handled in the order of the line, and the recover items go to the body made by the
// BODY item. If they stand before it, there is no body yet and they are ignored.
void CModelData::ParseBodyLine(const std::string& line)
{
    CBody* created = nullptr;
    ForEachRecordItem(line, [&](const std::string& keyword, const std::string& value) {
        if (keyword == "BODY") {
            auto body = std::make_unique<CBody>();
            // Counted before the body is added, so the first body gets number 1.
            body->BodyNumber = static_cast<std::uint16_t>(BodyCount() + 1);
            body->Model = this;
            body->Name = value;
            // Moving the owner does not move the body, so this pointer stays good for the later
            // items of the line.
            created = body.get();
            const int n = AppendRecord(Bodies, std::move(body), "body");
            // Writes the name at the index AppendRecord returned, which ties BodyNames to the
            // positions in Bodies. The other name lists filled with SetLabelAt work alike.
            SetLabelAt(BodyNames, n, value);
        } else if (keyword == "RECOVER BODY") {
            if (created) created->RecoverBody = value;
        } else if (keyword == "RECOVER JOINT") {
            if (!created) return;
            StringList elements;
            SplitList(value, elements);
            // "12,15" sets both recover joints; a single element leaves the second as it was, and
            // a third is ignored.
            for (std::size_t i = 0; i < elements.size() && i < 2; ++i)
                created->RecoverJoint[i] = StringToUShort(elements[i]);
        }
    });
}

CConfig* CModelData::AddConfiguration(const std::string& text) { return AddConfiguration(NewConfiguration(text)); }

// Builds the record without adding it. It has no number until AddConfiguration takes it, so it can
// be prepared apart from the model's list.
std::unique_ptr<CConfig> CModelData::NewConfiguration(const std::string& text)
{
    auto config = std::make_unique<CConfig>();
    config->Model = this;
    // CONFIGURATION has 13 letters, and all that follows them is taken as the name, without
    // trimming here. The length test matters because substr throws when the start lies past the
    // end; a shorter text gives an empty name.
    config->Name = text.size() > 13 ? text.substr(13) : std::string();
    return config;
}

// Takes ownership, gives the next number counting from 1, and returns a pointer that the model
// owns. The number depends on how many configurations are already in, so they must be added in
// file order.
CConfig* CModelData::AddConfiguration(std::unique_ptr<CConfig> config)
{
    CheckRecordCapacity(ConfigurationCount(), "configuration");
    config->ConfigNumber = static_cast<std::uint16_t>(ConfigurationCount() + 1);
    CConfig* created = config.get();
    const int n = Configurations.Add(std::move(config));
    SetLabelAt(ConfigurationLabels, n, created->Name);
    return created;
}

void CModelData::ParseConfigurationLine(const std::string& line)
{
    AddConfiguration(line);
}

void CModelData::ParseComponentConfigurationLine(const std::string& line)
{
    // Checked before any item is read, so a line over the limit does not reach the list.
    CheckRecordCapacity(ComponentConfigurationCount(), "component configuration");
    auto record = std::make_unique<CComponentConfiguration>();
    record->Model = this;
    ForEachRecordItem(line, [&](const std::string& keyword, const std::string& value) {
        if (keyword == "COMPONENT CONFIGURATION") {
            record->ComponentConfiguration = value;
        } else if (keyword == "BODY") {
            // Accepts exactly LEG1 to LEG4. The digit test must stay, since the digit is turned
            // into an index into Legs: LEG1 is entry 0 and LEG4 entry 3.
            record->BODY = value;
        } else if (keyword.size() == 4 && keyword.compare(0, 3, "LEG") == 0 && keyword[3] >= '1' &&
                   keyword[3] <= '4') {
            ComponentLeg& leg = record->Legs[keyword[3] - '1'];
            StringList elements;
            SplitList(value, elements);
            leg.Name = elements.empty() ? std::string() : elements[0];
            // The first element is the leg's name and the next four are its joints: "LEG2 =
            // A,10,11,12,13" gives Legs[1] the name A and Jnt[0] to Jnt[3] the values 10 to 13.
            // Further elements are ignored, and missing ones leave their joint as constructed.
            for (std::size_t i = 1; i < elements.size() && i <= 4; ++i) leg.Jnt[i - 1] = ParseLeadingInt(elements[i]);
        }
    });
    const std::string label = record->ComponentConfiguration;
    const int n = ComponentConfigurations.Add(std::move(record));
    SetLabelAt(ComponentConfigurationLabels, n, label);
}

// Each LEG item adds a leg that holds only its name. Its values come with the sub-lines that
// follow, which ParseLine sends to the newest leg, so the leg has to be last in the list by then.
void CModelData::ParseLegLine(const std::string& line)
{
    ForEachRecordItem(line, [&](const std::string& keyword, const std::string& value) {
        if (keyword != "LEG") return;
        auto leg = std::make_unique<CLeg>();
        leg->Leg = value;
        const int n = AppendRecord(Legs, std::move(leg), "leg extension");
        SetLabelAt(LegNames, n, value);
    });
}

// Works as ParseLegLine does, for insulators: the name now, the rest from the sub-lines.
void CModelData::ParseInsulatorLine(const std::string& line)
{
    ForEachRecordItem(line, [&](const std::string& keyword, const std::string& value) {
        if (keyword != "INSULATOR") return;
        auto insulator = std::make_unique<CInsulator>();
        insulator->Insulator = value;
        const int n = AppendRecord(Insulators, std::move(insulator), "insulator");
        SetLabelAt(InsulatorNames, n, value);
    });
}

// ---------------------------------------------------------------- option lines

void CModelData::ParseOptionLine(const std::string& line)
{
    // The second step of classification: ParseLine knows only that this is an option line, and the
    // keyword decides here which reader gets it. Unknown kinds are dropped.
    switch (ClassifyOptionLine(line)) {
    case kOptionGeneralInfo: ParseGeneralInfoLine(line); break;
    case kOptionLoadFactors: ParseDeadLoadFactorsLine(line); break;
    case kOptionWindProfile: ParseWindProfileLine(line); break;
    case kOptionAdf: ParseAdfLine(line); break;
    case kOptionShape: ParseShapeLine(line); break;
    case kOptionBolt: ParseBoltLine(line); break;
    case kOptionAnalysis: ParseAnalysisLine(line); break;
    case kOptionRedundant: ParseRedundantLine(line); break;
    case kOptionProfile: ParseProfileLine(line); break;
    default: break;
    }
}

void CModelData::ParseGeneralInfoLine(const std::string& line) { ReadGeneralInfoLine(*this, line); }
void CModelData::ParseDeadLoadFactorsLine(const std::string& line) { ReadDeadLoadFactorsLine(*this, line); }
void CModelData::ParseAdfLine(const std::string& line) { ReadAdfLine(*this, line); }
void CModelData::ParseShapeLine(const std::string& line) { ReadShapeLine(*this, line); }
void CModelData::ParseAnalysisLine(const std::string& line) { ReadAnalysisLine(*this, line); }

void CModelData::ParseWindProfileLine(const std::string& line)
{
    std::unique_ptr<CWindProfile> profile = ReadWindProfileRecord(line);
    const std::string name = profile->WindProfile;
    AppendRecord(WindProfiles, std::move(profile), "wind profile");
    // The name is added even when empty, so each profile read here adds one name; redundants and
    // design profiles skip empty names.
    WindProfileNames.push_back(name);
}

void CModelData::ParseBoltLine(const std::string& line)
{
    // The defaults are applied while the bolt is still outside the list, so the model passed along
    // holds only the bolts read before it.
    std::unique_ptr<CBolt> bolt = ReadBoltRecord(line);
    CheckRecordCapacity(BoltCount(), "bolt");
    ::ApplyDefaultBolt(*this, *bolt);
    Bolts.Add(std::move(bolt));
}

void CModelData::ParseRedundantLine(const std::string& line)
{
    // The reader gets two lookups instead of the model: sections are found by description,
    // materials by number, both in what the model holds.
    std::unique_ptr<CRedundant> redundant = ReadRedundantRecord(
        line, [this](const std::string& description) { return FindSection(description); },
        [this](std::uint16_t number) { return GetMaterial(number); });
    const std::string label = redundant->Redundant;
    AppendRecord(Redundants, std::move(redundant), "redundant");
    // A redundant without a label is stored but not listed, so after one of these an index into
    // RedundantLabels no longer matches the index into Redundants.
    if (!label.empty()) RedundantLabels.push_back(label);
}

void CModelData::ParseProfileLine(const std::string& line)
{
    std::unique_ptr<CMemberDesignProfile> profile = ReadDesignProfileRecord(line);
    const std::string name = profile->Profile;
    AppendRecord(DesignProfiles, std::move(profile), "design profile");
    // As with redundants, only named profiles are listed, so look a profile up by its name and not
    // by its place in this list.
    if (!name.empty()) DesignProfileNames.push_back(name);
}
