/*
 * Sizes one tower leg panel: it places the leg and diagonal from height, slope and width, works
 * out their capacity and slenderness, then designs the redundant members that brace them and adds
 * up the weight. Results are computed on demand. Getters call the calculations, these call
 * BuildGeometry first, and done flags keep the outcome until Reset clears it. Redundant records
 * point into the placed patterns, so both must be dropped together. The sizing methods at the end
 * try candidate redundants against the same geometry and return a weight, or kMissingValue when no
 * complete answer exists.
 */
#include "design/legdesigner/LegDesignCalc.h"

#include "analysis/RedundantDesign.h"
#include "design/legdesigner/LegDesignModel.h"
#include "design/legdesigner/LegDesignerLeg.h"
#include "generation/Capacity.h"
#include "model/LegPattern.h"
#include "model/LegPatternData.h"
#include "model/Material.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/NumberText.h"
#include "model/Redundant.h"
#include "model/SectionV9.h"

#include <algorithm>
#include <cmath>

namespace {

// Both sizing methods compare Klr with this bound; a value of exactly 250 still passes.
constexpr double kRedundantKlrLimit = 250.0;

double Distance(const dblPoint3D& a, const dblPoint3D& b) { return GetDistance(a.x, a.y, a.z, b.x, b.y, b.z); }

double DistanceFromOrigin(const dblPoint3D& a) { return VectorLength(a.x, a.y, a.z); }

// |sin| of the angle at a between a->b and a->c.
double SineAt(const dblPoint3D& a, const dblPoint3D& b, const dblPoint3D& c)
{
    return std::fabs(GetSinAngle(a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z, 1));
}

// A slenderness term; a radius that is not above 0 makes the member as slender
// as can be (never a division by zero).
double SlendernessTerm(double length, double radius) { return radius > 0.0 ? length / radius : kMissingValue; }

// E x A / (12 x length): 0 without a section, a material or a length.
double AxialStiffness(const CLegDesignCalc::RedundantCalcstruct& record)
{
    if (!record.Section || !record.Material || record.Length == 0.0) return 0.0;
    return record.Material->E * record.Section->Area / (12.0 * record.Length);
}

// Horizontal and vertical extent of a member.
void Extents(const dblPoint3D& from, const dblPoint3D& to, double& horizontal, double& vertical)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    horizontal = std::sqrt(dx * dx + dy * dy);
    vertical = std::fabs(to.z - from.z);
}

// Searching backwards from position 0 can match only at the very start, so the rest of the text is
// never scanned.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

} // namespace

// ---------------------------------------------------------------- helpers

LegCapacityResult CalculateLegMemberCapacity(const CSectionV9* section, const CMaterial* material, double lengthX,
                                             double lengthZ, StressMethodCode stressMethod, int memberType)
{
    // Without a section or material the caller gets this default result and no capacity run takes
    // place.
    LegCapacityResult result;
    if (!section || !material) return result;
    // The group is a throwaway local that the capacity object reaches through a pointer, so it has
    // to stay alive until Calculate has returned and the results are copied out.
    CMemberGroup group;
    group.MemberGroup = "A";
    group.MType = memberType;
    // The capacity calculation reads the group through non-const pointers but
    // writes only the group itself.
    group.Section = const_cast<CSectionV9*>(section);
    group.Material = const_cast<CMaterial*>(material);
    group.BracedLengthX = lengthX;
    group.BracedLengthZ = lengthZ;
    CCapacity capacity;
    capacity.MemberGroup = &group;
    capacity.Calculate(stressMethod);
    result.Capacity = capacity.CompressionCapacity;
    result.KLRx = capacity.KLRx;
    result.KLRz = capacity.KLRz;
    result.KLRt = capacity.KLRt;
    return result;
}

// Codes other than 0 and 1 give an empty name instead of reaching the lookup.
std::string LegPatternNameOf(int code) { return code == 0 || code == 1 ? GetLegPatternName(code) : std::string(); }

// Diagonal codes 0 to 3 sit 100 above the leg codes in the shared name lookup, so code 2 asks for
// 102. Anything outside the range gives an empty name.
std::string DiagonalPatternNameOf(int code)
{
    return code >= 0 && code <= 3 ? GetLegPatternName(100 + code) : std::string();
}

