/*
 * Turns member lines into CMember objects and back, with one table of item rows for reading and
 * two for writing. The loose-value formatters first gather their arguments into a temporary
 * CMember, so they go through the same rows as a held member. The plain writer and the exact
 * writer differ in item order, release test and number form, and the sorted form chooses the end
 * order before handing over to the exact one. The tables are function-local statics, built on
 * first use and then shared by later calls.
 */
#include "modelfile/MemberRecord.h"

#include "modelfile/RecordWriting.h"

#include <cmath>
#include <cstdint>

const RecordItemReader<CMember>& MemberItemReader()
{
    // A release flag is set by the character "1" of its place and never cleared.
    static const RecordItemReader<CMember> reader({
        {"Member", 0, ItemRead::Text, ReadInto<&CMember::Member>()},
        {"IQ", 0, ItemRead::Integer, ReadInto<&CMember::IQ>()},
        {"PS", 0, ItemRead::Label, ReadInto<&CMember::PS>()},
        {"JtA", 0, ItemRead::Label, ReadInto<&CMember::JtA>()},
        {"JtB", 0, ItemRead::Label, ReadInto<&CMember::JtB>()},
        {"RelA", 0, ItemRead::Digits, ReadInto<&CMember::RelA>()},
        {"RelB", 0, ItemRead::Digits, ReadInto<&CMember::RelB>()},
        {"Beta", 0, ItemRead::Real, ReadInto<&CMember::Beta>()},
        {"Temp", 0, ItemRead::Real, ReadInto<&CMember::Temp>()},
        {"IT", 0, ItemRead::Real, ReadInto<&CMember::IT>()},
    });
    return reader;
}

// The items are read from line even when shared is given; shared only supplies the stored source
// text, so a caller passing both must make them the same text. With a null shared, a new
// SharedLine is made from line.
std::unique_ptr<CMember> ParseMemberLine(const std::string& line, int body, const SharedLine* shared)
{
    auto member = std::make_unique<CMember>();
    member->SourceLine = shared ? *shared : SharedLine(line);
    // The cast keeps the low 16 bits, so a body number must lie in 0 to 65535 to survive
    // unchanged.
    member->BodyNumber = static_cast<std::uint16_t>(body);
    MemberItemReader().Read(line, *member);
    return member;
}

namespace {

// Beta turned into (-360, 360); left out when that is 0.
bool TurnedBetaText(const CMember& member, std::string& text)
{
    // fmod keeps the sign of Beta: 450 gives 90, -450 gives -90, and 720 gives 0, which drops the
    // item.
    const double turned = std::fmod(member.Beta, 360.0);
    if (turned == 0.0) return false;
    text = FormatWrittenNumber("%.13g", turned);
    return true;
}

// Joints and PS are narrowed to 16 bits here, so 65537 would be written as 1. Each joint is
// followed by its own three releases in the argument list, and all of these are plain ints, so a
// swapped pair compiles without complaint.
CMember MemberOfValues(const std::string& label, int iq, int jtA, int relAx, int relAy, int relAz, int jtB,
                       int relBx, int relBy, int relBz, double beta, double temp, double it, int ps)
{
    CMember member;
    member.Member = label;
    member.IQ = iq;
    member.PS = static_cast<std::uint16_t>(ps);
    member.JtA = static_cast<std::uint16_t>(jtA);
    member.RelA[0] = relAx;
    member.RelA[1] = relAy;
    member.RelA[2] = relAz;
    member.JtB = static_cast<std::uint16_t>(jtB);
    member.RelB[0] = relBx;
    member.RelB[1] = relBy;
    member.RelB[2] = relBz;
    member.Beta = beta;
    member.Temp = temp;
    member.IT = it;
    return member;
}

} // namespace

// The label as held; IQ left out at 15 (the usual code) and 0; PS (which the editors never
// set) left out only at 1, so ordinary members keep their old text; zero joints and reals
// left out; a release written, as three digits, when one of its flags is 1.
const RecordItemWriter<CMember>& MemberItemWriter()
{
    // IQ 0 and IQ 15 give the same text, so the line does not tell them apart, while PS 0 is
    // written because only 1 counts as usual.
    static const RecordItemWriter<CMember> writer({
        {"Member", 0, ItemWrite::Text, WriteFrom<&CMember::Member>()},
        {"IQ", 0, ItemWrite::Integer, WriteFrom<&CMember::IQ>(), ItemLeftOut::ZeroOrUsual, {}, 15},
        {"PS", 0, ItemWrite::Integer, WriteFrom<&CMember::PS>(), ItemLeftOut::Usual, {}, 1},
        {"JtA", 0, ItemWrite::Integer, WriteFrom<&CMember::JtA>(), ItemLeftOut::Zero},
        {"JtB", 0, ItemWrite::Integer, WriteFrom<&CMember::JtB>(), ItemLeftOut::Zero},
        {"RelA", 0, ItemWrite::Digits, WriteFrom<&CMember::RelA>(), ItemLeftOut::ListNoOne},
        {"RelB", 0, ItemWrite::Digits, WriteFrom<&CMember::RelB>(), ItemLeftOut::ListNoOne},
        {"Beta", 0, ItemWrite::Real, WriteFrom<&CMember::Beta>(), ItemLeftOut::Zero},
        {"Temp", 0, ItemWrite::Real, WriteFrom<&CMember::Temp>(), ItemLeftOut::Zero},
        {"IT", 0, ItemWrite::Real, WriteFrom<&CMember::IT>(), ItemLeftOut::Zero},
    });
    return writer;
}

