/*
 * Covers the text form of the document and the file handling around it. StoreText writes three
 * grids as named blocks with one line per filled cell, and LoadText reads them back;
 * OnSaveDocument and OnOpenDocument add the path, the modified flag, the size limit and the
 * questions asked before a file is replaced. ScopedFakeServices records the messages and supplies
 * the user's answers, which a test must set before the call that asks.
 */
#include "DrqTestSupport.h"
#include "model/NumberText.h"
#include "support/FakeServices.h"
#include "wireload/DRQDoc.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(DRQDoc, SavesOneCellExactly)
{
    CDRQDoc doc;
    doc.StructureListGrid.SetCellText(1, 1, "ABC1");
    // A cell line is the row in five characters, the column in five, one blank and then the text.
    // Empty cells write nothing, but the markers of an empty block are still written. Lines are
    // separated by LF CR LF, while the last ends in a single LF, so a change to either breaks this
    // exact comparison.
    EXPECT_EQ(doc.StoreText(), "Tarnvale File\n\r\n"
                               "Begin Structure List Data\n\r\n"
                               "    1    1 ABC1\n\r\n"
                               "End Structure List Data\n\r\n"
                               "Begin Wire Definition Data\n\r\n"
                               "End Wire Definition Data\n\r\n"
                               "Begin Structure Definition Data\n\r\n"
                               "End Structure Definition Data\n");
}

TEST(DRQDoc, ReadsAnyLineEnds)
{
    // Any run of CR and LF counts as one line end, so blank lines disappear and each text gives
    // four lines: header, begin marker, cell and end marker. The last text has the line ends
    // StoreText writes; the second has none at its end.
    const char* const texts[] = {
        "Tarnvale File\r\nBegin Wire Definition Data\r\n   12    3 Y\r\nEnd Wire Definition Data\r\n",
        "Tarnvale File\nBegin Wire Definition Data\n   12    3 Y\nEnd Wire Definition Data",
        "Tarnvale File\n\n\r\n\rBegin Wire Definition Data\n\n   12    3 Y\r\r\nEnd Wire Definition Data\n\n",
        "Tarnvale File\n\r\nBegin Wire Definition Data\n\r\n   12    3 Y\n\r\nEnd Wire Definition Data\n",
    };
    for (const char* text : texts) {
        ScopedFakeServices services;
        CDRQDoc doc;
        doc.LoadText(text);
        EXPECT_EQ(doc.Lines.size(), 4u) << text;
        EXPECT_EQ(doc.WireDefinitionGrid.GetCellText(12, 3), "Y") << text;
        EXPECT_TRUE(services.messages.shown.empty());
    }
}

TEST(DRQDoc, CellTextsKeepTheirBlanksAndAShortLineEmptiesTheCell)
{
    ScopedFakeServices services;
    CDRQDoc doc;
    doc.StructureListGrid.SetCellText(2, 0, "old");
    // Three blanks follow column number 6: the first is the separator and the other two belong to
    // the text. The line for row 2 stops after ten characters and the one for row 3 after the
    // separator; both give an empty cell, and in row 2 the old text must go.
    doc.LoadText("Tarnvale File\nBegin Structure List Data\n    1    6   Pheas  \n    2    0\n"
                 "    3    0 \nEnd Structure List Data\n");
    EXPECT_EQ(doc.StructureListGrid.GetCellText(1, 6), "  Pheas  ");
    EXPECT_EQ(doc.StructureListGrid.GetCellText(2, 0), "");
    EXPECT_EQ(doc.StructureListGrid.GetCellText(3, 0), "");
}

TEST(DRQDoc, WrongHeaderIsReportedAndTheBlocksStillLoad)
{
    ScopedFakeServices services;
    CDRQDoc doc;
    // The header is compared with case, so a small t is enough for the message. Loading goes on
    // regardless.
    doc.LoadText("tarnvale File\nBegin Structure List Data\n    1    1 ABC1\nEnd Structure List Data\n");
    EXPECT_EQ(services.messages.Texts(), std::vector<std::string>{"Error - invalid file"});
    EXPECT_EQ(doc.StructureListGrid.GetCellText(1, 1), "ABC1");
}

