// The exact bytes the one-line writers give: items left out (absent, zero, negative
// weight), reals as "%.12g" shortened to the input check's width, labels written as
// held, codes outside a kind's words, comments trimmed and kept whole; the joint's,
// member's and plate's own rules (default codes, the slope pair, releases, the plate's
// open list).

#include "model/Common.h"
#include "model/RecordTokenizer.h"
#include "modelfile/JointRecords.h"
#include "modelfile/LadderPlatformRecords.h"
#include "modelfile/LoadCaseRecord.h"
#include "modelfile/LoadRecords.h"
#include "modelfile/MemberGroupRecord.h"
#include "modelfile/MemberRecord.h"
#include "modelfile/PlateRecord.h"
#include "modelfile/SupportRecord.h"
#include "modelfile/WindRecords.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Stands for a value that was not given, which is not the same as 0: a support with Tx at this
// marker writes no Tx at all, while Tx at 0 writes "Tx = 0;". Kinds that leave zeros out, such as
// wire loads, use plain 0 in their rows instead.
constexpr double kPinM = kMissingValue;

// One row of a table test. Rows that contrast two or three records join their lines with "|"
// inside the closure, and bytes then holds the joined text, so one name covers the whole contrast.
struct PinnedLineCase {
    const char* name;
    // The call is held rather than its result, so no writer runs while the table is being built;
    // each one runs in the test's loop, beside the name that is printed if it fails.
    std::function<std::string()> write;
    // The complete expected text, down to doubled blanks and the closing ";". It is compared by
    // content, because the other side of the comparison is a std::string.
    const char* bytes;
};

// Takes plain ints so that rows stay short, and narrows the label and type to the record's 16
// bits. 65535 is the largest that survives; 65536 would wrap to 0. The type is not checked here,
// so a row can pass 8 and show that the writer leaves an unknown type out.
CSupport PinnedSupport(int joint, int type, double tx, double ty, double tz, double rx, double ry, double rz)
{
    CSupport s;
    s.Support = static_cast<std::uint16_t>(joint);
    s.Type = static_cast<std::uint16_t>(type);
    s.Tx = tx;
    s.Ty = ty;
    s.Tz = tz;
    s.Rx = rx;
    s.Ry = ry;
    s.Rz = rz;
    return s;
}

// The weight is stored as given, sign included, because the sign is what the writer acts on: -5
// between joints 10, 20 and orientation -90.5 gives "Ladder = 10, 20, , -90.5;". The empty element
// keeps the orientation in fourth place.
CLadder PinnedLadder(int j1, int j2, double weight, double orientation)
{
    CLadder l;
    l.Jnt1 = static_cast<std::uint16_t>(j1);
    l.Jnt2 = static_cast<std::uint16_t>(j2);
    l.UnitWeight = weight;
    l.Orientation = orientation;
    return l;
}

CPlatform PinnedPlatform(int j1, int j2, double weight, int railing)
{
    CPlatform p;
    p.Jnt1 = static_cast<std::uint16_t>(j1);
    p.Jnt2 = static_cast<std::uint16_t>(j2);
    p.UnitWeight = weight;
    // Kept as an int, not a bool, so that a row can pass 2 and show that it is written "Y" just as
    // 1 is.
    p.Railing = railing;
    return p;
}

// Label and type go in untrimmed, since the writer treats them differently: label " B " with type
// " d4 " gives "Wire Attachment =  B ; Type = d4;". Trimming either one here would hide that
// difference.
CWireAttachment PinnedAttachment(const char* label, const char* type, int j1, int j2, int j3, int j4, double angle, double h)
{
    CWireAttachment a;
    a.WireAttachment = label;
    a.Type = type;
    a.Jnt1 = static_cast<std::uint16_t>(j1);
    a.Jnt2 = static_cast<std::uint16_t>(j2);
    a.Jnt3 = static_cast<std::uint16_t>(j3);
    a.Jnt4 = static_cast<std::uint16_t>(j4);
    a.Angle = angle;
    a.H = h;
    return a;
}

// An attachment of blanks only is passed on as it is, so the rows can show that "  " is left out
// like an empty one. The forces follow the order FX, FY, FZ.
CWireLoad PinnedWireLoad(const char* loadCase, const char* attach, double fx, double fy, double fz)
{
    CWireLoad w;
    w.WireLoad = loadCase;
    w.Attach = attach;
    w.FX = fx;
    w.FY = fy;
    w.FZ = fz;
    return w;
}

// One force and one moment are enough to cover both signs and the gaps between items: f goes to FX
// and, negated, to FZ, and m goes to MY. FY, MX and MZ keep the record's defaults and do not
// appear in the expected lines.
CJointLoad PinnedJointLoad(const char* loadCase, int joint, double f, double m, int incX, int incY, int incZ)
{
    CJointLoad l;
    l.JointLoad = loadCase;
    l.Joint = static_cast<std::uint16_t>(joint);
    l.FX = f;
    l.FZ = -f;
    l.MY = m;
    // The flags are stored as given, not reduced to 1 and 0, so that 2, -1, 1 can show the writer
    // turning them into "1,1,1".
    l.Inc[0] = incX;
    l.Inc[1] = incY;
    l.Inc[2] = incZ;
    return l;
}

// Only PY carries the force p. H, PX and PZ keep their defaults and still appear as "= 0" in the
// expected lines, because this kind writes its zeros where the joint load drops them.
CVStringLoad PinnedVStringLoad(const char* loadCase, int j1, int j2, double angle, double p, int incX, int incY,
                               int incZ)
{
    CVStringLoad l;
    l.VStringLoad = loadCase;
    l.Jnt1 = static_cast<std::uint16_t>(j1);
    l.Jnt2 = static_cast<std::uint16_t>(j2);
    l.Angle = angle;
    l.PY = p;
    l.Inc[0] = incX;
    l.Inc[1] = incY;
    l.Inc[2] = incZ;
    return l;
}

// Mind the order: type, angle, velocity. The writer that takes plain values wants angle, velocity,
// type instead, so its arguments 0, 90, 1 come out as "Type = QVR; Angle = 0; Vel = 90;". DLFX and
// DLFY are not set here and are covered by that row of plain values.
CLoadCase PinnedLoadCase(const char* label, int type, double angle, double vel, const char* profile, double dlf,
                         double dlfz)
{
    CLoadCase c;
    c.LoadCase = label;
    c.Type = type;
    c.Angle = angle;
    c.Vel = vel;
    c.Profile = profile;
    c.DLF = dlf;
    c.DLFZ = dlfz;
    return c;
}

// Has 15 significant digits, more than the writers keep: 12 digits give 123456.123457, rounded up
// at the last place, and the 13 digits of the exact member writer give 123456.1234568.
const double kPinLong = 123456.123456789;
// Shows the digit limit by itself: 0.333333333333 has 12 digits and 14 characters. The width limit
// shows with -1.0 / 30.0, whose 12 digits would need 16 characters and which is written with one
// digit less, in 15: -0.033333333333. The positive 1/30 fits in 15 and keeps all 12 digits.
const double kPinThird = 1.0 / 3.0;

