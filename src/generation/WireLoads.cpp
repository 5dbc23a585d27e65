// Wire loads and V-string loads of a configuration; filled in by its own change.
#include "model/Config.h"

void CConfig::DistributeWireLoads() {}
void CConfig::CalculateVStringLoads() {}
