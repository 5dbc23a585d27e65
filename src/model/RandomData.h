#pragma once
// CRandomData: one data set of the capacity variation analysis, a fixed list of
// factors (dimensionless, near 1) that represents one distribution, drawn in
// order by CRandom. Also keeps a 15-bin histogram of its values for the CVA
// curve dialog.
//
// Owned by CRandom. The values never change after reading; the draw position
// and the histogram fields are written by the CVA worker and the dialog
// without locks (the analysis is stopped before the dialog edits anything).

#include <cfloat>
#include <cstdint>
#include <string>
#include <vector>

class CRandomData {
public:
    static constexpr int kBinCount = 15;
    // The 16-bit value count cannot hold more.
    static constexpr int kMaxValues = 65535;

    CRandomData(int setNumber, std::string title);

    int GetSetNumber() const { return setNumber_; }
    const std::string& GetTitle() const { return title_; }
    int GetValueCount() const { return static_cast<int>(values_.size()); }
    // Index 0 to GetValueCount() - 1; the largest double out of range.
    double GetValue(int index) const;
    double GetMinimum() const { return minimum_; }
    double GetMaximum() const { return maximum_; }

    // Index of the value drawn last; -1 for a new set. The CVA analysis stores a
    // start position here before each run.
    int GetDrawPosition() const { return drawPosition_; }
    void SetDrawPosition(int position) { drawPosition_ = position; }

    // False (nothing added) once the set holds kMaxValues values.
    bool AddValue(double value);

    void ComputeHistogram();
    bool IsHistogramCurrent() const { return histogramFlag_ != 0; }
    // 0 for a bin outside 0 to 14.
    double GetBinLowerBound(int bin) const;
    int GetBinCount(int bin) const;

private:
    friend class CRandom;

    int setNumber_ = 0;
    std::string title_;
    int drawPosition_ = -1;
    std::vector<double> values_;
    double minimum_ = DBL_MAX;
    double maximum_ = -DBL_MAX;
    int histogramFlag_ = 0;
    double binLower_[kBinCount] = {};
    int binCount_[kBinCount] = {};
};