// Covers the kinds whose lines need no special rules. Each kind is written from a filled record
// and, in a row named "from values", by the overload that takes plain arguments, so the two ways
// in are held to the same format.
TEST(RecordWriterBytes, OneLineKindsWriteTheirPinnedBytes)
{
    // Negative zero appears in several rows because it must act as zero: it is written "0" where
    // the kind writes zeros, never "-0", and is left out where the kind leaves zeros out. Comments
    // holding "/", ";" or "=" are there to show that nothing in them is escaped or cut.
    const std::vector<PinnedLineCase> cases = {
        // Supports: a missing value is left out, zero written; a type outside the four words left out.
        {"support pin, nothing else", [] { return FormatSupportLine(PinnedSupport(5, 1, kPinM, kPinM, kPinM, kPinM, kPinM, kPinM), ""); },
         "Support = 5; Type = Pin;"},
        {"support zeros and comment",
         [] { return FormatSupportLine(PinnedSupport(5, 0, 0, 0, 0, 0, 0, 0), "  note  "); },
         "Support = 5; Tx = 0; Ty = 0; Tz = 0; Rx = 0; Ry = 0; Rz = 0; / note"},
        {"support negative, long and shortened reals",
         [] { return FormatSupportLine(PinnedSupport(65535, 4, -1.5, kPinLong, -0.0, 1e-20, -1.0 / 30.0, kPinM), ""); },
         "Support = 65535; Type = SpecDef; Tx = -1.5; Ty = 123456.123457; Tz = 0; Rx = 1e-20; Ry = "
         "-0.033333333333;"},
        {"support fixed, spring",
         [] { return FormatSupportLine(PinnedSupport(1, 2, kPinM, kPinM, kPinM, kPinM, kPinM, 1e300), "") + "|" +
                     FormatSupportLine(PinnedSupport(2, 3, kPinThird, kPinM, kPinM, kPinM, kPinM, kPinM), ""); },
         "Support = 1; Type = Fixed; Rz = 1e+300;|Support = 2; Type = Spring; Tx = 0.333333333333;"},
        {"support unknown type, comment with separators",
         [] { return FormatSupportLine(PinnedSupport(7, 8, kPinM, 2, kPinM, kPinM, kPinM, kPinM), "a / b; c = d"); },
         "Support = 7; Ty = 2; / a / b; c = d"},
        {"support from values", [] { return FormatSupportLine(1, 8, kPinM, kPinM, kPinM, kPinM, kPinM, 0.5, "   "); },
         "Support = 1; Rz = 0.5;"},
        // Ladders: one list; a negative weight an empty element.
        {"ladder plain", [] { return FormatLadderLine(PinnedLadder(1, 2, 25, 0), ""); }, "Ladder = 1, 2, 25, 0;"},
        {"ladder negative weight, comment",
         [] { return FormatLadderLine(PinnedLadder(10, 20, -5, -90.5), " c "); }, "Ladder = 10, 20, , -90.5; / c"},
        {"ladder zeros, long reals",
         [] { return FormatLadderLine(PinnedLadder(0, 0, -0.0, kPinLong), "") + "|" +
                     FormatLadderLine(PinnedLadder(65535, 3, kPinThird, 1e300), ""); },
         "Ladder = 0, 0, 0, 123456.123457;|Ladder = 65535, 3, 0.333333333333, 1e+300;"},
        {"ladder from values", [] { return FormatLadderLine(1, 2, -5, 0, ""); }, "Ladder = 1, 2, , 0;"},
        // Platforms: the railing "Y" for any value but 0.
        {"platform railing", [] { return FormatPlatformLine(PinnedPlatform(1, 2, 125, 1), ""); },
         "Platform = 1, 2, 125, Y;"},
        {"platform no railing, negative weight",
         [] { return FormatPlatformLine(PinnedPlatform(3, 4, -1, 0), "x / y"); }, "Platform = 3, 4, , N; / x / y"},
        {"platform other railing, long weight",
         [] { return FormatPlatformLine(PinnedPlatform(0, 9, -1.0 / 30.0 * -1.0, 2), ""); },
         "Platform = 0, 9, 0.0333333333333, Y;"},
        {"platform from values", [] { return FormatPlatformLine(5, 6, kPinLong, 0, "c"); },
         "Platform = 5, 6, 123456.123457, N; / c"},
        // Wire attachments: zero joints and reals left out, the type trimmed, the label as held.
        {"attachment one joint", [] { return FormatWireAttachmentLine(PinnedAttachment("A1", "S1", 5, 0, 0, 0, 0, 0), ""); },
         "Wire Attachment = A1; Type = S1; Jnt1 = 5;"},
        {"attachment every item",
         [] { return FormatWireAttachmentLine(PinnedAttachment(" B ", " d4 ", 1, 2, 3, 65535, -12.5, kPinThird), "x"); },
         "Wire Attachment =  B ; Type = d4; Jnt1 = 1; Jnt2 = 2; Jnt3 = 3; Jnt4 = 65535; Angle = -12.5; H = "
         "0.333333333333; / x"},
        {"attachment nothing but its label",
         [] { return FormatWireAttachmentLine(PinnedAttachment("A", "  ", 0, 0, 0, 0, -0.0, 0), " "); },
         "Wire Attachment = A;"},
        {"attachment long and shortened reals",
         [] { return FormatWireAttachmentLine(PinnedAttachment("W", "SV", 0, 7, 0, 0, kPinLong, -1.0 / 30.0), ""); },
         "Wire Attachment = W; Type = SV; Jnt2 = 7; Angle = 123456.123457; H = -0.033333333333;"},
        {"attachment from values", [] { return FormatWireAttachmentLine("A", "D2", 0, 0, 4, 0, 0, 1e-7, "n"); },
         "Wire Attachment = A; Type = D2; Jnt3 = 4; H = 1e-07; / n"},
        // Wire loads: labels trimmed, an empty attachment and zero forces left out.
        {"wire load labels", [] { return FormatWireLoadLine(PinnedWireLoad(" W1 ", " A1 ", 0, 0, 0), ""); },
         "Wire Load = W1; Attach = A1;"},
        {"wire load forces",
         [] { return FormatWireLoadLine(PinnedWireLoad("W", "", -1.5, kPinLong, 1e300), " c "); },
         "Wire Load = W; FX = -1.5; FY = 123456.123457; FZ = 1e+300; / c"},
        {"wire load blank attachment, negative zero",
         [] { return FormatWireLoadLine(PinnedWireLoad("W", "  ", -0.0, -1.0 / 30.0, 0), ""); },
         "Wire Load = W; FY = -0.033333333333;"},
        {"wire load from values", [] { return FormatWireLoadLine("ALL", "X", 0, 0, 2, "a; b = c"); },
         "Wire Load = ALL; Attach = X; FZ = 2; / a; b = c"},
        // Load cases: angle and velocity always, a type outside the words and missing factors left
        // out, a profile left out only when it holds nothing.
        {"load case plain", [] { return FormatLoadCaseLine(PinnedLoadCase(" W1 ", 0, 0, 0, "", kPinM, kPinM), ""); },
         "Load Case = W1; Type = None; Angle = 0; Vel = 0;"},
        {"load case every item",
         [] { return FormatLoadCaseLine(PinnedLoadCase("G", 7, -0.0, kPinLong, "P 1", 1.0 / 3.0, -1.0 / 30.0), " c "); },
         "Load Case = G; Type = ASCE74 Exp D; Angle = 0; Vel = 123456.123457; Profile = P 1; DLF = 0.333333333333; "
         "DLFZ = -0.033333333333; / c"},
        {"load case odd type, blank profile",
         [] { return FormatLoadCaseLine(PinnedLoadCase("G", 8, 45, 1e300, "  ", 0, kPinM), "") + "|" +
                     FormatLoadCaseLine(PinnedLoadCase("G", -1, -12.5, 90, "Q", kPinM, 0), ""); },
         "Load Case = G; Angle = 45; Vel = 1e+300; Profile =   ; DLF = 0;|Load Case = G; Angle = -12.5; Vel = 90; "
         "Profile = Q; DLFZ = 0;"},
        {"load case from values",
         [] { return FormatLoadCaseLine("L", 0, 90, 1, "", kPinM, 1, 2, kPinM, "a / b; c = d"); },
         "Load Case = L; Type = QVR; Angle = 0; Vel = 90; DLFX = 1; DLFY = 2; / a / b; c = d"},
        // Joint and V-string loads: the Inc flags 1 or 0, trailing unset flags dropped.
        {"joint load nothing set", [] { return FormatJointLoadLine(PinnedJointLoad(" L1 ", 0, 0, 0, 0, 0, 0), ""); },
         "Joint Load = L1; Joint = 0;"},
        {"joint load forces, moment, every flag",
         [] { return FormatJointLoadLine(PinnedJointLoad("L", 65535, kPinLong, -1.0 / 30.0, 2, -1, 1), " c "); },
         "Joint Load = L; Joint = 65535; FX = 123456.123457; FZ = -123456.123457; MY = -0.033333333333; Inc = "
         "1,1,1; / c"},
        {"joint load flags trailing unset",
         [] { return FormatJointLoadLine(PinnedJointLoad("L", 3, -0.0, 1e300, 0, 5, 0), "") + "|" +
                     FormatJointLoadLine(PinnedJointLoad("L", 3, 0, 0, 1, 0, 0), ""); },
         "Joint Load = L; Joint = 3; MY = 1e+300; Inc = 0,1;|Joint Load = L; Joint = 3; Inc = 1;"},
        {"joint load from values", [] { return FormatJointLoadLine("ALL", 4, 0, 0, 0, 0, 0, 1.5, 0, 0, 1, "n"); },
         "Joint Load = ALL; Joint = 4; MZ = 1.5; Inc = 0,0,1; / n"},
        {"v-string load zeros written",
         [] { return FormatVStringLoadLine(PinnedVStringLoad(" V ", 0, 0, 0, 0, 0, 0, 0), ""); },
         "VString Load = V; Jnt1 = 0; Jnt2 = 0; Angle = 0; H = 0; PX = 0; PY = 0; PZ = 0;"},
        {"v-string load long, negative, flags",
         [] { return FormatVStringLoadLine(PinnedVStringLoad("V", 1, 65535, -0.0, kPinLong, 0, 0, 7), "x / y"); },
         "VString Load = V; Jnt1 = 1; Jnt2 = 65535; Angle = 0; H = 0; PX = 0; PY = 123456.123457; PZ = 0; Inc = "
         "0,0,1; / x / y"},
        {"v-string load from values",
         [] { return FormatVStringLoadLine("ALL", 2, 3, -12.5, 1.0 / 3.0, -1.0 / 30.0, 0, 1e-7, 1, 0, 0, ""); },
         "VString Load = ALL; Jnt1 = 2; Jnt2 = 3; Angle = -12.5; H = 0.333333333333; PX = -0.033333333333; PY = 0; "
         "PZ = 1e-07; Inc = 1;"},
    };
    // EXPECT_EQ does not stop the loop, so one run reports each row that differs, by its name.
    for (const PinnedLineCase& c : cases) EXPECT_EQ(c.write(), c.bytes) << c.name;
}

