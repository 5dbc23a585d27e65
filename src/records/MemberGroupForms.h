#pragma once
// The six pages of a member group line, each a field table on the record form
// (records/RecordForm.h): general (label, continuity, type, section, material,
// redundant, comment), compression (braced lengths, equations), tension,
// connections (bolts, rupture), limit (LIMIT's six elements) and other (wind
// width, summary, design profile). All six edit the same MEMBER GROUP line:
// each writes its own items from its fields and every other item back as it
// found it (CMemberGroupLineParts), so saving one page never loses what
// another page, or a keyword no page knows, holds.
//
// User-interface thread only.

#include "records/RecordForm.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

enum class MemberGroupPage { General, Compression, Tension, Connections, Limit, Other };
inline constexpr std::size_t kMemberGroupPageCount = 6;

// The keywords each page owns, upper case, in the order its kept text lists them.
const StringList& MemberGroupPageKeywords(MemberGroupPage page);

// A member group line taken apart by page: each page's items as kept text
// ("JTX = 12,13;LX = 6.5;": the page's keywords in their order, upper case, the
// first item of each keyword whose value is not empty, no blank between), the
// items whose keyword no page owns (as they stood, each with its ";", one
// blank between), and the comment.
class CMemberGroupLineParts {
public:
    static CMemberGroupLineParts Read(const std::string& line);

    const std::string& Kept(MemberGroupPage page) const { return groups_[static_cast<std::size_t>(page)]; }
    // The items no page owns, as they stood, one blank between.
    std::string Unowned() const;
    const std::string& Comment() const { return comment_; }

    // The line a page saves: the kept groups in page order, each non-empty one
    // after one blank (the first without), the page's own items in the place of
    // its group, the items no page owns, then " /" and the comment when there
    // is one. Items the page reads besides its group's (the compression page's
    // Y forms) are left out of the unowned ones.
    std::string Write(MemberGroupPage own, const std::string& ownItems, const std::string& comment) const;

private:
    std::array<std::string, kMemberGroupPageCount> groups_;
    // (upper-case keyword, "item;") of the items no page owns, in line order.
    std::vector<std::pair<std::string, std::string>> unowned_;
    std::string comment_;
};

// The member type items of the general page (text, code written; "1" is the
// default and is not written); items 12 to 14 are the redundant types.
const std::vector<std::pair<std::string, int>>& MemberGroupTypes();
// The section family codes of the general page's Code list ("EDM - Dummy", ...).
const StringList& MemberGroupSectionCodes();

RecordFormSpec MemberGroupGeneralFormSpec();
RecordFormSpec MemberGroupCompressionFormSpec();
RecordFormSpec MemberGroupTensionFormSpec();
RecordFormSpec MemberGroupConnectionsFormSpec();
RecordFormSpec MemberGroupLimitFormSpec();
RecordFormSpec MemberGroupOtherFormSpec();
