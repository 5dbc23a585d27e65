#include "modelfile/MemberGroupRecord.h"

#include "modelfile/RecordNumbers.h"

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

int ReadEquation(const std::string& value)
{
    const std::string word = ToUpper(value);
    for (std::size_t i = 0; i < kEquationWords.size(); ++i)
        if (word == kEquationWords[i]) return static_cast<int>(i) + 1;
    return 0;
}

void ReadJointPair(const std::string& value, std::uint16_t (&pair)[2])
{
    StringList elements;
    SplitList(value, elements);
    if (elements.size() > 0) pair[0] = ReadRecordLabel(elements[0]);
    if (elements.size() > 1) pair[1] = ReadRecordLabel(elements[1]);
}

void ReadBolt(const std::string& value, CMemberGroup& group)
{
    StringList elements;
    SplitList(value, elements);
    if (elements.size() > 0) {
        group.Bolt = Trim(elements[0]);
        group.BoltDiameter = ToUpper(group.Bolt) == "WELD" ? -1.0 : 0.0;
    }
    if (elements.size() > 1) group.BoltCount = ReadRecordLabel(elements[1]);
    if (elements.size() > 2) group.ShearPlanes = ReadRecordLabel(elements[2]);
    if (elements.size() > 3) group.BearingSurfaces = ReadRecordLabel(elements[3]);
}

void ReadRupture(const std::string& value, CMemberGroup& group)
{
    StringList elements;
    SplitList(value, elements);
    for (std::size_t i = 0; i < elements.size() && i < 5; ++i) group.Rupture[i] = ReadRecordReal(elements[i]);
}

void ReadLimit(const std::string& value, CMemberGroup& group)
{
    StringList elements;
    SplitList(value, elements);
    const std::size_t n = elements.size();
    if (n > 0) group.LimitCurve = ReadRecordLabel(elements[0]);
    if (n > 1) group.CVACompressionCurve = ReadRecordLabel(elements[1]);
    if (n > 2) group.LimitCompressionCapacity = ReadRecordReal(elements[2]);
    if (n > 3) group.LimitTensionCapacity = ReadRecordReal(elements[3]);
    if (n > 4) group.CVATensionCurve = ReadRecordLabel(elements[4]);
    if (n > 5) group.CVAFyCurve = ReadRecordLabel(elements[5]);
}

// Appends a piece after one blank when it has anything to say.
void AppendPiece(std::string& line, const std::string& piece)
{
    const std::string text = Trim(piece);
    if (!text.empty()) line += " " + text;
}

std::string JoinPieces(std::initializer_list<std::string> pieces)
{
    std::string joined;
    for (const std::string& piece : pieces) {
        const std::string text = Trim(piece);
        if (text.empty()) continue;
        if (!joined.empty()) joined += " ";
        joined += text;
    }
    return joined;
}

std::string RealElement(double value) { return value > 0.0 ? FormatRecordReal(value) : std::string(); }
std::string IntElement(int value) { return value != 0 ? Format("%d", value) : std::string(); }

}  // namespace

