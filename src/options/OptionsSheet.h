#pragma once
// The model options sheet without its window: seven page presenters over one
// copy of the option section, the checks of OK in the sheet's order (stopping
// at the first refusal, with the page to make active and the field to focus),
// and the new option section collected from the pages. What no page changed
// comes back as it stood, so OK without a change gives the section back byte
// for byte and applies no edit; a changed section is applied as one undoable
// edit of all option lines (EditOperation::Options).
//
// The sheet, the record dialog host and the leg sheet share one editor
// position: profile section "EditWindows", "LocationX"/"LocationY" (-10000 for
// none), kept on the monitor nearest to it and written after a move.
//
// User-interface thread only.

#include "options/OptionListPages.h"
#include "options/OptionPages.h"
#include "model/Common.h"
#include "model/WindowPlacement.h"
#include "modelfile/EditFileStruct.h"

#include <array>
#include <vector>

class CApplication;
class CModelDocument;

// What the pages show of the model: configuration labels and load cases (the
// Analysis page), sections by code and a section's shape type (the redundant
// editor).
struct OptionsModelSource {
    StringList configurationLabels;
    StringList loadCases;
    RedundantSectionSource sections;
};
OptionsModelSource OptionsModelSourceOf(CModelDocument& document);
// The document's option section.
StringList OptionSectionOf(CModelDocument& document);

class COptionsSheetPresenter {
public:
    enum Page { kGeneral, kAnalysis, kBolts, kDeadLoads, kRedundants, kWind, kProfiles, kPageCount };
    static const std::array<const char*, kPageCount>& PageTitles();

    explicit COptionsSheetPresenter(StringList section, OptionsModelSource source = {});

    CGeneralOptionsPresenter general;
    CAnalysisOptionsPresenter analysis;
    CBoltOptionsPresenter bolts;
    CDeadLoadOptionsPresenter deadLoads;
    CRedundantOptionsPresenter redundants;
    CWindOptionsPresenter wind;
    CDesignProfileOptionsPresenter profiles;

    struct Refusal {
        int page = -1;
        int field = -1;
        std::string message;
        explicit operator bool() const { return page >= 0; }
    };
    // The checks of OK on the pages that changed: General, Analysis, Dead Load
    // Factors, Wind, each in field order; the first refusal (its message shown).
    Refusal Validate();
    // The new option section.
    StringList Collect() const;
    bool Changed() const { return Collect() != section_; }
    const StringList& Section() const { return section_; }

    // OK: the checks, then the column widths go to the profile and, when the
    // section changed, the edit is made. A refusal keeps the sheet open.
    Refusal Accept(EditFileStruct& edit, bool& hasEdit);

private:
    StringList section_;
};

// Opens nothing: the sheet's OK applied through the application (one undo step
// when the section changed). False when the sheet refused or the edit failed.
bool ApplyOptionsSheet(CApplication& app, COptionsSheetPresenter& sheet, COptionsSheetPresenter::Refusal& refusal);

// The shared editor position ("EditWindows"), through the record dialog
// host's helpers (records/RecordDialog.h).
class CEditorPosition {
public:
    // Beside the owner pane: the editor's right edge on the pane's right edge,
    // its top on the pane's top, and never left of screen x 0; the size kept.
    static ScreenRect BesidePane(const ScreenRect& pane, const ScreenRect& editor);
    // The saved position moved onto the monitor nearest to it with the window's
    // size; false (rect unchanged) when none is saved.
    static bool Place(const std::vector<ScreenRect>& monitors, ScreenRect& rect);
    // A move of the editor: remembered, and written when the editor closes.
    void Moved(int x, int y);
    bool WasMoved() const { return moved_; }
    // Writes the last position when the editor was moved.
    void Store() const;

private:
    bool moved_ = false;
    int x_ = 0;
    int y_ = 0;
};
