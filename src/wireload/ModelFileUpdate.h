#pragma once
// Writes DRQ's load-case and wire-load lines into a tower model file. The file
// is handled as lines only: earlier load records are removed, the new lines go
// before fixed anchor lines, and conductor loads of suspension structures are
// merged. The model's own record syntax is not read beyond the first characters
// of its lines (letter case ignored).
//
// A file that is missing, unreadable, not a model file, or without an anchor for
// lines that must be placed is refused and left as it was; so is every file when
// a line would be refused by the model's input check (FindRefusedLoadLine). The new text goes
// through a temporary file and a rename, with CR LF line ends. Runs on the
// calculation run's worker; questions and messages go through the services.

#include "model/Common.h"
#include "wireload/WireLoadRecords.h"

#include <string>

// Removes every line that starts with `prefix` (letter case ignored).
void RemoveLinesStartingWith(StringList& lines, const std::string& prefix);
// Puts the load-case lines before the first line starting with "Section =",
// "Configuration" or "Body"; false (nothing inserted) when there is none.
bool InsertLoadCaseLines(const StringList& newLines, StringList& lines);
// Puts the wire-load lines before the first line starting with "Wind Panel =",
// "Configuration" or "Body" that follows the first "Configuration" or "Body"
// line; false (nothing inserted) when there is none.
bool InsertWireLoadLines(const StringList& newLines, StringList& lines);
// Merges each pair of consecutive wire-load lines of one conductor attachment
// and load case into one line with the summed forces; removes emptied lines.
void MergeConductorWireLoads(StringList& lines);
// The value of `key` in a record line (keys compared in upper case, the comment
// after the last "/" ignored); empty when absent.
std::string GetModelLineValue(const std::string& key, const std::string& line);

// Why the model's input check would refuse one of the lines that DRQ puts into
// a model (empty when it takes them all): each line holds only its record's
// items, labels fit their field (15 characters, 12 for Attach) without a
// character that the record syntax reserves, numbers follow the written-number
// rule (finite, at most 15 characters), loads lie within the model's load bound
// (kModelLoadBound kips), and no load case is named twice.
std::string FindRefusedLoadLine(const StringList& loadCaseLines, const StringList& wireLoadLines);

// What an update takes out of a model besides what it puts back: the load
// cases that the new lines do not name again (in file order, each once), and
// the earlier load records of each kind (the wire loads also counted for those
// load cases alone). The user's own load cases and loads are among them.
struct RemovedModelLoads {
    StringList LoadCases;
    int WireLoads = 0;
    int WireLoadsOfRemovedCases = 0;
    int JointLoads = 0;
    int VStringLoads = 0;
};
// What the lines of a model file lose to an update that writes these load-case lines.
RemovedModelLoads FindRemovedModelLoads(const StringList& modelLines, const StringList& loadCaseLines);
// The progress lines that name what was removed: the load cases (a few names a
// line), then the counts of loads; none when nothing was removed.
StringList DescribeRemovedModelLoads(const RemovedModelLoads& removed);

// Replaces the load records of the model file at `path` (a full path). True
// when the file was written; false after a refusal (reported), after the answer
// No to the write-permission question (not reported) or after a failed write
// (reported). `wireLoadLines` is merged in place. `removed`, when given, is
// filled with what the file lost.
bool UpdateModelFile(const std::string& path, const StringList& loadCaseLines, StringList& wireLoadLines,
                     const StructureDefinitionStruct& definition, RemovedModelLoads* removed = nullptr);
