#include "modelfile/PlateRecord.h"

#include "modelfile/RecordWriting.h"

const RecordItemReader<CPlate>& PlateItemReader()
{
    // Up to eight joints; an empty element is joint 0, a later Plate item sets the joints it lists.
    static const RecordItemReader<CPlate> reader({
        {"Plate", 0, ItemRead::Label, ReadInto<&CPlate::Plate>()},
    });
    return reader;
}

std::unique_ptr<CPlate> ParsePlateLine(const std::string& line, int body)
{
    auto plate = std::make_unique<CPlate>();
    plate->SourceLine = line;
    plate->BodyNumber = static_cast<std::uint16_t>(body);
    PlateItemReader().Read(line, *plate);
    return plate;
}

std::string FormatPlateLine(int j1, int j2, int j3, int j4, int j5, int j6, int j7, int j8,
                            const std::string& comment)
{
    std::string line = Format("Plate = %d,", j1);
    for (int j : {j2, j3, j4, j5, j6, j7})
        if (j != 0) line += Format("%d,", j);
    if (j8 != 0) line += Format("%d;", j8);
    // Before a comment the list must be closed with ";": after a "," the
    // comment is not recognised and would read as a further joint.
    if (!Trim(comment).empty() && line.back() == ',') line.back() = ';';
    return AppendComment(line, comment);
}

std::string FormatPlateLine(const CPlate& plate, const std::string& comment)
{
    const auto& p = plate.Plate;
    return FormatPlateLine(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], comment);
}