// ps is stored without a cast, so -3 reaches the writer and comes out as "PS = 2", while the
// label, ICD and slope joints are narrowed to 16 bits. Coordinates, R and D take kPinM for "not
// given", and the slope joints take kPinNoSJ.
CJoint PinnedJoint(int label, int icd, int ps, double x, double y, double z, double r, double d, int sj1, int sj2)
{
    CJoint j;
    j.Joint = static_cast<std::uint16_t>(label);
    j.ICD = static_cast<std::uint16_t>(icd);
    j.PS = ps;
    j.X = x;
    j.Y = y;
    j.Z = z;
    j.R = r;
    j.D = d;
    j.SJ[0] = static_cast<std::uint16_t>(sj1);
    j.SJ[1] = static_cast<std::uint16_t>(sj2);
    return j;
}

// The mark of an empty slope slot. It cannot be 0, since 0 is a joint label here: the pair 0,
// 65534 is written "SJ = 0,65534", and an empty first slot with second joint 0 gives "SJ = ,0".
constexpr int kPinNoSJ = kNoSlopeJoint;

// Joints differ from the simpler kinds in having defaults that are not written, so a line can
// shrink to "Joint = 5;" although the record holds ICD 1 and PS 1.
TEST(RecordWriterBytes, JointLinesWriteTheirPinnedBytes)
{
    // ICD and PS react differently to odd values: ICD 65535 is written as it stands, but PS -3
    // becomes 2. In the slope rows the comma tells which slot is filled: "SJ = 1" is the first
    // alone and "SJ = ,20" the second alone.
    const std::vector<PinnedLineCase> cases = {
        // ICD left out at 1 and at 0, PS written as 2 for anything but 1, coordinates left out
        // only when missing.
        {"joint label alone", [] { return FormatJointLine(PinnedJoint(5, 1, 1, kPinM, kPinM, kPinM, kPinM, kPinM, kPinNoSJ, kPinNoSJ), ""); },
         "Joint = 5;"},
        {"joint ICD 0, secondary, zero coordinates",
         [] { return FormatJointLine(PinnedJoint(0, 0, 0, 0, -0.0, 0, kPinM, kPinM, kPinNoSJ, kPinNoSJ), " note "); },
         "Joint = 0; PS = 2; X = 0; Y = 0; Z = 0; / note"},
        {"joint ICD and PS codes",
         [] { return FormatJointLine(PinnedJoint(7, 2, 2, kPinM, kPinM, kPinM, kPinM, kPinM, kPinNoSJ, kPinNoSJ), "") + "|" +
                     FormatJointLine(PinnedJoint(65535, 65535, -3, kPinM, kPinM, kPinM, kPinM, kPinM, kPinNoSJ, kPinNoSJ), ""); },
         "Joint = 7; ICD = 2; PS = 2;|Joint = 65535; ICD = 65535; PS = 2;"},
        {"joint long, shortened, huge and third reals",
         [] { return FormatJointLine(PinnedJoint(1, 1, 1, kPinLong, -1.0 / 30.0, 1e300, kPinThird, -12.5, kPinNoSJ, kPinNoSJ), ""); },
         "Joint = 1; X = 123456.123457; Y = -0.033333333333; Z = 1e+300; R = 0.333333333333; D = -12.5;"},
        // The slope pair: both joints without a blank, the first alone, the second alone after its comma.
        {"joint slope pair",
         [] { return FormatJointLine(PinnedJoint(3, 1, 1, kPinM, kPinM, 10, 0.5, kPinM, 1, 2), "") + "|" +
                     FormatJointLine(PinnedJoint(3, 1, 1, kPinM, kPinM, kPinM, kPinM, 4, 1, kPinNoSJ), "") + "|" +
                     FormatJointLine(PinnedJoint(3, 1, 1, kPinM, kPinM, kPinM, kPinM, kPinM, kPinNoSJ, 0), ""); },
         "Joint = 3; Z = 10; R = 0.5; SJ = 1,2;|Joint = 3; D = 4; SJ = 1;|Joint = 3; SJ = ,0;"},
        {"joint slope joint 0, comment with separators",
         [] { return FormatJointLine(PinnedJoint(4, 1, 1, 1, kPinM, kPinM, kPinM, kPinM, 0, 65534), "a / b; x = 1"); },
         "Joint = 4; X = 1; SJ = 0,65534; / a / b; x = 1"},
        {"joint from values",
         [] { return FormatJointLine(8, 7, 0, 1.5, kPinM, kPinM, kPinM, kPinM, kPinNoSJ, 20, " a note ") + "|" +
                     FormatJointLine(9, 0, 1, kPinM, kPinM, kPinM, kPinM, kPinM, kPinNoSJ, kPinNoSJ, "  "); },
         "Joint = 8; ICD = 7; PS = 2; X = 1.5; SJ = ,20; / a note|Joint = 9;"},
    };
    // The same loop as for the one-line kinds; a row that joins several joints fails as a whole if
    // any one of its lines differs.
    for (const PinnedLineCase& c : cases) EXPECT_EQ(c.write(), c.bytes) << c.name;
}

// The releases are packed into one number per end to keep rows short: 101 means flags 1, 0, 1.
// Leave out leading zeros when adding a row, since C++ reads 011 as octal 9 and the flags would
// become 0, 0, 9; write 11 for 0, 1, 1.
CMember PinnedMember(const char* label, int iq, int ps, int jtA, int relA, int jtB, int relB, double beta, double temp,
                     double it)
{
    CMember m;
    m.Member = label;
    m.IQ = iq;
    // Narrowed to 16 bits, unlike IQ, which stays a signed int so that a row can pass -5.
    m.PS = static_cast<std::uint16_t>(ps);
    m.JtA = static_cast<std::uint16_t>(jtA);
    m.JtB = static_cast<std::uint16_t>(jtB);
    // Releases as three decimal digits, each digit the element's value.
    for (int i = 0, div = 100; i < 3; ++i, div /= 10) {
        // With relA = 112 the divisors 100, 10 and 1 give 1, 11 % 10 = 1 and 112 % 10 = 2. A digit
        // above 1 is kept on purpose, as the rows test what the writers do with a flag that is
        // neither 0 nor 1. The divisor reaches 0 only after the last pass, when the loop has
        // already ended.
        m.RelA[i] = relA / div % 10;
        m.RelB[i] = relB / div % 10;
    }
    m.Beta = beta;
    m.Temp = temp;
    m.IT = it;
    return m;
}

// The program's own writer of a member, from the record's fields.
std::string PinnedExact(const CMember& m, const char* comment)
{
    // The argument order is not the record's: each joint is followed by its own three releases,
    // and PS comes last, after the comment. All of these are numbers that convert into one
    // another, so a swap would compile and show only in the written bytes.
    return FormatMemberLineExact(m.Member, m.IQ, m.JtA, m.RelA[0], m.RelA[1], m.RelA[2], m.JtB, m.RelB[0], m.RelB[1],
                                 m.RelB[2], m.Beta, m.Temp, m.IT, comment, m.PS);
}

// Writes the same record through the writer that orders the ends. keepEnds stands between IT and
// the comment: 0 lets the writer swap the ends, 1 keeps them and Beta as they are.
std::string PinnedSorted(const CMember& m, int keepEnds, const char* comment)
{
    return FormatMemberLineSorted(m.Member, m.IQ, m.JtA, m.RelA[0], m.RelA[1], m.RelA[2], m.JtB, m.RelB[0],
                                  m.RelB[1], m.RelB[2], m.Beta, m.Temp, m.IT, keepEnds, comment, m.PS);
}

