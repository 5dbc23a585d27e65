/*
 * Turns ladder and platform lines into records and records back into lines. Four tables of rows
 * tie a place in the line's comma list to a field, two for reading and two for writing. The Parse
 * functions build a record, keep the line in it and run the reader table over it. The Format
 * functions run the writer table over a record, filling a temporary one first when given loose
 * values. The reader and writer rows must agree on the places, or a written line would read back
 * into the wrong fields.
 */
#include "modelfile/LadderPlatformRecords.h"

// A ladder's or platform's one list: later items overwrite what earlier ones set, element by
// element; an empty unit weight keeps the default.
const RecordItemReader<CLadder>& LadderItemReader()
{
    // The places count from 1, so "Ladder = 12,15,,90" gives Jnt1 12, Jnt2 15 and Orientation 90,
    // and the empty third element leaves UnitWeight as the record was built.
    static const RecordItemReader<CLadder> reader({
        {"Ladder", 1, ItemRead::Label, ReadInto<&CLadder::Jnt1>()},
        {"Ladder", 2, ItemRead::Label, ReadInto<&CLadder::Jnt2>()},
        {"Ladder", 3, ItemRead::Real, ReadInto<&CLadder::UnitWeight>(), {}, kReadKeeps, true},
        {"Ladder", 4, ItemRead::Real, ReadInto<&CLadder::Orientation>()},
    });
    return reader;
}

const RecordItemReader<CPlatform>& PlatformItemReader()
{
    // "Y" in any case is a railing, any other text none.
    static const RecordItemReader<CPlatform> reader({
        {"Platform", 1, ItemRead::Label, ReadInto<&CPlatform::Jnt1>()},
        {"Platform", 2, ItemRead::Label, ReadInto<&CPlatform::Jnt2>()},
        {"Platform", 3, ItemRead::Real, ReadInto<&CPlatform::UnitWeight>(), {}, kReadKeeps, true},
        {"Platform", 4, ItemRead::Code, ReadInto<&CPlatform::Railing>(), {nullptr, "Y"}, 0},
    });
    return reader;
}

// Hands back a record for any line, even one from which no item could be read; the fields then
// stay as constructed.
std::unique_ptr<CLadder> ParseLadderLine(const std::string& line)
{
    auto ladder = std::make_unique<CLadder>();
    ladder->SourceLine = line;
    LadderItemReader().Read(line, *ladder);
    return ladder;
}

std::unique_ptr<CPlatform> ParsePlatformLine(const std::string& line)
{
    auto platform = std::make_unique<CPlatform>();
    platform->SourceLine = line;
    PlatformItemReader().Read(line, *platform);
    return platform;
}

// One list each: a unit weight below zero is an empty element (read back as the default).
const RecordItemWriter<CLadder>& LadderItemWriter()
{
    // The empty element still holds its place, because the reader finds Orientation by counting:
    // 12, 15, -1 and 90 are written as 12,15,,90.
    static const RecordItemWriter<CLadder> writer({
        {"Ladder", 1, ItemWrite::Integer, WriteFrom<&CLadder::Jnt1>()},
        {"Ladder", 2, ItemWrite::Integer, WriteFrom<&CLadder::Jnt2>()},
        {"Ladder", 3, ItemWrite::Real, WriteFrom<&CLadder::UnitWeight>(), ItemLeftOut::Negative},
        {"Ladder", 4, ItemWrite::Real, WriteFrom<&CLadder::Orientation>()},
    });
    return writer;
}

// The railing is written out as "N" or "Y" in both cases; "N" reads back as no railing because the
// reader looks only for "Y".
const RecordItemWriter<CPlatform>& PlatformItemWriter()
{
    static const RecordItemWriter<CPlatform> writer({
        {"Platform", 1, ItemWrite::Integer, WriteFrom<&CPlatform::Jnt1>()},
        {"Platform", 2, ItemWrite::Integer, WriteFrom<&CPlatform::Jnt2>()},
        {"Platform", 3, ItemWrite::Real, WriteFrom<&CPlatform::UnitWeight>(), ItemLeftOut::Negative},
        {"Platform", 4, ItemWrite::Flag, WriteFrom<&CPlatform::Railing>(), ItemLeftOut::Never, {"N", "Y"}},
    });
    return writer;
}

// The casts keep the low 16 bits, so 65537 would be written as joint 1; callers must pass labels
// from 0 to 65535.
std::string FormatLadderLine(int jnt1, int jnt2, double unitWeight, double orientation, const std::string& comment)
{
    CLadder ladder;
    ladder.Jnt1 = static_cast<std::uint16_t>(jnt1);
    ladder.Jnt2 = static_cast<std::uint16_t>(jnt2);
    ladder.UnitWeight = unitWeight;
    ladder.Orientation = orientation;
    return LadderItemWriter().Write(ladder, comment);
}

std::string FormatLadderLine(const CLadder& ladder, const std::string& comment)
{
    return LadderItemWriter().Write(ladder, comment);
}

std::string FormatPlatformLine(int jnt1, int jnt2, double unitWeight, int railing, const std::string& comment)
{
    CPlatform platform;
    platform.Jnt1 = static_cast<std::uint16_t>(jnt1);
    platform.Jnt2 = static_cast<std::uint16_t>(jnt2);
    platform.UnitWeight = unitWeight;
    platform.Railing = railing;
    return PlatformItemWriter().Write(platform, comment);
}

std::string FormatPlatformLine(const CPlatform& platform, const std::string& comment)
{
    return PlatformItemWriter().Write(platform, comment);
}
