// Member group capacities of a configuration; filled in by its own change.
#include "model/Config.h"

void CConfig::CalculateCapacities() {}