std::unique_ptr<CMemberGroup> ParseMemberGroupLine(const std::string& line, int body)
{
    auto group = std::make_unique<CMemberGroup>();
    CMemberGroup& g = *group;
    g.SourceLine = line;
    g.BodyNumber = static_cast<std::uint16_t>(body);
    ForEachRecordItem(line, [&](const std::string& key, const std::string& value) {
        if (key == "MEMBER GROUP") g.MemberGroup = value;
        else if (key == "MTYPE") g.MType = ReadRecordInt(value);
        else if (key == "SECTION") g.SectionName = value;
        else if (key == "MAT") g.Mat = ReadRecordLabel(value);
        else if (key == "REDUNDANT") g.Redundant = value;
        else if (key == "CONT") g.Cont = value;
        else if (key == "EQ") g.Eq = ReadEquation(value);
        else if (key == "EQX") g.Eqx = ReadRecordLabel(value);
        else if (key == "EQZ") g.Eqz = ReadRecordLabel(value);
        else if (key == "NI") g.NI = ReadRecordFlag(value);
        else if (key == "LX") g.Lx = ReadRecordReal(value);
        else if (key == "LZ") g.Lz = ReadRecordReal(value);
        else if (key == "KX") g.Kx = ReadRecordReal(value);
        else if (key == "KZ") g.Kz = ReadRecordReal(value);
        else if (key == "JTX") ReadJointPair(value, g.Jtx);
        else if (key == "JTZ") ReadJointPair(value, g.Jtz);
        else if (key == "2LX") g.TwoLX = ReadRecordFlag(value);
        else if (key == "PT") g.PT = ReadRecordFlag(value);
        else if (key == "TO") g.TO = ReadRecordFlag(value);
        else if (key == "NOSUM") g.NoSum = ReadRecordFlag(value);
        else if (key == "DESIGN") g.Design = value;
        else if (key == "OLEG") g.OLeg = ReadRecordLabel(value);
        else if (key == "HOLES") g.Holes = ReadRecordReal(value);
        else if (key == "BOLT") ReadBolt(value, g);
        else if (key == "RUPTURE") ReadRupture(value, g);
        else if (key == "LIMIT") ReadLimit(value, g);
        else if (key == "WINDWIDTH") {
            g.WindWidth = ReadRecordReal(value);
            g.WindWidthGiven = 1;
        } else if (key == "DEF") g.Def = ReadRecordLabel(value);
    });
    // A redundant group takes its section and material from the redundant
    // definition.
    if (!g.Redundant.empty()) {
        g.SectionName.clear();
        g.Mat = 0;
    }
    return group;
}

std::string FormatMemberGroupEqFields(int eq, int eqx, int eqz, int ni)
{
    std::string piece;
    if (eq >= 1 && eq <= 10) piece += std::string(" Eq = ") + kEquationWritten[static_cast<std::size_t>(eq - 1)] + ";";
    if (eqx != 0) piece += Format(" Eqx = %d;", eqx);
    if (eqz != 0) piece += Format(" Eqz = %d;", eqz);
    if (ni) piece += " NI = T;";
    return Trim(piece);
}

std::string FormatMemberGroupBracingFields(double lx, double lz, int jtx1, int jtx2, int jtz1, int jtz2, double kx,
                                           double kz)
{
    std::string piece;
    if (lx > 0.0) piece += " Lx = " + FormatRecordReal(lx) + ";";
    else if (kx > 0.0) piece += " Kx = " + FormatRecordReal(kx) + ";";
    else if (jtx1 != 0 && jtx2 != 0) piece += Format(" Jtx = %d,%d;", jtx1, jtx2);
    if (lz > 0.0) piece += " Lz = " + FormatRecordReal(lz) + ";";
    else if (kz > 0.0) piece += " Kz = " + FormatRecordReal(kz) + ";";
    else if (jtz1 != 0 && jtz2 != 0) piece += Format(" Jtz = %d,%d;", jtz1, jtz2);
    return Trim(piece);
}

std::string FormatMemberGroupFlagFields(int pt, int to, int noSum, const std::string& design)
{
    std::string piece;
    if (pt) piece += " PT = T;";
    if (to) piece += " TO = T;";
    if (noSum) piece += " NoSum = T;";
    if (!design.empty()) piece += " Design = " + design + ";";
    return Trim(piece);
}

std::string FormatMemberGroupBoltFields(int oLeg, double holes, const std::string& boltName, int boltCount,
                                        int shearPlanes, int bearingSurfaces)
{
    std::string piece;
    if (oLeg >= 0) piece += Format("OLeg = %d;", oLeg);
    if (holes > 0.0) {
        if (!piece.empty()) piece += " ";
        piece += "Holes = " + FormatRecordReal(holes) + ";";
    }
    if (!boltName.empty() || boltCount != 0 || shearPlanes != 0 || bearingSurfaces != 0) {
        std::string bolt;
        SetLineListItem(bolt, boltName, "Bolt", 1);
        SetLineListItem(bolt, IntElement(boltCount), "Bolt", 2);
        SetLineListItem(bolt, IntElement(shearPlanes), "Bolt", 3);
        SetLineListItem(bolt, IntElement(bearingSurfaces), "Bolt", 4);
        if (!bolt.empty()) {
            if (!piece.empty()) piece += " ";
            piece += bolt;
        }
    }
    return Trim(piece);
}

