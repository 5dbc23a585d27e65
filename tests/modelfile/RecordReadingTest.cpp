// What each one-line record kind's reader makes of a line, field by field: keywords
// in any case, repeated keywords, values left out, unknown keywords, lists with
// empty or surplus elements, numbers with trailing text, and the trailing comment
// (which holds no items, whatever it says). Each row is a line and the fields the
// model record holds after reading it.
#include "model/Common.h"
#include "modelfile/JointRecords.h"
#include "modelfile/LadderPlatformRecords.h"
#include "modelfile/LoadCaseRecord.h"
#include "modelfile/LoadRecords.h"
#include "modelfile/MemberGroupRecord.h"
#include "modelfile/MemberRecord.h"
#include "modelfile/PlateRecord.h"
#include "modelfile/RecordItemReading.h"
#include "modelfile/SupportRecord.h"
#include "modelfile/WindRecords.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

// The fields as "name=value" pairs joined by blanks; a missing number shows "-".
class Fields {
public:
    // The missing test has to come first, or the marker would be printed as if it were a value.
    // Seventeen digits identify a double exactly, which is why 1.1 appears as 1.1000000000000001
    // in the expected text.
    Fields& Num(const char* name, double value)
    {
        char text[40];
        if (IsMissing(value)) std::snprintf(text, sizeof text, "-");
        else std::snprintf(text, sizeof text, "%.17g", value);
        return Add(name, text);
    }
    // Taking the widest integer makes labels, codes and flags all print as decimal numbers,
    // whatever type the record keeps them in.
    Fields& Int(const char* name, long long value) { return Add(name, std::to_string(value)); }
    // The brackets make the edges visible: "[A b]" shows that outer blanks were trimmed and inner
    // ones kept, and "[]" shows an empty text.
    Fields& Text(const char* name, const std::string& value) { return Add(name, "[" + value + "]"); }
    // The array is taken by reference, so N is the size of the record's own field and each slot is
    // printed, used or not. Slots are not tested for the missing marker, so a missing number in a
    // list would print as its raw value.
    template <class T, std::size_t N>
    Fields& List(const char* name, const T (&values)[N])
    {
        std::string text;
        for (std::size_t i = 0; i < N; ++i) {
            if (i) text += ",";
            char one[40];
            // The conversion to double lets one format serve integer and real lists; whole numbers
            // still print without a point, as in "7,8".
            std::snprintf(one, sizeof one, "%.17g", static_cast<double>(values[i]));
            text += one;
        }
        return Add(name, text);
    }
    // The reference is good only while the Fields object lives; Read returns a copy.
    const std::string& Get() const { return text_; }

private:
    // Returns the object itself so that calls can be chained. The order of the calls is therefore
    // the order of the names in the text.
    Fields& Add(const char* name, const std::string& value)
    {
        if (!text_.empty()) text_ += " ";
        text_ += name;
        text_ += "=";
        text_ += value;
        return *this;
    }
    std::string text_;
};

// Unscoped, so that the names convert to the int which ReadingCase and Read use.
enum Kind { LoadCase, Joint, JointLoad, WireLoad, Member, Support, Plate, Ladder, Platform, Attachment, VString,
            WindPanel, MemberGroup };

