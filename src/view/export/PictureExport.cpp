/*
 * Prepares the picture exports as plain values, without a window or a file: cropped pixels, the
 * background colour, a drawing with that background beneath the plot, and the text for a failed
 * save.
 */
#include "view/export/PictureExport.h"

#include <algorithm>

RgbImage CropImage(const RgbImage& image, const DeviceRect& area)
{
    RgbImage out;
    // Clamping keeps the copy inside the image: for a width of 100, an area from -10 to 120
    // becomes 0 to 100. An area wholly outside collapses to zero width or height and gives the
    // empty image.
    const int left = std::clamp(area.left, 0, image.width);
    const int right = std::clamp(area.right, 0, image.width);
    const int top = std::clamp(area.top, 0, image.height);
    const int bottom = std::clamp(area.bottom, 0, image.height);
    if (right <= left || bottom <= top) return out;
    out.width = right - left;
    out.height = bottom - top;
    out.rgb.reserve(std::size_t(out.width) * out.height * 3);
    for (int y = top; y < bottom; ++y) {
        // Rows lie end to end with three bytes a pixel and no padding: width 100, left 10 and y 2
        // start at byte 630. The cast comes first so that the product is not computed in int.
        const auto row = image.rgb.begin() + (std::size_t(y) * image.width + left) * 3;
        out.rgb.insert(out.rgb.end(), row, row + std::size_t(out.width) * 3);
    }
    return out;
}

std::string BitmapNotSavedMessage(const std::string& path, const std::string& reason)
{
    std::string text = "Error - the file " + path +
                       " was not saved correctly. The specific reason is not available, but it may be caused by a "
                       "full drive.";
    if (!reason.empty()) text += "\n" + reason;
    return text;
}

std::uint32_t MetafileBackground(bool drawBackground, bool blackWhite, std::uint32_t viewBackground)
{
    return drawBackground && !blackWhite ? viewBackground : kDeviceWhite;
}

DeviceDrawing MetafilePicture(const DeviceDrawing& plot, int width, int height, std::uint32_t background)
{
    DeviceDrawing out;
    out.font = plot.font;
    DeviceFill fill;
    fill.rect = {0, 0, width, height};
    fill.colour = background;
    // The fill must be the first item so that the plot's items follow it and are not covered.
    out.items.emplace_back(fill);
    out.items.insert(out.items.end(), plot.items.begin(), plot.items.end());
    return out;
}
