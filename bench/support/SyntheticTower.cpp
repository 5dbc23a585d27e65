#include "SyntheticTower.h"

#include "model/NumberText.h"

#include <algorithm>
#include <vector>

namespace {

// Sanitised options: the generator never writes a tower it cannot describe.
SyntheticTowerOptions Checked(const SyntheticTowerOptions& in)
{
    SyntheticTowerOptions o = in;
    o.panels = std::max(1, o.panels);
    o.faceDivisions = std::max(2, o.faceDivisions + (o.faceDivisions % 2));
    o.bodies = std::max(1, o.bodies);
    o.legs = std::max(0, o.legs);
    o.loadCases = std::max(0, o.loadCases);
    return o;
}

// Joint labels of one level: the corner set (code 6: corners C..C+3, face
// centres C+4 (0, w), C+5 (0, -w), C+6 (w, 0), C+7 (-w, 0)), then the sets on
// the faces normal to Y (P, code 1, from the centre outwards) and on the faces
// normal to X (Q, likewise). Every set is four labels apart from the next.
struct Level {
    int corner = 0;
    std::vector<int> p;
    std::vector<int> q;
};

int LevelSpacing(int faceDivisions)
{
    const int labels = 4 * faceDivisions;
    return ((labels + 99) / 100) * 100;
}

Level MakeLevel(int index, int faceDivisions)
{
    Level level;
    const int base = (index + 1) * LevelSpacing(faceDivisions);
    level.corner = base + 1;
    int next = base + 9;
    for (int i = 1; i < faceDivisions / 2; ++i, next += 4) level.p.push_back(next);
    for (int i = 1; i < faceDivisions / 2; ++i, next += 4) level.q.push_back(next);
    return level;
}

class Writer {
public:
    explicit Writer(bool explicitRecords = false) : explicit_(explicitRecords) {}
    void Line(const std::string& line)
    {
        text_ += line;
        text_ += "\r\n";
    }
    // A joint record of code 1 (corner 6: eight joints): with explicit records,
    // every joint that the code would generate as a single joint of code 4.
    void Joint(int label, bool corner, double x, double y, double z)
    {
        if (!explicit_) {
            Line(Format("Joint = %d;%s X = %.12g; Y = %.12g; Z = %.12g;", label, corner ? " ICD = 6;" : "", x, y, z));
            return;
        }
        const double xs[8] = {x, x, -x, -x, 0, 0, x, -x};
        const double ys[8] = {y, -y, -y, y, y, -y, 0, 0};
        for (int i = 0; i < (corner ? 8 : 4); ++i)
            Line(Format("Joint = %d; ICD = 4; X = %.12g; Y = %.12g; Z = %.12g;", label + i, xs[i], ys[i], z));
    }
    // A member of code 14, 15 or 16; with explicit records, each member the
    // code generates as one of code 15 (a truss ignores the members' rotation).
    void Member(const std::string& label, int iq, int a, int b)
    {
        auto one = [&](int iqOut, int ja, int jb) {
            Line(Format("Member = %s; IQ = %d; JtA = %d; JtB = %d;", label.c_str(), iqOut, ja, jb));
        };
        if (!explicit_ || iq == 15) {
            one(iq, a, b);
        } else if (iq == 14) {
            one(15, a, b);
            one(15, b + 1, a + 1);
            one(15, a + 2, b + 2);
            one(15, b + 3, a + 3);
        } else if (iq == 16) {
            one(15, a, a + 2);
            one(15, a + 3, a + 1);
        }
    }
    const std::string& Text() const { return text_; }

private:
    bool explicit_ = false;
    std::string text_;
};

// The members of one face band between two sets of levels: from the face
// centres of `from` to the first outer set of `to`, then along the chain of
// sets to the corner. With from == to these are the level's horizontals; with
// `to` one level up, one diagonal in every face segment.
void WriteFaceChain(Writer& w, const std::string& label, const Level& from, const Level& to)
{
    // Faces normal to Y: centres C+4 (0, w) and C+5 (0, -w).
    const int pFirst = to.p.empty() ? to.corner : to.p.front();
    w.Member(label, 15, from.corner + 4, pFirst);
    w.Member(label, 15, from.corner + 4, pFirst + 3);
    w.Member(label, 15, from.corner + 5, pFirst + 1);
    w.Member(label, 15, from.corner + 5, pFirst + 2);
    for (std::size_t i = 0; i < from.p.size(); ++i) {
        const int outer = i + 1 < to.p.size() ? to.p[i + 1] : to.corner;
        w.Member(label, 14, from.p[i], outer);
    }
    // Faces normal to X: centres C+6 (w, 0) and C+7 (-w, 0).
    const int qFirst = to.q.empty() ? to.corner : to.q.front();
    w.Member(label, 15, from.corner + 6, qFirst);
    w.Member(label, 15, from.corner + 6, qFirst + 1);
    w.Member(label, 15, from.corner + 7, qFirst + 2);
    w.Member(label, 15, from.corner + 7, qFirst + 3);
    for (std::size_t i = 0; i < from.q.size(); ++i) {
        const int outer = i + 1 < to.q.size() ? to.q[i + 1] : to.corner;
        w.Member(label, 14, from.q[i], outer);
    }
}

void WriteBody(Writer& w, const SyntheticTowerOptions& o, int body)
{
    const double panelHeight = o.panelHeight * (1.0 + 0.05 * (body - 1));
    w.Line(Format("Body = B%d;", body));
    std::vector<Level> levels;
    for (int k = 0; k <= o.panels; ++k) {
        levels.push_back(MakeLevel(k, o.faceDivisions));
        const Level& level = levels.back();
        const double halfWidth = o.baseHalfWidth + (o.topHalfWidth - o.baseHalfWidth) * k / o.panels;
        const double z = panelHeight * k;
        w.Joint(level.corner, true, halfWidth, halfWidth, z);
        const int half = o.faceDivisions / 2;
        for (int i = 1; i < half; ++i) {
            const double along = halfWidth * i / half;
            w.Joint(level.p[i - 1], false, along, halfWidth, z);
        }
        for (int i = 1; i < half; ++i) {
            const double along = halfWidth * i / half;
            w.Joint(level.q[i - 1], false, halfWidth, along, z);
        }
    }

    for (int k = 0; k <= o.panels; ++k) {
        const Level& level = levels[static_cast<std::size_t>(k)];
        const std::string band = std::to_string(std::min(k + 1, o.panels));
        WriteFaceChain(w, "H" + band, level, level);
        w.Member("P" + band, 16, level.corner, 0);
        if (k == o.panels) break;
        const Level& above = levels[static_cast<std::size_t>(k + 1)];
        // Verticals: corners, face centres and every face set to the level above.
        w.Member("L" + band, 14, level.corner, above.corner);
        w.Member("V" + band, 14, level.corner + 4, above.corner + 4);
        for (std::size_t i = 0; i < level.p.size(); ++i) w.Member("V" + band, 14, level.p[i], above.p[i]);
        for (std::size_t i = 0; i < level.q.size(); ++i) w.Member("V" + band, 14, level.q[i], above.q[i]);
        WriteFaceChain(w, "D" + band, level, above);
    }

    const bool limit = !o.limitOptions.empty();
    for (int k = 1; k <= o.panels; ++k) {
        const int material = k * 3 <= o.panels ? 2 : 1;
        w.Line(Format("Member Group = L%d; MType = 3; Section = L4x4x1/2; Mat = %d;%s", k, material,
                      limit ? " Limit = 30,3;" : ""));
        w.Line(Format("Member Group = V%d; MType = 2; Section = L3x3x1/4; Mat = 1;%s", k, limit ? " Limit = 30,2;" : ""));
        w.Line(Format("Member Group = H%d; MType = 2; Section = L3x3x1/4; Mat = 1;%s", k,
                      limit ? " Limit = 30,,,,,5;" : ""));
        w.Line(Format("Member Group = D%d; MType = 2; Section = L2x2x3/16; Mat = 1;%s", k,
                      o.tensionOnly ? " TO = T;" : (limit ? " Limit = 30,,,,1;" : "")));
        w.Line(Format("Member Group = P%d; MType = 2; Section = L2x2x3/16; Mat = 1;%s", k,
                      limit ? " Limit = 30,2,,,2;" : ""));
    }

    if (o.legs == 0) {
        const int corner = levels.front().corner;
        for (int c = 0; c < 4; ++c)
            w.Line(Format("Support = %d; Type = %s;", corner + c, o.frame ? "Fixed" : "Pin"));
    }
    const int top = levels.back().corner;
    for (int lc = 1; lc <= o.loadCases; ++lc) {
        const double fx = 0.5 * lc;
        const double fy = 0.25 * (o.loadCases - lc + 1);
        for (int c = 0; c < 4; ++c)
            w.Line(Format("Joint Load = LC%d; Joint = %d; FX = %.12g; FY = %.12g; FZ = %.12g;%s", lc, top + c, fx, fy,
                          -1.0 - 0.1 * c, limit && lc == 1 ? " Inc = 1,1,0;" : ""));
    }
}

} // namespace