// Parses one line with the reader for its kind and turns the record into text. Names and order
// here must match the expected strings of the table: moving or adding a call in one case changes
// the text of all rows of that kind.
std::string Read(int kind, const std::string& line)
{
    Fields f;
    switch (kind) {
    // A directional factor puts DLF at 0, even when DLF follows it: "DLFZ = abc; DLF = 3" gives
    // DLF=0, and DLFZ=0 because abc reads as 0. Without one, DLF keeps its value, or stays missing
    // when not given.
    case LoadCase: {
        const auto r = ParseLoadCaseLine(line);
        f.Text("LoadCase", r->LoadCase).Int("Type", r->Type).Num("Angle", r->Angle).Num("Vel", r->Vel);
        f.Text("Profile", r->Profile).Num("DLF", r->DLF).Num("DLFX", r->DLFX).Num("DLFY", r->DLFY);
        f.Num("DLFZ", r->DLFZ);
        break;
    }
    // Labels are kept in 16 bits, so 70000 becomes 70000 - 65536 = 4464 and -1 becomes 65535. An
    // SJ slot never given also holds 65535, while an unreadable one holds 0. An empty element
    // keeps what an earlier item set: "SJ = 4; SJ = ,6" gives 4,6. PS is 1 by default, and 2 or 3
    // gives 0.
    case Joint: {
        const auto r = ParseJointLine(line, 2);
        f.Int("Joint", r->Joint).Int("ICD", r->ICD).Int("PS", r->PS).Num("X", r->X).Num("Y", r->Y);
        f.Num("Z", r->Z).Num("R", r->R).Num("D", r->D).List("SJ", r->SJ).Int("Body", r->BodyNumber);
        break;
    }
    // Forces and moments not given are 0 here, not missing. A repeated Inc adds to the flags:
    // after "0,1" and "1" they are 1,1,0, and "1 ,x, 1 ,1" then sets the third, leaves the second
    // at 1 despite the x, and has its fourth element ignored.
    case JointLoad: {
        const auto r = ParseJointLoadLine(line);
        f.Text("JointLoad", r->JointLoad).Int("Joint", r->Joint).Num("FX", r->FX).Num("FY", r->FY);
        f.Num("FZ", r->FZ).Num("MX", r->MX).Num("MY", r->MY).Num("MZ", r->MZ).List("Inc", r->Inc);
        break;
    }
    // Keywords match as a whole, so "Load = 4" is not taken for "Wire Load". A number ends at the
    // first character that does not belong to it: "1, 2" reads as 1.
    case WireLoad: {
        const auto r = ParseWireLoadLine(line);
        f.Text("WireLoad", r->WireLoad).Text("Attach", r->Attach).Num("FX", r->FX).Num("FY", r->FY);
        f.Num("FZ", r->FZ);
        break;
    }
    // Releases are read by character position, not as a number: "101" gives 1,0,1, and so does "1
    // 1", whose blank counts as not released. A 0 does not clear a release set earlier, so "1"
    // followed by "011" gives 1,1,1. An absent IQ is 15, but an empty one is 0.
    case Member: {
        const auto r = ParseMemberLine(line, 3);
        f.Text("Member", r->Member).Int("IQ", r->IQ).Int("PS", r->PS).Int("JtA", r->JtA).Int("JtB", r->JtB);
        f.List("RelA", r->RelA).List("RelB", r->RelB).Num("Beta", r->Beta).Num("Temp", r->Temp);
        f.Num("IT", r->IT).Int("Body", r->BodyNumber);
        break;
    }
    // An unknown type word leaves the earlier type in place: pin followed by bogus stays 1. "Tx =
    // " counts as given and reads as 0, while "Ty" without an equals sign is no item and stays
    // missing.
    case Support: {
        const auto r = ParseSupportLine(line);
        f.Int("Support", r->Support).Int("Type", r->Type).Num("Tx", r->Tx).Num("Ty", r->Ty).Num("Tz", r->Tz);
        f.Num("Rx", r->Rx).Num("Ry", r->Ry).Num("Rz", r->Rz);
        break;
    }
    // A repeated item overwrites only the slots it names: after "1, ,3,,5,6,7,8,9,10" the item
    // "Plate = 11" changes slot 1 alone and leaves 11,0,3,0,5,6,7,8. Empty elements hold their
    // place as 0, and elements after the eighth are dropped.
    case Plate: {
        const auto r = ParsePlateLine(line, 4);
        f.List("Plate", r->Plate).Int("Body", r->BodyNumber);
        break;
    }
    // In a repeated item an empty joint becomes 0, but an orientation not mentioned is kept: "1,
    // 2, , 90" followed by ",7" gives joints 0 and 7 with 90 still set.
    case Ladder: {
        const auto r = ParseLadderLine(line);
        f.Int("Jnt1", r->Jnt1).Int("Jnt2", r->Jnt2).Num("UnitWeight", r->UnitWeight);
        f.Num("Orientation", r->Orientation);
        break;
    }
    // As with ladders, "3, , , Yes" after "1, 2, 50" clears the second joint and keeps the weight
    // of 50. Railing compares the whole element, so "Yes" is not "y" and gives 0.
    case Platform: {
        const auto r = ParsePlatformLine(line);
        f.Int("Jnt1", r->Jnt1).Int("Jnt2", r->Jnt2).Num("UnitWeight", r->UnitWeight).Int("Railing", r->Railing);
        break;
    }
    // The type text is stored as spelled, "d4" staying in lower case. Joints never given are 0,
    // which cannot be told from an unreadable joint such as x.
    case Attachment: {
        const auto r = ParseWireAttachmentLine(line, 5);
        f.Text("WireAttachment", r->WireAttachment).Text("Type", r->Type).Int("Jnt1", r->Jnt1);
        f.Int("Jnt2", r->Jnt2).Int("Jnt3", r->Jnt3).Int("Jnt4", r->Jnt4).Num("Angle", r->Angle).Num("H", r->H);
        f.Int("Body", r->BodyNumber);
        break;
    }
    // Joint 65536 wraps to 0, the same value as a joint left out. Inc holds three flags; the
    // fourth element of "0,1,0,1" is ignored.
    case VString: {
        const auto r = ParseVStringLoadLine(line);
        f.Text("VStringLoad", r->VStringLoad).Int("Jnt1", r->Jnt1).Int("Jnt2", r->Jnt2).Num("Angle", r->Angle);
        f.Num("H", r->H).Num("PX", r->PX).Num("PY", r->PY).Num("PZ", r->PZ).List("Inc", r->Inc);
        break;
    }
    // Unlike a plate, a repeated Wind Panel or WAF item starts its list afresh: "1,2" followed by
    // "7" gives 7,0,0,0, and an empty repeat clears all four. Dir becomes 1 on L in either case,
    // and a later T or X does not take it back.
    case WindPanel: {
        const auto r = ParseWindPanelLine(line);
        f.List("WindPanel", r->WindPanel).List("LdJnt", r->LdJnt).Int("Inc", r->Inc).Int("Dir", r->Dir);
        f.List("WAF", r->WAF);
        break;
    }
    // The longest record. Several items spread one list over fields of different types, and some
    // fields depend on others, so the rows give whole lines and not single items.
    case MemberGroup: {
        const auto r = ParseMemberGroupLine(line, 6);
        // A redundant group takes no section or material from its line: with "Redundant = RD1",
        // Section = S comes out empty and Mat = 3 as 0. Otherwise Mat is 1 when left out.
        f.Text("MemberGroup", r->MemberGroup).Int("MType", r->MType).Text("Section", r->SectionName);
        f.Int("Mat", r->Mat).Text("Redundant", r->Redundant).Text("Cont", r->Cont).Int("Eq", r->Eq);
        // Both spellings of an axis write the same field, so the later one wins: "Lz = 4; Ly = 6"
        // gives Lz=6, and "Eqz = 7; eqy = 9" gives Eqz=9.
        f.Int("Eqx", r->Eqx).Int("Eqz", r->Eqz).Int("NI", r->NI).Num("Lx", r->Lx).Num("Lz", r->Lz);
        // A repeated Jtx starts over, "5" and then ",6" giving 0,6, whereas a repeated Rupture
        // keeps the slots it does not name: "1, ,3" and then "9" gives 9,0,3,0,0.
        f.Num("Kx", r->Kx).Num("Kz", r->Kz).List("Jtx", r->Jtx).List("Jtz", r->Jtz).Int("2LX", r->TwoLX);
        f.Int("PT", r->PT).Int("TO", r->TO).Int("NoSum", r->NoSum).Text("Design", r->Design);
        // OLeg is -1 when not given, so that 0 stays free as a value.
        f.Int("OLeg", r->OLeg).Num("Holes", r->Holes).Text("Bolt", r->Bolt).Int("BoltCount", r->BoltCount);
        // With Weld as the bolt name the diameter is -1. A later "Bolt = , 5" replaces the whole
        // item: the name is empty again, the diameter 0 and the count 5.
        f.Int("ShearPlanes", r->ShearPlanes).Int("Bearing", r->BearingSurfaces).Num("BoltDia", r->BoltDiameter);
        f.Num("BoltFu", r->BoltFu).Int("Threads", r->Threads).List("Rupture", r->Rupture);
        // The six elements of Limit go, in order, to LimitCurve, CVACompressionCurve, the
        // compression and tension capacities, CVATensionCurve and CVAFyCurve. "1,2,3.5,4.5,5,6"
        // fills them all; "7" followed by ", 8" leaves only the second set.
        f.Int("Limit", r->LimitCurve).Int("CVAComp", r->CVACompressionCurve);
        f.Num("LimitComp", r->LimitCompressionCapacity).Num("LimitTens", r->LimitTensionCapacity);
        f.Int("CVATens", r->CVATensionCurve).Int("CVAFy", r->CVAFyCurve).Num("WindWidth", r->WindWidth);
        // This flag tells a width of 0 on the line from no width at all, as WindWidth is 0 in both
        // cases. Even the unreadable "WindWidth = x" counts as given.
        f.Int("WindWidthGiven", r->WindWidthGiven).Int("Def", r->Def).Int("Body", r->BodyNumber);
        break;
    }
    // An unknown kind yields an empty text, which matches no row of the table.
    default: break;
    }
    return f.Get();
}

