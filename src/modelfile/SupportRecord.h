#pragma once
// Reading and writing of SUPPORT lines.

#include "model/Support.h"
#include "modelfile/RecordItemReading.h"
#include "modelfile/RecordItemWriting.h"

#include <memory>
#include <string>

// The support's item rows (modelfile/RecordItemReading.h, RecordItemWriting.h).
const RecordItemReader<CSupport>& SupportItemReader();
const RecordItemWriter<CSupport>& SupportItemWriter();

std::unique_ptr<CSupport> ParseSupportLine(const std::string& line);

// type: 1 Pin, 2 Fixed, 3 Spring, 4 SpecDef, anything else none. Values equal
// to kMissingValue are left out. The joint and type are the record's 16-bit values.
std::string FormatSupportLine(int joint, int type, double tx, double ty, double tz, double rx, double ry, double rz,
                              const std::string& comment);
std::string FormatSupportLine(const CSupport& support, const std::string& comment);
