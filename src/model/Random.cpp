/*
 * Parses text lines into numbered sets of values and serves draws, titles and histogram bounds
 * from them. LoadCVARandomData first cuts the wanted section out of a larger text; a CRandom built
 * on such lines parses them at the first request. The three look-ups call ReadRandomData
 * themselves, so callers need no separate load step. A failed parse is not thrown on but leaves
 * its reason in errorText_, and the sets read up to then stay usable.
 */
#include "model/Random.h"

#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "model/Services.h"

#include <exception>
#include <memory>
#include <new>

CRandom::CRandom(const StringList& lines) : source_(&lines) {}

bool CRandom::ReadRandomData()
{
    if (loaded_.load(std::memory_order_acquire) == 1) return true;
    std::lock_guard lock(readMutex_);
    // Another thread may have finished the read while this one waited for the mutex; without this
    // second test the sets would be cleared and parsed again under their users.
    if (loaded_.load(std::memory_order_relaxed) == 1) return true;
    Clear();
    bool read = false;
    try {
        read = ReadLines();
    } catch (const CQuarbError& e) {
        errorText_ = std::string("Unexpected error - ") + e.what();
    } catch (const std::exception&) {
        errorText_ = "Unexpected error - catch block (CException* e) during CRandom::ReadRandomData()";
    } catch (...) {
        errorText_ = "Unexpected error - catch block (...) during CRandom::ReadRandomData()";
    }
    // Stored after a failure too, so a bad text is not parsed again. The release pairs with the
    // acquire load at the top: a thread that sees 1 also sees the finished sets.
    loaded_.store(1, std::memory_order_release);
    return read;
}

bool CRandom::ReadLines()
{
    if (!source_) return true;
    std::string keyword;
    std::string value;
    StringList elements;
    CRandomData* current = nullptr;
    for (const std::string& line : *source_) {
        if (StartsWithNoCase(line, "NAME")) {
            // Tested before the set is added, because setCount_ has 16 bits and would wrap to 0 at
            // the 65,536th set.
            if (setCount_ == UINT16_MAX) {
                errorText_ = "Too many Random Data sets";
                return false;
            }
            SplitKeyValue(line, keyword, value);
            SplitList(value, elements);
            // The first element is only handed to the set as its number; look-ups go by position
            // in the text, whatever number stands here.
            const int number = elements.empty() ? 0 : ParseLeadingInt(elements[0]);
            current = sets_.Emplace(number, elements.size() > 1 ? elements[1] : std::string());
            setCount_ = static_cast<std::uint16_t>(sets_.Count());
            continue;
        }
        if (!current) {
            errorText_ = "Invalid pointer to Random Data";
            return false;
        }
        // Any line that does not start a set counts as one value of the current set; blank lines
        // are not skipped.
        if (!current->AddValue(ParseLeadingDouble(line))) {
            errorText_ = Format("Too many values in Random Data set %d", setCount_);
            return false;
        }
    }
    return true;
}

double CRandom::GetNextValue(std::uint16_t set)
{
    ReadRandomData();
    if (set == 0) return kMissingValue;
    if (set > setCount_) throw CQuarbError(Format("CVA data set %d does not exist", set));
    CRandomData* data = sets_.Get(set);
    if (!data || data->values_.empty()) return kMissingValue;
    // Widened so that a stored position of INT_MAX wraps to the first value.
    long long next = static_cast<long long>(data->drawPosition_) + 1;
    // With three values and a position of -1, successive draws use indexes 0, 1, 2, 0.
    if (next >= data->GetValueCount()) next = 0;
    data->drawPosition_ = static_cast<int>(next);
    // A stored position below -1 is still negative after the step: -5 becomes -4 and yields no
    // value, and each further draw moves it one nearer to 0.
    if (data->drawPosition_ < 0) return kMissingValue;
    return data->values_[static_cast<std::size_t>(data->drawPosition_)];
}

std::string CRandom::GetTitle(std::uint16_t set)
{
    ReadRandomData();
    if (set == 0 || set > setCount_) return {};
    const CRandomData* data = sets_.Get(set);
    return data ? data->title_ : std::string();
}

double CRandom::GetHistogramBin(std::uint16_t set, int bin)
{
    if (bin < 0 || bin >= CRandomData::kBinCount) throw CQuarbError(Format("Invalid histogram bin %d", bin));
    ReadRandomData();
    if (set == 0 || set > setCount_) return 0.0;
    CRandomData* data = sets_.Get(set);
    if (!data) return 0.0;
    // Does the work only when values were added since the last histogram.
    data->ComputeHistogram();
    return data->binLower_[bin];
}

// Takes no lock, since ReadRandomData calls it while holding readMutex_, which cannot be locked
// twice by one thread. The next look-up parses the lines again.
void CRandom::Clear()
{
    sets_.Clear();
    setCount_ = 0;
    loaded_ = 0;
    errorText_.clear();
}

bool LoadCVARandomData(const StringList& resourceLines, StringList& cvaLines)
{
    cvaLines.clear();
    try {
        const std::string begin = ToUpper("BEGIN SECTION - CVA Random Data");
        bool copying = false;
        for (const std::string& line : resourceLines) {
            if (!copying) {
                if (ToUpper(line) == begin) copying = true;
                continue;
            }
            // Unlike the begin line, this one must match in letter case, and only its first 11
            // characters count. Without it, copying runs to the end of the text.
            if (line.compare(0, 11, "END SECTION") == 0) break;
            cvaLines.push_back(line);
        }
        return true;
    } catch (const CQuarbError& e) {
        ShowMessage("Unexpected error while reading CVA resource file - %s. Reinstall QUARB to correct the problem.",
                    e.what());
    } catch (...) {
        ShowMessage("Unexpected error while reading CVA resource file. Reinstall QUARB to correct the problem.");
    }
    return false;
}