struct ReadingCase {
    int kind;
    const char* line;
    // Compared as one exact string, including order and blanks.
    const char* fields;
};

// Rules that run through the kinds: for single values the last item wins, a value without a number
// reads as 0, and unknown keywords are passed over. A trailing comment hides its items only if a
// blank stands before its "/" and no second "/" follows: "Vel = 5; / gust / see; Vel = 1" and "Vel
// = 5;/ gust; Vel = 1" both end with Vel=1. Numbers follow C rules, so 0x10 is 16 and 1e400 is
// infinity.
const ReadingCase kReadingCases[] = {
    // ---- load cases ----
    {LoadCase, "Load Case = W1; Type = NESC 250B; Angle = 45; Vel = 90; Profile = P1; DLF = 1.1",
     "LoadCase=[W1] Type=2 Angle=45 Vel=90 Profile=[P1] DLF=1.1000000000000001 DLFX=- DLFY=- DLFZ=-"},
    {LoadCase, "load case=  A b ;TYPE=asce74 exp b;angle=-3.5e1x;VEL=;profile = ; dlfy = 2; Bogus = 7",
     "LoadCase=[A b] Type=5 Angle=-35 Vel=0 Profile=[] DLF=0 DLFX=- DLFY=2 DLFZ=-"},
    {LoadCase, "Load Case = A; Vel = 10; Vel = 20; Type = QVR; Type = None; Load Case = B",
     "LoadCase=[B] Type=0 Angle=0 Vel=20 Profile=[] DLF=- DLFX=- DLFY=- DLFZ=-"},
    {LoadCase, "Load Case = A; Angle; = 5; Vel = 1,2; DLFZ = abc; DLF = 3",
     "LoadCase=[A] Type=0 Angle=0 Vel=1 Profile=[] DLF=0 DLFX=- DLFY=- DLFZ=0"},
    {LoadCase, "Load Case = A; Vel = 5; / gust / see; Vel = 1",
     "LoadCase=[A] Type=0 Angle=0 Vel=1 Profile=[] DLF=- DLFX=- DLFY=- DLFZ=-"},
    {LoadCase, "Load Case = A; Vel = 5;/ gust; Vel = 1",
     "LoadCase=[A] Type=0 Angle=0 Vel=1 Profile=[] DLF=- DLFX=- DLFY=- DLFZ=-"},
    {LoadCase, "Load Case = A/B; Vel = 5",
     "LoadCase=[A/B] Type=0 Angle=0 Vel=5 Profile=[] DLF=- DLFX=- DLFY=- DLFZ=-"},
    {LoadCase, "",
     "LoadCase=[] Type=0 Angle=0 Vel=0 Profile=[] DLF=- DLFX=- DLFY=- DLFZ=-"},
    {LoadCase, "Load Case = A; Profile = a=b; Type = ; Angle = 1e; Vel = 0x10",
     "LoadCase=[A] Type=0 Angle=1 Vel=16 Profile=[a=b] DLF=- DLFX=- DLFY=- DLFZ=-"},
    // ---- joints ----
    {Joint, "Joint = 12; ICD = 3; PS = 2; X = 1.5; Y = -2; Z = 100; R = 4; D = 5; SJ = 7,8",
     "Joint=12 ICD=3 PS=0 X=1.5 Y=-2 Z=100 R=4 D=5 SJ=7,8 Body=2"},
    {Joint, "joint=70000; icd = 2x; ps = 1; x = 1e3; Y=; z = .5; SJ = ,9; / a; x = 9",
     "Joint=4464 ICD=2 PS=1 X=1000 Y=0 Z=0.5 R=- D=- SJ=65535,9 Body=2"},
    {Joint, "Joint = 1; SJ = 4; SJ = ,6; PS = 3; X = 1; X = 2; Joint = -1",
     "Joint=65535 ICD=1 PS=0 X=2 Y=- Z=- R=- D=- SJ=4,6 Body=2"},
    {Joint, "Joint = 1; SJ = 4,5,6; R = abc; D = 1 2",
     "Joint=1 ICD=1 PS=1 X=- Y=- Z=- R=0 D=1 SJ=4,5 Body=2"},
    {Joint, "Joint = 1; SJ = , ; ICD = 0; Color = red; Y",
     "Joint=1 ICD=0 PS=1 X=- Y=- Z=- R=- D=- SJ=65535,65535 Body=2"},
    {Joint, "Joint = 2; SJ = 3,; SJ = x,y",
     "Joint=2 ICD=1 PS=1 X=- Y=- Z=- R=- D=- SJ=0,0 Body=2"},
    {Joint, "JOINT = 5;; ; X = 1 ;  /",
     "Joint=5 ICD=1 PS=1 X=1 Y=- Z=- R=- D=- SJ=65535,65535 Body=2"},
    // ---- joint loads ----
    {JointLoad, "Joint Load = LC1; Joint = 5; FX = 1; FY = -2; FZ = 3.5; MX = 4; MY = 5; MZ = 6; Inc = 1,0,1",
     "JointLoad=[LC1] Joint=5 FX=1 FY=-2 FZ=3.5 MX=4 MY=5 MZ=6 Inc=1,0,1"},
    {JointLoad, "joint load = All ; JOINT = 65537; fx = 1e2; Inc = 0,1; Inc = 1; Inc = 1 ,x, 1 ,1",
     "JointLoad=[All] Joint=1 FX=100 FY=0 FZ=0 MX=0 MY=0 MZ=0 Inc=1,1,1"},
    {JointLoad, "Joint Load = A; Inc = ,,1; FZ = ; FX = -; Unknown = 4; / FX = 9",
     "JointLoad=[A] Joint=0 FX=0 FY=0 FZ=0 MX=0 MY=0 MZ=0 Inc=0,0,1"},
    // ---- wire loads ----
    {WireLoad, "Wire Load = LC1; Attach = W1; FX = 1; FY = 2; FZ = 3",
     "WireLoad=[LC1] Attach=[W1] FX=1 FY=2 FZ=3"},
    {WireLoad, "wire load =  A ; attach = B ; Attach = C; fz = 3abc; Load = 4",
     "WireLoad=[A] Attach=[C] FX=0 FY=0 FZ=3"},
    {WireLoad, "Wire Load = A; Attach = ; FX = 1, 2",
     "WireLoad=[A] Attach=[] FX=1 FY=0 FZ=0"},
    // ---- members ----
    {Member, "Member = M1; IQ = 3; PS = 2; JtA = 1; JtB = 2; RelA = 101; RelB = 010; Beta = 45; Temp = 10; IT = 2",
     "Member=[M1] IQ=3 PS=2 JtA=1 JtB=2 RelA=1,0,1 RelB=0,1,0 Beta=45 Temp=10 IT=2 Body=3"},
    {Member, "member =  A b ; iq = 2.5; jta = 70000; RELA = 1; RelA = 011; RelB = 1111; RelB = x1; beta = -",
     "Member=[A b] IQ=2 PS=1 JtA=4464 JtB=0 RelA=1,1,1 RelB=1,1,1 Beta=0 Temp=0 IT=0 Body=3"},
    {Member, "Member = M; IQ = ; JtA; JtB = 3; JtB = 4; Temp = 1e400; Foo = 1; / Temp = 5",
     "Member=[M] IQ=0 PS=1 JtA=0 JtB=4 RelA=0,0,0 RelB=0,0,0 Beta=0 Temp=inf IT=0 Body=3"},
    {Member, "Member = A; RelA = 1 1; RelB = ; RelB = 001",
     "Member=[A] IQ=15 PS=1 JtA=0 JtB=0 RelA=1,0,1 RelB=0,0,1 Beta=0 Temp=0 IT=0 Body=3"},
    // ---- supports ----
    {Support, "Support = 10; Type = Fixed; Tx = 1; Ty = 2; Tz = 3; Rx = 4; Ry = 5; Rz = 6",
     "Support=10 Type=2 Tx=1 Ty=2 Tz=3 Rx=4 Ry=5 Rz=6"},
    {Support, "support = 3; TYPE = pin; Type = bogus; tx = 1e1; Tx = ; RZ = abc",
     "Support=3 Type=1 Tx=0 Ty=- Tz=- Rx=- Ry=- Rz=0"},
    {Support, "Support = 3; Type = spring; Type = SpecDef; Type = Spec Def; Ty",
     "Support=3 Type=4 Tx=- Ty=- Tz=- Rx=- Ry=- Rz=-"},
    // ---- plates ----
    {Plate, "Plate = 1,2,3,4",
     "Plate=1,2,3,4,0,0,0,0 Body=4"},
    {Plate, "plate = 1, ,3,,5,6,7,8,9,10; Plate = 11",
     "Plate=11,0,3,0,5,6,7,8 Body=4"},
    {Plate, "Plate = 1,2,3,; / 4,5",
     "Plate=1,2,3,0,0,0,0,0 Body=4"},
    {Plate, "Plate = x,2; Other = 5",
     "Plate=0,2,0,0,0,0,0,0 Body=4"},
    {Plate, "Plate = ,,,,,,,9",
     "Plate=0,0,0,0,0,0,0,9 Body=4"},
    // ---- ladders ----
    {Ladder, "Ladder = 1, 2, 30, 45",
     "Jnt1=1 Jnt2=2 UnitWeight=30 Orientation=45"},
    {Ladder, "ladder = 1, 2, , 90; Ladder = ,7",
     "Jnt1=0 Jnt2=7 UnitWeight=25 Orientation=90"},
    {Ladder, "Ladder = 3; Ladder = 4, 5, 6, 7, 8; Joint = 1",
     "Jnt1=4 Jnt2=5 UnitWeight=6 Orientation=7"},
    {Ladder, "Ladder = 3, 4, 1e2x, abc; / 5, 6",
     "Jnt1=3 Jnt2=4 UnitWeight=100 Orientation=0"},
    // ---- platforms ----
    {Platform, "Platform = 1, 2, 100, N",
     "Jnt1=1 Jnt2=2 UnitWeight=100 Railing=0"},
    {Platform, "platform = 1, 2, , y",
     "Jnt1=1 Jnt2=2 UnitWeight=125 Railing=1"},
    {Platform, "Platform = 1, 2, 50; Platform = 3, , , Yes",
     "Jnt1=3 Jnt2=0 UnitWeight=50 Railing=0"},
    {Platform, "Platform = 1",
     "Jnt1=1 Jnt2=0 UnitWeight=125 Railing=1"},
    // ---- wire attachments ----
    {Attachment, "Wire Attachment = W1; Type = S2; Jnt1 = 1; Jnt2 = 2; Jnt3 = 3; Jnt4 = 4; Angle = 30; H = 5",
     "WireAttachment=[W1] Type=[S2] Jnt1=1 Jnt2=2 Jnt3=3 Jnt4=4 Angle=30 H=5 Body=5"},
    {Attachment, "wire attachment =  A b ; type = d4 ; JNT1 = 70000; jnt2 = x; Angle = 1e1; Angle = 2; Q = 1",
     "WireAttachment=[A b] Type=[d4] Jnt1=4464 Jnt2=0 Jnt3=0 Jnt4=0 Angle=2 H=0 Body=5"},
    {Attachment, "Wire Attachment = A; Type = ; Jnt1 = ; H = -3.5abc; / Jnt1 = 9",
     "WireAttachment=[A] Type=[] Jnt1=0 Jnt2=0 Jnt3=0 Jnt4=0 Angle=0 H=-3.5 Body=5"},
    // ---- V-string loads ----
    {VString, "VString Load = LC1; Jnt1 = 1; Jnt2 = 2; Angle = 30; H = 4; PX = 1; PY = 2; PZ = 3; Inc = 1,1,1",
     "VStringLoad=[LC1] Jnt1=1 Jnt2=2 Angle=30 H=4 PX=1 PY=2 PZ=3 Inc=1,1,1"},
    {VString, "vstring load = A ; jnt1 = 65536; px = -1; Inc = 0,1,0,1; Inc = x; Bad = 1",
     "VStringLoad=[A] Jnt1=0 Jnt2=0 Angle=0 H=0 PX=-1 PY=0 PZ=0 Inc=0,1,0"},
    {VString, "VString Load = A; Inc = 1,,1; / Inc = 1,1,1",
     "VStringLoad=[A] Jnt1=0 Jnt2=0 Angle=0 H=0 PX=0 PY=0 PZ=0 Inc=1,0,1"},
    // ---- wind panels ----
    {WindPanel, "Wind Panel = 1,2,3,4; LdJnt = 5,6,7,8,9,10,11,12; Inc = 3; WAF = 1.5, 2, 3; Dir = L",
     "WindPanel=1,2,3,4 LdJnt=5,6,7,8,9,10,11,12 Inc=3 Dir=1 WAF=1.5,2,3"},
    {WindPanel, "wind panel = 1, ,3,4,5; ldjnt = ,2,,4; inc = 2x; waf = , 2; dir = l",
     "WindPanel=1,0,3,4 LdJnt=0,2,0,4,0,0,0,0 Inc=2 Dir=1 WAF=0,2,0"},
    {WindPanel, "Wind Panel = 1,2; Wind Panel = 7; Dir = L; Dir = T; Dir = X; WAF = 1; WAF = , , 3,4",
     "WindPanel=7,0,0,0 LdJnt=0,0,0,0,0,0,0,0 Inc=0 Dir=1 WAF=0,0,3"},
    {WindPanel, "Wind Panel = 1,2; LdJnt = ; Inc = ; WAF = a, 1e1, -; SF = 1; / LdJnt = 3",
     "WindPanel=1,2,0,0 LdJnt=0,0,0,0,0,0,0,0 Inc=0 Dir=0 WAF=0,10,0"},
    {WindPanel, "Wind Panel = 1,2,3; Wind Panel = ; LdJnt = 4; LdJnt = 5,6; Inc = 1; Inc = x",
     "WindPanel=0,0,0,0 LdJnt=5,6,0,0,0,0,0,0 Inc=0 Dir=0 WAF=0,0,0"},
    // ---- member groups ----
    {MemberGroup,
     "Member Group = 1A; MType = 2; Section = L3x3x1/4; Mat = 2; Cont = 1B; Eq = UCN; Eqx = 3; Eqz = 4; NI = T; "
     "Lx = 4; Lz = 5; Kx = 0.5; Kz = 0.75; Jtx = 1,2; Jtz = 3,4; 2LX = T; PT = T; TO = t; NoSum = T; Design = D1; "
     "OLeg = 1; Holes = 2; Bolt = A325, 4, 2, 3; Rupture = 1,2,3,4,5; Limit = 1,2,3.5,4.5,5,6; WindWidth = 0; "
     "Def = 9", 
     "MemberGroup=[1A] MType=2 Section=[L3x3x1/4] Mat=2 Redundant=[] Cont=[1B] Eq=3 Eqx=3 Eqz=4 NI=1 Lx=4 Lz=5 Kx=0.5 Kz=0.75 Jtx=1,2 Jtz=3,4 2LX=1 PT=1 TO=1 NoSum=1 Design=[D1] OLeg=1 Holes=2 Bolt=[A325] BoltCount=4 ShearPlanes=2 Bearing=3 BoltDia=0 BoltFu=0 Threads=0 Rupture=1,2,3,4,5 Limit=1 CVAComp=2 LimitComp=3.5 LimitTens=4.5 CVATens=5 CVAFy=6 WindWidth=0 WindWidthGiven=1 Def=9 Body=6"},
    {MemberGroup,
     "member group =  G ; MTYPE = 3x; eq = bn; Eq = Bogus; NI = T; NI = F; bolt = weld; Bolt = , 5; "
     "Rupture = 1, ,3; Rupture = 9; Limit = 7; Limit = , 8; Jtx = 5; Jtx = ,6; OLeg = 70000; WindWidth = x", 
     "MemberGroup=[G] MType=3 Section=[] Mat=1 Redundant=[] Cont=[] Eq=0 Eqx=0 Eqz=0 NI=0 Lx=0 Lz=0 Kx=0 Kz=0 Jtx=0,6 Jtz=0,0 2LX=0 PT=0 TO=0 NoSum=0 Design=[] OLeg=4464 Holes=0 Bolt=[] BoltCount=5 ShearPlanes=0 Bearing=0 BoltDia=0 BoltFu=0 Threads=0 Rupture=9,0,3,0,0 Limit=0 CVAComp=8 LimitComp=0 LimitTens=0 CVATens=0 CVAFy=0 WindWidth=0 WindWidthGiven=1 Def=0 Body=6"},
    {MemberGroup,
     "Member Group = R; Section = S; Mat = 3; Redundant = RD1; Bolt = Weld, 2; Threads = Y; BoltFu = 120; Lx = 1e",
     
     "MemberGroup=[R] MType=0 Section=[] Mat=0 Redundant=[RD1] Cont=[] Eq=0 Eqx=0 Eqz=0 NI=0 Lx=1 Lz=0 Kx=0 Kz=0 Jtx=0,0 Jtz=0,0 2LX=0 PT=0 TO=0 NoSum=0 Design=[] OLeg=-1 Holes=0 Bolt=[Weld] BoltCount=2 ShearPlanes=0 Bearing=0 BoltDia=-1 BoltFu=0 Threads=0 Rupture=0,0,0,0,0 Limit=0 CVAComp=0 LimitComp=0 LimitTens=0 CVATens=0 CVAFy=0 WindWidth=0 WindWidthGiven=0 Def=0 Body=6"},
    // The Y axis forms are the Z axis items, as the compression page shows and saves them.
    {MemberGroup, "Member Group = Y; Eqy = 8; Ly = 5.5; Ky = 0.75; Jty = 3,4",
     "MemberGroup=[Y] MType=0 Section=[] Mat=1 Redundant=[] Cont=[] Eq=0 Eqx=0 Eqz=8 NI=0 Lx=0 Lz=5.5 Kx=0 Kz=0.75 Jtx=0,0 Jtz=3,4 2LX=0 PT=0 TO=0 NoSum=0 Design=[] OLeg=-1 Holes=0 Bolt=[] BoltCount=0 ShearPlanes=0 Bearing=0 BoltDia=0 BoltFu=0 Threads=0 Rupture=0,0,0,0,0 Limit=0 CVAComp=0 LimitComp=0 LimitTens=0 CVATens=0 CVAFy=0 WindWidth=0 WindWidthGiven=0 Def=0 Body=6"},
    {MemberGroup, "Member Group = Z; Lz = 4; Ly = 6; Jtz = 1,2; Eqz = 7; eqy = 9",
     "MemberGroup=[Z] MType=0 Section=[] Mat=1 Redundant=[] Cont=[] Eq=0 Eqx=0 Eqz=9 NI=0 Lx=0 Lz=6 Kx=0 Kz=0 Jtx=0,0 Jtz=1,2 2LX=0 PT=0 TO=0 NoSum=0 Design=[] OLeg=-1 Holes=0 Bolt=[] BoltCount=0 ShearPlanes=0 Bearing=0 BoltDia=0 BoltFu=0 Threads=0 Rupture=0,0,0,0,0 Limit=0 CVAComp=0 LimitComp=0 LimitTens=0 CVATens=0 CVAFy=0 WindWidth=0 WindWidthGiven=0 Def=0 Body=6"},
    {MemberGroup, "Member Group = E; Eq = ; Bolt = ; Limit = ,,,,,,9; / Eq = BC; Lx = 3", 
     "MemberGroup=[E] MType=0 Section=[] Mat=1 Redundant=[] Cont=[] Eq=0 Eqx=0 Eqz=0 NI=0 Lx=0 Lz=0 Kx=0 Kz=0 Jtx=0,0 Jtz=0,0 2LX=0 PT=0 TO=0 NoSum=0 Design=[] OLeg=-1 Holes=0 Bolt=[] BoltCount=0 ShearPlanes=0 Bearing=0 BoltDia=0 BoltFu=0 Threads=0 Rupture=0,0,0,0,0 Limit=0 CVAComp=0 LimitComp=0 LimitTens=0 CVATens=0 CVAFy=0 WindWidth=0 WindWidthGiven=0 Def=0 Body=6"},
};

} // namespace