// The label trimmed; each end's release after its joint, written when one of its flags
// is not 0; Beta turned into (-360, 360); reals with 13 digits.
const RecordItemWriter<CMember>& MemberExactItemWriter()
{
    // A release holding 2,0,0 is written by this table but not by the plain one, which looks for a
    // 1.
    static const RecordItemWriter<CMember> writer({
        {"Member", 0, ItemWrite::Trimmed, WriteFrom<&CMember::Member>()},
        {"IQ", 0, ItemWrite::Integer, WriteFrom<&CMember::IQ>(), ItemLeftOut::ZeroOrUsual, {}, 15},
        {"PS", 0, ItemWrite::Integer, WriteFrom<&CMember::PS>(), ItemLeftOut::Usual, {}, 1},
        {"JtA", 0, ItemWrite::Integer, WriteFrom<&CMember::JtA>(), ItemLeftOut::Zero},
        {"RelA", 0, ItemWrite::Digits, WriteFrom<&CMember::RelA>(), ItemLeftOut::ListZero},
        {"JtB", 0, ItemWrite::Integer, WriteFrom<&CMember::JtB>(), ItemLeftOut::Zero},
        {"RelB", 0, ItemWrite::Digits, WriteFrom<&CMember::RelB>(), ItemLeftOut::ListZero},
        {"Beta", 0, ItemWrite::Rule, WriteBy<CMember>(&TurnedBetaText)},
        {"Temp", 0, ItemWrite::Real13, WriteFrom<&CMember::Temp>(), ItemLeftOut::Zero},
        {"IT", 0, ItemWrite::Real13, WriteFrom<&CMember::IT>(), ItemLeftOut::Zero},
    });
    return writer;
}

// Beta goes out unturned here, so 450 stays 450, unlike in the exact form.
std::string FormatMemberLine(const std::string& label, int iq, int jtA, int relAx, int relAy, int relAz, int jtB,
                             int relBx, int relBy, int relBz, double beta, double temp, double it,
                             const std::string& comment, int ps)
{
    return MemberItemWriter().Write(
        MemberOfValues(label, iq, jtA, relAx, relAy, relAz, jtB, relBx, relBy, relBz, beta, temp, it, ps), comment);
}

std::string FormatMemberLine(const CMember& member, const std::string& comment)
{
    return MemberItemWriter().Write(member, comment);
}

std::string FormatMemberLineExact(const std::string& label, int iq, int jtA, int relAx, int relAy, int relAz,
                                  int jtB, int relBx, int relBy, int relBz, double beta, double temp, double it,
                                  const std::string& comment, int ps)
{
    return MemberExactItemWriter().Write(
        MemberOfValues(label, iq, jtA, relAx, relAy, relAz, jtB, relBx, relBy, relBz, beta, temp, it, ps), comment);
}

std::string FormatMemberLineSorted(const std::string& label, int iq, int jtA, int relAx, int relAy, int relAz,
                                   int jtB, int relBx, int relBy, int relBz, double beta, double temp, double it,
                                   int keepEnds, const std::string& comment, int ps)
{
    // Only the value 1 keeps the ends and Beta as passed; any other value sorts the ends.
    if (keepEnds == 1)
        return FormatMemberLineExact(label, iq, jtA, relAx, relAy, relAz, jtB, relBx, relBy, relBz, beta, temp, it,
                                     comment, ps);
    // The lower joint goes first and Beta is passed as 0, which leaves it out of the line. The
    // comparison uses the full ints, before they are narrowed to 16 bits.
    if (jtA < jtB)
        return FormatMemberLineExact(label, iq, jtA, relAx, relAy, relAz, jtB, relBx, relBy, relBz, 0.0, temp, it,
                                     comment, ps);
    // The releases move with their joint: JtA 7 with release 1,0,0 and JtB 3 with 0,0,0 become JtA
    // 3 without a release and JtB 7 with 1,0,0. Equal joints also come this way, so their releases
    // change places.
    return FormatMemberLineExact(label, iq, jtB, relBx, relBy, relBz, jtA, relAx, relAy, relAz, 0.0, temp, it,
                                 comment, ps);
}
