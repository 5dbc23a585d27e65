#include "modelfile/MemberGroupRecord.h"

#include "modelfile/RecordNumbers.h"

#include "model/MemberGroupFieldRules.h"

#include "modelfile/ElementRecordReading.h"
#include "modelfile/RecordFieldEditors.h"
#include "modelfile/RecordWriting.h"

#include <array>

namespace {

// Compression equation words by code 1 to 10.
constexpr std::array<const char*, 10> kEquationWords = {"AUTO", "UC", "UCN", "UN", "OC",
                                                        "OCN", "ON", "BC", "BCN", "BN"};
constexpr std::array<const char*, 10> kEquationWritten = {"Auto", "UC", "UCN", "UN", "OC",
                                                          "OCN", "ON", "BC", "BCN", "BN"};

// What the windows show for each code, in code order.
constexpr std::array<const char*, 10> kEquationTexts = {"Auto",
                                                        "Concentric - Unrestrained",
                                                        "Concentric/Normal - Unrestrained",
                                                        "Normal eccentricities - Unrestrained",
                                                        "Concentric - One end restrained",
                                                        "Concentric/Normal - One end restrained",
                                                        "Normal eccentricities - One end restrained",
                                                        "Concentric - Both ends restrained",
                                                        "Concentric/Normal - Both ends restrained",
                                                        "Normal eccentricities - Both ends restrained"};

}  // namespace

const RecordItemReader<CMemberGroup>& MemberGroupItemReader()
{
    using G = CMemberGroup;
    // Flags are set by "T" in any case and cleared by any other text; the compression
    // equation is its word's code (1 to 10), any other text 0.
    static const RecordItemReader<G> reader = [] {
        const std::vector<const char*> flag = {nullptr, "T"};
        std::vector<const char*> equations = {nullptr};
        equations.insert(equations.end(), kEquationWords.begin(), kEquationWords.end());
        return RecordItemReader<G>({
            {"Member Group", 0, ItemRead::Text, ReadInto<&G::MemberGroup>()},
            {"MType", 0, ItemRead::Integer, ReadInto<&G::MType>()},
            {"Section", 0, ItemRead::Text, ReadInto<&G::SectionName>()},
            {"Mat", 0, ItemRead::Label, ReadInto<&G::Mat>()},
            {"Redundant", 0, ItemRead::Text, ReadInto<&G::Redundant>()},
            {"Cont", 0, ItemRead::Text, ReadInto<&G::Cont>()},
            {"Eq", 0, ItemRead::Code, ReadInto<&G::Eq>(), equations, 0},
            {"Eqx", 0, ItemRead::Label, ReadInto<&G::Eqx>()},
            {"Eqz", 0, ItemRead::Label, ReadInto<&G::Eqz>()},
            {"NI", 0, ItemRead::Code, ReadInto<&G::NI>(), flag, 0},
            {"Lx", 0, ItemRead::Real, ReadInto<&G::Lx>()},
            {"Lz", 0, ItemRead::Real, ReadInto<&G::Lz>()},
            {"Kx", 0, ItemRead::Real, ReadInto<&G::Kx>()},
            {"Kz", 0, ItemRead::Real, ReadInto<&G::Kz>()},
            {"Jtx", 0, ItemRead::Label, ReadInto<&G::Jtx>()},
            {"Jtz", 0, ItemRead::Label, ReadInto<&G::Jtz>()},
            // The Y axis forms name the same axis as the Z forms (the compression page
            // shows and saves them as Z): read into the Z fields, the later item winning.
            {"Eqy", 0, ItemRead::Label, ReadInto<&G::Eqz>()},
            {"Ly", 0, ItemRead::Real, ReadInto<&G::Lz>()},
            {"Ky", 0, ItemRead::Real, ReadInto<&G::Kz>()},
            {"Jty", 0, ItemRead::Label, ReadInto<&G::Jtz>()},
            {"2LX", 0, ItemRead::Code, ReadInto<&G::TwoLX>(), flag, 0},
            {"PT", 0, ItemRead::Code, ReadInto<&G::PT>(), flag, 0},
            {"TO", 0, ItemRead::Code, ReadInto<&G::TO>(), flag, 0},
            {"NoSum", 0, ItemRead::Code, ReadInto<&G::NoSum>(), flag, 0},
            {"Design", 0, ItemRead::Text, ReadInto<&G::Design>()},
            {"OLeg", 0, ItemRead::Label, ReadInto<&G::OLeg>()},
            {"Holes", 0, ItemRead::Real, ReadInto<&G::Holes>()},
            {"Bolt", 1, ItemRead::Text, ReadInto<&G::Bolt>()},
            {"Bolt", 2, ItemRead::Label, ReadInto<&G::BoltCount>()},
            {"Bolt", 3, ItemRead::Label, ReadInto<&G::ShearPlanes>()},
            {"Bolt", 4, ItemRead::Label, ReadInto<&G::BearingSurfaces>()},
            {"Rupture", 0, ItemRead::Real, ReadInto<&G::Rupture>()},
            {"Limit", 1, ItemRead::Label, ReadInto<&G::LimitCurve>()},
            {"Limit", 2, ItemRead::Label, ReadInto<&G::CVACompressionCurve>()},
            {"Limit", 3, ItemRead::Real, ReadInto<&G::LimitCompressionCapacity>()},
            {"Limit", 4, ItemRead::Real, ReadInto<&G::LimitTensionCapacity>()},
            {"Limit", 5, ItemRead::Label, ReadInto<&G::CVATensionCurve>()},
            {"Limit", 6, ItemRead::Label, ReadInto<&G::CVAFyCurve>()},
            {"WindWidth", 0, ItemRead::Real, ReadInto<&G::WindWidth>()},
            {"WindWidth", 0, ItemRead::Given, ReadInto<&G::WindWidthGiven>()},
            {"Def", 0, ItemRead::Label, ReadInto<&G::Def>()},
        });
    }();
    return reader;
}