// Holds three writers of the same record side by side, since they differ in small ways that are
// easy to merge by mistake: trimming of the label, place of the releases, range of Beta and number
// of digits.
TEST(RecordWriterBytes, MemberLinesWriteTheirPinnedBytes)
{
    // Flags 2, 2, 2 tell the two main writers apart: the editors' writer finds no flag equal to 1
    // and writes no RelA, while the exact writer finds a flag that is not 0 and writes "RelA =
    // 000". Beta does too: the first keeps 370 as it is, the second turns -450 into -90 and 360
    // into 0, which is left out. In the sorted rows Beta 45 is dropped even when joints 10 and 20
    // already stand in order.
    const std::vector<PinnedLineCase> cases = {
        // The editors' writer: the label as held, IQ left out at 15 and 0, PS at 1 only, zero
        // joints and reals left out, a release written when one of its flags is 1 (digits of
        // the flags that are exactly 1), JtA and JtB before the releases.
        {"member label alone", [] { return FormatMemberLine(PinnedMember("M", 15, 1, 0, 0, 0, 0, 0, 0, 0), ""); },
         "Member = M;"},
        {"member IQ 0, PS 0, blank label, comment",
         [] { return FormatMemberLine(PinnedMember(" D 1 ", 0, 0, 3, 0, 4, 0, -0.0, 0, 0), " brace "); },
         "Member =  D 1 ; PS = 0; JtA = 3; JtB = 4; / brace"},
        {"member codes and releases",
         [] { return FormatMemberLine(PinnedMember("M2", -5, 2, 65535, 101, 1, 10, 0, 0, 0), "") + "|" +
                     FormatMemberLine(PinnedMember("M3", 4, 65535, 1, 222, 2, 112, 0, 0, 0), ""); },
         "Member = M2; IQ = -5; PS = 2; JtA = 65535; JtB = 1; RelA = 101; RelB = 010;|"
         "Member = M3; IQ = 4; PS = 65535; JtA = 1; JtB = 2; RelB = 110;"},
        {"member reals",
         [] { return FormatMemberLine(PinnedMember("M", 15, 1, 1, 0, 2, 0, 370, kPinLong, -1.0 / 30.0), "") + "|" +
                     FormatMemberLine(PinnedMember("M", 15, 1, 1, 0, 2, 0, kPinThird, 1e300, -0.0), ""); },
         "Member = M; JtA = 1; JtB = 2; Beta = 370; Temp = 123456.123457; IT = -0.033333333333;|"
         "Member = M; JtA = 1; JtB = 2; Beta = 0.333333333333; Temp = 1e+300;"},
        {"member empty label, comment with separators",
         [] { return FormatMemberLine(PinnedMember("", 15, 1, 1, 0, 2, 0, 0, 0, 0), "a / b; IQ = 3"); },
         "Member = ; JtA = 1; JtB = 2; / a / b; IQ = 3"},
        {"member from values",
         [] { return FormatMemberLine("M", 0, 1, 1, 0, 0, 2, 0, 0, 1, 0, 0, 7.5, " n ", 3); },
         "Member = M; PS = 3; JtA = 1; JtB = 2; RelA = 100; RelB = 001; IT = 7.5; / n"},
        // The program's writer: the label trimmed, each release after its joint, written when
        // one of its flags is not 0, Beta turned into (-360, 360) (1e300 turns to 0 and is left
        // out), reals with 13 digits.
        {"exact label alone", [] { return PinnedExact(PinnedMember(" M ", 0, 1, 0, 0, 0, 0, 360, 0, 0), "  "); },
         "Member = M;"},
        {"exact codes and releases",
         [] { return PinnedExact(PinnedMember("M2", -5, 0, 65535, 101, 1, 10, 0, 0, 0), "") + "|" +
                     PinnedExact(PinnedMember("M3", 4, 2, 1, 222, 2, 112, 0, 0, 0), "x"); },
         "Member = M2; IQ = -5; PS = 0; JtA = 65535; RelA = 101; JtB = 1; RelB = 010;|"
         "Member = M3; IQ = 4; PS = 2; JtA = 1; RelA = 000; JtB = 2; RelB = 110; / x"},
        {"exact reals",
         [] { return PinnedExact(PinnedMember("M", 15, 1, 1, 0, 2, 0, -450, kPinLong, kPinThird), "") + "|" +
                     PinnedExact(PinnedMember("M", 15, 1, 1, 0, 2, 0, 1e300, -1.0 / 30.0, -0.0), "") + "|" +
                     PinnedExact(PinnedMember("M", 15, 1, 1, 0, 2, 0, -0.0, 1e300, 0), ""); },
         "Member = M; JtA = 1; JtB = 2; Beta = -90; Temp = 123456.1234568; IT = 0.3333333333333;|"
         "Member = M; JtA = 1; JtB = 2; Temp = -0.033333333333;|"
         "Member = M; JtA = 1; JtB = 2; Temp = 1e+300;"},
        {"exact comment with separators",
         [] { return PinnedExact(PinnedMember("M", 15, 1, 1, 0, 2, 0, 0, 0, 0), " a / b; JtA = 9 "); },
         "Member = M; JtA = 1; JtB = 2; / a / b; JtA = 9"},
        // Sorted: the lower joint at end A with its releases and Beta dropped, unless the ends are kept.
        {"sorted ends",
         [] { return PinnedSorted(PinnedMember("M", 4, 1, 20, 100, 10, 11, 45, 0, 0), 0, "") + "|" +
                     PinnedSorted(PinnedMember("M", 4, 1, 20, 100, 10, 11, 45, 0, 0), 1, "") + "|" +
                     PinnedSorted(PinnedMember("M", 4, 1, 10, 100, 20, 11, 45, 0, 0), 0, "c"); },
         "Member = M; IQ = 4; JtA = 10; RelA = 011; JtB = 20; RelB = 100;|"
         "Member = M; IQ = 4; JtA = 20; RelA = 100; JtB = 10; RelB = 011; Beta = 45;|"
         "Member = M; IQ = 4; JtA = 10; RelA = 100; JtB = 20; RelB = 011; / c"},
    };
    // The rows of all three member writers run through this one loop, so the names begin with
    // "member", "exact" or "sorted" to tell which writer failed.
    for (const PinnedLineCase& c : cases) EXPECT_EQ(c.write(), c.bytes) << c.name;
}

// Fills the slots from the first on and leaves the rest at the record's default, which the writer
// takes as empty: {10, 11, 12} gives "Plate = 10,11,12,". Give at most eight joints, as the index
// is not checked against the array.
CPlate PinnedPlate(std::initializer_list<int> joints)
{
    CPlate p;
    int i = 0;
    for (int j : joints) p.Plate[i++] = static_cast<std::uint16_t>(j);
    return p;
}

// A short set of named plates for the basic rules; the test after it goes through the list's
// lengths and comments in more detail and also reads the lines back.
TEST(RecordWriterBytes, PlateLinesWriteTheirPinnedBytes)
{
    // What closes the list is the eighth slot, not the number of joints written: 1 in the first
    // slot and 65535 in the eighth give only two elements, yet the line is "Plate = 1,65535;". A
    // comment of blanks counts as none and leaves the list open.
    const std::vector<PinnedLineCase> cases = {
        // The first joint always; the others when not 0, closing up; the list left open after
        // its last joint unless the eighth is set or a comment follows.
        {"plate three joints", [] { return FormatPlateLine(PinnedPlate({10, 11, 12}), ""); }, "Plate = 10,11,12,"},
        {"plate empty joints close up",
         [] { return FormatPlateLine(PinnedPlate({0, 0, 5, 0, 6, 0, 0, 0}), "") + "|" +
                     FormatPlateLine(PinnedPlate({}), ""); },
         "Plate = 0,5,6,|Plate = 0,"},
        {"plate eighth joint closes",
         [] { return FormatPlateLine(PinnedPlate({1, 2, 3, 4, 5, 6, 7, 8}), "") + "|" +
                     FormatPlateLine(PinnedPlate({1, 0, 0, 0, 0, 0, 0, 65535}), "") + "|" +
                     FormatPlateLine(PinnedPlate({1, 2, 3, 4, 5, 6, 7, 8}), " full "); },
         "Plate = 1,2,3,4,5,6,7,8;|Plate = 1,65535;|Plate = 1,2,3,4,5,6,7,8; / full"},
        {"plate comment closes",
         [] { return FormatPlateLine(PinnedPlate({10, 11, 12, 13}), "a / b; Plate = 9") + "|" +
                     FormatPlateLine(PinnedPlate({10, 11, 12, 13}), "   "); },
         "Plate = 10,11,12,13; / a / b; Plate = 9|Plate = 10,11,12,13,"},
        {"plate from values", [] { return FormatPlateLine(4, 0, 6, 0, 0, 0, 0, 0, "g"); }, "Plate = 4,6; / g"},
    };
    // The trailing "," or ";" is part of the compared text, so a list that closes when it should
    // stay open fails here even if its joints are right.
    for (const PinnedLineCase& c : cases) EXPECT_EQ(c.write(), c.bytes) << c.name;
}