std::string FormatMemberGroupRuptureField(double shearHoles, double tensionHoles, double endDistance,
                                          double edgeDistance, double boltSpacing)
{
    std::string piece;
    const double values[5] = {shearHoles, tensionHoles, endDistance, edgeDistance, boltSpacing};
    for (int n = 1; n <= 5; ++n) SetLineListItem(piece, RealElement(values[n - 1]), "Rupture", n);
    return Trim(piece);
}

std::string FormatMemberGroupLimitField(double compressionCapacity, double tensionCapacity, int limitCurve,
                                        int cvaCompressionCurve, int cvaTensionCurve, int cvaFyCurve)
{
    std::string piece;
    SetLineListItem(piece, IntElement(limitCurve), "Limit", 1);
    SetLineListItem(piece, IntElement(cvaCompressionCurve), "Limit", 2);
    SetLineListItem(piece, RealElement(compressionCapacity), "Limit", 3);
    SetLineListItem(piece, RealElement(tensionCapacity), "Limit", 4);
    SetLineListItem(piece, IntElement(cvaTensionCurve), "Limit", 5);
    SetLineListItem(piece, IntElement(cvaFyCurve), "Limit", 6);
    return Trim(piece);
}

std::string FormatWindWidthField(double windWidth)
{
    return windWidth != 0.0 ? "WindWidth = " + FormatRecordReal(windWidth) + ";" : std::string();
}

std::string FormatWindWidthField(double windWidth, bool given)
{
    return given ? "WindWidth = " + FormatRecordReal(windWidth) + ";" : FormatWindWidthField(windWidth);
}

void SetLineListItem(std::string& line, const std::string& value, const std::string& key, int element)
{
    const std::string text = TrimRight(value);
    if (text.empty() || key.empty()) return;
    if (key == "/") {
        line += " /" + text;
        return;
    }
    if (element <= 1) {
        if (!line.empty()) line += " ";
        line += key + " = " + text + ";";
        return;
    }
    StringList items;
    SplitRecord(line, items);
    if (items.empty()) line += (line.empty() ? "" : " ") + key + " = ;";
    SetRecordItemElement(line, key, element, text);
}

std::string FormatMemberGroupLine(const std::string& label, const std::string& cont, int mType,
                                  const std::string& section, int mat, const std::string& redundant,
                                  const std::string& combined, int twoLX, const std::string& connection,
                                  const std::string& limit, const std::string& windWidth, const std::string& comment,
                                  int def)
{
    std::string line = "Member Group = " + label + ";";
    if (!Trim(redundant).empty()) {
        // Any group that names a redundant definition is written in the
        // redundant form, whatever its type, so that the name is not lost.
        line += Format(" MType = %d;", mType);
        line += " Redundant = " + redundant + ";";
        SetLineListItem(line, cont, "Cont", 0);
        AppendPiece(line, combined);
        if (twoLX) line += " 2LX = T;";
        AppendPiece(line, connection);
        AppendPiece(line, limit);
        AppendPiece(line, windWidth);
    } else if (!Trim(cont).empty()) {
        SetLineListItem(line, cont, "Cont", 0);
        // A continuous group takes its section from the group it continues;
        // a section or material the line gives anyway is kept.
        if (!Trim(section).empty()) line += " Section = " + section + ";";
        if (mat != 1) line += Format(" Mat = %d;", mat);
        AppendPiece(line, combined);
        if (twoLX) line += " 2LX = T;";
        AppendPiece(line, connection);
        AppendPiece(line, limit);
        AppendPiece(line, windWidth);
        if (mType != 0) line += Format(" MType = %d;", mType);
    } else {
        if (mType != 0) line += Format(" MType = %d;", mType);
        line += " Section = " + section + ";";
        // Material 0 (none) is written too: left out it would read back as 1.
        line += Format(" Mat = %d;", mat);
        AppendPiece(line, combined);
        if (twoLX) line += " 2LX = T;";
        AppendPiece(line, connection);
        AppendPiece(line, limit);
        AppendPiece(line, windWidth);
    }
    if (def != 0) line += Format(" Def = %d;", def);
    return AppendComment(line, comment);
}

