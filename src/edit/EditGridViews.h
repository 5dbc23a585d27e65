#pragma once
// The edit grid's 28 views as data: per EditType the columns (title, default
// width in pixels, the profile key of its width, how it sorts), the text of an
// empty list and the header menu. Which tree Section selects a view is the
// view's row in the record kinds (records/RecordKinds.h). The grid model and its
// window read only these tables; nothing here touches the model.

#include "model/TableColumn.h"

#include <string>
#include <vector>

// The header menus: a menu per kind, its commands below.
enum class HeaderMenuKind { None, Text, Numeric, WidthsOnly };

inline constexpr int kEditGridSortAscending = 141;
inline constexpr int kEditGridSortDescending = 142;
inline constexpr int kEditGridSaveColumnWidths = 32788;

struct HeaderMenuItem {
    int Command = 0;     // 0 for a separator
    std::string Text;
    bool operator==(const HeaderMenuItem&) const = default;
};

struct EditGridView {
    int EditType = 0;
    // The empty-list text; never empty (the ladders and platforms views have their own).
    const char* EmptyText = "";
    std::vector<TableColumn> Columns;
    // The bodies views offer only "Save column widths"; view 0 no menu.
    bool WidthsMenuOnly = false;
    int CellsPerRow() const { return static_cast<int>(Columns.size()) + 1; }
};

inline constexpr int kEditGridViewCount = 28;
// The profile section of the column widths.
inline constexpr const char* kEditGridProfileSection = "Edit";
// Columns narrower than this come back this wide.
inline constexpr int kEditGridMinColumnWidth = 5;

// The view of an EditType (0 to 27); view 0 for any other value.
const EditGridView& EditGridViewOf(int editType);
// The EditType that a tree node's Section selects (7 and 64, the line kind of
// its records, both give 27); 0 for a Section that names no view.
int EditTypeOfSection(int section);
// The Section that selects a view (27 gives 7); 0 for view 0 or an unknown one.
int SectionOfEditType(int editType);

// The menu a header click on `column` of `editType` opens; None for view 0.
HeaderMenuKind HeaderMenuOf(int editType, int column);
std::vector<HeaderMenuItem> HeaderMenuItems(HeaderMenuKind kind);
