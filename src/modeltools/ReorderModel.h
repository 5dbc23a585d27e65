#pragma once
// Reorder Model: renumbers the joints of a model body by body from the top of
// the tower down (a new hundred for every level), folds the symmetric joint
// groups and member patterns back into records with generation codes and turns
// joints on straight member lines into slope joints of the lines' end joints.
//
// CReorderModel works on a private copy of the model (its own model file store
// and model, rebuilt from the line store between passes); the open model is
// only read at the start. Seven passes run in order; each reports failure by
// throwing CQuarbError with the message the user sees ("Reorder Model failed -
// ..."). Nothing outside the object changes until the caller takes the result
// lines, so a failure leaves the open document as it was.
//
// User-interface thread; the progress callback is called synchronously.

#include "modeltools/ModelStringList.h"
#include "model/Common.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CModelData;
class CModelFile;
class CConfig;
class CJoint;
class CMember;

// One row of the progress list (operation, status), added or updated.
using ReorderProgressSink = std::function<void(const std::string& operation, const std::string& status)>;

// The numbers above which a reordered joint number is refused.
inline constexpr int kReorderLevelStartLimit = 64990;
inline constexpr int kReorderJointNumberLimit = 65000;

class CReorderModel {
public:
    explicit CReorderModel(ReorderProgressSink progress = {});
    ~CReorderModel();
    CReorderModel(const CReorderModel&) = delete;
    CReorderModel& operator=(const CReorderModel&) = delete;

    // The whole run over the open model's lines (without the version line):
    // refuses a model with checker errors, then the seven passes. Returns the
    // reordered lines without the version line; throws CQuarbError.
    StringList Run(CModelData& openModel, const StringList& openLines);

    // ---- steps of the run, open for tests
    // Parses the lines into the working model and fills the line store.
    void Load(const StringList& lines);
    void RemoveGeneration();       // pass 1
    void MapJointNumbers();        // pass 2
    void SortModelLines();         // pass 3
    void RestoreJointGeneration(); // pass 4
    void RestoreMemberGeneration(); // pass 5
    void OptimizeKeyJoints();      // pass 6
    void RestoreJointICDs();       // pass 7
    // Rebuilds the working model from the store and runs the checker on it.
    void RebuildAndCheck(const std::string& operation);
    // The store's lines from index 1, without the version line.
    StringList ResultLines() const;

    // Tests of single passes on small models turn the checker off.
    bool CheckModel = true;

    CModelStringList& Store() { return store_; }
    CModelData& WorkingModel() { return *model_; }
    // The new number of each old joint label, per body (after pass 2).
    const std::unordered_map<std::uint16_t, int>& NumberMap(int body) const;

private:
    void Progress(const std::string& operation, const std::string& status);
    void Check(); // the working model's checker errors
    void Rebuild();
    CConfig* Body(int b, const char* failure);
    void ReplaceJointNumbers(int body);
    void RenumberKey(int body, int section, const std::string& key, const std::unordered_map<std::uint16_t, int>& map,
                     int firstElement = 1, int lastElement = 1 << 30);
    void OrderMemberEnds(int body);
    void RenumberComponentConfigurations();
    void WalkJointSets(int body, bool restoreIcdOnly);
    void OptimizeBodyKeyJoints(int body, double level);

    ReorderProgressSink progress_;
    CModelStringList store_;
    std::unique_ptr<CModelData> model_;
    std::unique_ptr<CModelFile> file_;
    std::vector<std::unordered_map<std::uint16_t, int>> maps_; // index 0 unused
};

// ---- helpers of the passes, open for tests

// Ends the run: throws CQuarbError with "Reorder Model failed - " and the text.
[[noreturn]] void FailReorder(const std::string& text);
// A coordinate as the passes write it ("%.13g").
std::string Number13(double value);

// The record of one generated joint with its coordinates, code 4.
std::string ExplicitJointLine(const CJoint* joint, const std::string& comment = {});
// The record of a joint with its code, coordinates given and slope joints.
std::string JointRecordLine(const CJoint* joint, const std::string& comment = {});
// Whether j[1..7] (any may be null) with j[0] form the joint set of that code.
// primary, when given, holds the joints' primary flags (else each joint's PS).
bool IsJointSet(int code, const CJoint* const j[8], const int* primary = nullptr);
// The primary flag (1 or 0) of every joint of a body as its record gives it:
// a record's PS, also for the joints its code makes; 1 for any other joint.
// (Generation derives PS from the connected members; the records keep theirs.)
std::unordered_map<std::uint16_t, int> RecordPrimaryFlags(const CConfig& body);
// One keyword of one line renumbered through map: elements firstElement to
// lastElement (from 1) of its value that are joint labels. A label the map
// lacks ends the run. Only the renumbered elements of the item the readers
// keep change, in their places; every other byte of the line stays.
std::string RenumberField(const std::string& line, const std::string& key,
                          const std::unordered_map<std::uint16_t, int>& map, int firstElement = 1,
                          int lastElement = 1 << 30);
// A keyword that names joints, in the section whose lines hold it, and the
// elements of its value that are joint labels (a recover joint names a joint of
// the body it recovers from).
struct ReorderJointKey {
    int section = 0;
    const char* key = "";
    int firstElement = 1;
    int lastElement = 1 << 30;
};
// Every keyword pass 2 renumbers in a body's lines.
const std::vector<ReorderJointKey>& ReorderJointKeys();
// A member line whose JtB is below its JtA with its ends (and their releases)
// changed places, in place; other lines as they are.
std::string OrderedMemberEnds(const std::string& line);
// Rebuilds a line from its items ("a; b; c;") with its trailing comment.
std::string JoinRecordItems(const StringList& items, const std::string& comment);
// Comments joined with ", " (each trimmed; empty and repeated ones left out).
std::string JoinComments(const StringList& comments);
