#pragma once
// The plot engine: a display list of plot vertices and drawable items (lines,
// polylines, quadrilaterals, arrows, labels, highlights, supports) with title
// lines, the transform from projected units to the screen (fit, zoom, pan),
// the projection of model points by two whole-degree angles (C3DPlot), and
// the drawing pass that resolves every item into drawing records in screen
// units. Picks (nearest vertex and member line) and the feedback drawn over
// the finished picture (selected lines, highlighted vertex, measurement bands)
// live here too; the window only paints records.
//
// Positions: a projected point (px, py) is on the screen at
// (trunc(ScaleFactor * px) + OffsetX, trunc(ScaleFactor * py) + OffsetY), the
// product in single precision and clamped far outside any window before it
// becomes an int. User-interface thread only.

#include "view/DeviceDrawing.h"
#include "view/LabelRegion.h"
#include "view/PlotText.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class C2DPlot;

// One plot point: model coordinates in inches (z up), its projection (inches
// in the plane of the screen, y downward), the model object it stands for.
struct Vertex {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float px = 0.0f, py = 0.0f;
    const void* source = nullptr;
    std::int64_t deflected = 0;
};

// A drawable item of the display list. Extents are in projected units.
class C3DObject {
public:
    virtual ~C3DObject() = default;
    virtual void Draw(C2DPlot& plot) const = 0;
    virtual float GetMinX() const = 0;
    virtual float GetMaxX() const = 0;
    virtual float GetMinY() const = 0;
    virtual float GetMaxY() const = 0;
};

// Arrow directions along the model axes; support kinds.
enum PlotDirection : int { kDirPlusX = 0, kDirPlusY, kDirPlusZ, kDirMinusX, kDirMinusY, kDirMinusZ };
enum PlotSupportType : int { kSupportPin = 1, kSupportFixed = 2, kSupportSprings = 3, kSupportDisplacement = 4 };

class C3DLine : public C3DObject {
public:
    C3DLine(Vertex* first, Vertex* second, const void* member = nullptr) : v1(first), v2(second), member(member) {}
    void Draw(C2DPlot& plot) const override;
    float GetMinX() const override;
    float GetMaxX() const override;
    float GetMinY() const override;
    float GetMaxY() const override;

    std::uint32_t colour = 0xFF0000;
    int width = 0;
    int style = kPenSolid;
    Vertex* v1;
    Vertex* v2;
    const void* member;
};

class C3DArrow : public C3DObject {
public:
    C3DArrow(Vertex* tail, int direction) : vertex(tail), direction(direction) {}
    void Draw(C2DPlot& plot) const override;
    float GetMinX() const override { return vertex->px; }
    float GetMaxX() const override { return vertex->px; }
    float GetMinY() const override { return vertex->py; }
    float GetMaxY() const override { return vertex->py; }
    // Drops up to two final "0" of a text holding ".": "1.250" -> "1.25",
    // "2.000" -> "2.0"; "12" stays.
    void TrimZeros();

    std::uint32_t colour = 0xFF0000;
    Vertex* vertex;
    float size = 1.0f;
    int direction;
    std::string text;
    int avoid = 0;
    std::uint32_t textColour = 0x00FF00;
};

class C3DLabel : public C3DObject {
public:
    C3DLabel(Vertex* at, std::string text, int avoid) : vertex(at), text(std::move(text)), avoid(avoid) {}
    void Draw(C2DPlot& plot) const override;
    float GetMinX() const override { return vertex->px; }
    float GetMaxX() const override { return vertex->px; }
    float GetMinY() const override { return vertex->py; }
    float GetMaxY() const override { return vertex->py; }

    std::uint32_t colour = 255;
    Vertex* vertex;
    std::string text;
    int avoid;
};

class C3DLineLabel : public C3DObject {
public:
    C3DLineLabel(Vertex* first, Vertex* second, std::string text, int avoid)
        : v1(first), v2(second), text(std::move(text)), avoid(avoid)
    {
    }
    void Draw(C2DPlot& plot) const override;
    // The midpoint of the two vertices, for minimum and maximum alike.
    float GetMinX() const override { return (v1->px + v2->px) * 0.5f; }
    float GetMaxX() const override { return GetMinX(); }
    float GetMinY() const override { return (v1->py + v2->py) * 0.5f; }
    float GetMaxY() const override { return GetMinY(); }

