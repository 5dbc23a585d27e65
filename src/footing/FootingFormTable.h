#pragma once
// A footing tool's input pages as a record form's field table, so that the
// record form's host (records/ui/RecordFormDlg.h) shows them: a page of the
// table per input page of the tool, a field per row (its label, unit, group box
// and control id; an edit or a drop-down list with the tool's items), each
// field checked by the tool's own rule and messages, the picture of each page
// following the focused field. The tool's form (CFootingForm) stays the model:
// a user's change goes into it and it recalculates; every field then shows what
// it holds again. User-interface thread only.

#include "footing/FootingForm.h"
#include "records/RecordForm.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One row of an input page: the field's id, its label, its unit, and the group
// box it stands in (rows of one group follow each other; none when empty).
struct FootingRow {
    int id;
    const char* label;
    const char* unit = "";
    const char* group = "";
};

// One input page of a tool: the form's page, its tab, the picture window's id
// and the picture it opens with (0: none), its rows and the note under them.
struct FootingPageLayout {
    int page;
    const char* tab;
    int pictureWindowId;
    int pictureId;
    std::vector<FootingRow> rows;
    const char* note = "";
};

class CFootingFormTable {
public:
    // The picture a page shows while its field `id` has the focus, from the one
    // it shows now (page: the tool's page number).
    using PictureRule = std::function<int(int page, int id, int current)>;
    // The tool's pictures are 260 by 260 pixels at 96 dpi.
    static constexpr int kPictureSide = 260;

    // `form` is borrowed and outlives the table; its pages are loaded.
    CFootingFormTable(CFootingForm& form, const std::string& title, std::vector<FootingPageLayout> layouts,
                      PictureRule onFocus = {});

    CRecordForm& Form() { return form_; }
    const CRecordForm& Form() const { return form_; }
    const std::vector<FootingPageLayout>& Layouts() const { return places_->layouts; }
    // The field of the tool's page and control id; -1 when the table has none.
    int FieldOf(int page, int id) const;
    // The tool's page and control id of field i.
    int PageOfField(std::size_t i) const { return places_->fields.at(i).first; }
    int IdOfField(std::size_t i) const { return places_->fields.at(i).second; }
    // The first field of a page of the table (by tab order); -1 when it has none.
    int FirstFieldOfTab(int tab) const;

    // A user's change of field i (its text in the table): the text into the
    // tool's form, which checks, recalculates and saves (OnFieldChange), then
    // every field shows the tool's form again (Show).
    void Changed(std::size_t i);
    // Every field's text, and a list's items, from the tool's form.
    void Show();

private:
    struct Places {
        std::vector<FootingPageLayout> layouts;
        std::vector<std::pair<int, int>> fields;  // the tool's page and id of each field
        std::vector<int> tabs;                    // the table's page of each field
        std::vector<int> pictures;                // each tab's picture now
        PictureRule onFocus;
    };
    static RecordFormSpec MakeTable(const CFootingForm& form, const std::string& title,
                                    const std::shared_ptr<Places>& places);

    CFootingForm& footing_;
    std::shared_ptr<Places> places_;
    CRecordForm form_;
};