// Moves the label at one position to its neighbour in the model's order. A short list is first
// filled with "Def": position 2 on an empty list makes three "Def" entries and then steps the
// third. A negative position changes nothing.
void StepRedundantLabel(const CLegDesignModel& model, int position, StringList& labels, bool next)
{
    if (position < 0) return;
    while (labels.size() < static_cast<std::size_t>(position) + 1) labels.push_back("Def");
    // Taken only after the list has grown, because push_back may move the strings and leave an
    // earlier reference dangling.
    std::string& label = labels[static_cast<std::size_t>(position)];
    label = model.GetAdjacentRedundantLabel(label, next);
}

const std::string& CLegDesignCalc::RedundantCalcstruct::FromJoint() const
{
    // A static empty string lets the method return a reference that outlives the call when the
    // record has no member.
    static const std::string none;
    return Member ? Member->From : none;
}

const std::string& CLegDesignCalc::RedundantCalcstruct::ToJoint() const
{
    static const std::string none;
    return Member ? Member->To : none;
}

// ---------------------------------------------------------------- record

CLegDesignCalc::CLegDesignCalc(const CLegDesignModel* model) : model_(model) { Reset(); }

CLegDesignCalc::~CLegDesignCalc() { Reset(); }

void CLegDesignCalc::SetModel(const CLegDesignModel* model)
{
    model_ = model;
    Reset();
}

// Drops all computed state, so the next getter starts again from the inputs. It leaves invalid_
// alone, since BuildGeometry sets that afresh on its next run.
void CLegDesignCalc::Reset()
{
    geometryBuilt_ = 0;
    legCapacityDone_ = diagonalCapacityDone_ = membersDone_ = weightDone_ = 0;
    legLength_ = legWeightLength_ = legCapacity_ = legKlr_ = 0.0;
    diagonalLength_ = diagonalCapacity_ = diagonalKlr_ = 0.0;
    legMaterial_ = diagonalMaterial_ = nullptr;
    legSection_ = diagonalSection_ = nullptr;
    legPattern_ = diagonalPattern_ = nullptr;
    legWeight_ = diagonalWeight_ = redundantWeight_ = totalWeight_ = 0.0;
    // The records hold raw pointers to members inside these instances, so the record lists have to
    // be cleared in the same call.
    legInstance_.reset();
    diagonalInstance_.reset();
    legRecords_.clear();
    diagonalRecords_.clear();
}

// Takes over the other record's inputs but none of its results; the Reset at the end makes this
// record place its own patterns and build its own redundant records.
void CLegDesignCalc::CopyFrom(const CLegDesignCalc& other)
{
    Owner = other.Owner;
    model_ = other.model_;
    Name = other.Name;
    TopHeight = other.TopHeight;
    Height = other.Height;
    BottomHeight = other.BottomHeight;
    StubHeight = other.StubHeight;
    Width = other.Width;
    Slope = other.Slope;
    StressMethod = other.StressMethod;
    WeightFactor = other.WeightFactor;
    Stagger = other.Stagger;
    LegBracePoints = other.LegBracePoints;
    LegForce = other.LegForce;
    LegMaterialNumber = other.LegMaterialNumber;
    LegSectionId = other.LegSectionId;
    LegRedundantLabels = other.LegRedundantLabels;
    LegPatternName = other.LegPatternName;
    DiagonalBracePoints = other.DiagonalBracePoints;
    DiagonalForce = other.DiagonalForce;
    DiagonalMaterialNumber = other.DiagonalMaterialNumber;
    DiagonalSectionId = other.DiagonalSectionId;
    DiagonalRedundantLabels = other.DiagonalRedundantLabels;
    DiagonalPatternName = other.DiagonalPatternName;
    invalid_ = 0;
    Reset();
}

void CLegDesignCalc::SetText(int id, const std::string& text)
{
    switch (id) {
    case kName:
        Name = text;
        if (Owner) Owner->Data.Name = text;
        break;
    case kLegPatternName:
        // The placed pattern and everything derived from it depend on this name, so the cached
        // results have to go.
        LegPatternName = text;
        Reset();
        break;
    case kDiagonalPatternName:
        DiagonalPatternName = text;
        Reset();
        break;
    default: break;
    }
}