// The plate's list by the joints it holds and what follows it: open after its last joint when
// nothing follows and the eighth is not set, closed by ";" otherwise; the line read again
// gives the joints closed up and the comment trimmed.
TEST(RecordWriterBytes, PlateListsStayOpenOnlyWhenNothingFollowsAndTheyAreNotFull)
{
    // Has no name field: the expected bytes identify the row, and the comment is what gets printed
    // on a failure. The comment must not be null, because the loop builds a string_view from it.
    struct PlateBytesCase {
        // Joints not listed in a row are 0, as the array is filled up with zeros, so {7} means
        // seven empty slots after the first.
        std::array<int, 8> joints;
        const char* comment;
        const char* bytes;
    };
    // Each row serves four checks in the loop: writing from the record, writing from plain values,
    // reading the joints back and reading the comment back. A new row must therefore give bytes
    // that hold for both writers and can be read again.
    const std::vector<PlateBytesCase> cases = {
        // No joint: the first is written as 0.
        {{}, "", "Plate = 0,"},
        {{}, "bare", "Plate = 0; / bare"},
        // One to eight joints, with and without a comment.
        {{7}, "", "Plate = 7,"},
        {{7}, "c", "Plate = 7; / c"},
        {{7, 8}, "", "Plate = 7,8,"},
        {{7, 8, 9}, "", "Plate = 7,8,9,"},
        {{7, 8, 9}, "c", "Plate = 7,8,9; / c"},
        {{1, 2, 3, 4}, "", "Plate = 1,2,3,4,"},
        {{1, 2, 3, 4, 5}, "", "Plate = 1,2,3,4,5,"},
        {{1, 2, 3, 4, 5, 6}, "c", "Plate = 1,2,3,4,5,6; / c"},
        {{1, 2, 3, 4, 5, 6, 7}, "", "Plate = 1,2,3,4,5,6,7,"},
        {{1, 2, 3, 4, 5, 6, 7}, "c", "Plate = 1,2,3,4,5,6,7; / c"},
        {{1, 2, 3, 4, 5, 6, 7, 8}, "", "Plate = 1,2,3,4,5,6,7,8;"},
        {{1, 2, 3, 4, 5, 6, 7, 8}, "c", "Plate = 1,2,3,4,5,6,7,8; / c"},
        // Joints at 0 after the first are left out and the later ones close up; the eighth set
        // closes the list whatever stands before it.
        {{0, 11}, "", "Plate = 0,11,"},
        {{10, 0, 12, 0, 0, 15}, "", "Plate = 10,12,15,"},
        {{0, 0, 0, 0, 0, 0, 0, 9}, "", "Plate = 0,9;"},
        {{4, 0, 0, 0, 0, 0, 5, 0}, "", "Plate = 4,5,"},
        // Labels at the ends of the 16-bit range.
        {{65535}, "", "Plate = 65535,"},
        {{65535, 65535, 65535, 65535, 65535, 65535, 65535, 65535}, "",
         "Plate = 65535,65535,65535,65535,65535,65535,65535,65535;"},
        {{0, 65535, 0, 0, 0, 0, 0, 65535}, "m", "Plate = 0,65535,65535; / m"},
        // Comments holding the line's separators are kept whole after the closed list; a comment
        // of blanks is none.
        {{10, 11, 12}, "a / b", "Plate = 10,11,12; / a / b"},
        {{10, 11, 12}, "x; Plate = 9", "Plate = 10,11,12; / x; Plate = 9"},
        {{10, 11, 12}, "k = 1;", "Plate = 10,11,12; / k = 1;"},
        {{10, 11, 12}, "/", "Plate = 10,11,12; / /"},
        {{1, 2, 3, 4, 5, 6, 7, 8}, " ; = / ", "Plate = 1,2,3,4,5,6,7,8; / ; = /"},
        {{10, 11, 12}, "  \t ", "Plate = 10,11,12,"},
        {{10, 11, 12}, "  spaced  ", "Plate = 10,11,12; / spaced"},
    };
    for (const PlateBytesCase& c : cases) {
        CPlate plate;
        // Sets all eight slots, zeros included, so the result does not depend on what a new CPlate
        // holds.
        for (std::size_t i = 0; i < 8; ++i) plate.Plate[i] = static_cast<std::uint16_t>(c.joints[i]);
        const std::string written = FormatPlateLine(plate, c.comment);
        EXPECT_EQ(written, c.bytes) << c.comment;
        const auto& j = c.joints;
        // The overload that takes eight separate joints must give the very same line, so the open
        // or closed end cannot come to depend on which one is called.
        EXPECT_EQ(FormatPlateLine(j[0], j[1], j[2], j[3], j[4], j[5], j[6], j[7], c.comment), c.bytes) << c.comment;

        // The joints expected from reading the line again. The first goes in even when it is 0,
        // since the writer puts it down in any case: {0, 11} is written "0,11," and must come back
        // as 0, 11, not as 11 alone.
        std::vector<int> closedUp = {c.joints[0]};
        // Later zeros are never written, so the reader cannot know where they stood: {10, 0, 12,
        // 0, 0, 15} comes back as 10, 12, 15.
        for (std::size_t i = 1; i < 8; ++i)
            if (c.joints[i] != 0) closedUp.push_back(c.joints[i]);
        // Padded with zeros to the record's eight slots, so that the comparison also proves
        // nothing was read after the last joint.
        closedUp.resize(8, 0);
        // Open lists are read here as well: the trailing "," of "Plate = 7," must not yield
        // another joint or make the line unreadable.
        const auto read = ParsePlateLine(written, 1);
        // Runs for each row, including those whose comment holds separators: "x; Plate = 9" after
        // the list must leave joints 10, 11, 12 and not bring in 9.
        EXPECT_EQ(std::vector<int>(read->Plate, read->Plate + 8), closedUp) << written;
        // (A comment holding "/" is written as given, but the reader takes the line's last "/".)
        if (std::string_view(c.comment).find('/') == std::string_view::npos) {
            // Both sides are trimmed because the writer drops the blanks around a comment: "
            // spaced  " is written and read as "spaced". For a comment of blanks both sides are
            // empty.
            EXPECT_EQ(Trim(GetLineComment(written)), Trim(c.comment)) << written;
        }
    }
}

// A list that may stay open, then a later item: open only when it ends the line with no
// comment and its last element is left out, whether the list packs or closes up.
struct OpenListRecord {
    // A small record made for this test, with a three-element list and one item after it. The
    // plate has nothing after its list, so it cannot show that a later item closes the list.
    int List[3] = {0, 0, 0};
    int After = 0;
};

TEST(RecordWriterBytes, ListsStayOpenOnlyAtTheEndOfTheLineWhenNotFull)
{
    using O = OpenListRecord;
    // Makes two tables that differ only in how the list is joined. The joining and the open end
    // are given once, on the row of element 1, and hold for the whole list. Elements count from 1
    // in the rows but from 0 in the array, and "After" has element 0 because it is not part of a
    // list.
    const auto writer = [](ItemList joining) {
        return RecordItemWriter<O>({
            {"L", 1, ItemWrite::Integer, WriteFromElement<&O::List, 0>(), ItemLeftOut::Zero, {}, 0, joining,
             ItemEnd::OpenLast},
            {"L", 2, ItemWrite::Integer, WriteFromElement<&O::List, 1>(), ItemLeftOut::Zero},
            {"L", 3, ItemWrite::Integer, WriteFromElement<&O::List, 2>(), ItemLeftOut::Zero},
            {"After", 0, ItemWrite::Integer, WriteFrom<&O::After>(), ItemLeftOut::Zero},
        });
    };
    // Packed keeps the place of an empty element before a filled one, so {0, 2, 0} gives "L =
    // ,2,": the first "," marks the empty first place and the last one the open end.
    const RecordItemWriter<O> packed = writer(ItemList::Packed);
    // CloseUp drops empty elements and moves the rest forward, so the same {0, 2, 0} gives "L =
    // 2,", where the place of the 2 is no longer visible.
    const RecordItemWriter<O> closeUp = writer(ItemList::CloseUp);
    // One input with the expected text for each way of joining, so the two can be compared row by
    // row.
    struct OpenCase {
        std::array<int, 3> list;
        int after;
        const char* comment;
        const char* packedBytes;
        const char* closeUpBytes;
    };
    // {1, 0, 3} closes in both ways since its last element is filled, even though closing up
    // writes only two. With the whole list at 0 the keyword is not written either, and a comment
    // then stands alone as " / c", with its leading blank.
    const std::vector<OpenCase> cases = {
        {{1, 0, 0}, 0, "", "L = 1,", "L = 1,"},
        {{0, 2, 0}, 0, "", "L = ,2,", "L = 2,"},
        {{1, 0, 3}, 0, "", "L = 1,,3;", "L = 1,3;"},
        {{1, 2, 0}, 0, "c", "L = 1,2; / c", "L = 1,2; / c"},
        {{1, 2, 0}, 0, " ", "L = 1,2,", "L = 1,2,"},
        {{1, 2, 0}, 5, "", "L = 1,2; After = 5;", "L = 1,2; After = 5;"},
        {{0, 0, 0}, 5, "", "After = 5;", "After = 5;"},
        {{0, 0, 0}, 0, "", "", ""},
        {{0, 0, 0}, 0, "c", " / c", " / c"},
    };
    // The same record goes through both writers, so a difference between the two texts can come
    // only from the way of joining.
    for (const OpenCase& c : cases) {
        O record;
        for (std::size_t i = 0; i < 3; ++i) record.List[i] = c.list[i];
        record.After = c.after;
        // The expected bytes serve as the row's label in a failure message. They are empty for the
        // row with nothing set.
        EXPECT_EQ(packed.Write(record, c.comment), c.packedBytes) << c.packedBytes;
        EXPECT_EQ(closeUp.Write(record, c.comment), c.closeUpBytes) << c.closeUpBytes;
    }
}

// Exists only to give a Rule row a function of the right shape. The test that uses it makes the
// table but writes no record with it.
bool NoText(const CMember&, std::string&) { return false; }

