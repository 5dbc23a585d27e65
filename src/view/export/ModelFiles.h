#pragma once
// Exports of the model's joints and members: a SAP2000 text input of one
// configuration, and the joints and members after an offset, a rotation
// about Z and a second offset, as a tab-separated joints-and-members table
// (".jmd") or a Wokel3D input (".dat"), which are then opened for the user.
// Every file is written whole through a temporary file with CR LF line ends.

#include "model/Common.h"
#include "model/TextEditor.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CConfig;
class CJoint;
class CModelData;

// The SAP2000 file's lines for configuration n (1-based) of the model.
// Throws CQuarbError with the text to show: no model, no configuration, or a
// model with checker errors.
StringList BuildSap2000Lines(CModelData* model, int n);
// Builds and writes the file. Returns the text to show: "SAP input file %s
// has been created." after every byte is written. Throws CQuarbError with the
// text to show on any failure (nothing written then).
std::string ExportSap2000(CModelData* model, int n, const std::string& path);
// The configurations offered for export, numbered from 1: the configurations
// of CONFIGURATION blocks, then one for each COMPONENT CONFIGURATION record
// (generated on request), each configuration once. Null for a number without
// a valid configuration.
CConfig* Sap2000Configuration(CModelData* model, int n);
// One entry of the export dialog's list: its label and the number of its
// configuration above.
struct Sap2000Choice {
    std::string Label;
    int Number = 0;
};
// The export dialog's list: the valid configurations in the order above.
std::vector<Sap2000Choice> Sap2000ConfigurationChoices(CModelData* model);

// The offset-rotation-offset of the joints-and-members exports: feet and
// degrees, in the order of the dialog's fields.
struct JmdTransform {
    double dX1 = 0.0, dY1 = 0.0, dZ1 = 0.0;
    double rotation = 0.0;
    double dX2 = 0.0, dY2 = 0.0, dZ2 = 0.0;
};

// Validates the dialog's seven texts in field order (a number of at most 15
// characters or empty for 0; the rotation from -360 to 360). Returns -1 and
// fills transform when all pass, else the index (0..6) of the first refused
// field with message set.
int ValidateJmdFields(const std::array<std::string, 7>& texts, JmdTransform& transform, std::string& message);

struct JmdJoint {
    std::uint16_t label = 0;
    double x = 0.0, y = 0.0, z = 0.0;  // transformed
};
struct JMD_Data_Members_Struct {
    std::string label;
    std::uint16_t jointA = 0;
    std::uint16_t jointB = 0;
};
struct JmdData {
    std::vector<JmdJoint> joints;
    std::vector<JMD_Data_Members_Struct> members;
};

// One joint moved, turned about Z and moved again; Z measured from lowest.
JmdJoint TransformJoint(const CJoint& joint, double lowest, const JmdTransform& transform);

// The rows and the transformed joints used by them. Throws CQuarbError with
// the "Failed to export joint member data - ..." texts.
JmdData CollectJmdData(const CConfig* config, const JmdTransform& transform);
StringList BuildJointMemberLines(const JmdData& data);
StringList BuildWokel3DLines(const JmdData& data, const std::string& path);

// The writers: each reports its own failures, and only a file written whole
// is then opened (shell, else the text editor of the settings, else a
// message). True when the file was written.
bool WriteJointMemberFile(const CConfig* config, const std::string& path, const JmdTransform& transform);
bool WriteWokel3DFile(const CConfig* config, const std::string& path, const JmdTransform& transform);

// The text editor that opens an export when the desktop has no program for
// it: the settings' editor command (model/TextEditor.h), this program when the
// setting is missing.
inline constexpr const char* kDefaultTextEditor = "notepad.exe";
// Opens the file with the desktop's program, else the text editor (the path
// as its own argument), else tells the user to associate the extension.
void DisplayExportedFile(const std::string& path, const std::string& typeWord);
