/*
 * Shows a footing tool's pages as a record form and carries edits between the two. MakeTable walks
 * the layouts once, building the form's field specs together with parallel lists that map each
 * field index back to the tool's page and id. A user's edit goes through Changed into the tool's
 * form, and Show then copies the tool's state back to the table. The layouts and current pictures
 * sit in a shared Places object, which the form's picture callback also holds.
 */
#include "footing/FootingFormTable.h"

#include <algorithm>

CFootingFormTable::CFootingFormTable(CFootingForm& form, const std::string& title,
                                     std::vector<FootingPageLayout> layouts, PictureRule onFocus)
    : footing_(form), places_(std::make_shared<Places>(Places{std::move(layouts), {}, {}, {}, std::move(onFocus)})),
      form_(MakeTable(form, title, places_))
{
    Show();
}

// Runs while form_ is being constructed and fills `places`, so places_ has to be declared, and
// thus initialised, before form_.
RecordFormSpec CFootingFormTable::MakeTable(const CFootingForm& form, const std::string& title,
                                            const std::shared_ptr<Places>& places)
{
    RecordFormSpec table;
    table.title = title;
    table.pictureSize = {kPictureSide, kPictureSide};
    for (std::size_t tab = 0; tab < places->layouts.size(); ++tab) {
        const FootingPageLayout& layout = places->layouts[tab];
        table.pages.push_back(layout.tab);
        table.pagePictureIds.push_back(layout.pictureWindowId);
        places->pictures.push_back(layout.pictureId);
        std::string group;
        for (const FootingRow& row : layout.rows) {
            const FootingField& field = form.PageOf(layout.page).Field(row.id);
            FieldSpec made;
            // Never read from a record line: the tool's form holds the text.
            made.key = "#" + std::to_string(layout.page) + "." + std::to_string(row.id);
            made.label = row.label;
            made.unit = row.unit;
            made.windowId = row.id;
            // The table's own tab index, which can differ from layout.page, the tool's page
            // number.
            made.page = static_cast<int>(tab);
            made.defaultText = field.text;
            // A row opens its group's box when the group changes.
            if (row.group != group) made.group = row.group;
            // Starts empty on each tab. Rows grouped "A", "A", "B" therefore open a box at the
            // first and third rows only.
            group = row.group;
            if (field.kind == FootingFieldKind::List) {
                made.kind = FieldKind::Choice;
                made.flags = kFieldDropList;
                made.items = field.items;
            } else {
                made.kind = field.rule.kind == FootingRuleKind::Number || field.rule.kind == FootingRuleKind::Count
                                ? FieldKind::Number
                                : FieldKind::Text;
            }
            // The tool's own rule and messages, a section asked of its database.
            made.ownCheck = [&form, rule = field.rule](const std::string& text, StringList& messages) {
                AppendRefusals(rule, text, form.SectionCheck(), messages);
            };
            table.fields.push_back(std::move(made));
            // Pushed in step with table.fields: entry i of the three lists must describe the same
            // field, as Changed, Show and the picture rule all look up by that index.
            places->fields.emplace_back(layout.page, row.id);
            places->tabs.push_back(static_cast<int>(tab));
        }
    }
    // Each page's picture follows the focused field on it and stays when the
    // focus leaves the page.
    table.pagePicture = [places](const CRecordForm& shown, int tab) {
        // A reference, so a new picture is remembered in Places and returned again once the focus
        // has moved to another tab.
        int& current = places->pictures.at(static_cast<std::size_t>(tab));
        const int focused = shown.FocusedField();
        if (focused >= 0 && places->onFocus && places->tabs.at(static_cast<std::size_t>(focused)) == tab) {
            const auto& [page, id] = places->fields[static_cast<std::size_t>(focused)];
            current = places->onFocus(page, id, current);
        }
        return current;
    };
    return table;
}

// Matches page and id together, since an id alone may occur on several pages.
int CFootingFormTable::FieldOf(int page, int id) const
{
    const auto& fields = places_->fields;
    const auto at = std::find(fields.begin(), fields.end(), std::make_pair(page, id));
    return at == fields.end() ? -1 : static_cast<int>(at - fields.begin());
}

int CFootingFormTable::FirstFieldOfTab(int tab) const
{
    const auto& tabs = places_->tabs;
    const auto at = std::find(tabs.begin(), tabs.end(), tab);
    return at == tabs.end() ? -1 : static_cast<int>(at - tabs.begin());
}

void CFootingFormTable::Changed(std::size_t i)
{
    const auto& [page, id] = places_->fields.at(i);
    footing_.SetText(page, id, form_.Text(i));
    footing_.OnFieldChange(page, id);
    // Refreshes the whole table, not just field i, because a new stub code also replaces the items
    // and text of the section list.
    Show();
}

void CFootingFormTable::Show()
{
    for (std::size_t i = 0; i < places_->fields.size(); ++i) {
        const auto& [page, id] = places_->fields[i];
        const FootingField& field = footing_.PageOf(page).Field(id);
        if (field.kind == FootingFieldKind::List) {
            // std::get throws unless the field holds a combo model, so this relies on MakeTable
            // having made list fields as drop-down choices.
            const auto& shown = std::get<CComboFieldModel>(form_.Field(i));
            // Items are replaced only when they differ, and before the text is set, so that the
            // text is applied to the list it belongs to.
            if (shown.Items != field.items) form_.SetItems(i, field.items);
        }
        form_.SetText(i, field.text);
    }
}
