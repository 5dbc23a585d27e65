#include "modelfile/PlateRecord.h"

#include <cstddef>
#include <cstdint>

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

const RecordItemWriter<CPlate>& PlateItemWriter()
{
    // The list is left open after its last joint unless the eighth is set; before a comment
    // it is closed with ";", since after a "," the comment's "/" is not found and its text
    // would read as a further joint.
    static const RecordItemWriter<CPlate> writer({
        {"Plate", 1, ItemWrite::Integer, WriteFromElement<&CPlate::Plate, 0>(), ItemLeftOut::Never, {}, 0,
         ItemList::CloseUp, ItemEnd::OpenLast},
        {"Plate", 2, ItemWrite::Integer, WriteFromElement<&CPlate::Plate, 1>(), ItemLeftOut::Zero},
        {"Plate", 3, ItemWrite::Integer, WriteFromElement<&CPlate::Plate, 2>(), ItemLeftOut::Zero},
        {"Plate", 4, ItemWrite::Integer, WriteFromElement<&CPlate::Plate, 3>(), ItemLeftOut::Zero},
        {"Plate", 5, ItemWrite::Integer, WriteFromElement<&CPlate::Plate, 4>(), ItemLeftOut::Zero},
        {"Plate", 6, ItemWrite::Integer, WriteFromElement<&CPlate::Plate, 5>(), ItemLeftOut::Zero},
        {"Plate", 7, ItemWrite::Integer, WriteFromElement<&CPlate::Plate, 6>(), ItemLeftOut::Zero},
        {"Plate", 8, ItemWrite::Integer, WriteFromElement<&CPlate::Plate, 7>(), ItemLeftOut::Zero},
    });
    return writer;
}

std::string FormatPlateLine(int j1, int j2, int j3, int j4, int j5, int j6, int j7, int j8,
                            const std::string& comment)
{
    CPlate plate;
    const int joints[] = {j1, j2, j3, j4, j5, j6, j7, j8};
    for (std::size_t i = 0; i < 8; ++i) plate.Plate[i] = static_cast<std::uint16_t>(joints[i]);
    return PlateItemWriter().Write(plate, comment);
}

std::string FormatPlateLine(const CPlate& plate, const std::string& comment)
{
    return PlateItemWriter().Write(plate, comment);
}
