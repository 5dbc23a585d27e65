#pragma once
// CReportChoice: the section choice of the "Analysis Report" (21 boxes) and
// the "Limit Report" (16 boxes) without any window: which boxes exist, which
// need analysis results (and are disabled without them), Select All, the test
// for an empty choice and the report flags a choice sets. The report dialogs
// and analyze_model's --sections both use it.

#include "reports/Report.h"

#include <string>
#include <vector>

enum class ReportKind { Analysis, Limit };

struct ReportSectionBox {
    int Id;             // the check box's control id
    const char* Label;  // its text
    bool NeedsResults;  // a result section: disabled without analysis results
    int ReportFlags::*Flag;
};

class CReportChoice {
public:
    CReportChoice(ReportKind kind, bool resultsAvailable);

    ReportKind Kind() const { return kind_; }
    bool ResultsAvailable() const { return results_; }
    // The boxes in dialog order (by column).
    const std::vector<ReportSectionBox>& Boxes() const { return *boxes_; }
    int Count() const { return static_cast<int>(boxes_->size()); }
    // -1 when the kind has no box of that id.
    int IndexOfId(int id) const;
    // -1 when no box has that label (compared without regard to case or the
    // blanks around it).
    int IndexOfLabel(const std::string& label) const;

    bool IsEnabled(int index) const;
    bool IsChecked(int index) const;
    // A disabled box cannot be ticked.
    void SetChecked(int index, bool checked);
    // Select All pressed (value 1) or released (value 0): the model, load and
    // capacity boxes always, the result boxes only with results.
    void SelectAll(bool value);
    bool AnyChecked() const;
    // The message of Create with nothing ticked.
    const char* EmptyChoiceMessage() const;

    // The report's flags for the ticked boxes; the analysis report also sets
    // the member details option.
    ReportFlags Flags() const;

    // Ticks the boxes named in a comma-separated list of labels. False, with
    // the unknown or disabled label in `error`, when one cannot be ticked.
    bool TickLabels(const std::string& labels, std::string& error);
    // Ticks every enabled box.
    void TickAll() { SelectAll(true); }

private:
    ReportKind kind_;
    bool results_;
    const std::vector<ReportSectionBox>* boxes_;
    std::vector<char> checked_;
};

// The boxes of each dialog.
const std::vector<ReportSectionBox>& AnalysisReportBoxes();
const std::vector<ReportSectionBox>& LimitReportBoxes();

// Profile section of the report progress window's placement and of the text
// viewer, and the window title.
inline constexpr const char* kReportWindowTitle = "Report Generation";

class CModelData;

// The report commands are offered while the model has a body and neither the
// analysis nor the model checker runs (they generate and read the same
// configurations the report would).
bool ReportCommandEnabled(const CModelData* model, bool analysisRunning, bool checkerRunning);
