// Brace levels and braced lengths; filled in by its own change.
#include "model/Config.h"

void CConfig::SetJointBraceLevels() {}
void CConfig::CalculateBracedLengths() {}
