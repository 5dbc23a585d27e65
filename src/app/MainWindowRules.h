#pragma once
// The decisions behind the main window and its small controls, kept apart from
// the windows so that they can be tested without a display: the recent file
// list, the users guide path, the splash picture's shape and the graph
// control's transform, labels and nearest point. (File Open's rules are in
// app/FileOpen.h, dialog placement in model/WindowPlacement.h.)
//
// User-interface thread only.

#include <string>
#include <vector>

// ---- rectangles (left, top, width, height, in pixels)
struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowRect&) const = default;
};

// ---- recent documents
// The program's own list of recently used model files, newest first, kept in
// the profile section "Recent File List" as "File1" to "File16".
class CRecentFiles {
public:
    static constexpr int MaxEntries = 16;
    // Reads the list from the profile (empty entries and duplicates skipped).
    void Load();
    // Writes the whole list to the profile (emptied entries written empty).
    void Save() const;
    // Puts `path` first; an entry equal to it moves up; the oldest beyond 16 drops.
    void Add(const std::string& path);
    void Remove(const std::string& path);
    const std::vector<std::string>& Entries() const { return entries_; }

private:
    std::vector<std::string> entries_;
};

// ---- About box and users guide
extern const char* const kQuarbVersionText;     // "QUARB Version 9.1"
extern const char* const kUsersGuideFileName;   // "QUARB9 Users Guide.pdf"
extern const char* const kUsersGuideFailedText; // shown when it cannot be opened
// The users guide beside the program file (`programPath` is the program's own path).
std::string UsersGuidePath(const std::string& programPath);
// Opens the users guide with the shell's default program; shows the failure
// message through the message service when that fails. Returns success.
bool OpenUsersGuide(const std::string& programPath);

// ---- splash screen
// The picture's shape: every maximal run of pixels in a row whose colour is not
// magenta (255, 0, 255) becomes a rectangle one pixel high; rows are scanned from
// the bottom up, each from left to right. `rgb` holds width*height*3 bytes, rows
// top to bottom. A run that reaches a row's right end ends there.
std::vector<WindowRect> SplashRegionRuns(int width, int height, const unsigned char* rgb);
// The splash's place: centred in the screen (integer division).
WindowRect SplashPlacement(int pictureWidth, int pictureHeight, int screenWidth, int screenHeight);

// ---- graph control
// One point of a graph: series -1 is a single point drawn as a circle.
struct GraphPoint {
    int series = -1;
    double x = 0.0;
    double y = 0.0;
    int xOffset = 0; // pixels added to the point's screen x
};

class CLineGraphData {
public:
    void Clear();
    void AddPoint(int series, double x, double y, int xOffset = 0);
    const std::vector<GraphPoint>& Points() const { return points_; }
    bool Empty() const { return points_.empty(); }
    double MinX() const { return minX_; }
    double MaxX() const { return maxX_; }
    double MinY() const { return minY_; }
    double MaxY() const { return maxY_; }
    int HighestSeries() const { return highestSeries_; }

private:
    std::vector<GraphPoint> points_;
    double minX_ = 1.7976931348623157e308, maxX_ = -1.7976931348623157e308;
    double minY_ = 1.7976931348623157e308, maxY_ = -1.7976931348623157e308;
    int highestSeries_ = 0;
};

// The data-to-pixel transform of one paint: screen x = x*xScale + xOffset (+ the
// point's x offset), screen y = y*yScale + yOffset; invalid when there are no
// points or all x or all y are equal (then no curve is drawn).
struct GraphTransform {
    bool valid = false;
    double xScale = 0.0, xOffset = 0.0, yScale = 0.0, yOffset = 0.0;
};
// `plot` is the plot rectangle (client pixels).
GraphTransform ComputeGraphTransform(const CLineGraphData& data, const WindowRect& plot);
struct GraphScreenPoint {
    int x = 0;
    int y = 0;
};
// A point's screen position, truncated toward zero.
GraphScreenPoint GraphToScreen(const GraphTransform& t, const GraphPoint& p);

// The axis labels: the minimum and maximum of each axis, empty when the axis's
// extents are equal or there are no points. The x labels use the x format; the
// y labels use the y format, or "%.0f" when both texts end in ".000".
struct GraphLabels {
    std::string minX, maxX, minY, maxY;
};
GraphLabels GraphAxisLabels(const CLineGraphData& data, const std::string& xFormat = "%.3f",
                            const std::string& yFormat = "%.3f");

// The index of the point nearest to the cursor (first of equals), or -1 when the
// cursor lies outside the plot rectangle grown by 3 pixels, there are no points
// or the transform is invalid.
int GraphNearestPoint(const CLineGraphData& data, const GraphTransform& t, const WindowRect& plot, int cursorX,
                      int cursorY);
