/*
 * Resets the option holder and forwards the option lines to free functions, which work on it
 * through *this.
 */
#include "model/ModelOptions.h"

#include "model/OptionLines.h"

void CModelOptions::ResetDefaults()
{
    // Saved first, because the assignment below overwrites every field: a 1 here is still 1
    // afterwards.
    const std::int32_t autoRestraints = AutoRestraints;
    *this = CModelOptions();
    AutoRestraints = autoRestraints;
}

void CModelOptions::ApplyAutoRestraints() { ResolveAutoRestraints(*this); }
// The leading :: picks the free function; the bare name would find this member, which takes no
// argument.
void CModelOptions::DefaultDeadLoadFactors() { ::DefaultDeadLoadFactors(*this); }
void CModelOptions::ParseGeneralInfoLine(const std::string& line) { ReadGeneralInfoLine(*this, line); }
void CModelOptions::ParseDeadLoadFactorsLine(const std::string& line) { ReadDeadLoadFactorsLine(*this, line); }
void CModelOptions::ParseAdfLine(const std::string& line) { ReadAdfLine(*this, line); }
void CModelOptions::ParseShapeLine(const std::string& line) { ReadShapeLine(*this, line); }
void CModelOptions::ParseAnalysisLine(const std::string& line) { ReadAnalysisLine(*this, line); }
void CModelOptions::ApplyDefaultBolt(const CBolt& bolt) { ::ApplyDefaultBolt(*this, bolt); }