std::string FormatMemberGroupLine(const CMemberGroup& g, const std::string& comment)
{
    const std::string combined =
        JoinPieces({FormatMemberGroupEqFields(g.Eq, g.Eqx, g.Eqz, g.NI),
                    FormatMemberGroupBracingFields(g.Lx, g.Lz, g.Jtx[0], g.Jtx[1], g.Jtz[0], g.Jtz[1], g.Kx, g.Kz),
                    FormatMemberGroupFlagFields(g.PT, g.TO, g.NoSum, g.Design),
                    FormatMemberGroupRuptureField(g.Rupture[0], g.Rupture[1], g.Rupture[2], g.Rupture[3],
                                                  g.Rupture[4])});
    const std::string connection =
        FormatMemberGroupBoltFields(g.OLeg, g.Holes, g.Bolt, g.BoltCount, g.ShearPlanes, g.BearingSurfaces);
    const std::string limit =
        FormatMemberGroupLimitField(g.LimitCompressionCapacity, g.LimitTensionCapacity, g.LimitCurve,
                                    g.CVACompressionCurve, g.CVATensionCurve, g.CVAFyCurve);
    const std::string windWidth = FormatWindWidthField(g.WindWidth, g.WindWidthGiven != 0);
    return FormatMemberGroupLine(g.MemberGroup, g.Cont, g.MType, g.SectionName, g.Mat, g.Redundant, combined,
                                 g.TwoLX, connection, limit, windWidth, comment, g.Def);
}

int EquationCodeOf(const std::string& word) { return ReadEquation(Trim(word)); }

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
    static const std::vector<MemberTypeEntry> types = {
        {1, "Primary - Any T/C member not described below", "Primary - Any T/C member not described below",
         "Primary - Any T/C member not descr. below", "T/C member not described below", false},
        {2, "Primary - T/C X bracing", "Primary - T/C X bracing", "Primary - T / C X Bracing", "T/C X bracing", false},
        {3, "Primary - Main leg above leg extension", "Primary - Main leg above leg extension",
         "Primary - Main Leg above Leg Ext.", "Main leg above leg extension", false},
        {-3, "Primary - Main leg in leg extension", "Primary - Main leg in leg extension",
         "Primary - Main Leg in Leg Ext.", "Main leg in leg extension", false},
        {4, "Primary - Main comp cross arm & ground wire peaks", "Primary - Main comp cross arm & ground wire peaks",
         "Primary - Main Comp Cross Arm", "Main comp cross arm", false},
        {-4, "Primary - Hanger in cross arm", "Primary - Hanger in cross arm", "Primary - Hanger in Cross Arm",
         "Hanger in cross arm", false},
        {6, "Primary - Leg diagonal", "Primary - Leg diagonal", "Primary - Leg Diagonal", "Leg diagonal", false},
        {7, "Primary - Dummy member", "Primary - Dummy member", "Primary - Dummy Member", "Dummy member", false},
        {8, "Primary - Guy Wire", "Primary - Guy Wire", "Primary - Guy Wire", "Guy Wire", false},
        {5, "Secondary - above leg extension", "Secondary - above leg extension", "Secondary - Above Leg Ext.",
         "Secondary - above leg extension", false},
        {-5, "Secondary - in leg extension", "Secondary - in leg extension", "Secondary - In Leg Ext.",
         "Secondary - in leg extension", false},
        {9, "Secondary - X brace", "Secondary - Xbrace", "Secondary - Xbrace", "Secondary - X brace", false},
        {10, "Secondary - Redundant", "Secondary - Redundant", "Secondary - Redundant", "Secondary - Redundant",
         true},
        {11, "Secondary - Redundant X brace", "Secondary - Redundant X brace", "Secondary - Redundant X brace",
         "Secondary - Redundant X brace", true},
        {12, "Primary - Redundant", "Primary - Redundant", "Primary - Redundant", "Primary - Redundant", true},
    };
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