TEST(RecordReading, EachKindReadsTheFieldsOfItsLine)
{
    for (const ReadingCase& c : kReadingCases) {
        // All rows fail at the same source line, so the record line is needed to tell which one it
        // was.
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Read(c.kind, c.line), c.fields);
    }
}

// A reader row's list element is the element SplitList gives, and none past its last.
TEST(RecordReading, ListElementsAreTheSplitListsElements)
{
    // The expected elements come from SplitList itself, so the two ways of splitting cannot drift
    // apart on empty values, trailing commas, blanks or tabs.
    for (const char* value : {"", ",", " , ", "a", "a,", "a,,b", ",b", "a, b ,c", "a,b,,", ",,,", " x ,\t, y\t"}) {
        SCOPED_TRACE(std::string("[") + value + "]");
        StringList elements;
        SplitList(value, elements);
        // Elements count from 1. Going two past the end also tries numbers that must not be found,
        // even for a value with no elements.
        for (int n = 1; n <= static_cast<int>(elements.size()) + 2; ++n) {
            std::string_view element;
            const bool found = RecordListElement(value, n, element);
            // Has to stop the test on failure: an element wrongly found past the end would make
            // the lookup below read outside the vector.
            ASSERT_EQ(found, n <= static_cast<int>(elements.size())) << n;
            if (found) {
                EXPECT_EQ(std::string(element), elements[static_cast<std::size_t>(n) - 1]) << n;
            }
        }
    }
}

