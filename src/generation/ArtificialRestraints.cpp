// Joint stability and artificial restraints; filled in by its own change.
#include "model/Config.h"

void CConfig::FindArtificialRestraints() {}
