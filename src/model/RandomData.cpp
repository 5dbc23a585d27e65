/*
 * Holds one set's values with their running minimum and maximum, and sorts them into equal-width
 * bins on request. AddValue marks the histogram stale and ComputeHistogram rebuilds it; the bin
 * getters do not, so it must be called before them.
 */
#include "model/RandomData.h"

#include "model/Common.h"

#include <utility>

CRandomData::CRandomData(int setNumber, std::string title)
    : setNumber_(static_cast<std::uint16_t>(setNumber)), title_(std::move(title))
{
}

double CRandomData::GetValue(int index) const
{
    if (index < 0 || index >= GetValueCount()) return kMissingValue;
    return values_[static_cast<std::size_t>(index)];
}

bool CRandomData::AddValue(double value)
{
    if (GetValueCount() >= kMaxValues) return false;
    values_.push_back(value);
    // The sentinel start values make the first value both minimum and maximum.
    if (value < minimum_) minimum_ = value;
    if (value > maximum_) maximum_ = value;
    histogramFlag_ = 0;
    return true;
}

void CRandomData::ComputeHistogram()
{
    if (histogramFlag_ == 1) return;
    for (int i = 0; i < kBinCount; ++i) {
        binLower_[i] = 0.0;
        binCount_[i] = 0;
    }
    // An empty set has no range: its bounds stay 0 instead of the infinities the
    // sentinel minimum and maximum would give.
    if (!values_.empty()) {
        const double width = (maximum_ - minimum_) / kBinCount;
        for (int i = 0; i < kBinCount; ++i) binLower_[i] = minimum_ + i * width;
        for (double v : values_) {
            // The last bin is the fallback because each bin excludes its upper bound. For values
            // from 1 to 16 the width is 1 and bin 14 covers 15 up to but not including 16, so 16
            // itself lands here. When all values are equal the width is 0, no bin matches and all
            // are counted here.
            int bin = kBinCount - 1;
            for (int i = 0; i < kBinCount; ++i) {
                if (binLower_[i] <= v && v < binLower_[i] + width) {
                    bin = i;
                    break;
                }
            }
            ++binCount_[bin];
        }
    }
    histogramFlag_ = 1;
}

double CRandomData::GetBinLowerBound(int bin) const
{
    if (bin < 0 || bin >= kBinCount) return 0.0;
    return binLower_[bin];
}

int CRandomData::GetBinCount(int bin) const
{
    if (bin < 0 || bin >= kBinCount) return 0;
    return binCount_[bin];
}