namespace {

// A small record with one field for each storage type the table test needs. The starting values
// differ from what the line should leave behind.
struct Probe {
    double number = 0.0;
    std::uint16_t label = 0;
    std::string text;
};

} // namespace

// The table's own rules: keywords in any case, a keyword's rows in order, keywords longer than
// any row passed over; a row whose field cannot hold what it reads is refused when the table is made.
TEST(RecordReading, ReaderTableReadsRowsInOrderAndRefusesAMismatchedRow)
{
    // The two Pair rows share a keyword and take elements 1 and 2 of its list; N has element
    // number 0 because its value is read whole.
    const RecordItemReader<Probe> reader({
        {"Pair", 1, ItemRead::Real, ReadInto<&Probe::number>()},
        {"Pair", 2, ItemRead::Text, ReadInto<&Probe::text>()},
        {"N", 0, ItemRead::Label, ReadInto<&Probe::label>()},
    });
    Probe probe;
    // One line tries the rules together: mixed case, a keyword longer than any row's, a label over
    // 16 bits, and an N in the trailing comment that must not replace the first.
    reader.Read("pAIR = 2.5, two; A Keyword Longer Than Any Row = 3; n = 65537; / N = 4", probe);
    EXPECT_EQ(probe.number, 2.5);
    EXPECT_EQ(probe.text, "two");
    // 65537 - 65536 = 1; a 4 here would mean the comment had been read.
    EXPECT_EQ(probe.label, 1);
    // A 16-bit label cannot take a real, and a double cannot take the mark that an item was given.
    // Both throw from the constructor, before a line is read, so a wrong row shows as soon as its
    // table is built.
    EXPECT_THROW(RecordItemReader<Probe>({{"N", 0, ItemRead::Real, ReadInto<&Probe::label>()}}), std::logic_error);
    EXPECT_THROW(RecordItemReader<Probe>({{"N", 0, ItemRead::Given, ReadInto<&Probe::number>()}}), std::logic_error);
}
