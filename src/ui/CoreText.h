#pragma once
// The core's text is the model file's 8-bit bytes (Windows-1252); the windows
// convert at their edge with these two. Paths are not text: the core keeps a
// path as the file system's bytes (UTF-8 on this desktop, as GLib assumes), and
// every path crosses between a window and the core through ToCorePath and
// FromCorePath only.

#include <wx/string.h>
#include <wx/strconv.h>

#include <string>

inline wxString FromCoreText(const std::string& text)
{
    return wxString(text.c_str(), wxCSConv(wxFONTENCODING_CP1252), text.size());
}

inline std::string ToCoreText(const wxString& text)
{
    const wxCharBuffer buffer = text.mb_str(wxCSConv(wxFONTENCODING_CP1252));
    return buffer.data() ? std::string(buffer.data()) : std::string();
}

inline wxString FromCorePath(const std::string& path)
{
    if (path.empty()) return wxString();
    const wxString text = wxString::FromUTF8(path.data(), path.size());
    // A name written by an older system in another encoding still shows and
    // round-trips byte for byte.
    return text.empty() ? wxString(path.c_str(), wxConvISO8859_1, path.size()) : text;
}

inline std::string ToCorePath(const wxString& path)
{
    const wxScopedCharBuffer bytes = path.utf8_str();
    return std::string(bytes.data(), bytes.length());
}

// A message or listing line: the model's text (Windows-1252) that may name a
// path (UTF-8). Shown as UTF-8 when it is valid UTF-8, else as Windows-1252.
inline wxString FromMessageText(const std::string& text)
{
    const wxString shown = wxString::FromUTF8(text.data(), text.size());
    return shown.empty() ? FromCoreText(text) : shown;
}