// Inputs are returned as they stand, while computed values first trigger their calculation. With
// invalid geometry those stay at the 0 that Reset gave them, and an unknown id also returns 0.
double CLegDesignCalc::GetValue(int id)
{
    switch (id) {
    case kTopHeight: return TopHeight;
    case kHeight: return Height;
    case kBottomHeight: return BottomHeight;
    case kStubHeight: return StubHeight;
    case kWidth: return Width;
    case kSlope: return Slope;
    case kLegForce: return LegForce;
    case kDiagonalForce: return DiagonalForce;
    case kLegLength: CalculateLegCapacity(); return legLength_;
    case kLegWeightLength: CalculateLegCapacity(); return legWeightLength_;
    case kLegCapacity: CalculateLegCapacity(); return legCapacity_;
    case kLegKlr: CalculateLegCapacity(); return legKlr_;
    case kDiagonalLength: CalculateDiagonalCapacity(); return diagonalLength_;
    case kDiagonalCapacity: CalculateDiagonalCapacity(); return diagonalCapacity_;
    case kDiagonalKlr: CalculateDiagonalCapacity(); return diagonalKlr_;
    case kTotalWeight: return GetTotalWeight();
    default: return 0.0;
    }
}

void CLegDesignCalc::BuildGeometry()
{
    // Inputs change only through Reset and the model is read-only, so a second
    // build would resolve and place the same things; the records keep pointing
    // into the placed patterns, which therefore stay until Reset.
    if (geometryBuilt_) return;
    // Set before the checks, so a failed build is not retried either: invalid_ then holds until
    // Reset.
    geometryBuilt_ = 1;
    invalid_ = 0;
    if (model_) {
        if (!legMaterial_) legMaterial_ = model_->GetMaterial(LegMaterialNumber);
        if (!legSection_) legSection_ = model_->FindSectionById(LegSectionId);
        if (!diagonalMaterial_) diagonalMaterial_ = model_->GetMaterial(DiagonalMaterialNumber);
        if (!diagonalSection_) diagonalSection_ = model_->FindSectionById(DiagonalSectionId);
    }
    // Writing the tests as !(x > 0) also rejects NaN, which a plain x <= 0 would let through.
    if (!Silent && (!legMaterial_ || !legSection_ || !diagonalMaterial_ || !diagonalSection_ || !(Width > 0.0) ||
                    !(Slope > 0.0)))
        invalid_ = 1;
    // A silent record checks nothing, but a slope of 0 still has no geometry.
    if (invalid_ || Slope == 0.0) {
        invalid_ = 1;
        return;
    }

    const double h = TotalHeight();
    // Slope is the rise per unit of horizontal offset, applied along both x and y, with the
    // support at the origin. With h = 16, Slope = 8 and Width = 4, c is 2, so the leg top is (2,
    // 2, 16), the right top (6, 2, 16) and the left top (2, 6, 16).
    const double c = h / Slope;
    topOfLeg_ = {c, c, h};
    topRight_ = {c + Width, c, h};
    topLeft_ = {c, c + Width, h};
    support_ = {0.0, 0.0, 0.0};

    // A pattern name the model does not know is no error: there is no instance, hence no
    // redundants, and the main members can still be calculated. A known pattern that cannot be
    // placed makes the whole record invalid.
    const auto place = [&](const std::string& name, int bracePoints, const CLegPattern*& pattern,
                           std::unique_ptr<CLegPatternJointsAndMembers>& instance) {
        instance.reset();
        pattern = model_ ? model_->FindLegPattern(name) : nullptr;
        if (!pattern) return;
        instance = pattern->GetJointsAndMembers(bracePoints, &topOfLeg_, &topRight_, &topLeft_, &support_);
        if (!instance) invalid_ = 1;
    };
    place(LegPatternName, LegBracePoints, legPattern_, legInstance_);
    place(DiagonalPatternName, DiagonalBracePoints, diagonalPattern_, diagonalInstance_);
}