    std::uint32_t colour = 255;
    Vertex* v1;
    Vertex* v2;
    std::string text;
    int avoid;
};

class C3DHighLight : public C3DObject {
public:
    C3DHighLight(Vertex* at, std::uint32_t highlightColour, std::uint32_t restraintColour, int large, int dot, int box)
        : highlightColour(highlightColour), restraintColour(restraintColour), vertex(at), large(large), dot(dot), box(box)
    {
    }
    void Draw(C2DPlot& plot) const override;
    float GetMinX() const override { return vertex->px; }
    float GetMaxX() const override { return vertex->px; }
    float GetMinY() const override { return vertex->py; }
    float GetMaxY() const override { return vertex->py; }

    std::uint32_t highlightColour;
    std::uint32_t restraintColour;
    Vertex* vertex;
    int large;
    int dot;
    int box;
};

class C3DPolygon : public C3DObject {
public:
    C3DPolygon(Vertex* a, Vertex* b, Vertex* c, Vertex* d, std::uint32_t fill) : corners{a, b, c, d}, fillColour(fill) {}
    void Draw(C2DPlot& plot) const override;
    float GetMinX() const override;
    float GetMaxX() const override;
    float GetMinY() const override;
    float GetMaxY() const override;

    Vertex* corners[4];
    std::uint32_t fillColour;
    std::string text;
    std::uint32_t textColour = 255;
    int avoid = 0;
    int noFill = 0;
};

class C3DPolyLine : public C3DObject {
public:
    C3DPolyLine(std::vector<Vertex*> vertices, std::uint32_t colour, int closed)
        : vertices(std::move(vertices)), colour(colour), closed(closed)
    {
    }
    void Draw(C2DPlot& plot) const override;
    // An empty list: FLT_MAX for the minima, -FLT_MAX for the maxima.
    float GetMinX() const override;
    float GetMaxX() const override;
    float GetMinY() const override;
    float GetMaxY() const override;

    std::vector<Vertex*> vertices;
    std::uint32_t colour;
    int closed;
};

class C3DSupport : public C3DObject {
public:
    C3DSupport(Vertex* at, std::uint32_t colour, int type) : vertex(at), colour(colour), type(type) {}
    void Draw(C2DPlot& plot) const override;
    float GetMinX() const override { return vertex->px; }
    float GetMaxX() const override { return vertex->px; }
    float GetMinY() const override { return vertex->py; }
    float GetMaxY() const override { return vertex->py; }

    Vertex* vertex;
    std::uint32_t colour;
    int type;
};

// One title line.
struct StringInfo {
    std::string text;
    std::uint32_t colour = 0;
};

// The text angle of a screen segment in tenths of a degree, turned so that
// text along it is never upside down (0..900 or 2700..3600).
int SegmentTextAngle(int x1, int y1, int x2, int y2);
// Turns (xy[0], xy[1]) about the origin by angle (radians), counter-clockwise
// on the screen (y downward) for a positive angle.
void RotatePoint(float angle, float* xy);

class C2DPlot {
public:
    // Limits of the transform: no fit, zoom or pan leaves them.
    static constexpr float kMaxScale = 100000.0f;
    static constexpr int kMaxOffset = 10000000;

    C2DPlot();
    virtual ~C2DPlot();
    C2DPlot(const C2DPlot&) = delete;
    C2DPlot& operator=(const C2DPlot&) = delete;

    Vertex* AddVertex(float x, float y, float z, const void* source = nullptr, std::int64_t deflected = 0);
    // The plot owns the item; returns it for the caller to set its fields.
    template <class T>
    T* AddObject(std::unique_ptr<T> item)
    {
        T* raw = item.get();
        items_.push_back(std::move(item));
        MarkDirty();
        return raw;
    }
    void AddTitleLine(std::string text, std::uint32_t colour);
    // Empties the display list; keeps scale, offsets and angles; fits at the
    // next pass; forgets the feedback; the axis triad off.
    virtual void Clear();

    // One complete drawing pass into rect: free label region reset, the plot
    // font measured, the feedback forgotten, extents, a fit when asked, the
    // axis triad, the title lines, every item in list order. Printing draws
    // everything in black.
    DeviceDrawing Draw(ITextMeasure& measure, const DeviceRect& rect, bool printing = false);