std::unique_ptr<CMemberGroup> ParseMemberGroupLine(const std::string& line, int body)
{
    auto group = std::make_unique<CMemberGroup>();
    CMemberGroup& g = *group;
    g.SourceLine = line;
    g.BodyNumber = static_cast<std::uint16_t>(body);
    MemberGroupItemReader().Read(line, g);
    // A bolt named "WELD" (any case) is a welded connection.
    g.BoltDiameter = SameKeyword(g.Bolt, "WELD") ? -1.0 : 0.0;
    // A redundant group takes its section and material from the redundant
    // definition.
    if (!g.Redundant.empty()) {
        g.SectionName.clear();
        g.Mat = 0;
    }
    return group;
}

namespace {

// The rules of the group's items whose layout is their own (RecordItemWriting.h's Rule).

// A continuous group's name without its blanks at the end.
bool GroupContText(const CMemberGroup& g, std::string& text)
{
    text = TrimRight(g.Cont);
    return !text.empty();
}

// Beside a continuous group, a material other than the default 1 (left out, it reads back
// as 1).
bool GroupOwnMaterialText(const CMemberGroup& g, std::string& text)
{
    if (g.Mat == 1) return false;
    text = Format("%d", g.Mat);
    return true;
}

// One bracing of an axis: the length where it is above 0, else the ratio where it is, else
// the two joints where both are set.
bool BracingRatioText(double length, double ratio, std::string& text)
{
    if (length > 0.0 || !(ratio > 0.0)) return false;
    text = FormatRecordReal(ratio);
    return true;
}

bool BracingJointsText(double length, double ratio, const std::uint16_t (&joints)[2], std::string& text)
{
    if (length > 0.0 || ratio > 0.0 || joints[0] == 0 || joints[1] == 0) return false;
    text = Format("%d,%d", joints[0], joints[1]);
    return true;
}

bool GroupKxText(const CMemberGroup& g, std::string& text) { return BracingRatioText(g.Lx, g.Kx, text); }
bool GroupJtxText(const CMemberGroup& g, std::string& text) { return BracingJointsText(g.Lx, g.Kx, g.Jtx, text); }
bool GroupKzText(const CMemberGroup& g, std::string& text) { return BracingRatioText(g.Lz, g.Kz, text); }
bool GroupJtzText(const CMemberGroup& g, std::string& text) { return BracingJointsText(g.Lz, g.Kz, g.Jtz, text); }

// The bolt's name, its blanks at the end dropped; where the count, shear planes or bearing
// surfaces follow it, trimmed and up to its first comma, the name the reader takes back.
bool GroupBoltNameText(const CMemberGroup& g, std::string& text)
{
    if (g.BoltCount == 0 && g.ShearPlanes == 0 && g.BearingSurfaces == 0) text = TrimRight(g.Bolt);
    else text = Trim(g.Bolt.substr(0, g.Bolt.find(',')));
    return !text.empty();
}

// A width given is written whatever it is, 0 included (a given 0 is a width of 0, not the
// section's); one not given, unless it is 0.
bool GroupWindWidthText(const CMemberGroup& g, std::string& text)
{
    if (g.WindWidthGiven == 0 && g.WindWidth == 0.0) return false;
    text = FormatRecordReal(g.WindWidth);
    return true;
}

// The items after the section and material, alike in every layout.
std::vector<ItemWriteRow<CMemberGroup>> MemberGroupCommonRows()
{
    using G = CMemberGroup;
    const std::vector<const char*> flag = {"F", "T"};
    std::vector<const char*> equations = {nullptr};
    equations.insert(equations.end(), kEquationWritten.begin(), kEquationWritten.end());
    const auto rule = [](const char* keyword, bool (*text)(const G&, std::string&), int element = 0,
                         ItemList list = ItemList::Every) {
        ItemWriteRow<G> row{keyword, element, ItemWrite::Rule, WriteBy<G>(text)};
        row.list = list;
        return row;
    };
    const auto packed = [](ItemWriteRow<G> row) {
        row.list = ItemList::Packed;
        return row;
    };
    return {
        {"Eq", 0, ItemWrite::Code, WriteFrom<&G::Eq>(), ItemLeftOut::Never, equations},
        {"Eqx", 0, ItemWrite::Integer, WriteFrom<&G::Eqx>(), ItemLeftOut::Zero},
        {"Eqz", 0, ItemWrite::Integer, WriteFrom<&G::Eqz>(), ItemLeftOut::Zero},
        {"NI", 0, ItemWrite::Flag, WriteFrom<&G::NI>(), ItemLeftOut::Zero, flag},
        {"Lx", 0, ItemWrite::Real, WriteFrom<&G::Lx>(), ItemLeftOut::NotPositive},
        rule("Kx", &GroupKxText),
        rule("Jtx", &GroupJtxText),
        {"Lz", 0, ItemWrite::Real, WriteFrom<&G::Lz>(), ItemLeftOut::NotPositive},
        rule("Kz", &GroupKzText),
        rule("Jtz", &GroupJtzText),
        {"PT", 0, ItemWrite::Flag, WriteFrom<&G::PT>(), ItemLeftOut::Zero, flag},
        {"TO", 0, ItemWrite::Flag, WriteFrom<&G::TO>(), ItemLeftOut::Zero, flag},
        {"NoSum", 0, ItemWrite::Flag, WriteFrom<&G::NoSum>(), ItemLeftOut::Zero, flag},
        {"Design", 0, ItemWrite::Text, WriteFrom<&G::Design>(), ItemLeftOut::Nothing},
        packed({"Rupture", 1, ItemWrite::Real, WriteFromElement<&G::Rupture, 0>(), ItemLeftOut::NotPositive}),
        {"Rupture", 2, ItemWrite::Real, WriteFromElement<&G::Rupture, 1>(), ItemLeftOut::NotPositive},
        {"Rupture", 3, ItemWrite::Real, WriteFromElement<&G::Rupture, 2>(), ItemLeftOut::NotPositive},
        {"Rupture", 4, ItemWrite::Real, WriteFromElement<&G::Rupture, 3>(), ItemLeftOut::NotPositive},
        {"Rupture", 5, ItemWrite::Real, WriteFromElement<&G::Rupture, 4>(), ItemLeftOut::NotPositive},
        {"2LX", 0, ItemWrite::Flag, WriteFrom<&G::TwoLX>(), ItemLeftOut::Zero, flag},
        {"OLeg", 0, ItemWrite::Integer, WriteFrom<&G::OLeg>(), ItemLeftOut::Negative},
        {"Holes", 0, ItemWrite::Real, WriteFrom<&G::Holes>(), ItemLeftOut::NotPositive},
        rule("Bolt", &GroupBoltNameText, 1, ItemList::Packed),
        {"Bolt", 2, ItemWrite::Integer, WriteFrom<&G::BoltCount>(), ItemLeftOut::Zero},
        {"Bolt", 3, ItemWrite::Integer, WriteFrom<&G::ShearPlanes>(), ItemLeftOut::Zero},
        {"Bolt", 4, ItemWrite::Integer, WriteFrom<&G::BearingSurfaces>(), ItemLeftOut::Zero},
        packed({"Limit", 1, ItemWrite::Integer, WriteFrom<&G::LimitCurve>(), ItemLeftOut::Zero}),
        {"Limit", 2, ItemWrite::Integer, WriteFrom<&G::CVACompressionCurve>(), ItemLeftOut::Zero},
        {"Limit", 3, ItemWrite::Real, WriteFrom<&G::LimitCompressionCapacity>(), ItemLeftOut::NotPositive},
        {"Limit", 4, ItemWrite::Real, WriteFrom<&G::LimitTensionCapacity>(), ItemLeftOut::NotPositive},
        {"Limit", 5, ItemWrite::Integer, WriteFrom<&G::CVATensionCurve>(), ItemLeftOut::Zero},
        {"Limit", 6, ItemWrite::Integer, WriteFrom<&G::CVAFyCurve>(), ItemLeftOut::Zero},
        rule("WindWidth", &GroupWindWidthText),
    };
}

// One layout's rows: its head, the common rows, its tail.
std::vector<ItemWriteRow<CMemberGroup>> MemberGroupLayoutRows(std::vector<ItemWriteRow<CMemberGroup>> head,
                                                               std::vector<ItemWriteRow<CMemberGroup>> tail)
{
    std::vector<ItemWriteRow<CMemberGroup>> rows = std::move(head);
    for (ItemWriteRow<CMemberGroup>& row : MemberGroupCommonRows()) rows.push_back(std::move(row));
    for (ItemWriteRow<CMemberGroup>& row : tail) rows.push_back(std::move(row));
    return rows;
}

} // namespace

