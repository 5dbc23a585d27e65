/*
 * Both functions return at once and leave their arguments unchanged.
 */
#include "generation/Generation.h"

void GenerateBody(CModelData&, CBody&) {}

void GenerateComponentConfiguration(CModelData&, CComponentConfiguration&, CBody&, CConfig&) {}