void CLegDesignCalc::CalculateLegCapacity()
{
    if (legCapacityDone_) return;
    // Marked done before the geometry check, so an invalid record keeps zeros until Reset without
    // trying again.
    legCapacityDone_ = 1;
    BuildGeometry();
    if (invalid_) return;
    const double h = TotalHeight();
    const double s = Slope;
    // True leg length per unit of height. The leg runs from the origin to (h/s, h/s, h), so its
    // length is h x sqrt(1 + 2/s²). With s = 8 the factor is about 1.0155, and a height of 16
    // gives about 16.25.
    const double run = std::sqrt(s * s + 2.0) / s;
    legLength_ = h * run;
    // n brace points cut the leg into n + 1 equal unbraced lengths; 3 points on a length of 16
    // leave 4.
    const double braced = legLength_ / (LegBracePoints + 1);
    // A silent record without a resolved section or material keeps its lengths
    // and has no capacity.
    const LegCapacityResult r =
        CalculateLegMemberCapacity(legSection_, legMaterial_, braced, braced, StressMethod);
    legCapacity_ = r.Capacity;
    legKlr_ = std::max(r.KLRz, r.KLRt);
    // The weight leaves out the bottom and stub heights, measured along the slope, while the
    // capacity above uses the full length.
    legWeightLength_ = run * (h - BottomHeight - StubHeight);
    legWeight_ = legSection_ ? legWeightLength_ * legSection_->Weight : 0.0;
}

// Follows the leg calculation, but the unbraced lengths in the two directions can differ, because
// the brace points of the leg and of the diagonal both count.
void CLegDesignCalc::CalculateDiagonalCapacity()
{
    if (diagonalCapacityDone_) return;
    BuildGeometry();
    if (invalid_) return;
    const double h = TotalHeight();
    const double c = h / Slope;
    // Distance from the support at the origin to the right top point (c + Width, c, h). With c =
    // 2, Width = 4 and h = 16 it is sqrt(36 + 256 + 4), about 17.2.
    diagonalLength_ = std::sqrt((Width + c) * (Width + c) + h * h + c * c);
    // Here a is the spacing from the diagonal's own brace points and b the spacing from the leg's,
    // both measured along the diagonal.
    const double a = diagonalLength_ / (DiagonalBracePoints + 1);
    const double b = diagonalLength_ / (LegBracePoints + 1);
    // The 1.2 increase needs both the stagger setting and different numbers of brace points; equal
    // numbers leave the length as it is.
    const double f = Stagger && LegBracePoints != DiagonalBracePoints ? 1.2 : 1.0;
    // The length is already stored at this point, so a record without a section or material still
    // reports it, with its capacity left at 0.
    if (!diagonalSection_ || !diagonalMaterial_) return;
    double first, second;
    // Shape type 7 ties each spacing to a fixed direction, while other shapes take the longer
    // spacing first. With length 20, 3 diagonal points, 1 leg point and stagger, a = 5 and b = 10:
    // type 7 gets 6 and 10, the others get 12 and 5.
    if (diagonalSection_->ShapeType == 7) {
        first = f * a;
        second = b;
    } else {
        first = f * std::max(a, b);
        second = std::min(a, b);
    }
    const LegCapacityResult r =
        CalculateLegMemberCapacity(diagonalSection_, diagonalMaterial_, first, second, StressMethod);
    diagonalCapacity_ = r.Capacity;
    diagonalKlr_ = std::max(r.KLRx, r.KLRz);
    diagonalWeight_ = diagonalLength_ * diagonalSection_->Weight;
    diagonalCapacityDone_ = 1;
}

double CLegDesignCalc::GetTotalWeight()
{
    // The sum needs all three partial weights, so the calculations below run before it. An invalid
    // record never sets the flag and returns the 0 from Reset.
    if (weightDone_) return totalWeight_;
    BuildGeometry();
    if (!invalid_) {
        CalculateLegCapacity();
        CalculateDiagonalCapacity();
        BuildMembers();
        // One leg diagonal counts, while the redundant weight covers the
        // members of both leg faces. The optimiser's own estimate counts two.
        totalWeight_ = (legWeight_ + diagonalWeight_ + redundantWeight_) * WeightFactor;
        weightDone_ = 1;
    }
    return totalWeight_;
}

// ---------------------------------------------------------------- redundant records

std::unique_ptr<CLegDesignCalc::RedundantCalcstruct> CLegDesignCalc::NewRedundant(const PatternMember& member,
                                                                                 const std::string& legName)
{
    auto record = std::make_unique<RedundantCalcstruct>();
    record->MemberLabel = member.Label;
    record->Label = legName + "_" + member.Label;
    // A borrowed pointer: the record must not outlive the instance that owns the member.
    record->Member = &member;
    record->From = member.FromPoint;
    record->To = member.ToPoint;
    record->KzText = member.kz;
    record->KxText = member.kx;
    return record;
}

