#pragma once
// TableColumn: one column of a table, the one descriptor of the edit grid's
// views, the model options sheet's lists, the data viewer's report types
// (reports/dataviewer/ReportTypes.h), the member optimisation list and the
// printed report tables (reports/PrintTable.h). Each reader uses the items it
// needs: a list takes the title, its width as the default of the width stored
// in the profile under WidthKey, its alignment, sorts by Sort and shows a cell
// bold by Bold; a printed table takes both heading lines, the width in
// characters, the printf format of its cells and the alignment.
// Tables of columns are written in member order: {title, width, width key, sort}.

#include <cstddef>
#include <string>

// How a column's cells compare when the user sorts by it.
enum class ColumnSort { Text, Numeric, Label };

inline constexpr int kAlignRight = 2;
inline constexpr int kAlignLeft = 1;

struct TableColumn {
    // The heading (a printed table's first heading line).
    std::string Title{};
    // Pixels in a list (the default of the user's width), characters in print.
    int Width = 0;
    // The profile entry of the user's width in a list.
    const char* WidthKey = "";
    ColumnSort Sort = ColumnSort::Text;
    // A printed table's second heading line.
    std::string Title2{};
    // A printed table's printf format of the cells.
    std::string Format{};
    // kAlignRight: blanks go in front of the text; any other value: behind it.
    int Alignment = kAlignRight;
    // A list shows a cell bold when its leading value is above 1.0 (a ratio).
    bool Bold = false;

    // The text padded with blanks to the width by the alignment; a text as long
    // as the width or longer comes back unchanged.
    std::string Pad(const std::string& text) const
    {
        if (Width <= 0 || text.size() >= static_cast<std::size_t>(Width)) return text;
        const std::string blanks(static_cast<std::size_t>(Width) - text.size(), ' ');
        return Alignment == kAlignRight ? blanks + text : text + blanks;
    }
};
