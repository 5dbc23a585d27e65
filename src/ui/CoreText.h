#pragma once
// The core's text is the model file's 8-bit bytes (Windows-1252); the windows
// convert at their edge with these two.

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
