/*
 * Holds the user's tables as three grids and carries them to and from the bytes of the file.
 * StoreText and LoadText walk the same kBlocks table, which keeps the written and the expected
 * block markers alike. Opening and saving add the file checks and the user's questions around
 * them, and change the path, stamp and modified flag after the step that can fail has succeeded.
 * The stamp taken at each successful open or save is what a later save compares with the disk.
 */
#include "wireload/DRQDoc.h"

#include "model/NumberText.h"
#include "model/SafeFile.h"
#include "model/Services.h"
#include "model/TextFiles.h"

#include <filesystem>
#include <fstream>

namespace {

// The array length comes from the column constant: with fewer texts than columns the remaining
// pointers would be null, and SetHeadings would pass them on.
const char* const kStructureListHeadings[kStructureListColumns] = {
    "Structure\nNumber", "Serial\nNumber", "Tower\nType", "Crossing\n(Y/N)", "Ice Zone",
    "Ext Wind Speed\n(85,90,95,100)", "Wire", "Location", "Direction", "Line Angle\n(degrees)",
    "TSpan", "VSpan", "Comment"};

// CDRQView reads the tensions by position, tension i from column 4 + i, so a change of order here
// needs the same change there.
const char* const kWireDefinitionHeadings[kWireDefinitionColumns] = {
    "Wire", "Diameter", "Unit\nWeight", "Subconductors", "Tension\n0-25-0 In", "Tension\n2R-4-0 In",
    "Tension\n1-8-0 In", "Tension\n3R-4-0 In", "Tension\n1.5-8-0 In", "Tension\n4R-4-0 In",
    "Tension\n2-8-0 In", "Tension\n1/4-8-15 In", "Tension\n0-0-30 In"};

// The weights start at column 4 and the path is the last heading, column 21, which has to stay
// equal to kModelFileColumn.
const char* const kStructureDefinitionHeadings[kStructureDefinitionColumns] = {
    "Label", "Type", "Configuration", "Circuits",
    "Hdwr Wt\nC1", "Hdwr Wt\nC2", "Hdwr Wt\nC3", "Hdwr Wt\nC4", "Hdwr Wt\nC5", "Hdwr Wt\nC6",
    "Hdwr Wt\nG1", "Hdwr Wt\nG2",
    "Hdwr Wt\nF1", "Hdwr Wt\nF2", "Hdwr Wt\nF3", "Hdwr Wt\nF4", "Hdwr Wt\nF5", "Hdwr Wt\nF6",
    "Hdwr Wt\nF7", "Hdwr Wt\nF8", "Hdwr Wt\nF9", "Model\nPath"};

// N is taken from the array itself, so the loop covers exactly its headings. Row 0 is the heading
// row.
template <std::size_t N>
void SetHeadings(CTextGrid& grid, const char* const (&headings)[N])
{
    for (std::size_t c = 0; c < N; ++c) grid.SetCellText(0, static_cast<int>(c), headings[c]);
}

// The grid is a pointer to member, so one constant table serves whichever document it is applied
// to.
struct Block {
    CTextGrid CDRQDoc::*grid;
    const char* begin;
    const char* end;
};

// The array order is the order of the blocks in a saved file. The marker texts belong to the file
// format: a changed text would no longer match the blocks of files already written.
const Block kBlocks[] = {
    {&CDRQDoc::StructureListGrid, "Begin Structure List Data", "End Structure List Data"},
    {&CDRQDoc::WireDefinitionGrid, "Begin Wire Definition Data", "End Wire Definition Data"},
    {&CDRQDoc::StructureDefinitionGrid, "Begin Structure Definition Data", "End Structure Definition Data"},
};

} // namespace

// Lines are appended, so the caller clears the list first, as LoadText does. "A\n\r\nB" gives "A"
// and "B", because the whole run of line-end characters is removed at once.
void SplitDrqLines(std::string_view bytes, StringList& lines)
{
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);
    while (!bytes.empty()) {
        std::size_t end = bytes.find_first_of("\r\n");
        if (end == std::string_view::npos) end = bytes.size();
        lines.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(end);
        const std::size_t next = bytes.find_first_not_of("\r\n");
        bytes.remove_prefix(next == std::string_view::npos ? bytes.size() : next);
    }
}

