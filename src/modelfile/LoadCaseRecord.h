#pragma once
// The LOAD CASE record: its reader, its writer and the choice of wind profile
// when the model adds a load case. Stateless free functions; the readers never
// fail and report nothing.

#include "model/LoadCase.h"
#include "model/ModelArray.h"
#include "model/WindProfile.h"
#include "modelfile/RecordItemReading.h"
#include "modelfile/RecordItemWriting.h"

#include <memory>
#include <string>

// The load case's item rows (modelfile/RecordItemReading.h).
const RecordItemReader<CLoadCase>& LoadCaseItemReader();
// The load case's writer rows (modelfile/RecordItemWriting.h).
const RecordItemWriter<CLoadCase>& LoadCaseItemWriter();

// A new load case from one line; all four dead load factors stay missing unless
// given, and any directional factor forces DLF to 0.
std::unique_ptr<CLoadCase> ParseLoadCaseLine(const std::string& line);

// One LOAD CASE line. Pass kMissingValue for an absent factor; a wind type code
// outside 0..7 writes no Type item.
std::string FormatLoadCaseLine(const std::string& label, double angle, double vel, int windType,
                               const std::string& profile, double dlf, double dlfx, double dlfy, double dlfz,
                               const std::string& comment);
std::string FormatLoadCaseLine(const CLoadCase& loadCase, const std::string& comment);

// The word of a wind type code as the record writes it; empty outside 0..7.
std::string GetWindTypeWord(int windType);

// The first profile whose name equals the text exactly, or null.
CWindProfile* FindWindProfileExact(const CModelArray<CWindProfile>& profiles, const std::string& name);

// What the model does for each LOAD CASE line: read it, copy the named profile
// when one of exactly that name was read before, then give the wind type's
// built-in profile to a load case that still has none.
std::unique_ptr<CLoadCase> ReadLoadCase(const std::string& line, const CModelArray<CWindProfile>& profiles);