// Works in two passes. The first makes one record per distinct member label, and the second
// designs them, because the required strength of a record depends on the other records that meet
// it at a joint.
void CLegDesignCalc::GenerateRecords(const CLegPatternJointsAndMembers* instance, RedundantList& records,
                                     const StringList& labels)
{
    if (!instance) return;
    for (const PatternMember& member : instance->GetMembers()) {
        if (member.Label.empty()) continue;
        const std::string label = Name + "_" + member.Label;
        const auto found = std::find_if(records.begin(), records.end(),
                                        [&label](const auto& record) { return record->Label == label; });
        if (found != records.end()) {
            RedundantCalcstruct& record = **found;
            // Members that share a label share one design, and the count multiplies its weight.
            // The record keeps the end points and joints of the first such member.
            ++record.Count;
            // For crossed members the first repeat is taken as the other half of the cross; its
            // ends later locate the crossing point. Further repeats raise only the count.
            if (member.kz == "X" && !record.HasPartner()) {
                record.PartnerFrom = member.FromPoint;
                record.PartnerTo = member.ToPoint;
            }
            continue;
        }
        records.push_back(NewRedundant(member, Name));
    }
    // Labels are matched to records by position. With 5 records and 3 labels, the last two records
    // get "Def".
    for (std::size_t i = 0; i < records.size(); ++i)
        DesignRedundant(*records[i], i < labels.size() ? labels[i] : std::string("Def"));
}

void CLegDesignCalc::BuildMembers()
{
    if (membersDone_) return;
    // Set first, so an invalid geometry leaves empty lists until Reset instead of being tried on
    // every access.
    membersDone_ = 1;
    // DesignRedundant adds to this sum, so it has to start from 0 here.
    redundantWeight_ = 0.0;
    legRecords_.clear();
    diagonalRecords_.clear();
    BuildGeometry();
    if (invalid_) return;
    GenerateRecords(legInstance_.get(), legRecords_, LegRedundantLabels);
    GenerateRecords(diagonalInstance_.get(), diagonalRecords_, DiagonalRedundantLabels);
    // While the records were being designed, those later in the list had no section yet and
    // counted with zero stiffness, which made the share of the earlier ones too large. This second
    // pass repeats the force split with all sections known.
    if (LegForce != 0.0 && !legRecords_.empty()) RecalculateLegRequiredStrengths();
    if (DiagonalForce != 0.0 && !diagonalRecords_.empty()) RecalculateDiagonalRequiredStrengths();
}

// Builds the records when needed. An index outside the list gives null, and the pointer is valid
// only until Reset clears the records.
CLegDesignCalc::RedundantCalcstruct* CLegDesignCalc::GetLegRedundant(int n)
{
    BuildMembers();
    return n >= 0 && static_cast<std::size_t>(n) < legRecords_.size() ? legRecords_[n].get() : nullptr;
}

CLegDesignCalc::RedundantCalcstruct* CLegDesignCalc::GetDiagonalRedundant(int n)
{
    BuildMembers();
    return n >= 0 && static_cast<std::size_t>(n) < diagonalRecords_.size() ? diagonalRecords_[n].get() : nullptr;
}

// Fills in one record from the redundant with the given label: slenderness, strength, worker load
// ratio and required strength. When no section or material is found, only the length and label are
// set and the record adds no weight.
void CLegDesignCalc::DesignRedundant(RedundantCalcstruct& record, const std::string& redundantLabel)
{
    record.Length = Distance(record.From, record.To);
    record.RedundantLabel = redundantLabel;
    if (const CRedundant* redundant = model_ ? model_->FindRedundant(redundantLabel) : nullptr) {
        record.Section = redundant->Section;
        record.Material = redundant->Material;
    }
    if (!record.Section || !record.Material) return;

    record.Weight = record.Section->Weight * record.Length;
    redundantWeight_ += record.Count * record.Weight;
    // Has to come before the strength, which uses the KxFactor and KzFactor set here.
    CalculateRedundantSlenderness(record, StressMethod);
    record.Strength = CalculateLegMemberCapacity(record.Section, record.Material, record.Length * record.KxFactor,
                                                 record.Length * record.KzFactor, StressMethod)
                          .Capacity;
    double h, v;
    Extents(record.From, record.To, h, v);
    // Worker load is checked only on members flatter than 45 degrees. h > v also means the length
    // is above 0, so the division below is sound.
    if (h > v && model_) {
        // A crossed member carries half the worker load. The weight passed on is scaled by h /
        // Length: with length 5, h = 4 and weight 15, it is 12 / 1000 = 0.012.
        const double load = record.KzText == "X" ? model_->WorkerLoad() / 2.0 : model_->WorkerLoad();
        record.WorkerLoadRatio = CalculateBendingRatio(12.0 * h, (h / record.Length) * record.Weight / 1000.0,
                                                       record.Section, record.Material, load, model_->WorkerSF());
    }
    const bool diagonalFace = record.Member && record.Member->Face == "D";
    record.RequiredStrength = diagonalFace ? DiagonalFaceRequiredStrength(record) : LegFaceRequiredStrength(record);
}

