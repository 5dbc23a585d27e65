#pragma once
// CSectionDataV9: a table of sections, the embedded section database (one
// instance owned by the application, loaded once at start-up) or the small table
// of the old-format conversion.
//
// SectionsInOrder owns the sections in the order added; SectionsById (non-zero
// numbers only) and SectionsByDescription (every section, exact text) borrow
// them. No two sections share a description or a non-zero number. Filled on the
// user-interface thread, read-only afterwards, so readers need no lock.

#include "model/Common.h"
#include "model/SectionV9.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CSectionDataV9 {
public:
    CSectionDataV9() = default;
    ~CSectionDataV9();
    CSectionDataV9(const CSectionDataV9&) = delete;
    CSectionDataV9& operator=(const CSectionDataV9&) = delete;

    // Empties the table and reads embedded text 310; false (no message of its
    // own) when the text is missing or any row is refused.
    bool LoadSectionDatabase();
    // Reads catalogue text into the table (header line, comments, rows).
    bool ParseSectionDatabase(std::string_view text);
    // Enters a section; on success the table owns it. On refusal (repeated
    // non-zero number or repeated description) `section` is left to the caller.
    bool AddSection(std::unique_ptr<CSectionV9>& section);
    void ClearSections();

    // Borrowed, in the order added.
    const std::vector<CSectionV9*>& GetSectionList() const { return SectionsInOrder; }
    // Descriptions (or "%d - %s" with the number when withNumbers is 1) of every
    // section of that shape type and metric flag, in table order.
    void ListSectionsByType(int shapeType, StringList& list, int withNumbers, int metric) const;

    // Null when absent.
    CSectionV9* FindByDescription(const std::string& description) const;
    CSectionV9* FindById(int id) const;  // id reduced to 16 bits; 0 finds nothing
    std::size_t Count() const { return SectionsInOrder.size(); }

    std::map<std::uint16_t, CSectionV9*> SectionsById;
    std::map<std::string, CSectionV9*> SectionsByDescription;
    std::vector<CSectionV9*> SectionsInOrder;

private:
    std::vector<std::unique_ptr<CSectionV9>> Owned;
};

// Whether the application's database (GetSectionDatabase, read on first use)
// loaded completely; the start-up step reports the failure when it did not.
bool IsSectionDatabaseLoaded();
