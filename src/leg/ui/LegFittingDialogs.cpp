/*
 * Connects the leg sheet, the leg series dialog and the insulator editor to the edit pane's insert
 * and replace operations. Registration stores one handler for insulators and one for leg blocks.
 * Each handler turns the request into source data, runs a modal dialog over a presenter and, on
 * acceptance, hands the presenter's lines back in the result. A leg series is the exception: it
 * changes the document directly and leaves the result untouched.
 */
#include "leg/ui/LegFittingDialogs.h"

#include "app/Application.h"
#include "leg/LegRewrite.h"
#include "app/ModelDocument.h"
#include "leg/InsulatorEditor.h"
#include "leg/LegSheet.h"
#include "records/RecordDialog.h"
#include "leg/ui/InsulatorEditorDlg.h"
#include "leg/ui/LegSheetDlg.h"
#include "records/ui/RecordDialogOpener.h"
#include "records/ui/RecordFormDlg.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "modelfile/LineKinds.h"
#include "modelfile/ModelFile.h"

namespace {

// Splits the file text at each line feed and drops one carriage return before it, so
// "a\r\n\r\nb\n" gives "a", "" and "b". A final line feed adds no empty last line.
StringList FileLines(CModelDocument& document)
{
    const std::string text = document.File().GetFileText();
    StringList lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        at = end + 1;
    }
    return lines;
}

// The leg block the request names: its own lines, else block Leg of the file.
StringList LegBlockOf(CModelDocument& document, const RecordDialogRequest& request)
{
    // The emptiness test must come first, since front() on an empty list is undefined.
    if (!request.Lines.empty() && ClassifyLine(request.Lines.front()) == kSectionLeg) return request.Lines;
    if (request.Leg > 0) return LegBlockLines(FileLines(document), request.Leg);
    return {};
}

// The insulator the request names: its block, else the number its row's line
// starts with (the first selected row when adding).
bool InsulatorOf(CModelDocument& document, const RecordDialogRequest& request, CInsulator& insulator)
{
    // A lone line is not taken as a block, even if it classifies as one; it goes on to the number
    // lookup below.
    if (request.Lines.size() > 1 && ClassifyLine(request.Lines.front()) == kSectionInsulator) {
        insulator = InsulatorFromBlock(request.Lines);
        return true;
    }
    // A positive number in the request wins over the row's text; with neither, 0 skips the lookup.
    const int number = request.Insulator > 0 ? request.Insulator
                       : request.Lines.empty() ? 0
                                               : ParseLeadingInt(request.Lines.front());
    if (const CInsulator* found = number > 0 ? document.Model().GetInsulator(number) : nullptr) {
        // Copied out, so the editor works on the caller's insulator and not on the model's.
        insulator = *found;
        return true;
    }
    return false;
}

} // namespace

void RegisterLegAndFittingDialogs(CRecordDialogOpener& opener)
{
    // The handlers run after this function has returned, so they capture these pointers by value
    // and ask for the document at each call.
    wxWindow* parent = opener.Parent();
    CApplication* application = &opener.App();

    auto insulator = [parent, application](const RecordDialogRequest& request, IRecordInsertTarget&,
                                           RecordDialogResult& result) {
        CInsulator source;
        const bool found = InsulatorOf(application->Document(), request, source);
        // The block's own lines, when the request has them, take the edit in place.
        const bool block = request.Lines.size() > 1 && ClassifyLine(request.Lines.front()) == kSectionInsulator;
        CInsulatorEditorPresenter presenter(request.Edit, found ? &source : nullptr,
                                            block ? request.Lines : StringList{});
        if (!RunInsulatorEditor(parent, presenter)) return false;
        result.Lines = presenter.Lines();
        return true;
    };
    // One handler serves both operations; request.Edit tells them apart.
    opener.Register(EditOperation::InsertInsulator, insulator);
    opener.Register(EditOperation::ReplaceInsulator, insulator);

    auto leg = [parent, application](const RecordDialogRequest& request, IRecordInsertTarget& insert,
                                     RecordDialogResult& result) {
        CModelDocument& document = application->Document();
        if (request.AddMultiple) {
            // The series goes in through the document's leg rewrite, one
            // undoable step; the pane has nothing to apply.
            CAddMultipleLegsPresenter series(LegSheetCatalogueOf(document));
            if (!RunAddMultipleLegs(parent, series)) return false;
            CModelData& model = document.Model();
            const LegDesignSetStruct set =
                series.BuildSet([&model](const std::string& d) { return model.FindSection(d); });
            return application->RunModelTool([&set](CModelDocument& doc) { return ModifyLegs(doc, set); });
        }
        // Only a sheet that adds gets the insert target; when editing it is null.
        CLegSheetPresenter sheet(request.Edit, LegBlockOf(document, request), LegSheetCatalogueOf(document),
                                 request.Edit ? nullptr : &insert);
        bool addMultiple = false;
        if (RunLegSheet(parent, sheet, addMultiple)) {
            result.Lines = sheet.Lines();
            return true;
        }
        // RunLegSheet returns false both for a cancel and for "Add Multiple"; the flag separates
        // them. Returning true with no lines set lets the pane ask again.
        result.AddMultiple = addMultiple;
        return addMultiple;
    };
    opener.Register(EditOperation::InsertLegBlock, leg);
    opener.Register(EditOperation::ReplaceLegBlock, leg);
}