CDRQDoc::CDRQDoc()
    : StructureListGrid(kStructureListRows, kStructureListColumns),
      WireDefinitionGrid(kWireDefinitionRows, kWireDefinitionColumns),
      StructureDefinitionGrid(kStructureDefinitionRows, kStructureDefinitionColumns)
{
    SetHeadings(StructureListGrid, kStructureListHeadings);
    SetHeadings(WireDefinitionGrid, kWireDefinitionHeadings);
    SetHeadings(StructureDefinitionGrid, kStructureDefinitionHeadings);
}

void CDRQDoc::ClearGrids()
{
    StructureListGrid.ClearData();
    WireDefinitionGrid.ClearData();
    StructureDefinitionGrid.ClearData();
}

void CDRQDoc::OnNewDocument()
{
    Lines.clear();
    ClearGrids();
    PathName.clear();
    Stamp = {};
    ValidHeader = true;
    Modified = false;
}

std::string CDRQDoc::StoreText() const
{
    StringList lines;
    lines.push_back(std::string(kDrqFileHeader) + "\n");
    for (const Block& block : kBlocks) (this->*block.grid).SaveToLines(lines, block.begin, block.end);
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines[i];
    }
    return text;
}

bool CDRQDoc::LoadText(std::string_view bytes)
{
    Lines.clear();
    SplitDrqLines(bytes, Lines);
    ValidHeader = !Lines.empty() && Lines.front() == kDrqFileHeader;
    if (!ValidHeader) ShowMessage("Error - invalid file");
    // The file lists just the non-empty cells, so without this a cell missing from it would keep
    // the text of the previous document.
    ClearGrids();
    for (const Block& block : kBlocks) (this->*block.grid).LoadFromLines(Lines, block.begin, block.end);
    return ValidHeader;
}

bool CDRQDoc::OnOpenDocument(const std::string& path)
{
    std::error_code ec;
    std::ifstream in;
    // The error_code form reports a failed lookup as false instead of throwing; a folder is turned
    // away here too.
    if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        ShowMessage("Cannot open the file %s.", path.c_str());
        return false;
    }
    // Reads no more than the limit: a file that fills it is refused.
    std::string bytes(kDrqFileSizeLimit, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::size_t count = static_cast<std::size_t>(in.gcount());
    // Reaching the end of a file shorter than the buffer sets the eof and fail bits but not bad,
    // so an ordinary short read passes.
    if (in.bad()) {
        ShowMessage("Cannot read the file %s.", path.c_str());
        return false;
    }
    if (count >= kDrqFileSizeLimit) {
        ShowMessage("Error loading file - unexpected file size.");
        return false;
    }
    // Cuts off the zero bytes that the read did not fill.
    bytes.resize(count);
    // The result is not used: a file with another first line still counts as opened, and
    // HasValidHeader tells the two apart.
    LoadText(bytes);
    PathName = path;
    Stamp = StampOf(path);
    Modified = false;
    // What killed saves left beside the file goes now.
    RemoveWriteLeftovers(WriteFolderOf(path));
    return true;
}

// Both questions come before anything is written. Saving to another path skips the first, since
// Stamp describes the file at PathName.
bool CDRQDoc::OnSaveDocument(const std::string& path)
{
    // Another program's changes since this document read or wrote the file are
    // replaced only when the user agrees.
    if (path == PathName && ChangedSince(path, Stamp) &&
        AskMessage(Format(kFileChangedOnDiskQuestion, path.c_str()), MessageButtons::YesNo, MessageIcon::Warning) !=
            MessageResult::Yes)
        return false;
    // A read-only file is replaced only when the user agrees, and stays read-only.
    SafeWrite mode = SafeWrite::RefuseReadOnly;
    if (IsReadOnlyFile(path)) {
        if (AskMessage(Format(kReplaceReadOnlyQuestion, path.c_str()), MessageButtons::YesNo, MessageIcon::Warning) !=
            MessageResult::Yes)
            return false;
        mode = SafeWrite::ReplaceReadOnly;
    }
    try {
        WriteFileAtomically(path, StoreText(), mode);
    } catch (const CQuarbError& e) {
        // The text goes through "%s" so that a percent sign in it, for instance from a path, is
        // not taken as a format.
        ShowMessage("%s", e.what());
        return false;
    }
    PathName = path;
    // Without a new stamp the next save would take this one for another program's change and ask.
    Stamp = StampOf(path);
    Modified = false;
    return true;
}
