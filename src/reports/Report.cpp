/*
 * Runs one report from start to end and carries its text to disk. CreateReport resets the per-run
 * state and calls Run, which opens the file, runs the sections by position and closes the file;
 * text given to WriteString is buffered until FlushPending passes it on. A write error or a cancel
 * request surfaces as a CQuarbError that unwinds to CreateReport, which closes the file and posts
 * the failure lines. The other functions choose the program that shows the finished file and build
 * the model's configurations on first use.
 */
#include "reports/Report.h"

#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/Services.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <exception>
#include <sys/stat.h>
#include <unistd.h>

// Sets the flags through a list of member pointers; a flag added to the struct must be added here
// too, or it stays 0.
ReportFlags ReportFlags::All()
{
    ReportFlags f;
    for (int* flag : {&f.CoverPage, &f.InputFile, &f.Joints, &f.Members, &f.SectionProperties, &f.MaterialProperties,
                      &f.Supports, &f.MemberDetails, &f.JointLoads, &f.VStringLoads, &f.WindPanels,
                      &f.WindLoadsByJoint, &f.AnalysisLog, &f.JointDisplacements, &f.MemberForces,
                      &f.TranslationalRestraintForces, &f.Reactions, &f.FootingLoads, &f.Equilibrium,
                      &f.MemberCapacities, &f.SummaryReport, &f.MemberSummary, &f.LimitConstantLoads,
                      &f.LimitIncrementedLoads, &f.LimitMemberPerformanceCurves, &f.LimitMemberForceDeflection})
        *flag = 1;
    return f;
}

CReport::CReport() = default;

CReport::~CReport() { file_.Discard(); }

void CReport::PostProgress(const std::string& line)
{
    if (progress_) progress_->AddLine(line);
}

void CReport::PostProgressFormat(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::string line = FormatV(format, args);
    va_end(args);
    PostProgress(line);
}

// Callers pass bare "\n" line ends, because a CR already in the text is kept and would be doubled.
// For "a\nb" the first pass appends "a" and CR LF, the second finds no newline and appends "b";
// the next call continues that line.
void CReport::WriteString(const std::string& text)
{
    if (!file_.IsOpen()) return;
    // Lines go into the report's own buffer with every "\n" turned into CR LF,
    // and the buffer to the file in large blocks.
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        const char* newline = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        const char* stop = newline ? newline : end;
        pending_.append(at, stop);
        if (newline) pending_.append("\r\n", 2);
        at = newline ? newline + 1 : end;
    }
    if (pending_.size() >= kFlushSize) FlushPending();
}

void CReport::FlushPending()
{
    if (!file_.IsOpen() || pending_.empty()) return;
    const bool ok = file_.Write(pending_);
    pending_.clear();
    // A full disk must not pass for a complete report.
    if (!ok) throw CQuarbError("Report creation failed - could not write the report file.");
}

// Throwing lets a stop leave nested calls without each of them passing a result back.
void CReport::CheckCancel() const
{
    if (cancel_.load()) throw CQuarbError(kReportCancelText);
}

// The cancel flag is not reset here, so after a stopped run the owner must call ClearCancel before
// starting another. A flag set before the start takes effect at the latest after the first
// section.
void CReport::CreateReport(IReportSink* progress)
{
    progress_ = progress;
    configurationsBuilt_ = false;
    summaryRows_.reset();
    // The failure lines; a sink that fails here has nowhere left to report to.
    const auto fail = [this](const std::vector<std::string>& lines) {
        // A stopped or failed report keeps the sections written so far; they
        // replace the old file only when they reached the disk whole.
        CloseFile();
        // This runs inside a catch handler, so an exception from the sink would otherwise escape
        // from CreateReport.
        try {
            for (const std::string& line : lines) PostProgress(line);
        } catch (...) {
        }
    };
    try {
        Run();
    } catch (const CQuarbError& e) {
        // A cancel ends here as well and posts its text behind "  Error - ", followed by the
        // "Report Failed" line.
        fail({std::string("  Error - ") + e.what(), kReportFailedText});
    } catch (const std::exception& e) {
        std::string text = e.what();
        // The limit applies before the 10-character prefix, so the posted line has at most 264
        // characters.
        if (text.size() > 254) text.resize(254);
        fail({"  Error - " + text, kReportFailedText});
    } catch (...) {
        fail({kReportUnexpectedText});
    }
}

void CReport::Run()
{
    if (!Model) {
        PostProgress("Report file creation failed - invalid pointer to Model Data.");
        return;
    }
    struct stat info {};
    // No existing file means nothing to unlock. The owner's write bit is tested as well because
    // access succeeds for root even on a file without write permission.
    if (::stat(Path.c_str(), &info) == 0 && (::access(Path.c_str(), W_OK) != 0 || !(info.st_mode & S_IWUSR))) {
        if (!MakeWritable(Path)) {
            ShowMessage("Error - _wchmod failed");
            return;
        }
    }
    PostProgress("Creating report file: " + Path);
    if (!OpenFile()) {
        PostProgress("Report file creation failed - could not create report.");
        return;
    }
    for (int position = 1; position <= kReportPositionCount; ++position) {
        RunSection(position);
        // The check follows the last section too, so a stop requested during section 25 still ends
        // the run as failed.
        CheckCancel();
    }
    if (!CloseFile()) throw CQuarbError("Report creation failed - could not write the report file.");
    PostProgress("Report file creation complete.");
    // Comes after the close, so the viewer finds the finished file under its final path.
    if (OpenWhenDone) ShowReportFile(Path, Viewer);
}