    void CalcExtents();
    // Fits the extents into the plot rectangle less margin pixels on each
    // side. False (nothing changed) when the rectangle is empty, or too small
    // for the margins, or the result would leave the limits.
    bool FitToExtents(float minX, float maxX, float minY, float maxY, int margin);
    // The screen rectangle r fills the plot rectangle.
    bool ZoomToRect(const DeviceRect& r);
    // Wheel zoom about the vertex nearest to p.
    bool ZoomAtPoint(float factor, DevicePoint p);

    DevicePoint ToScreen(float px, float py) const;
    // The vertex nearest to p, without a distance limit; with jointsOnly, only
    // vertices that stand for a joint count.
    Vertex* FindNearestVertex(DevicePoint p, bool jointsOnly = false) const;
    C3DLine* FindNearestLine(DevicePoint p) const;
    Vertex* FindVertex(float x, float y, float z) const;
    C3DLine* FindMemberLine(const void* member) const;

    // Feedback over the finished picture, forgotten by every pass.
    void SelectLine(C3DLine* line);
    // Makes exactly these lines the selected ones; nothing is redrawn when
    // they already are, in this order.
    void SetSelectedLines(std::vector<C3DLine*> lines);
    void ClearSelectedLines();
    void HighlightVertex(Vertex* v);
    void SetMeasureBand(DevicePoint a, DevicePoint b);  // band 1
    void ClearMeasureBand();
    void SetMemberPointBand(C3DLine* line, float t, Vertex* v);  // band 2
    const std::vector<C3DLine*>& SelectedLines() const { return selected_; }
    Vertex* HighlightedVertex() const { return highlighted_; }
    // The measurement bands in screen pixels (empty when not drawn).
    const std::optional<std::pair<DevicePoint, DevicePoint>>& MeasureBand() const { return band1_; }
    const std::optional<std::pair<DevicePoint, DevicePoint>>& MemberPointBand() const { return band2_; }
    // The feedback as records: a band 4 pixels either side of every selected
    // line and measurement band, the highlighted vertex's box, in the colour
    // that stands out from the background.
    DeviceDrawing Overlay() const;
    // The quadrilateral of a band 4 pixels either side of a segment.
    static std::array<DevicePoint, 4> BandCorners(int x1, int y1, int x2, int y2);

    // Drawing primitives (nothing outside a pass). Points in projected units.
    void DrawLine(int style, int width, std::uint32_t colour, float px1, float py1, float px2, float py2);
    void DrawOffsetLine(std::uint32_t colour, float px, float py, int dx1, int dy1, int dx2, int dy2);
    void DrawMarker(std::uint32_t colour, float px, float py, int kind);
    void DrawSquare(std::uint32_t colour, float px, float py, int side);
    void DrawQuad(std::uint32_t colour, const float (&corners)[4][2]);
    void DrawDisc(std::uint32_t colour, float px, float py);
    void DrawArrow(std::uint32_t colour, float px, float py, int direction, float size, const std::string& text,
                   int avoid, std::uint32_t textColour);
    void DrawLabel(std::uint32_t colour, float px, float py, const std::string& text, int avoid, int anchor);
    void DrawLineLabel(float px1, float py1, float px2, float py2, std::uint32_t colour, const std::string& text,
                       int avoid);
    void DrawSegmentLabel(int x1, int y1, int x2, int y2, const std::string& text, int avoid, std::uint32_t colour);
    void DrawAxes();

    const std::vector<std::unique_ptr<Vertex>>& Vertices() const { return vertices_; }
    const std::vector<std::unique_ptr<C3DObject>>& Items() const { return items_; }
    const std::vector<StringInfo>& TitleLines() const { return titles_; }
    const DeviceRect& PlotRect() const { return rect_; }
    TextSize CharSize() const { return charSize_; }
    const CLabelRegion& FreeRegion() const { return free_; }
    bool InPass() const { return out_ != nullptr; }

    // Asks the window for a new drawing pass (erase: background too; now: at once).
    std::function<void(bool erase, bool now)> invalidate;
    // Tells the window that the feedback changed: the finished picture stays,
    // the overlay is painted again.
    std::function<void()> feedbackChanged;

