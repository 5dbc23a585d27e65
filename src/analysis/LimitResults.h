#pragma once
// What the limit and CVA windows and tools show, computed from a model's
// results without any window: the summary of a capacity variation analysis,
// the curves of the load history window, and the curves of the limit-curve
// and CVA-curve dialogs.
//
// Units: load factors dimensionless, forces in kips, displacements in inches.
// Everything here reads the model on the caller's thread (the user-interface
// thread after an analysis has completed); nothing is kept.

#include "analysis/ResultData.h"
#include "model/Common.h"

#include <memory>
#include <string>
#include <vector>

class CModelData;
class CMemberGroup;
class CRandom;

// ---- capacity variation analysis

// The collapse load factors (incremented factors) of the runs that completed.
struct CVASummary {
    int Runs = 0;
    int Failed = 0;
    double Mean = 0.0;
    double StdDev = 0.0; // over n - 1; 0 with fewer than two completed runs
    double Min = 0.0;
    double Max = 0.0;
};
CVASummary SummarizeCVARuns(const std::vector<std::unique_ptr<CVACLFInfo>>& runs);

// ---- curves

struct LimitGraphPoint {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const LimitGraphPoint&) const = default;
};

struct GraphCurve {
    int Number = 0; // 1, 2, ... in drawing order
    std::vector<LimitGraphPoint> Points;
};

// ---- load history window

enum class LimitDisplacementComponent { X, Y, Z, Resultant };
// "X", "Y", "Z"; any other text is the resultant.
LimitDisplacementComponent DisplacementComponentFromText(const std::string& text);

// For the member-group rows selected in body `body` (their record lines): one
// curve per member with a load history, in line order and the group's member
// order, of (load factor, axial force) from the limit configuration.
std::vector<GraphCurve> LoadHistoryMemberCurves(CModelData& model, int body, const StringList& groupLines);
// For the joint rows selected in body `body`: one curve for each joint and each
// joint it generated (found in the body, whose joints keep their record lines),
// of (incremented load factor, displacement component) at every recorded pair
// of the limit configuration's deflections of the same joint label.
std::vector<GraphCurve> LoadHistoryJointCurves(CModelData& model, int body, const StringList& jointLines,
                                               LimitDisplacementComponent component);
// "Limit Load History, Member Group %s" for exactly one selected group line
// found in the body, else "Limit Load History" (`current` when one line is
// selected but the body has no such group).
std::string LoadHistoryCaption(CModelData& model, int body, const StringList& groupLines, const std::string& current);
// The caption while the pointer is over a point (forces or displacements),
// and "Load History" without a point.
std::string LoadHistoryPointCaption(bool forces, const LimitGraphPoint* point);

// ---- limit curve and CVA curve dialogs

// Load-shortening shape class of a section shape code: 0 single angles (2, 5,
// 24), 1 unequal single angle (6), 2 double angles (7, 8, 9, 25); -1 otherwise.
int LimitShapeClass(int sectionType);
// The 19 forces of the analytic load-shortening curve, shifted so that their
// peak equals the capacity (kips). Slenderness above 300 counts as 300.
void ComputeShorteningCurve(int shapeClass, double area, double slenderness, double capacity, double forces[19]);
// The analytic curve of a group as (shortening in inches, compression force):
// (0, 0) and 19 points; empty for a group without members, section of a class
// above or capacity.
std::vector<LimitGraphPoint> AnalyticShorteningCurve(const CMemberGroup& group);
// The curve number common to groups (0 = none, -1 = mixed); groups given by
// their numbers, 0 for a group without one.
int CommonCurveNumber(const std::vector<int>& numbers);
// Curve `curve` drawn for a group: its own scaled limit curve when that is its
// curve, else catalogue curve `curve` scaled to the group's capacity; the
// compression branch as (shortening, compression) or the tension branch.
std::vector<LimitGraphPoint> LimitCurveForGroup(CMemberGroup& group, int curve, bool tension);
// The members' (|deformation|, |axial force|) of the last limit analysis for
// the selected body's group with that record line, on one side.
std::vector<LimitGraphPoint> LimitAnalysisPoints(CModelData& model, int body, const std::string& groupLine, bool tension);
// The outline of the 15 histogram bars of a data set: four points per bar; empty
// for a set number out of range.
std::vector<LimitGraphPoint> CVAHistogramOutline(CRandom& random, int set);

// How one member of the limit configuration fared in load case loadCase: its
// capacities (the group's limit capacities, else its CCapacity's), its axial
// force, its change of length along the member (inches, elongation positive)
// and, when it can be rated, Norm = 0.05 x Delta / D with D = P L 12 / (A E)
// the axial deformation at capacity (P the tension capacity for elongation,
// else the compression capacity), the deflection ratio of mode 2 and the flag
// text. Force and Delta are there whenever the member has a result for the
// load case; a member without a capacity, or with no P, L, A or E, is not
// rated (and nothing is inf or nan). Shared by the limit report and the data
// viewer.
struct LimitMemberRating {
    bool HasCapacity = false;
    double CompressionCapacity = 0.0; // kips
    double TensionCapacity = 0.0;
    bool HasForce = false;
    double Force = 0.0;
    double Delta = 0.0;
    bool Rated = false;
    double Norm = 0.0;
    double DeflectionRatio = 0.0;
    std::string Flag; // "Overstressed Elastic Member", "Large Axial Elongation",
                      // "Large Axial Shortening", "Near Capacity" or ""
};
class CConfig;
class CMember;
LimitMemberRating RateLimitMember(const CConfig& config, const CMember& member, const CMemberGroup& group,
                                  int loadCase);
