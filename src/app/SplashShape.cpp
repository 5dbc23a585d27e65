/*
 * Works out the splash window's outline, as one-pixel-high rectangles around the pixels that are
 * not magenta, and its centred position.
 */
#include "app/SplashShape.h"

std::vector<WindowRect> SplashRegionRuns(int width, int height, const unsigned char* rgb)
{
    std::vector<WindowRect> runs;
    if (!rgb || width <= 0 || height <= 0) return runs;
    auto isMagenta = [&](int x, int y) {
        // Three bytes a pixel: in a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 3 =
        // 27. The cast comes first so that the product is not computed in int.
        const unsigned char* p = rgb + (static_cast<std::size_t>(y) * width + x) * 3;
        return p[0] == 255 && p[1] == 0 && p[2] == 255;
    };
    for (int y = height - 1; y >= 0; --y) {
        int x = 0;
        while (x < width) {
            while (x < width && isMagenta(x, y)) ++x;
            if (x == width) break;
            const int start = x;
            while (x < width && !isMagenta(x, y)) ++x;
            // With M for magenta, the row M M a a M a gives x 2 with width 2, then x 5 with width
            // 1.
            runs.push_back({start, y, x - start, 1});
        }
    }
    return runs;
}

WindowRect SplashPlacement(int pictureWidth, int pictureHeight, int screenWidth, int screenHeight)
{
    // A picture larger than the screen gets a negative origin: 1000 wide on 800 gives -100, cut
    // equally on both sides.
    return {(screenWidth - pictureWidth) / 2, (screenHeight - pictureHeight) / 2, pictureWidth, pictureHeight};
}
