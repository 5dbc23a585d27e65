#include "modelfile/MemberRecord.h"

#include "modelfile/RecordWriting.h"

#include <cmath>

namespace {

std::string ReleaseDigits(int x, int y, int z)
{
    std::string digits;
    digits += x == 1 ? '1' : '0';
    digits += y == 1 ? '1' : '0';
    digits += z == 1 ? '1' : '0';
    return digits;
}

// PS belongs to the record even though the editors never set it: written only
// when it differs from the default, so ordinary members keep their old text.
std::string AppendMemberPS(const std::string& line, int ps)
{
    if (ps == 1) return line;
    return line + Format(" PS = %d;", ps);
}

}  // namespace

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

std::unique_ptr<CMember> ParseMemberLine(const std::string& line, int body, const SharedLine* shared)
{
    auto member = std::make_unique<CMember>();
    member->SourceLine = shared ? *shared : SharedLine(line);
    member->BodyNumber = static_cast<std::uint16_t>(body);
    MemberItemReader().Read(line, *member);
    return member;
}

std::string FormatMemberLine(const std::string& label, int iq, int jtA, int relAx, int relAy, int relAz, int jtB,
                             int relBx, int relBy, int relBz, double beta, double temp, double it,
                             const std::string& comment, int ps)
{
    std::string line = "Member = " + label + ";";
    if (iq != 15) line = AppendIntegerField(line, " IQ = ", kIntegerItemFormat, iq, false);
    line = AppendMemberPS(line, ps);
    line = AppendIntegerField(line, " JtA = ", kIntegerItemFormat, jtA, false);
    line = AppendIntegerField(line, " JtB = ", kIntegerItemFormat, jtB, false);
    if (relAx == 1 || relAy == 1 || relAz == 1) line += " RelA = " + ReleaseDigits(relAx, relAy, relAz) + ";";
    if (relBx == 1 || relBy == 1 || relBz == 1) line += " RelB = " + ReleaseDigits(relBx, relBy, relBz) + ";";
    line = AppendNumberField(line, " Beta = ", kRealItemFormat, beta, false);
    line = AppendNumberField(line, " Temp = ", kRealItemFormat, temp, false);
    line = AppendNumberField(line, " IT = ", kRealItemFormat, it, false);
    return AppendComment(line, comment);
}

std::string FormatMemberLine(const CMember& member, const std::string& comment)
{
    return FormatMemberLine(member.Member, member.IQ, member.JtA, member.RelA[0], member.RelA[1], member.RelA[2],
                            member.JtB, member.RelB[0], member.RelB[1], member.RelB[2], member.Beta, member.Temp,
                            member.IT, comment, member.PS);
}

std::string FormatMemberLineExact(const std::string& label, int iq, int jtA, int relAx, int relAy, int relAz,
                                  int jtB, int relBx, int relBy, int relBz, double beta, double temp, double it,
                                  const std::string& comment, int ps)
{
    std::string line = "Member = " + Trim(label) + ";";
    if (iq != 15 && iq != 0) line += Format(" IQ = %d;", iq);
    line = AppendMemberPS(line, ps);
    if (jtA != 0) line += Format(" JtA = %d;", jtA);
    if (relAx != 0 || relAy != 0 || relAz != 0) line += " RelA = " + ReleaseDigits(relAx, relAy, relAz) + ";";
    if (jtB != 0) line += Format(" JtB = %d;", jtB);
    if (relBx != 0 || relBy != 0 || relBz != 0) line += " RelB = " + ReleaseDigits(relBx, relBy, relBz) + ";";
    const double turned = std::fmod(beta, 360.0);
    if (turned != 0.0) line += " Beta = " + FormatWrittenNumber("%.13g", turned) + ";";
    if (temp != 0.0) line += " Temp = " + FormatWrittenNumber("%.13g", temp) + ";";
    if (it != 0.0) line += " IT = " + FormatWrittenNumber("%.13g", it) + ";";
    return AppendComment(line, comment);
}

std::string FormatMemberLineSorted(const std::string& label, int iq, int jtA, int relAx, int relAy, int relAz,
                                   int jtB, int relBx, int relBy, int relBz, double beta, double temp, double it,
                                   int keepEnds, const std::string& comment, int ps)
{
    if (keepEnds == 1)
        return FormatMemberLineExact(label, iq, jtA, relAx, relAy, relAz, jtB, relBx, relBy, relBz, beta, temp, it,
                                     comment, ps);
    if (jtA < jtB)
        return FormatMemberLineExact(label, iq, jtA, relAx, relAy, relAz, jtB, relBx, relBy, relBz, 0.0, temp, it,
                                     comment, ps);
    return FormatMemberLineExact(label, iq, jtB, relBx, relBy, relBz, jtA, relAx, relAy, relAz, 0.0, temp, it,
                                 comment, ps);
}
