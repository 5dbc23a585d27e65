#pragma once
// CRandom: the CVA random data sets of one model, parsed on first use from the
// lines that start-up copied out of the embedded CVA text (LoadCVARandomData),
// and the draws, titles and histograms served from them. Sets are numbered by
// their position in the text, from 1; set 0 means "no CVA curve".
//
// Owned by CModelData, one per model. Reading happens once, by whichever of the
// CVA worker and the curve dialog asks first; the other waits until the sets are
// complete. Afterwards the CVA worker only reads values with draw positions of
// its own and the dialog only refreshes histograms, neither under a lock. The
// source lines are borrowed and must outlive it.

#include "model/Common.h"
#include "model/ModelArray.h"
#include "model/RandomData.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

class CRandom {
public:
    // Reads the application's CVA lines (GetCVALines).
    CRandom();
    // Reads the given lines instead; `lines` must outlive this object.
    explicit CRandom(const StringList& lines);
    CRandom(const CRandom&) = delete;
    CRandom& operator=(const CRandom&) = delete;

    // True when the sets are available. The lines are read only once: a later
    // call returns true without reading again, also after a failed read. Safe
    // from any thread; no call returns before the one read has ended.
    bool ReadRandomData();
    // The next value of the set, cycling in text order; the largest double for
    // set 0, a missing set or a set without values. A set number above the set
    // count throws CQuarbError.
    double GetNextValue(std::uint16_t set);
    // "" for set 0, a set number above the set count or a missing set.
    std::string GetTitle(std::uint16_t set);
    // Lower bound of a histogram bin (0 to 14) of the set; 0 for set 0, a set
    // number above the set count, a missing or an empty set. A bin outside 0 to
    // 14 throws CQuarbError.
    double GetHistogramBin(std::uint16_t set, int bin);
    void Clear();

    bool IsLoaded() const { return loaded_.load(std::memory_order_acquire) != 0; }
    std::uint16_t GetSetCount() const { return setCount_; }
    // Index 1 to GetSetCount(); null out of range.
    CRandomData* GetSet(int index) const { return sets_.Get(index); }
    const std::string& GetErrorText() const { return errorText_; }

private:
    bool ReadLines();

    const StringList* source_ = nullptr;
    // Set, with release, only once the read has ended.
    std::atomic<int> loaded_{0};
    std::mutex readMutex_;
    std::uint16_t setCount_ = 0;
    std::string errorText_;
    CModelArray<CRandomData> sets_;
};

// Start-up: empties `cvaLines`, then copies the lines of the embedded CVA text
// (`resourceLines`, as LoadResourceLines read them) between the line
// "BEGIN SECTION - CVA Random Data" (letter case ignored) and the first later
// line beginning with "END SECTION". Without a begin line nothing is copied.
// False, after showing a message, only when copying fails.
bool LoadCVARandomData(const StringList& resourceLines, StringList& cvaLines);
