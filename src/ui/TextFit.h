#pragma once
// Controls made wide enough for the texts they show, in QUARB9 and DRQ alike.
//
// One rule for the columns of every list and grid: a column
// is as wide as its own width (the program's default, or the width the user
// stored or dragged), widened to hold its heading and the texts of the rows in
// view, measured with the control's own fonts. The rows in view are a page
// from the top row, at least kFitRows of them (a list that is not laid out yet
// is measured on its first rows). The owner of a list or grid fits it after
// each fill; a narrower own width comes back at the next fill.

#include <wx/font.h>
#include <wx/string.h>

#include <functional>
#include <vector>

class wxBookCtrlBase;
class wxTextCtrl;
class wxGrid;
class wxListCtrl;
class wxWindow;

inline constexpr int kFitRows = 30;
// Pixels beside the text: a list's heading (the header draws its label 5
// pixels in from either edge) and cells (2 either side), a grid's labels and
// cells (2 either side); each with room to spare.
inline constexpr int kListHeadingMargin = 16;
inline constexpr int kListCellMargin = 12;
inline constexpr int kGridMargin = 12;

// The widest line of a text (its lines split at "\n") in a font.
int TextLineWidth(const wxWindow& window, const wxString& text, const wxFont& font);

// The widths of a report list's columns under the rule, one per column; a
// missing own width is the column's present width. `bold` tells a cell drawn
// in bold (none without it).
std::vector<int> FittedListWidths(const wxListCtrl& list, const std::vector<int>& ownWidths,
                                  const std::function<bool(long row, int column)>& bold = {});
// Sets them.
void FitListColumns(wxListCtrl& list, const std::vector<int>& ownWidths);

// The same for a grid's shown columns (a hidden column, width 0, stays hidden).
std::vector<int> FittedGridWidths(const wxGrid& grid, const std::vector<int>& ownWidths);
void FitGridColumns(wxGrid& grid, const std::vector<int>& ownWidths);

// A notebook shows every tab without its scroll arrows: the width its tab
// strip takes with every tab shown (each label with a tab's padding, room to
// spare for a theme whose tabs are wider), and the notebook's minimum width
// made at least that and its own best width, before the window that holds it
// is laid out (again after its pages grew).
int TabStripWidth(const wxBookCtrlBase& book);
void FitBookTabs(wxBookCtrlBase& book);

// The width of the widest line of a text box's text (its first lines, as many
// as a screen shows), in its font.
int FittedTextWidth(const wxTextCtrl& text);