bool CReport::MakeWritable(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    // The mask keeps the permission bits and drops the file type: mode 0444 becomes 0644.
    return ::chmod(path.c_str(), (info.st_mode & 07777) | S_IRUSR | S_IWUSR) == 0;
}

// Retries until the file opens, a stop is requested or the user declines. Both refusals return
// false, and Run then posts the same "could not create report" line.
bool CReport::OpenFile()
{
    file_.Discard();
    for (;;) {
        // The report goes to a temporary file that replaces the old report only
        // once it is complete.
        if (file_.Open(Path)) break;
        // Nobody may answer once Stop was asked for.
        if (cancel_.load()) return false;
        const std::string question = Format(
            "A failure occured while trying to open the report file. The path '%s' may not be valid or may require "
            "administrator privileges to write to. You can try to open the file again, or you can close this dialog "
            "box and save the model to a different directory. Try to open the file again?",
            Path.c_str());
        if (AskMessage(question, MessageButtons::YesNo, MessageIcon::Question) != MessageResult::Yes) return false;
    }
    // Reserves 1 MiB plus a quarter, since a text may carry the buffer past the flush size before
    // it is emptied.
    pending_.reserve(kFlushSize + (kFlushSize >> 2));
    return true;
}

// Called at the normal end and from the failure path, so a file that is already closed counts as
// success. A flush error becomes a false result instead of an exception, because the failure path
// runs inside a catch handler.
bool CReport::CloseFile()
{
    if (!file_.IsOpen()) return true;
    bool ok = true;
    try {
        FlushPending();
    } catch (const CQuarbError&) {
        ok = false;
    }
    ok = ok && file_.Commit();
    file_.Discard();
    // Swapping with an empty string releases the large buffer, where clear would normally keep its
    // capacity.
    std::string().swap(pending_);
    return ok;
}

void CReport::ReadSettings()
{
    Viewer = ReportViewerSetting();
}

std::string ReportViewerSetting()
{
    return Trim(Profile().GetString(kReportViewerSection, kReportViewerValue, kReportViewerDefault));
}

void ShowReportFile(const std::string& path) { ShowReportFile(path, ReportViewerSetting()); }

void ShowReportFile(const std::string& path, const std::string& textViewer)
{
    if (Shell().OpenWithDefaultProgram(path)) return;
    const std::string viewer = Trim(textViewer);
    // A blank viewer setting skips this attempt and leads straight to the message.
    if (!viewer.empty() && Shell().StartProgram({viewer, path})) return;
    ShowMessage("The report could not be displayed. Please verify that the \"rpt\" file extension has been "
                "associated with a text file viewer.");
}

void CReport::EnsureConfigurations()
{
    if (configurationsBuilt_ || !Model) return;
    // Set before the call, so the configurations are generated at most once per run even if
    // generation throws.
    configurationsBuilt_ = true;
    Model->GenerateAllComponentConfigurations();
}

// Needs a Model, since it is dereferenced here; Run has refused a null one before the first
// section starts.
CConfig* CReport::ComponentConfig(int n)
{
    EnsureConfigurations();
    CComponentConfiguration* record = Model->GetComponentConfiguration(n);
    return record ? record->GetConfig() : nullptr;
}

// The case numbers fix the order of the file. Run counts up to kReportPositionCount, so a section
// added at 26 is reached only when that constant grows with it. No flags are tested here.
void CReport::RunSection(int position)
{
    switch (position) {
    case 1: CreateCoverPage(); break;
    case 2: CreateInputFileReport(); break;
    case 3: CreateJointReport(); break;
    case 4: CreateMemberReport(); break;
    case 5: CreateSupportsReport(); break;
    case 6: CreateSectionPropertiesReport(); break;
    case 7: CreateMaterialPropertiesReport(); break;
    case 8: CreateJointLoadsReport(); break;
    case 9: CreateVStringLoadsReport(); break;
    case 10: CreateWindPanelReport(); break;
    case 11: CreateWindLoadsByJointReport(); break;
    case 12: CreateLimitConstantLoadsReport(); break;
    case 13: CreateLimitIncrementedLoadsReport(); break;
    case 14: CreateLimitPerformanceCurvesBlock(); break;
    case 15: CreateAnalysisLogReport(); break;
    case 16: CreateDisplacementsReport(); break;
    case 17: CreateMemberForceReport(); break;
    case 18: CreateLimitMemberForceReport(); break;
    case 19: CreateArtRestraintReport(); break;
    case 20: CreateReactionsReport(); break;
    case 21: CreateFootingReport(); break;
    case 22: CreateEquilibriumReport(); break;
    case 23: CreateMemberCapacityReport(); break;
    case 24: CreateMemberSummaryReport(); break;
    case 25: CreateSummaryReport(); break;
    default: break;
    }
}

void CReport::CreateLimitPerformanceCurvesBlock()
{
    // An unticked block returns before its progress line, so it leaves no trace in the sink or the
    // file.
    if (!Flags.LimitMemberPerformanceCurves) return;
    const char* title = "Limit Member Performance Curves - Normalized Axial Load vs Deflection";
    PostProgress(title);
    WriteString(std::string(title) + "\n");
    WriteString("\n");
    WriteString("   Curve  T/C  Deflection      Load                 Curve  T/C  Deflection      Load\n");
}
