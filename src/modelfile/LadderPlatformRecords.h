#pragma once
// Reading and writing of LADDER and PLATFORM lines: one comma list each
// (two joints, the unit weight and the orientation or railing).

#include "model/Ladder.h"
#include "model/Platform.h"
#include "modelfile/RecordItemReading.h"

#include <memory>
#include <string>

// The kinds' item rows (modelfile/RecordItemReading.h).
const RecordItemReader<CLadder>& LadderItemReader();
const RecordItemReader<CPlatform>& PlatformItemReader();

std::unique_ptr<CLadder> ParseLadderLine(const std::string& line);
std::unique_ptr<CPlatform> ParsePlatformLine(const std::string& line);

// A negative unit weight is written as an empty element, which reads back as
// the default weight.
std::string FormatLadderLine(int jnt1, int jnt2, double unitWeight, double orientation, const std::string& comment);
std::string FormatLadderLine(const CLadder& ladder, const std::string& comment);
std::string FormatPlatformLine(int jnt1, int jnt2, double unitWeight, int railing, const std::string& comment);
std::string FormatPlatformLine(const CPlatform& platform, const std::string& comment);