TEST(DRQDoc, OnlyTheFirstOfTwoBlocksLoads)
{
    ScopedFakeServices services;
    CDRQDoc doc;
    // The second block has the same name but fills another cell, so the empty cell (1,2) shows
    // that it was skipped and not merged.
    doc.LoadText("Tarnvale File\nBegin Structure List Data\n    1    1 A\nEnd Structure List Data\n"
                 "Begin Structure List Data\n    1    2 B\nEnd Structure List Data\n");
    EXPECT_EQ(doc.StructureListGrid.GetCellText(1, 1), "A");
    EXPECT_EQ(doc.StructureListGrid.GetCellText(1, 2), "");
}

TEST(DRQDoc, SizeLimitRefusesTheOpenAndKeepsTheDocument)
{
    ScopedFakeServices services;
    ScopedTempFolder folder;
    const std::string header = "Tarnvale File\nBegin Structure List Data\n    1    1 NEW\nEnd Structure List Data\n";
    std::string fits = header;
    // One byte below the limit opens, and exactly the limit is refused. The padding is line ends,
    // which the reader drops, so the two files differ only in size.
    fits.resize(kDrqFileSizeLimit - 1, '\n');
    std::string oversized = header;
    oversized.resize(kDrqFileSizeLimit, '\n');
    WriteBytes(folder.File("fits.drq"), fits);
    WriteBytes(folder.File("oversized.drq"), oversized);

    CDRQDoc doc;
    doc.StructureListGrid.SetCellText(1, 1, "OLD");
    ASSERT_TRUE(doc.OnSaveDocument(folder.File("old.drq")));
    // Set after the save so that the flag has a known value: if a refused open cleared it, unsaved
    // edits would pass for saved.
    doc.SetModifiedFlag();
    EXPECT_FALSE(doc.OnOpenDocument(folder.File("oversized.drq")));
    EXPECT_EQ(services.messages.Texts(), std::vector<std::string>{"Error loading file - unexpected file size."});
    EXPECT_EQ(doc.GetPathName(), folder.File("old.drq"));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.StructureListGrid.GetCellText(1, 1), "OLD");

    // Only a successful open replaces the cells and the path and clears the modified flag.
    EXPECT_TRUE(doc.OnOpenDocument(folder.File("fits.drq")));
    EXPECT_EQ(doc.StructureListGrid.GetCellText(1, 1), "NEW");
    EXPECT_EQ(doc.GetPathName(), folder.File("fits.drq"));
    EXPECT_FALSE(doc.IsModified());
}

TEST(DRQDoc, MissingFileIsRefused)
{
    ScopedFakeServices services;
    CDRQDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument("/nonexistent/folder/x.drq"));
    EXPECT_EQ(services.messages.shown.size(), 1u);
    EXPECT_EQ(doc.GetPathName(), "");
}

TEST(DRQDoc, RowsBeyondTheStandardSizeRoundTrip)
{
    ScopedFakeServices services;
    ScopedTempFolder folder;
    CDRQDoc doc;
    // Row 0 holds the headings, so 2600 rows of data need a count of 2601.
    doc.StructureListGrid.EnsureRowCount(2601);
    for (int r = 1; r <= 2600; ++r) doc.StructureListGrid.SetCellText(r, 0, "S" + std::to_string(r));
    doc.StructureListGrid.SetCellText(2600, 12, "last");
    ASSERT_TRUE(doc.OnSaveDocument(folder.File("big.drq")));

    CDRQDoc read;
    ASSERT_TRUE(read.OnOpenDocument(folder.File("big.drq")));
    // This document was never enlarged by the test: reading made its grid grow to fit the highest
    // row.
    EXPECT_EQ(read.StructureListGrid.GetRowCount(), 2601);
    EXPECT_EQ(read.StructureListGrid.GetCellText(2600, 0), "S2600");
    EXPECT_EQ(read.StructureListGrid.GetCellText(2600, 12), "last");
    // Equal texts cover each filled cell of all three grids, beyond the two read above.
    EXPECT_EQ(read.StoreText(), doc.StoreText());

    // Rows stop where the five-digit row number does; columns outside are skipped.
    read.LoadText("Tarnvale File\nBegin Wire Definition Data\n99999    0 far\n  100   13 wide\n"
                  "   -1    0 neg\nEnd Wire Definition Data\n");
    EXPECT_EQ(read.WireDefinitionGrid.GetRowCount(), kMaxGridRows);
    EXPECT_EQ(read.WireDefinitionGrid.GetCellText(99999, 0), "far");
    // Column 13 is dropped, not moved to its neighbour: column 12 of that row stays empty.
    EXPECT_EQ(read.WireDefinitionGrid.GetCellText(100, 12), "");
}

