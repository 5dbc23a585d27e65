#pragma once
// The option editors on the record form: an editor's edit boxes become a field
// table (label, hint), so that the record form's host (records/ui/RecordFormDlg.h)
// lays them out, shows the focused field's hint in its hint area and runs OK and
// Cancel. The editor's presenter keeps its field models and its own rules: the
// form only carries the texts between the presenter and the host, and OK asks
// the presenter's Validate (its messages, its order).
//
// User-interface thread only.

#include "records/RecordForm.h"

#include <string>
#include <utility>
#include <vector>

// One field of an editor: the text beside it and the presenter's model behind
// an edit box (its HintText is the field's hint), or with `typed` behind a
// sorted list of common values (`items`) that also takes typing. A field
// without a model is the editor's own to fill: an edit box, or with `choice` a
// list the user picks from (`items`), each with its `hint`.
struct OptionEditorField {
    OptionEditorField(std::string text, CEditFieldModel* editModel) : label(std::move(text)), model(editModel) {}
    OptionEditorField(std::string text, CEditFieldModel* editModel, StringList commonValues)
        : label(std::move(text)), model(editModel), typed(true), items(std::move(commonValues))
    {
    }
    OptionEditorField(std::string text, bool isChoice, StringList choiceItems, std::string fieldHint)
        : label(std::move(text)), choice(isChoice), items(std::move(choiceItems)), hint(std::move(fieldHint))
    {
    }
    std::string label;
    CEditFieldModel* model = nullptr;
    bool choice = false;
    bool typed = false;
    StringList items;
    std::string hint;
};

class COptionEditorForm {
public:
    // The form starts with the models' texts.
    COptionEditorForm(const std::string& title, const std::vector<OptionEditorField>& fields)
        : form_(Table(title, fields))
    {
        for (const OptionEditorField& field : fields) models_.push_back(field.model);
        ToForm();
    }

    CRecordForm& Form() { return form_; }
    std::size_t FieldCount() const { return models_.size(); }
    // The presenter's model behind field i (null: the form keeps the text).
    CEditFieldModel* Model(std::size_t i) const { return models_[i]; }

    // The presenter's texts into the form, and the form's back.
    void ToForm()
    {
        for (std::size_t i = 0; i < models_.size(); ++i)
            if (models_[i]) form_.SetText(i, models_[i]->Text);
    }
    void FromForm()
    {
        for (std::size_t i = 0; i < models_.size(); ++i)
            if (models_[i]) models_[i]->Text = form_.Text(i);
    }

    // The editor's field table: one free-text field per edit box (a fixed choice
    // per list, a choice that takes typing per list of common values), in
    // order; the presenter checks the texts, so the form takes them as typed
    // and writes no line of its own.
    static RecordFormSpec Table(const std::string& title, const std::vector<OptionEditorField>& fields)
    {
        RecordFormSpec table;
        table.title = title;
        // No record line: the presenter makes its row from the texts.
        table.buildLines = [](CRecordForm&) { return StringList{}; };
        for (const OptionEditorField& field : fields) {
            FieldSpec formField;
            formField.key = field.label;
            formField.label = field.label;
            formField.kind = field.choice || field.typed ? FieldKind::Choice : FieldKind::Text;
            if (field.typed) formField.flags |= kFieldTyped;
            formField.items = field.items;
            formField.rule.allowEmpty = true;
            formField.hint = field.model ? field.model->HintText : field.hint;
            table.fields.push_back(std::move(formField));
        }
        return table;
    }

private:
    std::vector<CEditFieldModel*> models_;
    CRecordForm form_;
};
