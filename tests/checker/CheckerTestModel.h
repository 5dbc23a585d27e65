#pragma once
// Models for the model checker tests, read from model text as a rebuild reads
// them, with their bodies and configurations generated through the model.

#include "model/Common.h"

#include <memory>

class CModelData;

// Clears the model and reads the lines; then generates every body and every
// component configuration.
void ReadCheckerModel(CModelData& model, const StringList& lines);

// The lines of a small sound truss tower body (one body, one configuration, a
// wind load case, wind panels, supports and joint loads) whose checks find
// nothing. Tests add or replace lines to provoke one message.
StringList CleanModelLines();
