/*
 * Runs the option pages over one copy of the option section, without a window. The constructor
 * loads each page from that copy; Accept validates the changed pages, stores the column widths,
 * collects the pages' lines and makes an edit only when the result differs from the copy.
 * ApplyOptionsSheet passes that edit to the application. The section copy is never updated after
 * loading, so every comparison and every merge refers to the section as it was opened.
 * CEditorPosition separately places the editor window and remembers where it was moved.
 */
#include "options/OptionsSheet.h"

#include "app/Application.h"
#include "app/ModelDocument.h"
#include "records/RecordDialog.h"
#include "model/ModelData.h"
#include "model/SectionV9.h"
#include "model/Services.h"
#include "modelfile/ModelFile.h"

#include <algorithm>
#include <utility>

OptionsModelSource OptionsModelSourceOf(CModelDocument& document)
{
    OptionsModelSource source;
    CModelData& model = document.Model();
    // Configurations are numbered from 1, so the loop includes the count itself.
    for (int n = 1; n <= model.ComponentConfigurationCount(); ++n)
        source.configurationLabels.push_back(model.GetComponentConfigurationLabel(static_cast<std::uint16_t>(n)));
    source.loadCases = model.LoadCaseLabels;
    // The section lookups ask the document when they are called, through this pointer, so the
    // source and whatever copies its functions must not be used after the document is gone. A
    // section that is not found has shape type 0.
    CModelDocument* doc = &document;
    source.sections.sections = [doc](const std::string& code) {
        StringList list;
        CModelDocument::GetSectionList(doc, code, &list);
        return list;
    };
    source.sections.shapeType = [doc](const std::string& description) {
        const CSectionV9* section = doc->Model().FindSection(description);
        return section ? section->ShapeType : 0;
    };
    return source;
}

StringList OptionSectionOf(CModelDocument& document)
{
    StringList lines;
    document.File().GetFileStrings(0, 1, lines);
    return lines;
}

const std::array<const char*, COptionsSheetPresenter::kPageCount>& COptionsSheetPresenter::PageTitles()
{
    // In the order of the Page enum, because a title is looked up by page number.
    static const std::array<const char*, kPageCount> titles = {
        "General", "Analysis", "Bolts", "Dead Load Factors", "Redundants", "Wind", "Design Profiles"};
    return titles;
}

COptionsSheetPresenter::COptionsSheetPresenter(StringList section, OptionsModelSource source)
    : analysis(source.configurationLabels, source.loadCases), redundants(source.sections), section_(std::move(section))
{
    // The pages are declared before section_ and so are constructed before it is filled; loading
    // therefore waits for the constructor's body.
    general.Load(section_);
    analysis.Load(section_);
    bolts.Load(section_);
    deadLoads.Load(section_);
    redundants.Load(section_);
    wind.Load(section_);
    profiles.Load(section_);
}

COptionsSheetPresenter::Refusal COptionsSheetPresenter::Validate()
{
    // A page that is unchanged gives its lines back as they stood: nothing of
    // it is checked, so a value the file holds never blocks another change.
    if (general.Changed())
        if (FormRefusal r = general.Validate()) return {kGeneral, r.field, r.message};
    if (analysis.Changed())
        if (FormRefusal r = analysis.Validate()) return {kAnalysis, r.field, r.message};
    if (deadLoads.Changed())
        if (FormRefusal r = deadLoads.Validate()) return {kDeadLoads, r.field, r.message};
    if (wind.Changed())
        if (FormRefusal r = wind.Validate()) return {kWind, r.field, r.message};
    return {};
}

StringList COptionsSheetPresenter::Collect() const
{
    // The order counts when a group has no line in the section yet: its new lines are placed after
    // those of the groups pushed before it.
    std::vector<OptionGroupOutput> groups;
    groups.push_back(general.Save(section_));
    groups.push_back(analysis.Save(section_));
    groups.push_back(bolts.Save(section_));
    groups.push_back(deadLoads.Save(section_));
    groups.push_back(redundants.Save(section_));
    for (OptionGroupOutput& group : wind.Save(section_)) groups.push_back(std::move(group));
    groups.push_back(profiles.Save(section_));
    return MergeOptionSection(section_, groups);
}

COptionsSheetPresenter::Refusal COptionsSheetPresenter::Accept(EditFileStruct& edit, bool& hasEdit)
{
    // Cleared before the checks, so that after a refusal the caller does not take an old edit for
    // a new one.
    hasEdit = false;
    if (Refusal refusal = Validate()) return refusal;
    // Widths are stored once the checks pass, even when no option changed, since they are not part
    // of the section.
    wind.StoreWidths();
    redundants.StoreWidths();
    bolts.StoreWidths();
    profiles.StoreWidths();
    StringList lines = Collect();
    // The comparison is on the lines themselves, so a value changed and then set back makes no
    // edit.
    if (lines == section_) return {};
    edit = EditFileStruct();
    edit.LineType = EditOperation::Options;
    edit.Lines = std::move(lines);
    hasEdit = true;
    return {};
}

bool ApplyOptionsSheet(CApplication& app, COptionsSheetPresenter& sheet, COptionsSheetPresenter::Refusal& refusal)
{
    EditFileStruct edit;
    bool hasEdit = false;
    refusal = sheet.Accept(edit, hasEdit);
    if (refusal) return false;
    // An accepted sheet without a change counts as success and leaves the application untouched.
    // On false, the refusal tells the cases apart: it is set when the sheet refused and empty when
    // the edit failed.
    return !hasEdit || app.ApplyEdit(edit);
}

// ---------------------------------------------------------------- editor position

ScreenRect CEditorPosition::BesidePane(const ScreenRect& pane, const ScreenRect& editor)
{
    const int width = editor.right - editor.left;
    const int height = editor.bottom - editor.top;
    // A pane ending at 1200 and an editor 400 wide give a left edge of 800. With the pane ending
    // at 300 the result would be -100, so it becomes 0 and the editor reaches past the pane to
    // 400.
    const int left = std::max(0, pane.right - width);
    return {left, pane.top, left + width, pane.top + height};
}

bool CEditorPosition::Place(const std::vector<ScreenRect>& monitors, ScreenRect& rect)
{
    // The rectangle serves twice: its size goes in, and the saved placement comes back in it.
    return SavedRecordDialogPlacement(monitors, rect.Width(), rect.Height(), rect);
}

void CEditorPosition::Moved(int x, int y)
{
    moved_ = true;
    x_ = x;
    y_ = y;
}

void CEditorPosition::Store() const
{
    // Without a move nothing is written, so merely opening and closing the editor leaves the saved
    // position as it was.
    if (moved_) SaveRecordDialogPosition(x_, y_);
}