// Sets the two length factors and the governing Klr. Crossed members get their factors from the
// position of the crossing point, others from the text in the pattern.
void CLegDesignCalc::CalculateRedundantSlenderness(RedundantCalcstruct& record, StressMethodCode stressMethod)
{
    if (record.KzText == "X") {
        double p, q;
        // The lines joining the ends of the two crossed members form similar triangles, so p / (p
        // + q) is the part of the length on the To side of the crossing. Without a partner, the
        // distances of the two ends from the support give the same ratio.
        if (record.HasPartner()) {
            p = Distance(record.PartnerFrom, record.To);
            q = Distance(record.From, record.PartnerTo);
        } else {
            p = DistanceFromOrigin(record.To);
            q = DistanceFromOrigin(record.From);
        }
        // Both ends at the support: no crossing point, the whole length counts.
        const double m = p + q > 0.0 ? p / (p + q) : 1.0;
        // The longer part governs. With p = 6 and q = 4 the parts are 0.6 and 0.4: KzFactor is
        // 0.6, and KxFactor is 0.6 as well, or 0.6 + 0.5 x 0.4 = 0.8 under ASCE10.
        const double big = std::max(m, 1.0 - m);
        const double small = std::min(m, 1.0 - m);
        record.KzFactor = big;
        record.KxFactor = stressMethod == StressMethodCode::ASCE10 ? big + 0.5 * small : big;
    } else {
        const double kx = ParseLeadingDouble(record.KxText);
        const double kz = ParseLeadingDouble(record.KzText);
        // A factor that does not parse to a number above 0 counts as 1, the full length.
        record.KxFactor = kx > 0.0 ? kx : 1.0;
        record.KzFactor = kz > 0.0 ? kz : 1.0;
    }
    const double length = record.Length * 12.0;
    if (!record.Section) {
        record.Klr = 0.0;
        return;
    }
    const CSectionV9& s = *record.Section;
    // Shape type 7 pairs the z factor with Rx and the x factor with Ry; other shapes pair x with
    // Rx and z with Rz. The larger of the two ratios governs.
    if (s.ShapeType == 7)
        record.Klr = std::max(SlendernessTerm(length * record.KzFactor, s.Rx),
                              SlendernessTerm(length * record.KxFactor, s.Ry));
    else
        record.Klr = std::max(SlendernessTerm(length * record.KxFactor, s.Rx),
                              SlendernessTerm(length * record.KzFactor, s.Rz));
}

// Collects the other leg records that touch the joint at the chosen end, compared by joint name. A
// record is searched by the joints of its first member only, so repeats with the same label add no
// entries.
void CLegDesignCalc::FindLegRedundantsAtJoint(const RedundantCalcstruct& record,
                                              std::vector<const RedundantCalcstruct*>& list, bool atFrom) const
{
    list.clear();
    const std::string& joint = atFrom ? record.FromJoint() : record.ToJoint();
    for (const auto& other : legRecords_)
        if (other.get() != &record && (other->FromJoint() == joint || other->ToJoint() == joint))
            list.push_back(other.get());
}

void CLegDesignCalc::FindDiagonalRedundantsAtJoint(const RedundantCalcstruct& record,
                                                   std::vector<const RedundantCalcstruct*>& list,
                                                   bool atFrom) const
{
    list.clear();
    const std::string& joint = atFrom ? record.FromJoint() : record.ToJoint();
    for (const auto& other : diagonalRecords_)
        if (other.get() != &record && (other->FromJoint() == joint || other->ToJoint() == joint))
            list.push_back(other.get());
}