// A row whose field cannot give what the row writes is refused when its table is made.
TEST(RecordWriterBytes, RowsOfMismatchedFieldsAreRefused)
{
    // Each row here is ordinary but for the one point its name tells. IQ is an integer, Beta a
    // real and Member a text, which is what makes the pairs mismatch. A Word row is refused both
    // with two words and with none.
    const std::vector<std::pair<const char*, ItemWriteRow<CMember>>> refused = {
        {"real from an integer", {"IQ", 0, ItemWrite::Real, WriteFrom<&CMember::IQ>()}},
        {"digits from a real", {"Beta", 0, ItemWrite::Digits, WriteFrom<&CMember::Beta>()}},
        {"word with two codes", {"PS", 0, ItemWrite::Word, WriteFrom<&CMember::PS>(), ItemLeftOut::Never, {"2", "3"}}},
        {"word with no code", {"PS", 0, ItemWrite::Word, WriteFrom<&CMember::PS>()}},
        {"rule without its function", {"Beta", 0, ItemWrite::Rule, WriteFrom<&CMember::Beta>()}},
        {"13 digits from a text", {"Member", 0, ItemWrite::Real13, WriteFrom<&CMember::Member>()}},
    };
    // Each table holds a single row, so the exception can come from that row alone.
    // std::logic_error is asked for by type; another kind of exception would fail the test.
    for (const auto& [name, row] : refused)
        EXPECT_THROW(RecordItemWriter<CMember>({row}), std::logic_error) << name;
    // An open end only on a list that drops its left-out elements.
    const std::vector<std::pair<const char*, ItemWriteRow<CPlate>>> notOpen = {
        {"open whole value",
         {"Plate", 0, ItemWrite::Integer, WriteFromElement<&CPlate::Plate, 0>(), ItemLeftOut::Never, {}, 0,
          ItemList::CloseUp, ItemEnd::OpenLast}},
        {"open list of every element",
         {"Plate", 1, ItemWrite::Integer, WriteFromElement<&CPlate::Plate, 0>(), ItemLeftOut::Never, {}, 0,
          ItemList::Every, ItemEnd::OpenLast}},
    };
    for (const auto& [name, row] : notOpen) EXPECT_THROW(RecordItemWriter<CPlate>({row}), std::logic_error) << name;
    // The counterpart to the refusals: a Rule row that has its function and a Digits row on an
    // array of flags are accepted. Without it, a constructor that threw for any table would pass
    // the checks above.
    EXPECT_NO_THROW(RecordItemWriter<CMember>({{"Beta", 0, ItemWrite::Rule, WriteBy<CMember>(&NoText)},
                                               {"RelA", 0, ItemWrite::Digits, WriteFrom<&CMember::RelA>()}}));
}