MemberGroupLayout MemberGroupLayoutOf(const CMemberGroup& group)
{
    if (!Trim(group.Redundant).empty()) return MemberGroupLayout::Redundant;
    if (!Trim(group.Cont).empty()) return MemberGroupLayout::Continuous;
    return MemberGroupLayout::General;
}

const RecordItemWriter<CMemberGroup>& MemberGroupItemWriter(MemberGroupLayout layout)
{
    using G = CMemberGroup;
    const ItemWriteRow<G> label = {"Member Group", 0, ItemWrite::Text, WriteFrom<&G::MemberGroup>()};
    const ItemWriteRow<G> def = {"Def", 0, ItemWrite::Integer, WriteFrom<&G::Def>(), ItemLeftOut::Zero};
    const ItemWriteRow<G> cont = {"Cont", 0, ItemWrite::Rule, WriteBy<G>(&GroupContText)};
    // The general layout: the type unless 0, the section and the material always (material 0,
    // none, too: left out it would read back as 1).
    static const RecordItemWriter<G> general(MemberGroupLayoutRows(
        {label,
         {"MType", 0, ItemWrite::Integer, WriteFrom<&G::MType>(), ItemLeftOut::Zero},
         {"Section", 0, ItemWrite::Text, WriteFrom<&G::SectionName>()},
         {"Mat", 0, ItemWrite::Integer, WriteFrom<&G::Mat>()}},
        {def}));
    // A continuous group takes its section from the group it continues; a section or material
    // the line gives anyway is kept. Its type stands last.
    static const RecordItemWriter<G> continuous(MemberGroupLayoutRows(
        {label,
         cont,
         {"Section", 0, ItemWrite::Text, WriteFrom<&G::SectionName>(), ItemLeftOut::Empty},
         {"Mat", 0, ItemWrite::Rule, WriteBy<G>(&GroupOwnMaterialText)}},
        {{"MType", 0, ItemWrite::Integer, WriteFrom<&G::MType>(), ItemLeftOut::Zero}, def}));
    // Any group that names a redundant definition is written in the redundant form, whatever
    // its type (always written), so that the name is not lost; its section and material come
    // from the redundant.
    static const RecordItemWriter<G> redundant(MemberGroupLayoutRows(
        {label,
         {"MType", 0, ItemWrite::Integer, WriteFrom<&G::MType>()},
         {"Redundant", 0, ItemWrite::Text, WriteFrom<&G::Redundant>()},
         cont},
        {def}));
    switch (layout) {
    case MemberGroupLayout::Continuous: return continuous;
    case MemberGroupLayout::Redundant: return redundant;
    case MemberGroupLayout::General: break;
    }
    return general;
}

