#pragma once
// Small vector geometry of the model's coordinates (feet): lengths, distances,
// dot and cross products, and the angles of three points.

struct dblPoint3D {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

double VectorLength(double x, double y, double z);
double GetDistance(double x1, double y1, double z1, double x2, double y2, double z2);
double DotProduct(double ax, double ay, double az, double bx, double by, double bz);
dblPoint3D& CrossProduct(dblPoint3D& result, const dblPoint3D& a, const dblPoint3D& b);
double GetCosAngle(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3);
double GetSinAngle(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3,
                   int sineOnly);

// Sine of the angle of direction c with the plane of directions a and b (unit
// direction cosines); the largest double when any two are parallel within about
// one degree. CMember::GetOutOfPlaneSine calls this on its direction cosines.
double GetOutOfPlaneSine(const dblPoint3D& a, const dblPoint3D& b, const dblPoint3D& c);
