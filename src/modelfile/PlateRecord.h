#pragma once
// Reading and writing of PLATE lines.

#include "model/Plate.h"
#include "modelfile/RecordItemReading.h"
#include "modelfile/RecordItemWriting.h"

#include <memory>
#include <string>

// The plate's item rows (modelfile/RecordItemReading.h).
const RecordItemReader<CPlate>& PlateItemReader();

std::unique_ptr<CPlate> ParsePlateLine(const std::string& line, int body);

// The plate's writer rows (modelfile/RecordItemWriting.h): joint 1 always, joints 2 to 8
// when not 0 (later ones close up), joined by ","; the list closed by ";" when joint 8 is
// set or a comment follows, else left open after its last joint.
const RecordItemWriter<CPlate>& PlateItemWriter();

// The joints are 16-bit labels, as the plate holds them.
std::string FormatPlateLine(int j1, int j2, int j3, int j4, int j5, int j6, int j7, int j8,
                            const std::string& comment);
std::string FormatPlateLine(const CPlate& plate, const std::string& comment);