// The joint name tells which main member is braced there: "L" means the leg and "D" the diagonal.
// The force is a fraction of that member's force, set by its slenderness, so its capacity is
// calculated first. Other joints carry none.
double CLegDesignCalc::BracedForceAtLegFaceJoint(const std::string& joint)
{
    if (StartsWith(joint, "L")) {
        CalculateLegCapacity();
        return BracingForceFraction(legKlr_) * LegForce;
    }
    if (StartsWith(joint, "D")) {
        CalculateDiagonalCapacity();
        return BracingForceFraction(diagonalKlr_) * DiagonalForce;
    }
    return 0.0;
}

double CLegDesignCalc::BracedForceAtDiagonalFaceJoint(const std::string& joint)
{
    // On the diagonal face only the diagonal is braced, and joints whose names begin with "D0"
    // take no bracing force.
    if (StartsWith(joint, "D") && !StartsWith(joint, "D0")) {
        CalculateDiagonalCapacity();
        return BracingForceFraction(diagonalKlr_) * DiagonalForce;
    }
    return 0.0;
}

// At each end, the bracing force is shared among the redundants meeting there in proportion to
// stiffness times the sine of their angle to the line towards the support. The larger end force is
// returned, and both are handed back through atFrom and atTo.
double CLegDesignCalc::FaceRequiredStrength(const RedundantCalcstruct& record, bool diagonalFace, double& atFrom,
                                            double& atTo)
{
    const dblPoint3D support{0.0, 0.0, 0.0};
    const double own = AxialStiffness(record);
    std::vector<const RedundantCalcstruct*> others;
    const auto atEnd = [&](bool fromEnd) {
        const dblPoint3D& a = fromEnd ? record.From : record.To;
        const dblPoint3D& b = fromEnd ? record.To : record.From;
        const std::string& joint = fromEnd ? record.FromJoint() : record.ToJoint();
        const double s = SineAt(a, b, support);
        const double ownShare = s * own;
        if (diagonalFace)
            FindDiagonalRedundantsAtJoint(record, others, fromEnd);
        else
            FindLegRedundantsAtJoint(record, others, fromEnd);
        double sum = 0.0;
        for (const RedundantCalcstruct* o : others) {
            // The other record may meet the joint with either end, so its direction is taken
            // towards the opposite one.
            const dblPoint3D& far = o->FromJoint() == joint ? o->To : o->From;
            sum += SineAt(a, far, support) * AxialStiffness(*o);
        }
        // An end along the braced member, or one where no stiffness meets,
        // takes no share.
        if (s == 0.0 || sum + ownShare == 0.0) return 0.0;
        const double share = ownShare / (sum + ownShare);
        const double braced =
            diagonalFace ? BracedForceAtDiagonalFaceJoint(joint) : BracedForceAtLegFaceJoint(joint);
        // Dividing by the sine turns the share across the braced member into force along the
        // redundant. With s = 0.5, own stiffness 100, a sum of 50 from the others and a bracing
        // force of 10, the share is 50 / 100 and the result 10 x 0.5 / 0.5 = 10.
        return braced * share / s;
    };
    atFrom = atEnd(true);
    atTo = atEnd(false);
    return std::max(atFrom, atTo);
}

double CLegDesignCalc::LegFaceRequiredStrength(const RedundantCalcstruct& record)
{
    // The separate end values are not needed here; the recalculation methods below are the ones
    // that store them.
    double a, b;
    return FaceRequiredStrength(record, false, a, b);
}

double CLegDesignCalc::DiagonalFaceRequiredStrength(const RedundantCalcstruct& record)
{
    double a, b;
    return FaceRequiredStrength(record, true, a, b);
}

void CLegDesignCalc::RecalculateLegRequiredStrengths()
{
    for (const auto& record : legRecords_)
        record->RequiredStrength =
            FaceRequiredStrength(*record, false, record->RequiredStrengthFrom, record->RequiredStrengthTo);
}

void CLegDesignCalc::RecalculateDiagonalRequiredStrengths()
{
    for (const auto& record : diagonalRecords_)
        record->RequiredStrength =
            FaceRequiredStrength(*record, true, record->RequiredStrengthFrom, record->RequiredStrengthTo);
}

