/*
 * Builds frame and truss element stiffness matrices from plain member values, with no shared
 * state. For a frame element the local matrix is filled from axial, torsion and two bending parts,
 * then a rotation matrix is formed from the direction cosines and section angle, and the global
 * form combines both. Clearing comes first because released terms are left unwritten and must read
 * as zero. Index 0 of the local and rotation arrays is unused.
 */
#include "analysis/ElementMatrices.h"

#include "analysis/BandedSolver.h"

#include <cmath>
#include <cstring>

bool IsAlongYAxis(double cx, double cz) { return std::sqrt(cx * cx + cz * cz) <= 1e-5; }

namespace {

void SetSym(double k[13][13], int i, int j, double v)
{
    k[i][j] = v;
    k[j][i] = v;
}

// Bending in one local plane. d1, d2 are the translation and rotation of end A,
// d3, d4 those of end B; sign is +1 for the x-y plane, -1 for the x-z plane.
void Bending(double k[13][13], int d1, int r1, int d2, int r2, double EI, double L, bool relA, bool relB, double sign)
{
    // With both rotations released the member acts as a pin-ended bar, so it has neither moment
    // nor transverse stiffness in this plane.
    if (relA && relB) return;
    const double L2 = L * L, L3 = L2 * L;
    if (!relA && !relB) {
        SetSym(k, d1, d1, 12 * EI / L3);
        k[d2][d2] = 12 * EI / L3;
        SetSym(k, d1, d2, -12 * EI / L3);
        SetSym(k, d1, r1, sign * 6 * EI / L2);
        SetSym(k, d1, r2, sign * 6 * EI / L2);
        SetSym(k, r1, d2, -sign * 6 * EI / L2);
        SetSym(k, d2, r2, -sign * 6 * EI / L2);
        k[r1][r1] = 4 * EI / L;
        k[r2][r2] = 4 * EI / L;
        SetSym(k, r1, r2, 2 * EI / L);
        return;
    }
    // One released end leaves the condensed 3EI terms, and the released rotation's row and column
    // stay zero. For EI = 1000 and L = 10 the translation term is 3, against 12 with both ends
    // fixed.
    k[d1][d1] = 3 * EI / L3;
    k[d2][d2] = 3 * EI / L3;
    SetSym(k, d1, d2, -3 * EI / L3);
    if (relB) {
        SetSym(k, d1, r1, sign * 3 * EI / L2);
        SetSym(k, r1, d2, -sign * 3 * EI / L2);
        k[r1][r1] = 3 * EI / L;
    } else {
        SetSym(k, d1, r2, sign * 3 * EI / L2);
        SetSym(k, d2, r2, -sign * 3 * EI / L2);
        k[r2][r2] = 3 * EI / L;
    }
}

} // namespace

void FrameElementMatrices(const FrameElementProperties& p, double T[13][13], double k[13][13], double axialFactor)
{
    std::memset(T, 0, sizeof(double) * 13 * 13);
    std::memset(k, 0, sizeof(double) * 13 * 13);
    const double L = p.lengthFeet * 12.0;
    // The negated test also stops negative and NaN lengths, after the clearing, so T is zero as
    // well as k.
    if (!(L > 0.0)) return;

    const double axial = axialFactor * p.E * p.A / L;
    SetSym(k, 1, 1, axial);
    k[7][7] = axial;
    SetSym(k, 1, 7, -axial);

    // Torque is constant along the member, so a release at either end removes the torsional
    // stiffness altogether.
    if (!p.releaseA[0] && !p.releaseB[0]) {
        const double t = p.G * p.J / L;
        k[4][4] = t;
        k[10][10] = t;
        SetSym(k, 4, 10, -t);
    }
    // x-z plane: local z translation with rotation about y (EI = E Ix).
    Bending(k, 3, 5, 9, 11, p.E * p.Ix, L, p.releaseA[1], p.releaseB[1], -1.0);
    // x-y plane: local y translation with rotation about z (EI = E Iy).
    Bending(k, 2, 6, 8, 12, p.E * p.Iy, L, p.releaseA[2], p.releaseB[2], 1.0);

    const double b = p.betaDegrees * kDegreesToRadians;
    const double cb = std::cos(b), sb = std::sin(b);
    const double cx = p.cx, cy = p.cy, cz = p.cz;
    double R[3][3];
    R[0][0] = cx;
    R[0][1] = cy;
    R[0][2] = cz;
    // The general formulas divide by s, which vanishes along Y, so this case fixes the axes
    // directly. For cy = 1 and beta = 0, local y is (-1, 0, 0) and local z is (0, 0, 1).
    if (IsAlongYAxis(cx, cz)) {
        R[1][0] = -cy * cb;
        R[1][1] = 0.0;
        R[1][2] = sb;
        R[2][0] = cy * sb;
        R[2][1] = 0.0;
        R[2][2] = cb;
    } else {
        const double s = std::sqrt(cx * cx + cz * cz);
        R[1][0] = (-cx * cy * cb - sb * cz) / s;
        R[1][1] = cb * s;
        R[1][2] = (sb * cx - cz * cy * cb) / s;
        R[2][0] = (cx * cy * sb - cb * cz) / s;
        R[2][1] = -sb * s;
        R[2][2] = (cz * cy * sb + cb * cx) / s;
    }
    // The same rotation serves four triples: translations and rotations at each end.
    for (int blk = 0; blk < 4; ++blk)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) T[blk * 3 + i + 1][blk * 3 + j + 1] = R[i][j];
}

void FrameElementGlobalMatrix(const FrameElementProperties& p, double axialFactor, double Kg[13][13])
{
    double T[13][13], k[13][13], Tt[13][13], kT[13][13];
    FrameElementMatrices(p, T, k, axialFactor);
    std::memset(Tt, 0, sizeof Tt);
    for (int i = 1; i <= 12; ++i)
        for (int j = 1; j <= 12; ++j) Tt[i][j] = T[j][i];
    // Rows of T are the local axes, so T takes global displacements to local and its transpose
    // brings the forces back.
    MatrixMultiply12(kT, k, T);
    MatrixMultiply12(Kg, Tt, kT);
}

void TrussElementMatrix(double s, double cx, double cy, double cz, double Kg[7][7])
{
    std::memset(Kg, 0, sizeof(double) * 7 * 7);
    const double c[3] = {cx, cy, cz};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // With s = 100 and cosines (0.6, 0.8, 0), Kg[1][1] is 36, Kg[1][2] is 48 and Kg[1][4]
            // is -36. The opposite signs make a rigid translation produce no force.
            const double v = s * c[i] * c[j];
            Kg[i + 1][j + 1] = v;
            Kg[i + 4][j + 4] = v;
            Kg[i + 1][j + 4] = -v;
            Kg[i + 4][j + 1] = -v;
        }
}
