#pragma once
// CLegPatternData: the catalogue of leg patterns carried as embedded text 326,
// in the order in which their names first appear. Generation lays out leg
// extensions from it and the leg editors list its member labels.
//
// Owned by the application, loaded once on the user-interface thread at
// start-up, read-only afterwards (workers read it without locks).

#include "model/Common.h"
#include "model/LegPattern.h"

#include <memory>
#include <string>
#include <vector>

class CLegPatternData {
public:
    CLegPatternData() = default;
    CLegPatternData(const CLegPatternData&) = delete;
    CLegPatternData& operator=(const CLegPatternData&) = delete;

    // Reads embedded text 326; true when it was read completely. Patterns read
    // before an error stay in the catalogue.
    bool LoadLegPatternData();
    // The same rules on lines already read (the header line first).
    bool LoadLines(const StringList& lines);
    // The first pattern with exactly that name, or null.
    CLegPattern* FindLegPattern(const std::string& name) const;
    const std::vector<std::unique_ptr<CLegPattern>>& GetPatterns() const { return patterns_; }
    void Clear() { patterns_.clear(); }

private:
    std::vector<std::unique_ptr<CLegPattern>> patterns_;
};

// The pattern name of a pattern type (0 and 1 leg patterns, 100 to 103 the
// diagonal patterns); "" for an unknown type.
std::string GetLegPatternName(int patternType);

// As CLegPattern::CountMembers on the pattern of that type; -1 for an unknown
// type or a pattern the catalogue lacks.
int CountLegPatternMembers(const CLegPatternData& data, int patternType, int bracePoints, const std::string& face);
// Fills `labels` with the distinct member labels of the definition; empty for
// an unknown type, a missing pattern or brace points outside 0 to 20.
void GetLegPatternMemberLabels(const CLegPatternData& data, StringList& labels, int patternType, int bracePoints);

// The same on the application's catalogue (GetLegPatternData).
int CountLegPatternMembers(int patternType, int bracePoints, const std::string& face);
void GetLegPatternMemberLabels(StringList& labels, int patternType, int bracePoints);
