#pragma once
// CLimitCurves: the catalogue of limit curves that the nonlinear limit analysis
// uses to describe how a member group carries load beyond its capacity. Each
// curve is a short polyline of normalised load (fraction of the member's
// capacity, compression negative) against normalised displacement, chosen by
// number in the member group's record.
//
// The catalogue owns its points; GetCurvePoints hands out borrowed pointers that
// stay valid until Clear. Loaded once on the user-interface thread at start-up
// and read-only afterwards, so analysis workers read it without locks.

#include "model/Common.h"
#include "model/ModelArray.h"

#include <cstdint>
#include <string>
#include <vector>

struct CurvePoint {
    int curve = 0;             // curve number, an unsigned 16-bit value
    double load = 0.0;         // normalised load
    double displacement = 0.0; // normalised displacement
};

class CLimitCurves {
public:
    CLimitCurves() = default;
    CLimitCurves(const CLimitCurves&) = delete;
    CLimitCurves& operator=(const CLimitCurves&) = delete;

    // Copies the lines between the begin and end lines of the embedded curve
    // text into `lines`; false when the text could not be read.
    bool ReadSection(StringList& lines) const;
    // Appends a point for every line that is not a curve header.
    void Parse(const StringList& lines);
    // Fills `points` with the points of `curve` in text order; returns how many.
    int GetCurvePoints(int curve, std::vector<const CurvePoint*>& points) const;
    void Clear();

    // The whole start-up load: Clear, ReadSection, Parse, then the curve count
    // from the last point. On failure the error text is set and false returned.
    bool Load();

    int GetPointCount() const { return points_.Count(); }
    // Index 1 to GetPointCount(); null out of range.
    const CurvePoint* GetPoint(int index) const { return points_.Get(index); }
    std::uint16_t GetCurveCount() const { return curveCount_; }
    void SetCurveCount(int count) { curveCount_ = static_cast<std::uint16_t>(count); }
    // The curve count becomes the curve number of the last point; with no
    // points it stays as it is rather than reading a point that is not there.
    void SetCurveCountFromLastPoint();
    const std::string& GetErrorText() const { return errorText_; }
    void SetErrorText(const std::string& text) { errorText_ = text; }

private:
    CModelArray<CurvePoint> points_;
    std::uint16_t curveCount_ = 0;
    std::string errorText_;
};
