#include "analysis/Analysis.h"

// The configuration's computed load data (dead, directional dead and wind loads)
// join the load matrix here once the load data of a configuration exist.
void CAnalysis::AddConfigurationLoadData(int, int) {}
