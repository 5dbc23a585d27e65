/*
 * Loads the section catalogue from an embedded text resource and answers lookups on it. A load
 * empties the table, cuts the text into lines, parses each record and hands it to AddSection,
 * which enters it by number, by description and in catalogue order. One container owns the records
 * and the others hold plain pointers to them, so a pointer from a finder lasts only until the next
 * load or clear.
 */
#include "model/SectionDataV9.h"

#include "model/NumberText.h"
#include "model/Resources.h"
#include "model/Services.h"
#include "model/TextFiles.h"

#include <cstring>
#include <exception>

namespace {
constexpr const char* kSectionHeader = "QUARB SECTION DATABASE";
}

CSectionDataV9::~CSectionDataV9() { ClearSections(); }

bool CSectionDataV9::LoadSectionDatabase()
{
    ClearSections();
    std::string_view bytes;
    if (!GetResourceBytes(IDR_SECTION_DATABASE, bytes) || bytes.empty()) return false;
    // The catalogue outgrew the old 512,000-byte buffer; it now shares the limit
    // of every embedded text.
    if (bytes.size() >= kResourceSizeLimit) {
        ShowMessage("Error loading file - unexpected file size.");
        return false;
    }
    // Running out of memory half-way leaves a partial table, which the
    // application treats like any other failed load.
    try {
        return ParseSectionDatabase(bytes);
    } catch (const std::exception&) {
        return false;
    }
}

bool CSectionDataV9::ParseSectionDatabase(std::string_view text)
{
    StringList lines;
    // Called with text of any size (tests, the old-format conversion), so the
    // size rule of embedded texts is not applied here.
    const std::string_view::size_type nul = text.find('\0');
    if (nul != std::string_view::npos) text = text.substr(0, nul);
    std::size_t pos = 0;
    auto isEnd = [](char c) { return c == '\r' || c == '\n'; };
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && !isEnd(text[end])) ++end;
        lines.emplace_back(text.substr(pos, end - pos));
        // A run of line ends counts as one, so "a\r\n\r\nb" gives two lines. A line end at the
        // very start still gives an empty first line, which fails the header check.
        pos = end;
        while (pos < text.size() && isEnd(text[pos])) ++pos;
    }
    if (lines.empty()) return false;
    if (lines.front().compare(0, std::strlen(kSectionHeader), kSectionHeader) != 0) return false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (!line.empty() && line[0] == '/') continue;
        auto section = std::make_unique<CSectionV9>();
        // A bad or refused record stops the load, and the records added before it stay in the
        // table.
        if (!ParseSectionRecord(line, *section)) return false;
        if (!AddSection(section)) return false;
    }
    return true;
}

// A refused record stays with the caller, since ownership moves only in the last step. Number 0
// means no number: such records are not entered by number and may repeat it, but descriptions must
// be unique.
bool CSectionDataV9::AddSection(std::unique_ptr<CSectionV9>& section)
{
    if (!section) return false;
    if (section->SectionId != 0 && SectionsById.count(section->SectionId) != 0) return false;
    if (SectionsByDescription.count(section->Description) != 0) return false;
    CSectionV9* s = section.get();
    if (s->SectionId != 0) SectionsById[s->SectionId] = s;
    SectionsByDescription[s->Description] = s;
    SectionsInOrder.push_back(s);
    Owned.push_back(std::move(section));
    return true;
}

void CSectionDataV9::ClearSections()
{
    SectionsById.clear();
    SectionsByDescription.clear();
    SectionsInOrder.clear();
    Owned.clear();
}

void CSectionDataV9::ListSectionsByType(int shapeType, StringList& list, int withNumbers, int metric) const
{
    list.clear();
    for (const CSectionV9* s : SectionsInOrder) {
        // Only withNumbers equal to 1 gives "12 - name"; other values give the bare description,
        // which FindByDescription accepts.
        if (s->ShapeType != shapeType || static_cast<int>(s->Metric) != metric) continue;
        if (withNumbers == 1)
            list.push_back(Format("%u - %s", static_cast<unsigned>(s->SectionId), s->Description.c_str()));
        else
            list.push_back(s->Description);
    }
}

CSectionV9* CSectionDataV9::FindByDescription(const std::string& description) const
{
    auto it = SectionsByDescription.find(description);
    return it == SectionsByDescription.end() ? nullptr : it->second;
}

CSectionV9* CSectionDataV9::FindById(int id) const
{
    // Only the low 16 bits count: 65536 becomes 0 and gives null.
    const auto key = static_cast<std::uint16_t>(id);
    if (key == 0) return nullptr;
    auto it = SectionsById.find(key);
    return it == SectionsById.end() ? nullptr : it->second;
}
