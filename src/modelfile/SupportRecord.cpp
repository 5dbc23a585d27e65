/*
 * Turns SUPPORT lines into CSupport objects and back through two tables of item rows, one for
 * reading and one for writing. A parsed line fills a new object through the reader; both format
 * functions end in the same writer, so values passed one by one and a whole object give the same
 * text. The tables hold no state of a single line.
 */
#include "modelfile/SupportRecord.h"


// The table is built on the first call and shared afterwards, so the returned reference stays
// valid. A type's number is its place in the word list: "Fixed" stands at place 2 and reads as 2,
// while place 0 has no word.
const RecordItemReader<CSupport>& SupportItemReader()
{
    // A type word in any case; any other text leaves the type as it was.
    static const RecordItemReader<CSupport> reader({
        {"Support", 0, ItemRead::Label, ReadInto<&CSupport::Support>()},
        {"Type", 0, ItemRead::Code, ReadInto<&CSupport::Type>(), {nullptr, "Pin", "Fixed", "Spring", "SpecDef"}},
        {"Tx", 0, ItemRead::Real, ReadInto<&CSupport::Tx>()},
        {"Ty", 0, ItemRead::Real, ReadInto<&CSupport::Ty>()},
        {"Tz", 0, ItemRead::Real, ReadInto<&CSupport::Tz>()},
        {"Rx", 0, ItemRead::Real, ReadInto<&CSupport::Rx>()},
        {"Ry", 0, ItemRead::Real, ReadInto<&CSupport::Ry>()},
        {"Rz", 0, ItemRead::Real, ReadInto<&CSupport::Rz>()},
    });
    return reader;
}

std::unique_ptr<CSupport> ParseSupportLine(const std::string& line)
{
    // Items absent from the line leave the defaults of CSupport in place, and the caller owns the
    // result.
    auto support = std::make_unique<CSupport>();
    support->SourceLine = line;
    SupportItemReader().Read(line, *support);
    return support;
}

// The word list must keep the reader's order, or a type would read back as another one.
const RecordItemWriter<CSupport>& SupportItemWriter()
{
    // A type with no word (none, or a number no word has) is left out; so is a missing real.
    static const RecordItemWriter<CSupport> writer({
        {"Support", 0, ItemWrite::Integer, WriteFrom<&CSupport::Support>()},
        {"Type", 0, ItemWrite::Code, WriteFrom<&CSupport::Type>(), ItemLeftOut::Never,
         {nullptr, "Pin", "Fixed", "Spring", "SpecDef"}},
        {"Tx", 0, ItemWrite::Real, WriteFrom<&CSupport::Tx>(), ItemLeftOut::Missing},
        {"Ty", 0, ItemWrite::Real, WriteFrom<&CSupport::Ty>(), ItemLeftOut::Missing},
        {"Tz", 0, ItemWrite::Real, WriteFrom<&CSupport::Tz>(), ItemLeftOut::Missing},
        {"Rx", 0, ItemWrite::Real, WriteFrom<&CSupport::Rx>(), ItemLeftOut::Missing},
        {"Ry", 0, ItemWrite::Real, WriteFrom<&CSupport::Ry>(), ItemLeftOut::Missing},
        {"Rz", 0, ItemWrite::Real, WriteFrom<&CSupport::Rz>(), ItemLeftOut::Missing},
    });
    return writer;
}

std::string FormatSupportLine(int joint, int type, double tx, double ty, double tz, double rx, double ry, double rz,
                              const std::string& comment)
{
    // The casts keep the low 16 bits: joint 65537 becomes 1, and type -1 becomes 65535, which has
    // no word.
    CSupport support;
    support.Support = static_cast<std::uint16_t>(joint);
    support.Type = static_cast<std::uint16_t>(type);
    support.Tx = tx;
    support.Ty = ty;
    support.Tz = tz;
    support.Rx = rx;
    support.Ry = ry;
    support.Rz = rz;
    return SupportItemWriter().Write(support, comment);
}

std::string FormatSupportLine(const CSupport& s, const std::string& comment)
{
    return SupportItemWriter().Write(s, comment);
}
