#pragma once
// Element stiffness matrices of the linear and limit analyses, from plain member
// values so that they can be checked against closed forms.
//
// Frame element local degrees of freedom (1-based): end A 1 axial (local x),
// 2 local y, 3 local z, 4 rotation about x, 5 about y, 6 about z; end B 7 to 12.
// A release digit set for an end frees that rotation there (torsion, y, z).
// Units: length in feet (converted to inches here), E and G in ksi, A in in^2,
// Ix, Iy, J in in^4; stiffness in kip/in, kip and kip-in/rad.

struct FrameElementProperties {
    double lengthFeet = 0.0;
    double cx = 0.0, cy = 0.0, cz = 0.0; // direction cosines from end A to end B
    double betaDegrees = 0.0;            // rotation of the section about the member axis
    bool releaseA[3] = {false, false, false}; // torsion, y, z at end A
    bool releaseB[3] = {false, false, false};
    double E = 0.0, G = 0.0;
    double A = 0.0, Ix = 0.0, Iy = 0.0, J = 0.0;
};

inline constexpr double kDegreesToRadians = 0.0174532925199;
// Stiffness of a translational and a rotational artificial restraint.
inline constexpr double kTranslationalRestraintStiffness = 0.24166666666666667;
inline constexpr double kRotationalRestraintStiffness = 0.057295779513224454;

// True when the member lies along the global Y axis (sqrt(cx^2 + cz^2) <= 1e-5).
bool IsAlongYAxis(double cx, double cz);

// Fills the rotation matrix T and the local stiffness k (13 x 13 arrays indexed
// from 1), clearing both first. axialFactor scales the axial terms only.
// A zero length gives zero matrices rather than infinities.
void FrameElementMatrices(const FrameElementProperties& p, double T[13][13], double k[13][13], double axialFactor);

// Global 12 x 12 element matrix T^T k T.
void FrameElementGlobalMatrix(const FrameElementProperties& p, double axialFactor, double Kg[13][13]);

// Global 6 x 6 truss element s [[c c^T, -c c^T], [-c c^T, c c^T]] (indexed from 1).
void TrussElementMatrix(double s, double cx, double cy, double cz, double Kg[7][7]);
