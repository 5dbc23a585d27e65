#pragma once
// CReport: the writer of the text report of a model (the "Analysis Report" and
// the "Limit Report"): one 8-bit text file beside the model with the extension
// "rpt", holding the ticked sections in their fixed order, every line ended by
// CR LF. Each section is one operation; CreateReport runs them in order, posts
// one progress line per step to its sink, tests the cancel flag between steps
// and, when the file is complete, opens it through the shell service.
//
// The caller owns the report and fills it before the run: the path, the model
// (borrowed), the model file's lines (a copy, without the header line) and the
// flags. The report never looks at the active document. It runs on one thread
// (normally a CReportRunner's worker); Cancel may be called from any thread.
// Forces in kips, lengths in feet unless a heading says otherwise. The model
// is only read, apart from the configurations and load data it generates on
// first use.

#include "model/Common.h"
#include "model/SafeFile.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class CModelData;
class CConfig;
class CComponentConfiguration;
struct SummaryReportDataStruct;

// Receives a report's progress lines in order, on the report's thread, and
// once, last, the end of the run.
class IReportSink {
public:
    virtual ~IReportSink() = default;
    virtual void AddLine(const std::string& line) = 0;
    virtual void Finished() = 0;
};

// The section flags (0 or 1) in field order, and the member details option.
struct ReportFlags {
    int CoverPage = 0;
    int InputFile = 0;
    int Joints = 0;
    int Members = 0;
    int SectionProperties = 0;
    int MaterialProperties = 0;
    int Supports = 0;
    int MemberDetails = 0; // option of the Members, Member Capacities and Summary Report sections
    int JointLoads = 0;
    int VStringLoads = 0;
    int WindPanels = 0;
    int WindLoadsByJoint = 0;
    int AnalysisLog = 0;
    int JointDisplacements = 0;
    int MemberForces = 0;
    int TranslationalRestraintForces = 0;
    int Reactions = 0;
    int FootingLoads = 0;
    int Equilibrium = 0;
    int MemberCapacities = 0;
    int SummaryReport = 0;
    int MemberSummary = 0;
    int LimitConstantLoads = 0;
    int LimitIncrementedLoads = 0;
    int LimitMemberPerformanceCurves = 0;
    int LimitMemberForceDeflection = 0;

    // Every section flag and the member details option set.
    static ReportFlags All();
};

// Texts of the run.
inline constexpr const char* kReportCancelText = "Report creation failed - user interupted.";
inline constexpr const char* kReportFailedText = "Report Failed";
inline constexpr const char* kReportUnexpectedText =
    "An unexpected error occured while running the report. No specific information is available.";
inline constexpr const char* kReportVersionText = "QUARB Version 9.1";
// Profile section and value naming the text viewer that opens the report when
// the desktop has no program for "rpt" files.
inline constexpr const char* kReportViewerSection = "Report Generation";
inline constexpr const char* kReportViewerValue = "TextViewer";
inline constexpr const char* kReportViewerDefault = "notepad.exe";

// Rules of the summary sections. A ratio whose capacity is 0 or less: 99.999
// when the force is above 0, else 0.
double SummaryRatio(double force, double capacity);
// Shear value (kips) of one bolt of that diameter (inches), 0 for a diameter
// outside the table.
double BoltShearValue(double diameter);
// Bolts needed for the force: 0 for a bolt size below 0 (no bolts), 99 when the
// shape, the material or the per-bolt capacity does not allow the estimate; a
// bolt size of 0 takes the default.
int BoltsRequired(double boltSize, double defaultBoltSize, int shapeType, double fu, double fy, double thickness,
                  double force);

// Opens a written report file: the desktop's program for it, else the text
// viewer of the profile ("Report Generation" / "TextViewer"), else the message
// about the "rpt" association. A worker passes the viewer its owner read
// before the run (ReportViewerSetting), so it never reads settings itself.
void ShowReportFile(const std::string& path);
void ShowReportFile(const std::string& path, const std::string& textViewer);
std::string ReportViewerSetting();