// Wind panels and member groups: the panel's joints and the group's lists joined by "," alone,
// the WAF list in the layouts each set of values gives, a group's items in the layout its
// redundant or continuous group calls for.
CWindPanel PinnedPanel(std::array<int, 4> joints, std::array<int, 8> loadJoints, int inc, std::array<double, 3> waf,
                       int dir)
{
    // The arrays come in by value with their full size, so a row may give {} for the load joints
    // and get eight zeros. Joints and inclusion are narrowed to 16 bits, and a negative joint
    // would turn into a large label here; such input is tested through the overload of plain
    // values instead.
    CWindPanel p;
    for (int i = 0; i < 4; ++i) p.WindPanel[i] = static_cast<std::uint16_t>(joints[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 8; ++i) p.LdJnt[i] = static_cast<std::uint16_t>(loadJoints[static_cast<std::size_t>(i)]);
    p.Inc = static_cast<std::uint16_t>(inc);
    for (int i = 0; i < 3; ++i) p.WAF[i] = waf[static_cast<std::size_t>(i)];
    p.Dir = dir;
    return p;
}

// Two separators meet in these lines: joints and load joints are joined by "," and the WAF values
// by ", ". The direction is written even when nothing else is.
TEST(RecordWriterBytes, WindPanelsWriteTheirPinnedBytes)
{
    // For WAF, a filled third value always brings all three places. With a third but no second,
    // the second is empty and the first is written even at 0: 0, 0, 3 gives "0, , 3". With a
    // second but no first, the first is empty and the third is written even at 0: 0, 2.5, 0 gives
    // ", 2.5, 0". Only 1 gives "Dir = L"; 0, 2 and -1 give "T". The load joint -3 in the last row
    // needs the plain values, since a record would hold it as 65533.
    const std::vector<PinnedLineCase> cases = {
        {"two joints, nothing else: inclusion 0 left out",
         [] { return FormatWindPanelLine(PinnedPanel({7, 8, 0, 0}, {}, 0, {0, 0, 0}, 0), ""); },
         "Wind Panel = 7,8; Dir = T;"},
        {"three joints, longitudinal, comment with separators",
         [] { return FormatWindPanelLine(PinnedPanel({1, 2, 3, 0}, {}, 5, {0, 0, 0}, 1), " a / b; c = d "); },
         "Wind Panel = 1,2,3; Inc = 5; Dir = L; / a / b; c = d"},
        {"a fourth joint keeps a zero third",
         [] { return FormatWindPanelLine(PinnedPanel({0, 65535, 0, 4}, {}, 65535, {0, 0, 0}, 2), "  "); },
         "Wind Panel = 0,65535,0,4; Inc = 65535; Dir = T;"},
        {"load joints: the zero ones dropped, the rest in order",
         [] { return FormatWindPanelLine(PinnedPanel({1, 2, 3, 4}, {0, 5, 0, 65535, 0, 0, 0, 9}, 1, {0, 0, 0}, -1), ""); },
         "Wind Panel = 1,2,3,4; LdJnt = 5,65535,9; Inc = 1; Dir = T;"},
        {"every load joint",
         [] { return FormatWindPanelLine(PinnedPanel({1, 2, 3, 4}, {1, 2, 3, 4, 5, 6, 7, 8}, 4, {0, 0, 0}, 0), ""); },
         "Wind Panel = 1,2,3,4; LdJnt = 1,2,3,4,5,6,7,8; Inc = 4; Dir = T;"},
        {"WAF: all three, long and shortened reals",
         [] { return FormatWindPanelLine(PinnedPanel({1, 2, 3, 0}, {}, 0, {kPinLong, -1.0 / 30.0, 1e300}, 0), ""); },
         "Wind Panel = 1,2,3; WAF = 123456.123457, -0.033333333333, 1e+300; Dir = T;"},
        {"WAF: the first with a zero or a second, no third",
         [] { return FormatWindPanelLine(PinnedPanel({1, 2, 3, 0}, {}, 0, {kPinThird, -0.0, 0}, 0), "") + "|" +
                     FormatWindPanelLine(PinnedPanel({1, 2, 3, 0}, {}, 0, {-2, 5, -0.0}, 0), ""); },
         "Wind Panel = 1,2,3; WAF = 0.333333333333, 0; Dir = T;|Wind Panel = 1,2,3; WAF = -2, 5; Dir = T;"},
        {"WAF: a third without a second",
         [] { return FormatWindPanelLine(PinnedPanel({1, 2, 3, 0}, {}, 0, {0, 0, 3}, 0), "") + "|" +
                     FormatWindPanelLine(PinnedPanel({1, 2, 3, 0}, {}, 0, {1.5, -0.0, -3}, 0), ""); },
         "Wind Panel = 1,2,3; WAF = 0, , 3; Dir = T;|Wind Panel = 1,2,3; WAF = 1.5, , -3; Dir = T;"},
        {"WAF: a second without a first",
         [] { return FormatWindPanelLine(PinnedPanel({1, 2, 3, 0}, {}, 0, {0, 2.5, 0}, 0), "") + "|" +
                     FormatWindPanelLine(PinnedPanel({1, 2, 3, 0}, {}, 0, {-0.0, 2, 1e-7}, 0), ""); },
         "Wind Panel = 1,2,3; WAF = , 2.5, 0; Dir = T;|Wind Panel = 1,2,3; WAF = , 2, 1e-07; Dir = T;"},
        {"WAF: negative zeros left out",
         [] { return FormatWindPanelLine(PinnedPanel({1, 2, 0, 0}, {}, 0, {-0.0, -0.0, -0.0}, 0), ""); },
         "Wind Panel = 1,2; Dir = T;"},
        {"from values: a load joint below 1 dropped",
         [] { return FormatWindPanelLine(1, 2, 3, 4, {5, 0, 7, 0, 0, 0, 0, -3}, 2, 1.2, 5, 1.1, 1, "n"); },
         "Wind Panel = 1,2,3,4; LdJnt = 5,7; Inc = 2; WAF = 1.2, 5, 1.1; Dir = L; / n"},
    };
    // A doubled or absent blank in the WAF list is a failure here, as the empty places are told
    // apart by separators alone.
    for (const PinnedLineCase& c : cases) EXPECT_EQ(c.write(), c.bytes) << c.name;
}

// A group of the general layout with its every item set (a test changes what it needs).
CMemberGroup FullGroup()
{
    // Redundant and Cont stay unset, and this is what gives the general layout. The redundant row
    // starts from this record and sets both, so a change here alters the expected text of two
    // rows.
    CMemberGroup g;
    g.MemberGroup = "G";
    g.MType = 2;
    g.SectionName = "L3x3x1/4";
    g.Mat = 2;
    // Written as a word: 2 gives "UC", 1 "Auto" and 10 "BN", while 11 and -1 give no Eq at all.
    // Eqx and Eqz are plain numbers.
    g.Eq = 2;
    g.Eqx = 6;
    g.Eqz = 65535;
    g.NI = 1;
    g.Lx = kPinLong;
    // Set beside Lx to show that the length wins: the expected line has "Lx = 123456.123457" and
    // no Kx.
    g.Kx = 5;
    // Lz and Kz are left alone, so the z axis falls back to its pair of joints and gives "Jtz =
    // 101,105".
    g.Jtz[0] = 101;
    g.Jtz[1] = 105;
    g.PT = 1;
    g.TO = 2;
    g.NoSum = 1;
    g.Design = "D 1";
    // Together with the next two lines this gives "Rupture = ,2,,,1e+300": unset and negative
    // values are empty places, kept because a filled one follows.
    g.Rupture[1] = 2;
    g.Rupture[3] = -1;
    g.Rupture[4] = 1e300;
    g.TwoLX = 1;
    // Here 0 is a value in its own right and is written "OLeg = 0", whereas a group in which OLeg
    // was never set writes no OLeg.
    g.OLeg = 0;
    g.Holes = kPinThird;
    // The Bolt item gathers four fields: name, count, shear planes and bearing surfaces.
    // ShearPlanes is not set, so the item reads "A325,4,,2" with its third place empty.
    g.Bolt = "A325";
    g.BoltCount = 4;
    g.BearingSurfaces = 2;
    // The Limit item has six places, with the compression curve between this one and the
    // compression capacity. It ends as "3,,12.5": the second place is empty, and the tension
    // capacity of -1 counts as not set and is dropped along with what follows.
    g.LimitCurve = 3;
    g.LimitCompressionCapacity = 12.5;
    g.LimitTensionCapacity = -1;
    g.WindWidth = 0;
    // Makes the width of 0 count as given, so "WindWidth = 0" is written. With the flag not set, a
    // 0 is left out and only other values appear, -1 among them.
    g.WindWidthGiven = 1;
    g.Def = 9;
    return g;
}

// Writes a group that differs from a new record only in what the callback changes, so each row
// shows just the fields it is about and the expected line shows the defaults around them.
template <class F>
std::string WrittenGroup(F change, const std::string& comment = "")
{
    CMemberGroup g;
    change(g);
    return FormatMemberGroupLine(g, comment);
}

// A group takes one of three layouts, picked from its own fields: a redundant group name decides
// first, then a continuous one, and with neither the general layout applies. The rows go through
// the layouts first and then through the items that pack several fields into one.
TEST(RecordWriterBytes, MemberGroupsWriteTheirPinnedBytes)
{
    // The label and section keep all their blanks, but the redundant row's Cont " C " loses the
    // trailing one. In the rows that set little, "Section = ; Mat = 1;" is the fixed start of the
    // general layout and not part of what is being tested.
    const std::vector<PinnedLineCase> cases = {
        {"nothing set: the section and material always", [] { return WrittenGroup([](CMemberGroup&) {}); },
         "Member Group = ; Section = ; Mat = 1;"},
        {"label with blanks, type, material 0",
         [] { return WrittenGroup([](CMemberGroup& g) { g.MemberGroup = " G 1 "; g.MType = -3; g.SectionName = " S "; g.Mat = 0; }); },
         "Member Group =  G 1 ; MType = -3; Section =  S ; Mat = 0;"},
        {"every item of the general layout, comment with separators",
         [] { return FormatMemberGroupLine(FullGroup(), " a / b; c = d "); },
         "Member Group = G; MType = 2; Section = L3x3x1/4; Mat = 2; Eq = UC; Eqx = 6; Eqz = 65535; NI = T; Lx = "
         "123456.123457; Jtz = 101,105; PT = T; TO = T; NoSum = T; Design = D 1; Rupture = ,2,,,1e+300; 2LX = T; "
         "OLeg = 0; Holes = 0.333333333333; Bolt = A325,4,,2; Limit = 3,,12.5; WindWidth = 0; Def = 9; / a / b; c = d"},
        {"redundant layout: the type always, no section or material",
         [] { return WrittenGroup([](CMemberGroup& g) {
                  // Replaces the whole record, so it has to come before the changes below it.
                  g = FullGroup();
                  g.MType = 0;
                  // Enough to choose the redundant layout even though Cont is set on the next
                  // line. Section and material are still in the record from FullGroup but are not
                  // written.
                  g.Redundant = "R 1";
                  g.Cont = " C ";
                  g.Eq = 1;
                  // Neither length nor ratio is left on the x axis after this line and the next,
                  // and no x joints are set, so the line says nothing about x.
                  g.Lx = 0;
                  g.Kx = -0.0;
                  g.Jtz[1] = 0;
                  g.Lz = 0;
                  // The ratio goes before the joints: the first z joint is still 101 from
                  // FullGroup, but only Kz is written.
                  g.Kz = kPinThird;
              }); },
         "Member Group = G; MType = 0; Redundant = R 1; Cont =  C; Eq = Auto; Eqx = 6; Eqz = 65535; NI = T; Kz = "
         "0.333333333333; PT = T; TO = T; NoSum = T; Design = D 1; Rupture = ,2,,,1e+300; 2LX = T; OLeg = 0; Holes = "
         "0.333333333333; Bolt = A325,4,,2; Limit = 3,,12.5; WindWidth = 0; Def = 9;"},
        {"continuous layout: the type last, section and material when they say something",
         [] { return WrittenGroup([](CMemberGroup& g) {
                  g.MemberGroup = "G3";
                  // With no redundant group set, this picks the continuous layout, in which the
                  // type moves from the front to the end of the line.
                  g.Cont = "G1";
                  g.MType = 9;
                  // Only blanks, so this layout writes no section. The general layout would write
                  // the item regardless.
                  g.SectionName = "  ";
                  g.Lx = 2;
                  g.TwoLX = 1;
                  g.OLeg = 2;
                  g.LimitCurve = 4;
                  g.WindWidth = 3;
              }, " top "); },
         "Member Group = G3; Cont = G1; Lx = 2; 2LX = T; OLeg = 2; Limit = 4; WindWidth = 3; MType = 9; / top"},
        {"continuous layout with a section, a material and no type",
         [] { return WrittenGroup([](CMemberGroup& g) {
                  g.MemberGroup = "G";
                  g.Cont = "C";
                  g.SectionName = "S";
                  // 0 differs from the material's default of 1, so it is written. The row before
                  // this one leaves the material at 1 and its line has none.
                  g.Mat = 0;
                  g.Def = 1;
              }); },
         "Member Group = G; Cont = C; Section = S; Mat = 0; Def = 1;"},
        {"bracing: joints when no length or ratio, ratios and joints left out below or at zero",
         [] { return WrittenGroup([](CMemberGroup& g) {
                  // A length below zero counts as not given, and so does the ratio of -0.0 on the
                  // next line, which leaves the x axis to its joints: "Jtx = 3,4".
                  g.Lx = -1;
                  g.Kx = -0.0;
                  g.Jtx[0] = 3;
                  g.Jtx[1] = 4;
                  g.Lz = -0.0;
                  g.Kz = -2;
                  // Only one joint of the pair is set, and a single joint is not written, so
                  // nothing appears for the z axis even though its length and ratio are out of
                  // play too.
                  g.Jtz[0] = 5;
              }); },
         "Member Group = ; Section = ; Mat = 1; Jtx = 3,4;"},
        {"equation codes outside the words, the last word",
         [] { return WrittenGroup([](CMemberGroup& g) { g.Eq = 11; }) + "|" +
                     WrittenGroup([](CMemberGroup& g) { g.Eq = -1; g.Eqz = 3; }) + "|" +
                     WrittenGroup([](CMemberGroup& g) { g.Eq = 10; }); },
         "Member Group = ; Section = ; Mat = 1;|Member Group = ; Section = ; Mat = 1; Eqz = 3;|Member Group = ; "
         "Section = ; Mat = 1; Eq = BN;"},
        {"wind width: not given, written unless zero",
         [] { return WrittenGroup([](CMemberGroup& g) { g.WindWidth = -1; }) + "|" +
                     WrittenGroup([](CMemberGroup& g) { g.WindWidth = -0.0; }) + "|" +
                     WrittenGroup([](CMemberGroup& g) { g.WindWidth = 1e300; }); },
         "Member Group = ; Section = ; Mat = 1; WindWidth = -1;|Member Group = ; Section = ; Mat = 1;|Member Group = ; "
         "Section = ; Mat = 1; WindWidth = 1e+300;"},
        {"bolt: the name alone keeps its leading blanks, elements without a name",
         [] { return WrittenGroup([](CMemberGroup& g) { g.Bolt = " A325 "; }) + "|" +
                     WrittenGroup([](CMemberGroup& g) { g.ShearPlanes = 3; g.Holes = -2; }) + "|" +
                     WrittenGroup([](CMemberGroup& g) { g.Bolt = "WELD"; g.BearingSurfaces = 65535; }); },
         "Member Group = ; Section = ; Mat = 1; Bolt =  A325;|Member Group = ; Section = ; Mat = 1; Bolt = ,,3;|"
         "Member Group = ; Section = ; Mat = 1; Bolt = WELD,,,65535;"},
        {"bolt: a name trimmed before the elements that follow it",
         [] { return WrittenGroup([](CMemberGroup& g) { g.Bolt = " A325 "; g.BoltCount = 4; }) + "|" +
                     WrittenGroup([](CMemberGroup& g) { g.Bolt = "  "; g.BearingSurfaces = 1; }); },
         "Member Group = ; Section = ; Mat = 1; Bolt = A325,4;|Member Group = ; Section = ; Mat = 1; Bolt = ,,,1;"},
        // A name holding a comma is written as far as the reader takes it back before the
        // elements that follow it: none of its pieces stands in the place of a count.
        {"bolt: a name with a comma before the elements",
         [] { return WrittenGroup([](CMemberGroup& g) { g.Bolt = "A,5"; g.ShearPlanes = 3; }) + "|" +
                     WrittenGroup([](CMemberGroup& g) { g.Bolt = "A,5"; }); },
         "Member Group = ; Section = ; Mat = 1; Bolt = A,,3;|Member Group = ; Section = ; Mat = 1; Bolt = A,5;"},
        {"rupture and limit: every element, none",
         [] { return WrittenGroup([](CMemberGroup& g) {
                  // All five places are filled with 0.5 to 4.5, a different value in each, so a
                  // swap of two places would show.
                  for (int i = 0; i < 5; ++i) g.Rupture[i] = i + 0.5;
                  // These six fields fill the Limit item in the order they are set here, giving
                  // "1,2,3,123456.123457,5,65535". Apart from the two long ones, each value equals
                  // its place in the list.
                  g.LimitCurve = 1;
                  g.CVACompressionCurve = 2;
                  g.LimitCompressionCapacity = 3;
                  g.LimitTensionCapacity = kPinLong;
                  g.CVATensionCurve = 5;
                  g.CVAFyCurve = 65535;
              }) + "|" + WrittenGroup([](CMemberGroup& g) {
                  // Zero and negative values only, in both items. With no place filled the item is
                  // left out as a whole, rather than written as a row of commas.
                  g.Rupture[0] = -0.0;
                  g.Rupture[2] = -3;
                  g.LimitCompressionCapacity = -1;
                  g.LimitTensionCapacity = -0.0;
              }); },
         "Member Group = ; Section = ; Mat = 1; Rupture = 0.5,1.5,2.5,3.5,4.5; Limit = 1,2,3,123456.123457,5,65535;|"
         "Member Group = ; Section = ; Mat = 1;"},
        {"limit: an element after empty ones",
         [] { return WrittenGroup([](CMemberGroup& g) { g.CVAFyCurve = 2; g.LimitTensionCapacity = 12.5; }); },
         "Member Group = ; Section = ; Mat = 1; Limit = ,,,12.5,,2;"},
        {"flags: any value but 0 is T; a design of blanks kept",
         [] { return WrittenGroup([](CMemberGroup& g) {
                  // The flags are ints in the record, and -1, 2 and 7 are all written "T", so the
                  // line does not bring back the number that was held.
                  g.NI = -1;
                  g.PT = 2;
                  g.TwoLX = 7;
                  g.Design = "  ";
              }); },
         "Member Group = ; Section = ; Mat = 1; NI = T; PT = T; Design =   ; 2LX = T;"},
    };
    for (const PinnedLineCase& c : cases) EXPECT_EQ(c.write(), c.bytes) << c.name;
}

// Every item a writer table writes is one its reader table reads, at the same list element,
// and every item the reader reads is written: a row added to one table and not the other
// is found here.
template <class R>
void ExpectWriterMatchesReader(const char* kind, const RecordItemWriter<R>& writer, const RecordItemReader<R>& reader)
{
    // Keywords are compared by SameKeyword, not by plain equality, so the tables are matched by
    // the program's own rule for keywords.
    auto sameItem = [](std::string_view keyword, int element, std::string_view otherKeyword, int otherElement) {
        return SameKeyword(keyword, otherKeyword) && element == otherElement;
    };
    // Goes through the writer's rows first: an item found only there would be put into files and
    // lost when they are read. The loop goes on after a failure, so one run lists all rows without
    // a partner.
    for (const auto& w : writer.Rows()) {
        bool read = false;
        for (const auto& r : reader.Rows()) read = read || sameItem(w.keyword, w.element, r.keyword, r.element);
        EXPECT_TRUE(read) << kind << ": " << w.keyword << " element " << w.element << " is written, never read";
    }
    // The other direction: an item found only in the reader would be taken from a file and dropped
    // the next time the record is written.
    for (const auto& r : reader.Rows()) {
        bool written = false;
        for (const auto& w : writer.Rows()) written = written || sameItem(w.keyword, w.element, r.keyword, r.element);
        EXPECT_TRUE(written) << kind << ": " << r.keyword << " element " << r.element << " is read, never written";
    }
}

// The same for a kind written in several layouts, each its own table: every row of each
// layout is read, every reader row is written by some layout, but for the keywords the
// reader takes as other spellings of written ones. A row of the whole value on one side
// stands for the element rows of its keyword on the other (a list read whole, written
// element by element).
template <class R>
void ExpectLayoutWritersMatchReader(const char* kind, const std::vector<const RecordItemWriter<R>*>& layouts,
                                    const RecordItemReader<R>& reader, const std::vector<const char*>& otherSpellings)
{
    // Element 0 is a row of the whole value and matches any element of its keyword. The plate's
    // eight element rows thus all match the reader's single list row; such a keyword is compared
    // as a whole, not place by place.
    auto sameItem = [](std::string_view keyword, int element, std::string_view otherKeyword, int otherElement) {
        return SameKeyword(keyword, otherKeyword) && (element == otherElement || element == 0 || otherElement == 0);
    };
    // Each layout is checked by itself, as any one of them may have written the line that is read.
    // The message gives the layout's index in the order the caller listed them.
    for (std::size_t layout = 0; layout < layouts.size(); ++layout)
        for (const auto& w : layouts[layout]->Rows()) {
            bool read = false;
            for (const auto& r : reader.Rows()) read = read || sameItem(w.keyword, w.element, r.keyword, r.element);
            EXPECT_TRUE(read) << kind << " layout " << layout << ": " << w.keyword << " element " << w.element
                              << " is written, never read";
        }
    // Here one layout that writes the item is enough, since some items belong to a single layout:
    // the redundant group's name, for one, has no place in the other two.
    for (const auto& r : reader.Rows()) {
        bool written = false;
        // A keyword on the caller's list counts as written without a search. Keep that list to
        // true second spellings, because an item named there is no longer checked in this
        // direction.
        for (const char* spelling : otherSpellings) written = written || SameKeyword(spelling, r.keyword);
        for (const RecordItemWriter<R>* layout : layouts)
            for (const auto& w : layout->Rows())
                written = written || sameItem(w.keyword, w.element, r.keyword, r.element);
        EXPECT_TRUE(written) << kind << ": " << r.keyword << " element " << r.element << " is read, never written";
    }
}

// A new kind of record needs its own line here, as the tables are not found by themselves. When a
// row is added to one of these tables, this test asks for its partner in the other.
TEST(RecordWriterBytes, WriterTablesWriteWhatTheReadersRead)
{
    ExpectWriterMatchesReader("support", SupportItemWriter(), SupportItemReader());
    ExpectWriterMatchesReader("ladder", LadderItemWriter(), LadderItemReader());
    ExpectWriterMatchesReader("platform", PlatformItemWriter(), PlatformItemReader());
    ExpectWriterMatchesReader("wire attachment", WireAttachmentItemWriter(), WireAttachmentItemReader());
    ExpectWriterMatchesReader("wire load", WireLoadItemWriter(), WireLoadItemReader());
    ExpectWriterMatchesReader("load case", LoadCaseItemWriter(), LoadCaseItemReader());
    ExpectWriterMatchesReader("joint load", JointLoadItemWriter(), JointLoadItemReader());
    ExpectWriterMatchesReader("V-string load", VStringLoadItemWriter(), VStringLoadItemReader());
    ExpectWriterMatchesReader("joint", JointItemWriter(), JointItemReader());
    ExpectWriterMatchesReader("member", MemberItemWriter(), MemberItemReader());
    // The exact member writer is a separate table from the editors' one above but shares its
    // reader, so both must cover the same items even though they order and format them
    // differently.
    ExpectWriterMatchesReader("member (program operations)", MemberExactItemWriter(), MemberItemReader());
    ExpectWriterMatchesReader("wind panel", WindPanelItemWriter(), WindPanelItemReader());
    // The plate's joints are read as one list and written element by element.
    ExpectLayoutWritersMatchReader<CPlate>("plate", {&PlateItemWriter()}, PlateItemReader(), {});
    // The Y axis forms of a group are read into its Z fields and written as the Z forms.
    ExpectLayoutWritersMatchReader<CMemberGroup>("member group",
                                                 {&MemberGroupItemWriter(MemberGroupLayout::General),
                                                  &MemberGroupItemWriter(MemberGroupLayout::Continuous),
                                                  &MemberGroupItemWriter(MemberGroupLayout::Redundant)},
                                                 MemberGroupItemReader(), {"Eqy", "Ly", "Ky", "Jty"});
}

} // namespace
