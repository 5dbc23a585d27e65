#pragma once
// The equilibrium sums that the linear and the limit analysis share: a joint
// load added to the applied totals of its load case (forces, and moments about
// the origin in kip inches, joint coordinates in feet), the largest residuals
// kept component by component, and the closing summary of the largest residuals.

#include "analysis/ResultData.h"
#include "model/NumberFormat.h"
#include "model/NumberText.h"
#include "model/ProgressLine.h"

#include <algorithm>
#include <string>

// Adds the load (fx, fy, fz) at (x, y, z), and its moments when `moments`, to t.
inline void AddAppliedLoad(Equilibrium& t, double x, double y, double z, double fx, double fy, double fz, double mx,
                           double my, double mz, bool moments)
{
    t.X += fx;
    t.Y += fy;
    t.Z += fz;
    t.MX += 12 * (y * fz - z * fy);
    t.MY += 12 * (z * fx - x * fz);
    t.MZ += 12 * (x * fy - y * fx);
    if (moments) {
        t.MX += mx;
        t.MY += my;
        t.MZ += mz;
    }
}

// Keeps in `largest` the larger of each component.
inline void KeepLargest(Equilibrium& largest, const Equilibrium& e)
{
    largest.X = std::max(largest.X, e.X);
    largest.Y = std::max(largest.Y, e.Y);
    largest.Z = std::max(largest.Z, e.Z);
    largest.MX = std::max(largest.MX, e.MX);
    largest.MY = std::max(largest.MY, e.MY);
    largest.MZ = std::max(largest.MZ, e.MZ);
}

// The summary lines of the largest residuals and the largest dummy member force,
// handed to post(text, level, colour) in order.
template <class Post>
void PostEquilibriumSummary(Post&& post, const Equilibrium& largest, double largestDummyForce)
{
    post("Equilibrium check summary (kip, kip in)", OutputLevel::Minimum, LineColour::Black);
    post("      X         Y         Z         MX        MY        MZ", OutputLevel::Minimum, LineColour::Black);
    const double maxima[6] = {largest.X, largest.Y, largest.Z, largest.MX, largest.MY, largest.MZ};
    std::string values;
    for (int i = 0; i < 6; ++i) {
        if (i) values += " ";
        values += FormatColumnReal(9, "%.3f", maxima[i]);
    }
    post(values, OutputLevel::Minimum, LineColour::Blue);
    post(Format("Maximum force in dummy member = %.3f kips", largestDummyForce), OutputLevel::Minimum,
         LineColour::Blue);
}
