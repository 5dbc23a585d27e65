#pragma once
// Reading and writing of SUPPORT lines.

#include "model/Support.h"
#include "modelfile/RecordItemReading.h"

#include <memory>
#include <string>

// The support's item rows (modelfile/RecordItemReading.h).
const RecordItemReader<CSupport>& SupportItemReader();

std::unique_ptr<CSupport> ParseSupportLine(const std::string& line);

// type: 1 Pin, 2 Fixed, 3 Spring, 4 SpecDef, anything else none. Values equal
// to kMissingValue are left out.
std::string FormatSupportLine(int joint, int type, double tx, double ty, double tz, double rx, double ry, double rz,
                              const std::string& comment);
std::string FormatSupportLine(const CSupport& support, const std::string& comment);
