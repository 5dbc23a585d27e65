#pragma once
// Reading and writing of LADDER and PLATFORM lines: one comma list each
// (two joints, the unit weight and the orientation or railing).

#include "model/Ladder.h"
#include "model/Platform.h"
#include "modelfile/RecordItemReading.h"
#include "modelfile/RecordItemWriting.h"

#include <memory>
#include <string>

// The kinds' item rows (modelfile/RecordItemReading.h, RecordItemWriting.h).
const RecordItemReader<CLadder>& LadderItemReader();
const RecordItemReader<CPlatform>& PlatformItemReader();
const RecordItemWriter<CLadder>& LadderItemWriter();
const RecordItemWriter<CPlatform>& PlatformItemWriter();

std::unique_ptr<CLadder> ParseLadderLine(const std::string& line);
std::unique_ptr<CPlatform> ParsePlatformLine(const std::string& line);

// A negative unit weight is written as an empty element, which reads back as
// the default weight. The joints are the record's 16-bit labels; a railing
// other than 0 is written "Y".
std::string FormatLadderLine(int jnt1, int jnt2, double unitWeight, double orientation, const std::string& comment);
std::string FormatLadderLine(const CLadder& ladder, const std::string& comment);
std::string FormatPlatformLine(int jnt1, int jnt2, double unitWeight, int railing, const std::string& comment);
std::string FormatPlatformLine(const CPlatform& platform, const std::string& comment);
