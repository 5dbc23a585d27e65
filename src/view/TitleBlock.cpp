/*
 * Lays out the strip of text at the foot of a printed page as drawing records and reports the area
 * left for the plot. PrintTitleBlock sets the font on the measure before anything else, because
 * both the band's left edge and the shortening in EllipsizePath rest on widths in that font. The
 * time comes from a clock the caller passes in; LocalTitleClock makes one that reads the system
 * time.
 */
#include "view/TitleBlock.h"

#include "model/NumberText.h"

#include <algorithm>

TitleClock LocalTitleClock()
{
    return []() -> std::optional<std::tm> {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        if (now == std::time_t(-1) || !localtime_r(&now, &local)) return std::nullopt;
        return local;
    };
}

std::string FormatTitleDate(const std::tm& t)
{
    // Hours 0 and 12 both leave remainder 0 and must show as 12: hour 0 is 12 AM, 12 is 12 PM, 13
    // is 1 PM.
    const int hour = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    return Format("%d/%d/%d %d:%.2d %s", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900, hour, t.tm_min,
                  t.tm_hour < 12 ? "AM" : "PM");
}

std::string EllipsizePath(const std::string& path, int width, ITextMeasure& measure)
{
    if (measure.Measure(path).cx <= width) return path;
    // Keep the file name whole when possible; take characters from the middle.
    std::size_t head = path.size() / 2;
    std::size_t tail = path.size() - head;
    const std::size_t slash = path.find_last_of("/\\");
    if (slash != std::string::npos && slash > 0) {
        // The tail keeps the separator: "/home/user/a.txt" splits into a head of 10 characters and
        // the tail "/a.txt".
        head = slash;
        tail = path.size() - slash;
    }
    // The head shrinks to nothing before the tail loses its first character, so the file name is
    // cut last.
    while (head > 0 || tail > 1) {
        const std::string shortened = path.substr(0, head) + "..." + path.substr(path.size() - tail);
        if (measure.Measure(shortened).cx <= width) return shortened;
        if (head > 0)
            --head;
        else
            --tail;
    }
    // This text is returned unmeasured, so it can still be wider than width.
    return "..." + path.substr(path.size() - std::min<std::size_t>(tail, path.size()));
}

TitleBlockResult PrintTitleBlock(const DeviceRect& area, int pixelsPerInchX, int pixelsPerInchY,
                                 const std::string& versionLine, const std::string& path, ITextMeasure& measure,
                                 const TitleClock& clock)
{
    TitleBlockResult result;
    result.plotArea = area;
    const int a = pixelsPerInchX / 2;
    const int b = pixelsPerInchY / 2;
    // 12 points on this device: a point is 1/72 inch, so the character
    // height follows the device's resolution (a point size alone would be
    // taken at the screen's resolution and print at a fraction of it).
    DeviceFont font{"Courier New", -std::max(1, (pixelsPerInchY * 120 + 360) / 720), 500, false, 0};
    // The 360 in the height rounds to the nearest unit: 600 per inch gives 72360 / 720 = 100.
    result.drawing.font = font;
    measure.SetFont(font);
    const int charWidth = measure.Measure("A").cx;
    // The text starts one character to the right of the logo's square.
    const DeviceRect band{area.left + charWidth + a, area.bottom - b, area.right, area.bottom};
    result.logo = DeviceRect{area.left, area.bottom - b, area.left + a, area.bottom};
    if (versionLine.empty()) {
        result.logo = {};
        result.error = "Error - LoadString(IDS_QUARBVERSION) failed";
        return result;
    }
    const auto text = [&](DevicePoint at, const std::string& s, bool right, bool bottom) {
        DeviceText t;
        t.at = at;
        t.text = s;
        t.alignRight = right;
        t.alignBottom = bottom;
        t.transparent = true;
        result.drawing.items.emplace_back(std::in_place_type<DeviceText>, std::move(t));
    };
    text({band.left, band.top}, versionLine, false, false);
    const std::optional<std::tm> now = clock ? clock() : std::nullopt;
    if (!now) {
        // The version line is already among the items, so it is taken out again; plotArea still
        // holds the whole area here.
        result.drawing.items.clear();
        result.logo = {};
        result.error = "Error - invalid pointer to time structure";
        return result;
    }
    text({band.right, band.top}, FormatTitleDate(*now), true, false);
    text({band.left, band.bottom}, EllipsizePath(path, band.Width(), measure), false, true);
    result.plotArea.bottom -= b;
    return result;
}