// The number of positions in the section order.
inline constexpr int kReportPositionCount = 25;

class CReport {
public:
    CReport();
    virtual ~CReport();
    CReport(const CReport&) = delete;
    CReport& operator=(const CReport&) = delete;

    // The whole run; every outcome is reported through progress lines and
    // message boxes. Never throws.
    void CreateReport(IReportSink* progress);

    // Asks the run to stop at its next check. Any thread.
    void Cancel() { cancel_.store(true); }
    void ClearCancel() { cancel_.store(false); }
    bool IsCancelled() const { return cancel_.load(); }

    std::string Path;
    CModelData* Model = nullptr;
    StringList InputLines;
    ReportFlags Flags;
    // False: the complete file is not opened (tests, batch runs).
    bool OpenWhenDone = true;
    // The text viewer that opens the file when the shell has no program for
    // it: the "Report Generation" "TextViewer" setting, read by ReadSettings
    // on the calling thread before the run, so a worker never reads settings.
    std::string Viewer = kReportViewerDefault;
    void ReadSettings();

protected:
    // Writes the section at position 1 to 25 of the order (position 14, the
    // performance curves block, included). Virtual so that a test can make one
    // fail.
    virtual void RunSection(int position);
    // Gives the owner read and write permission on an existing file that
    // cannot be written; false when that failed.
    virtual bool MakeWritable(const std::string& path);

    void PostProgress(const std::string& line);
    void PostProgressFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Writes text; every "\n" reaches the file as CR LF.
    void WriteString(const std::string& text);
    // Throws the cancel text when Stop was asked for.
    void CheckCancel() const;

    // ---- the sections in the order of the run
    void CreateCoverPage();
    void CreateInputFileReport();
    void CreateJointReport();
    void CreateMemberReport();
    void CreateSupportsReport();
    void CreateSectionPropertiesReport();
    void CreateMaterialPropertiesReport();
    void CreateJointLoadsReport();
    void CreateVStringLoadsReport();
    void CreateWindPanelReport();
    void CreateWindLoadsByJointReport();
    void CreateLimitConstantLoadsReport();
    void CreateLimitIncrementedLoadsReport();
    void CreateLimitPerformanceCurvesBlock();
    void CreateAnalysisLogReport();
    void CreateDisplacementsReport();
    void CreateMemberForceReport();
    void CreateLimitMemberForceReport();
    void CreateArtRestraintReport();
    void CreateReactionsReport();
    void CreateFootingReport();
    void CreateEquilibriumReport();
    void CreateMemberCapacityReport();
    void CreateMemberSummaryReport();
    void CreateSummaryReport();

private:
    void Run();
    bool OpenFile();
    // False when the last bytes could not be written.
    bool CloseFile();
    // Builds every component configuration in order, once per run, before the
    // first section that reads configurations.
    void EnsureConfigurations();
    // The configuration of component configuration n; null when it cannot be built.
    CConfig* ComponentConfig(int n);
    // Component configuration n for a result section; when it cannot be had,
    // shows the section's message and gives null, which ends the section.
    CComponentConfiguration* ResultRecord(int n, const char* operation);
    void LimitLoadsSection(bool incremented);
    // The member summary rows of this run, gathered once for both summary sections.
    const std::vector<SummaryReportDataStruct>& SummaryRows();
    std::shared_ptr<std::vector<SummaryReportDataStruct>> summaryRows_;

    std::atomic<bool> cancel_{false};
    IReportSink* progress_ = nullptr;
    CSafeFile file_;
    // Text written but not yet handed to the file, CR LF already in place.
    std::string pending_;
    static constexpr std::size_t kFlushSize = 1 << 20;
    void FlushPending();
    bool configurationsBuilt_ = false;
};
