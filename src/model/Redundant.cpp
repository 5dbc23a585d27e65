#include "model/Redundant.h"

#include "model/NumberText.h"
#include "model/RecordTokenizer.h"

void CRedundant::ReadFields(const std::string& line, std::string& label, std::string& section, std::uint16_t& mat)
{
    label.clear();
    section.clear();
    mat = 0;
    // As a single-field look-up reads them: the first item of each keyword counts.
    bool haveLabel = false;
    bool haveSection = false;
    bool haveMat = false;
    ForEachRecordItem(line, [&](const std::string& keyword, const std::string& value) {
        if (keyword == "REDUNDANT" && !haveLabel) {
            haveLabel = true;
            // The list form packs label, section and material into this one
            // value; reading it whole would make the label unfindable and lose
            // the section and material.
            StringList elements;
            SplitList(value, elements);
            int position = 0;
            for (const std::string& element : elements) {
                if (element.empty()) continue;
                ++position;
                if (position == 1) label = element;
                else if (position == 2 && !haveSection) section = element;
                else if (position == 3 && !haveMat) mat = StringToUShort(element);
            }
        } else if (keyword == "SECTION" && !haveSection) {
            haveSection = true;
            section = value;
        } else if (keyword == "MAT" && !haveMat) {
            haveMat = true;
            mat = static_cast<std::uint16_t>(ParseLeadingInt(value));
        }
    });
}

CRedundant& CRedundant::ParseRedundant()
{
    if (IsRead) return *this;
    ReadFields(SourceLine, Redundant, SectionName, MAT);
    IsRead = 1;
    return *this;
}