TEST(DRQDoc, NewDocumentEmptiesTheTables)
{
    ScopedFakeServices services;
    CDRQDoc doc;
    doc.LoadText("Tarnvale File\nBegin Structure Definition Data\n    4   21 /m.quarb\nEnd Structure Definition Data\n");
    doc.OnNewDocument();
    EXPECT_TRUE(doc.Lines.empty());
    EXPECT_EQ(doc.StructureDefinitionGrid.GetCellText(4, 21), "");
    // The headings in row 0 are still there after the data is gone, so emptying a table must not
    // leave that row blank.
    EXPECT_EQ(doc.StructureDefinitionGrid.GetCellText(0, 21), "Model\nPath");
}

TEST(DRQDoc, AReadOnlyFileIsReplacedOnlyWhenTheUserAgreesAndStaysReadOnly)
{
    ScopedFakeServices services;
    ScopedTempFolder folder;
    const std::string path = folder.File("loads.drq");
    WriteBytes(path, "old");
    ::chmod(path.c_str(), 0444);
    CDRQDoc doc;
    doc.StructureListGrid.SetCellText(1, 1, "NEW");
    doc.SetModifiedFlag();

    // With No, the save returns false, the bytes on disk stay as they were and the document
    // remains modified, so the edit can still be saved later.
    services.messages.answers = {MessageResult::No};
    EXPECT_FALSE(doc.OnSaveDocument(path));
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(services.messages.Texts().size(), 1u);
    EXPECT_EQ(services.messages.Texts()[0], "The file " + path + " is read-only. Do you want to replace it?");

    services.messages.answers = {MessageResult::Yes};
    EXPECT_TRUE(doc.OnSaveDocument(path));
    EXPECT_EQ(ReadBytes(path), doc.StoreText());
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask removes the file type bits from the mode and leaves the permissions. They must be
    // 0444 again although the content was replaced.
    EXPECT_EQ(st.st_mode & 07777, 0444u);
}

TEST(DRQDoc, ASaveOverAFileChangedOnDiskSinceItWasReadAsksFirst)
{
    ScopedFakeServices services;
    ScopedTempFolder folder;
    const std::string path = folder.File("loads.drq");
    CDRQDoc first;
    first.StructureListGrid.SetCellText(1, 1, "FIRST");
    ASSERT_TRUE(first.OnSaveDocument(path));
    CDRQDoc second;
    ASSERT_TRUE(second.OnOpenDocument(path));
    second.StructureListGrid.SetCellText(1, 1, "SECOND");
    // No question here: the file has not changed since this document opened it. The save does make
    // the first document's knowledge of the file out of date.
    ASSERT_TRUE(second.OnSaveDocument(path));
    EXPECT_TRUE(services.messages.shown.empty());

    // The first copy would replace the second's work: it asks; No writes nothing.
    first.SetModifiedFlag();
    services.messages.answers = {MessageResult::No};
    EXPECT_FALSE(first.OnSaveDocument(path));
    EXPECT_EQ(services.messages.Texts(), std::vector<std::string>{Format(kFileChangedOnDiskQuestion, path.c_str())});
    EXPECT_EQ(ReadBytes(path), second.StoreText());
    EXPECT_TRUE(first.IsModified());
    services.messages.answers = {MessageResult::Yes};
    EXPECT_TRUE(first.OnSaveDocument(path));
    EXPECT_EQ(ReadBytes(path), first.StoreText());
    // The agreed save counts as the latest known state of the file, so saving again asks nothing.
    // The count stays at two: one question answered No and one answered Yes.
    EXPECT_TRUE(first.OnSaveDocument(path));
    EXPECT_EQ(services.messages.Texts().size(), 2u);
}