std::string FormatMemberGroupLine(const CMemberGroup& g, const std::string& comment)
{
    return MemberGroupItemWriter(MemberGroupLayoutOf(g)).Write(g, comment);
}

int EquationCodeOf(const std::string& word)
{
    const std::string text = Trim(word);
    for (std::size_t i = 0; i < kEquationWords.size(); ++i)
        if (SameKeyword(kEquationWords[i], text)) return static_cast<int>(i) + 1;
    return 0;
}

std::string EquationText(int code)
{
    return code >= 1 && code <= 10 ? kEquationTexts[static_cast<std::size_t>(code - 1)] : std::string();
}

const char* EquationWord(int code)
{
    return code >= 1 && code <= 10 ? kEquationWritten[static_cast<std::size_t>(code - 1)] : nullptr;
}

const std::vector<MemberTypeEntry>& MemberTypes()
{
    static const std::vector<MemberTypeEntry> types = [] {
        std::vector<MemberTypeEntry> list = {
            {1, "Primary - Any T/C member not described below", "Primary - Any T/C member not described below",
             "Primary - Any T/C member not descr. below", "T/C member not described below"},
            {2, "Primary - T/C X bracing", "Primary - T/C X bracing", "Primary - T / C X Bracing", "T/C X bracing"},
            {3, "Primary - Main leg above leg extension", "Primary - Main leg above leg extension",
             "Primary - Main Leg above Leg Ext.", "Main leg above leg extension"},
            {-3, "Primary - Main leg in leg extension", "Primary - Main leg in leg extension",
             "Primary - Main Leg in Leg Ext.", "Main leg in leg extension"},
            {4, "Primary - Main comp cross arm & ground wire peaks", "Primary - Main comp cross arm & ground wire peaks",
             "Primary - Main Comp Cross Arm", "Main comp cross arm"},
            {-4, "Primary - Hanger in cross arm", "Primary - Hanger in cross arm", "Primary - Hanger in Cross Arm",
             "Hanger in cross arm"},
            {6, "Primary - Leg diagonal", "Primary - Leg diagonal", "Primary - Leg Diagonal", "Leg diagonal"},
            {7, "Primary - Dummy member", "Primary - Dummy member", "Primary - Dummy Member", "Dummy member"},
            {8, "Primary - Guy Wire", "Primary - Guy Wire", "Primary - Guy Wire", "Guy Wire"},
            {5, "Secondary - above leg extension", "Secondary - above leg extension", "Secondary - Above Leg Ext.",
             "Secondary - above leg extension"},
            {-5, "Secondary - in leg extension", "Secondary - in leg extension", "Secondary - In Leg Ext.",
             "Secondary - in leg extension"},
            {9, "Secondary - X brace", "Secondary - Xbrace", "Secondary - Xbrace", "Secondary - X brace"},
            {10, "Secondary - Redundant", "Secondary - Redundant", "Secondary - Redundant", "Secondary - Redundant"},
            {11, "Secondary - Redundant X brace", "Secondary - Redundant X brace", "Secondary - Redundant X brace",
             "Secondary - Redundant X brace"},
            {12, "Primary - Redundant", "Primary - Redundant", "Primary - Redundant", "Primary - Redundant"},
        };
        // Which types take a redundant's section and material: the one rule of it.
        for (MemberTypeEntry& type : list) type.redundant = IsRedundantMemberType(type.code);
        return list;
    }();
    return types;
}

std::size_t MemberTypeIndex(int code)
{
    const auto& types = MemberTypes();
    for (std::size_t i = 0; i < types.size(); ++i)
        if (types[i].code == code) return i;
    return 0;
}

bool IsMemberTypeCode(int code) { return MemberTypes()[MemberTypeIndex(code)].code == code; }

const MemberTypeEntry& MemberTypeOf(int code) { return MemberTypes()[MemberTypeIndex(code)]; }
