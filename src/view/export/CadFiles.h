#pragma once
// Line files for CAD programs: IGES (fixed 80-column records of line
// entities, type 110) and DXF (an ENTITIES section of LINE entities), each in
// 2D (the plot's distinct lines in its projection) and 3D (model
// coordinates). Every file is written whole through a temporary file and
// renamed into place, with CR LF line ends; a failure leaves an existing file
// as it was and is reported with a message box.

#include "model/Common.h"
#include "view/export/ExportGeometry.h"

#include <string>
#include <vector>

class CConfig;

// The IGES file's text for these lines (feet). Throws CQuarbError naming the
// value when a coordinate is too wide for its column (the record would break).
std::string BuildIgesText(const std::vector<DoubleLine3D>& lines, bool threeD, const std::string& date);

// The 3D IGES entities: the members of the configuration that pass the
// view's filters (not dummy, primary when asked, both joints present and
// shown in the substructure), then the clearance lines; all in feet.
std::vector<DoubleLine3D> CollectIges3DLines(const CConfig& config, const ExportView& view);

class CCreateIGSFile {
public:
    // The view and the configuration are borrowed and may be null.
    CCreateIGSFile(std::string path, const ExportView* view, const CConfig* config);
    virtual ~CCreateIGSFile() = default;
    // Each writes the whole file or nothing and reports its own failures.
    void Write2D();
    void Write3D();

private:
    bool CanWrite() const;
    void WriteText(const std::vector<DoubleLine3D>& lines, bool threeD);

    const ExportView* view_;
    std::string path_;
    const CConfig* config_;
};

// Appends the sixteen lines of one LINE entity, ending with the "0" that
// introduces what follows. Throws CQuarbError for a coordinate that is no
// finite number.
void WriteDxfLine(StringList* lines, double x1, double y1, double z1, double x2, double y2, double z2);
// The DXF file's lines: 2D from the distinct projected lines (inches, y
// upward, z 0), 3D from every plot line's model ends. A null plot gives a
// file without entities.
StringList BuildDxfLines(const C2DPlot* plot, bool threeD);
// Writes the DXF file; a failure shows a message with the system's reason.
// True when the whole file was written.
bool WriteDxfFile(const std::string& path, const C2DPlot* plot, bool threeD);