// ---------------------------------------------------------------- sizing

const CRedundant* CLegDesignCalc::FindAdequateRedundant(const PatternMember& member,
                                                        const std::vector<const CRedundant*>& candidates,
                                                        double length) const
{
    double h, v;
    Extents(member.FromPoint, member.ToPoint, h, v);
    for (const CRedundant* candidate : candidates) {
        // An entry without a section ends the search instead of being passed over.
        if (!candidate || !candidate->Section) return nullptr;
        std::unique_ptr<RedundantCalcstruct> trial = NewRedundant(member, Name);
        trial->Section = candidate->Section;
        trial->Material = candidate->Material;
        // The slenderness uses the length supplied by the caller, while the end points still
        // decide the crossing ratio and whether the member is flat enough for the worker load
        // check.
        trial->Length = length;
        CalculateRedundantSlenderness(*trial, StressMethod);
        if (trial->Klr > kRedundantKlrLimit) continue;
        if (h > v) {
            // This check uses fixed loads, a fixed factor of 1.5 and no own weight, unlike
            // DesignRedundant, which takes the load and factor from the model.
            const double load = member.kz == "X" ? 125.0 : 250.0;
            if (CalculateBendingRatio(12.0 * h, 0.0, candidate->Section, candidate->Material, load, 1.5) > 1.0)
                continue;
        }
        return candidate;
    }
    return nullptr;
}

// Picks the first adequate candidate for each distinct member label and returns the total weight.
// One member that cannot be sized makes the whole result kMissingValue, and labels may then hold
// only part of the list.
double CLegDesignCalc::SizeRedundants(const CLegPatternJointsAndMembers* instance, bool rightFaceOnly,
                                      StringList& labels, const std::vector<const CRedundant*>& candidates)
{
    if (!instance) return kMissingValue;
    labels.clear();
    double weight = 0.0;
    StringList sized;
    const auto& members = instance->GetMembers();
    for (const PatternMember& member : members) {
        if (member.Label.empty()) return kMissingValue;
        if (rightFaceOnly && member.Face != "R") continue;
        if (!instance->FindPoint(member.From) || !instance->FindPoint(member.To)) return kMissingValue;
        // Labels are added in the order in which member labels first appear. Without the face
        // filter this is also the order in which GenerateRecords reads them by position.
        if (std::find(sized.begin(), sized.end(), member.Label) != sized.end()) continue;
        const CRedundant* chosen = nullptr;
        double length = 0.0;
        for (const CRedundant* candidate : candidates) {
            if (!candidate || !candidate->Section) return kMissingValue;
            std::unique_ptr<RedundantCalcstruct> trial = NewRedundant(member, Name);
            DesignRedundant(*trial, candidate->Redundant);
            // A candidate has to pass all three tests: slenderness, worker load and bracing force.
            if (trial->Klr <= kRedundantKlrLimit && trial->WorkerLoadRatio <= 1.0 &&
                trial->RequiredStrength <= trial->Strength) {
                chosen = candidate;
                length = trial->Length;
                break;
            }
        }
        if (!chosen) return kMissingValue;
        labels.push_back(chosen->Redundant);
        sized.push_back(member.Label);
        // Counts the label over the whole pattern, including faces the filter skipped, so sizing
        // one face still weighs them all. Two members of length 5 at a section weight of 3 add 30.
        const auto count = std::count_if(members.begin(), members.end(),
                                         [&member](const PatternMember& m) { return m.Label == member.Label; });
        weight += static_cast<double>(count) * length * chosen->Section->Weight;
    }
    return weight * WeightFactor;
}

double CLegDesignCalc::SizeLegRedundants(StringList& labels, const std::vector<const CRedundant*>& candidates)
{
    // Places the pattern first; if that gives no instance, SizeRedundants returns kMissingValue
    // and leaves labels untouched.
    BuildGeometry();
    return SizeRedundants(legInstance_.get(), true, labels, candidates);
}

double CLegDesignCalc::SizeDiagonalRedundants(StringList& labels, const std::vector<const CRedundant*>& candidates)
{
    BuildGeometry();
    // No face filter here: members on all faces of the diagonal pattern are sized.
    return SizeRedundants(diagonalInstance_.get(), false, labels, candidates);
}