std::string MakeSyntheticTower(const SyntheticTowerOptions& in)
{
    const SyntheticTowerOptions o = Checked(in);
    Writer w(o.explicitRecords);
    w.Line("QUARB Input File - Version 9");
    w.Line("General Info = Synthetic Tower; SType = Standard; Stress = ASCE10; Restraints = Auto;");
    std::string analysis = o.frame ? "Analysis = Frame;" : "Analysis = Truss;";
    if (!o.limitOptions.empty()) analysis += " Limit = T; Config = 1; LC = LC1; Options = " + o.limitOptions + ";";
    w.Line(analysis);
    for (int lc = 1; lc <= o.loadCases; ++lc) w.Line(Format("Load Case = LC%d;", lc));
    for (int b = 1; b <= o.bodies; ++b) WriteBody(w, o, b);
    for (int n = 1; n <= o.legs; ++n) {
        w.Line(Format("Leg = E%d", n));
        w.Line(Format("  Leg Height = %.12g", 5.0 + 2.5 * (n - 1)));
        w.Line("  Leg Section = L4x4x1/2");
        w.Line("  Leg Material = 2");
        w.Line("  Leg Pattern = 0");
        w.Line(Format("  Leg BracePoints = %d", n % 3));
        w.Line("  Leg Diagonal Section = L3x3x1/4");
        w.Line("  Leg Diagonal Material = 1");
        w.Line("  Leg Diagonal Pattern = 0");
        w.Line("  Leg Diagonal BracePoints = 1");
    }
    // The leg's slope joint is the corner of the level above the bottom one;
    // corners C..C+3 lie in quadrants 2, 3, 4 and 1.
    const Level second = MakeLevel(1, o.faceDivisions);
    const int slope[5] = {0, second.corner + 3, second.corner, second.corner + 1, second.corner + 2};
    for (int b = 1; b <= o.bodies; ++b) {
        if (o.legs == 0) {
            w.Line(Format("Component Configuration = B%d; Body = B%d;", b, b));
            continue;
        }
        for (int n = 1; n <= o.legs; ++n) {
            std::string line = Format("Component Configuration = B%dE%d; Body = B%d;", b, n, b);
            for (int q = 1; q <= 4; ++q) line += Format(" LEG%d = E%d, 0, %d, 0, 0;", q, n, slope[q]);
            w.Line(line);
        }
    }
    return w.Text();
}

SyntheticTowerCounts CountSyntheticTower(const SyntheticTowerOptions& in)
{
    const SyntheticTowerOptions o = Checked(in);
    SyntheticTowerCounts counts;
    counts.jointsPerBody = (o.panels + 1) * 4 * o.faceDivisions;
    // Per level 4 x faceDivisions horizontals and 2 plan diagonals; per panel
    // 4 x faceDivisions verticals and as many diagonals.
    counts.membersPerBody = (o.panels + 1) * (4 * o.faceDivisions + 2) + o.panels * 8 * o.faceDivisions;
    counts.configurations = o.bodies * std::max(1, o.legs);
    return counts;
}
