#pragma once
// Picture files of the plot: a 24-bit Windows bitmap from a pixel buffer and
// an enhanced metafile from drawing records. Both write a temporary file
// beside the target and rename it into place, so a failed write leaves no
// half file; the error text then carries the system's message.

#include "view/DeviceDrawing.h"

#include <cstdint>
#include <string>
#include <vector>

// Pixels top row first, three bytes (red, green, blue) each.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// The file's bytes: 14-byte file header, 40-byte information header, rows
// bottom-up in blue, green, red order, each padded to a multiple of 4 bytes.
std::vector<std::uint8_t> EncodeBmp(const RgbImage& image);
bool WriteBmpFile(const std::string& path, const RgbImage& image, std::string& error);

// The metafile's bytes: a header with the bounds of the picture (device
// units; frame in hundredths of a millimetre at the given pixels per inch),
// then pens, brushes, fonts, lines, polygons, ellipses, pixels and texts as
// the records ask, and the end record.
std::vector<std::uint8_t> EncodeEmf(const DeviceDrawing& drawing, const DeviceRect& bounds,
                                    const std::string& description = {}, int pixelsPerInch = 96);
bool WriteEmfFile(const std::string& path, const DeviceDrawing& drawing, const DeviceRect& bounds,
                  std::string& error, const std::string& description = {});

// Writes a picture's bytes through WriteFileSafely; on failure error holds
// "Error - could not write "<path>": <reason>".
bool WritePictureBytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);
