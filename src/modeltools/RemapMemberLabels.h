#pragma once
// Remap member labels: members and member groups share their labels, so both
// are renamed together. The user gives new labels beside the old ones (the
// window's grid); the model's lines are rewritten in memory (every member record
// and member-group record naming an old label, and the CONT references of the
// member groups) and the document is reloaded from them as one undoable step.
// A refused rename or a failed reload leaves the document as it was.
//
// User-interface thread only.

#include "model/Common.h"

#include <map>
#include <string>
#include <vector>

class CModelData;
class CModelDocument;

// Old label -> new label; an empty new label keeps the old one.
using LabelMap = std::map<std::string, std::string>;

// The labels of the member groups of every body, each once, in the order in
// which they are first met (bodies 1 to n, generated on request).
StringList CollectMemberGroupLabels(CModelData& model);

// The rewritten member record, or "" when its label is not renamed.
std::string RemapMemberLine(const std::string& line, const LabelMap& map);
// The rewritten member-group record, or "" when neither its label nor its CONT
// label is renamed.
std::string RemapMemberGroupLine(const std::string& line, const LabelMap& map);
// Rewrites the member and member-group records in place; other lines stay as
// they are.
void RemapModelLines(StringList& lines, const LabelMap& map);

// One row of the dialog's grid.
struct RemapRow {
    std::string OldLabel;
    std::string NewLabel;
};

// The map from the grid's rows (new labels trimmed; empty ones and unchanged
// ones left out). False with the refusal's message in error when a new label
// is longer than 12 characters, holds ";", "=", "/" or ",", or would give two
// member groups one label.
bool BuildRemapMap(const std::vector<RemapRow>& rows, LabelMap& map, std::string& error);

// Rewrites the document's lines with the map and reloads the model from them.
// False when nothing changed: an empty map, or a failure (shown).
bool RemapMemberLabels(CModelDocument& document, const LabelMap& map);