    int axisFlag = 0;
    std::uint32_t background = 0xFFFFFF;
    std::uint32_t axisColour = 0xFF0000;
    float ScaleFactor = 1.0f;
    int OffsetX = 0;
    int OffsetY = 0;
    float maxX = 0.0f, minX = 0.0f, maxY = 0.0f, minY = 0.0f;
    int fitRequested = 1;
    int fitAlways = 0;
    int extentsDirty = 1;
    Vertex axisPoints[3];
    DeviceFont font;

protected:
    virtual void MarkDirty() { extentsDirty = 1; }
    void Invalidate(bool erase, bool now)
    {
        if (invalidate) invalidate(erase, now);
    }
    void FeedbackChanged()
    {
        if (feedbackChanged) feedbackChanged();
    }
    // Assigns a new transform when it lies within the limits.
    bool SetTransform(float scale, long long offsetX, long long offsetY);
    void ForgetFeedback();
    std::uint32_t Ink(std::uint32_t colour) const { return printing_ ? 0u : colour; }

    std::vector<std::unique_ptr<Vertex>> vertices_;
    std::vector<std::unique_ptr<C3DObject>> items_;
    std::vector<StringInfo> titles_;

private:
    template <class T>
    void Emit(T&& item)
    {
        out_->items.emplace_back(std::in_place_type<std::decay_t<T>>, std::forward<T>(item));
    }
    // The screen ends of a segment; an end far off the window is first cut
    // back along the segment. False when nothing of it can be visible.
    bool ScreenSegment(float px1, float py1, float px2, float py2, long long& x1, long long& y1, long long& x2,
                       long long& y2) const;
    bool InRect(DevicePoint p) const
    {
        return p.x >= rect_.left && p.x < rect_.right && p.y >= rect_.top && p.y < rect_.bottom;
    }
    void RotatedLabel(int ax, int ay, int angle, const std::string& text, int avoid, std::uint32_t colour,
                      TextSize size);

    DeviceRect rect_;
    DeviceDrawing* out_ = nullptr;
    ITextMeasure* measure_ = nullptr;
    bool printing_ = false;
    TextSize charSize_{8, 16};
    PlotTextMetrics metrics_;
    CLabelRegion free_;
    Vertex* highlighted_ = nullptr;
    std::vector<C3DLine*> selected_;
    std::optional<std::pair<DevicePoint, DevicePoint>> band1_;
    std::optional<std::pair<DevicePoint, DevicePoint>> band2_;
};

class C3DPlot : public C2DPlot {
public:
    C3DPlot();
    // Zeroes the projection centre, ends dragging, and empties the display list
    // keeping the axis flag.
    void Clear() override;
    // Recomputes the coefficients and every projected point when dirty.
    void Project();
    // Panning or rotating for a mouse move.
    void MouseMove(DevicePoint p);
    // Rotation about a vertex: the following rotation keeps it in place on
    // the screen (the origin when v is null).
    void SetProjectionCentre(const Vertex* v);

    static const float* CosTable();
    static const float* SinTable();

    int A = 20;
    int B = 200;
    int projectionDirty = 1;
    DevicePoint lastMouse;
    int rotating = 0;
    DevicePoint panPoint;
    int panning = 0;
    // Projection coefficients: x-to-px, x-to-py, y-to-px, y-to-py, z-to-px, z-to-py.
    float coef[6] = {};
    // The model point the view turns about and the projected position it keeps.
    float centre[3] = {};
    float centrePx = 0.0f, centrePy = 0.0f;

protected:
    void MarkDirty() override
    {
        extentsDirty = 1;
        projectionDirty = 1;
    }
};

// Named views: angles (A, B).
struct PlotAngles {
    int A;
    int B;
};
inline constexpr PlotAngles kViewDefault{20, 200};
inline constexpr PlotAngles kViewPlan{0, 270};
inline constexpr PlotAngles kViewXZ{90, 180};
inline constexpr PlotAngles kViewYZ{0, 180};

// The rubber band from the press to the mouse, normalised; with keepAspect
// and both sides positive, the shorter side grows about the centre to the
// proportions of the client area.
DeviceRect RubberBandRect(DevicePoint start, DevicePoint mouse, bool keepAspect, int clientWidth, int clientHeight);

// A straight line in space: first end, second end.
struct DoubleLine3D {
    double x1 = 0.0, y1 = 0.0, z1 = 0.0;
    double x2 = 0.0, y2 = 0.0, z2 = 0.0;
};
