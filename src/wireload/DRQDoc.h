#pragma once
// DRQ's document: the three tables of the user's data and the ".drq" file they
// are kept in.
//
// The file is 8-bit text: the line "Tarnvale File", then one block per table
// ("Begin Structure List Data" ... "End Structure Definition Data") with one
// line per non-empty cell. Every line is written with an LF of its own and the
// lines are joined with CR LF, so the bytes between lines are LF CR LF and the
// file ends with a single LF. The reader takes any run of CR and LF as one line
// end. `Lines` keeps the lines of the last file read; saving writes the tables.
//
// Used on the user-interface thread; a calculation run reads the tables on its
// worker while nothing edits them.

#include "model/Common.h"
#include "model/SafeFile.h"
#include "wireload/TextGrid.h"

#include <string>
#include <string_view>

inline constexpr const char* kDrqFileHeader = "Tarnvale File";
// A file of this many bytes or more is refused.
inline constexpr std::size_t kDrqFileSizeLimit = 10240000;

// Standard sizes of the tables (heading row included).
inline constexpr int kStructureListRows = 2500;
inline constexpr int kStructureListColumns = 13;
inline constexpr int kWireDefinitionRows = 500;
inline constexpr int kWireDefinitionColumns = 13;
inline constexpr int kStructureDefinitionRows = 500;
inline constexpr int kStructureDefinitionColumns = 22;
// The Structure Definition column of the model file: a path (the file system's
// bytes), not the 8-bit text of the other cells.
inline constexpr int kModelFileColumn = 21;

class CDRQDoc {
public:
    CDRQDoc();

    StringList Lines;
    CTextGrid StructureListGrid;
    CTextGrid WireDefinitionGrid;
    CTextGrid StructureDefinitionGrid;

    // The file the tables came from or were last saved to; empty for a new document.
    const std::string& GetPathName() const { return PathName; }
    bool IsModified() const { return Modified; }
    void SetModifiedFlag(bool modified = true) { Modified = modified; }

    // Empties `Lines` and every data cell; path and modified flag cleared.
    void OnNewDocument();
    // Reads a file. A missing, unreadable or oversized file is refused with a
    // message, leaving the tables, the path and the modified flag as they were.
    // A first line other than "Tarnvale File" gives "Error - invalid file" and the
    // blocks are still read (HasValidHeader then says false).
    bool OnOpenDocument(const std::string& path);
    // Writes the tables (through a temporary file); a failure is reported and
    // leaves the path and the modified flag as they were. A save to the
    // document's own file that changed on disk since it was read or last
    // written first asks kFileChangedOnDiskQuestion; No writes nothing.
    bool OnSaveDocument(const std::string& path);
    // Whether the last file read began with "Tarnvale File".
    bool HasValidHeader() const { return ValidHeader; }

    // The bytes of the file that the tables make.
    std::string StoreText() const;
    // Reads file bytes into `Lines` and the tables (the size test is the
    // caller's); false when the first line is not "Tarnvale File" (the message
    // shown, the blocks read all the same).
    bool LoadText(std::string_view bytes);
    // Empties every data cell of the three tables (headings stay).
    void ClearGrids();

private:
    std::string PathName;
    // The file as this document last read or wrote it.
    FileStamp Stamp;
    bool Modified = false;
    bool ValidHeader = true;
};

// The file's lines: the text ends at the first zero byte and any run of CR and
// LF ends a line, so blank lines vanish (an empty first line stays).
void SplitDrqLines(std::string_view bytes, StringList& lines);
