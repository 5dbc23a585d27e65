/*
 * Replays drawing records on a wxDC in list order, so a later record covers an earlier one.
 * PaintDrawing picks the branch for each record's type and sets the pen, brush or text colours
 * that record needs, while the font is set once before the loop. CWxTextMeasure sends its font and
 * text through the same ToWxFont and FromBytes as the painting, so measured sizes match the drawn
 * text. Measure and Metrics read whatever font the context holds, so SetFont has to come first.
 */
#include "ui/DevicePainter.h"

#include <wx/graphics.h>

#include <cmath>

namespace {

wxString FromBytes(const std::string& text)
{
    // The explicit length converts the whole string, even past an embedded zero byte.
    return wxString(text.c_str(), wxCSConv(wxFONTENCODING_CP1252), text.size());
}

wxPenStyle ToWxPenStyle(int style)
{
    switch (style) {
    case kPenDash: return wxPENSTYLE_LONG_DASH;
    case kPenDot: return wxPENSTYLE_DOT;
    // wxWidgets has no standard pen style with two dots, so both share one.
    case kPenDashDot:
    case kPenDashDotDot: return wxPENSTYLE_DOT_DASH;
    default: return wxPENSTYLE_SOLID;
    }
}

void PaintText(wxDC& dc, const DeviceText& t)
{
    const wxString text = FromBytes(t.text);
    wxCoord w = 0, h = 0, descent = 0;
    dc.GetTextExtent(text, &w, &h, &descent);
    // Offset of the anchor from the text's top-left corner, along and across the text.
    double u = 0.0, v = 0.0;
    // With w 40, h 16 and descent 4, a centred baseline anchor gives u = 20 and v = 12; an anchor
    // at (100, 50) then puts the top-left corner at (80, 38). With no flag set the anchor is that
    // corner itself.
    if (t.centreX)
        u = w / 2;
    else if (t.alignRight)
        u = w;
    if (t.baseline)
        v = h - descent;
    else if (t.alignBottom)
        v = h;
    else if (t.centreY)
        v = h / 2;
    dc.SetTextForeground(ToWxColour(t.colour));
    if (t.transparent) {
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    } else {
        dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
        dc.SetTextBackground(ToWxColour(t.background));
    }
    if (t.angle == 0) {
        dc.DrawText(text, t.at.x - static_cast<int>(u), t.at.y - static_cast<int>(v));
        return;
    }
    // Turned counter-clockwise on the device: along (cos, -sin), across (sin, cos).
    const double a = t.angle / 10.0 * M_PI / 180.0;
    // The same text at angle 900 (90 degrees) starts at (100 - 12, 50 + 20) = (88, 70) and runs
    // upwards.
    const double x = t.at.x - (u * std::cos(a) + v * std::sin(a));
    const double y = t.at.y - (-u * std::sin(a) + v * std::cos(a));
    dc.DrawRotatedText(text, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), t.angle / 10.0);
}

} // namespace

wxColour ToWxColour(std::uint32_t c)
{
    // Red is the lowest byte: 0x336699 gives red 0x99, green 0x66, blue 0x33.
    return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

wxFont ToWxFont(const DeviceFont& font)
{
    // A point size in tenths wins over the height: 95 gives 9.5 points. Otherwise the height
    // counts in pixels with its sign dropped, and 0 becomes 16.
    wxFontInfo info = font.pointTenths ? wxFontInfo(font.pointTenths / 10.0)
                                       : wxFontInfo(wxSize(0, std::abs(font.height ? font.height : 16)));
    info.FaceName(wxString::FromUTF8(font.face.c_str())).Family(wxFONTFAMILY_MODERN).Italic(font.italic);
    // Zero or a negative weight means normal, 400; larger values stop at 1000.
    info.Weight(std::clamp(font.weight <= 0 ? 400 : font.weight, 1, 1000));
    return wxFont(info);
}

void UseCrispDrawing(wxDC& dc)
{
    if (wxGraphicsContext* gc = dc.GetGraphicsContext()) gc->SetAntialiasMode(wxANTIALIAS_NONE);
}

void PaintDrawing(wxDC& dc, const DeviceDrawing& drawing)
{
    UseCrispDrawing(dc);
    if (drawing.font) dc.SetFont(ToWxFont(*drawing.font));
    for (const DeviceItem& item : drawing.items) {
        if (const auto* f = std::get_if<DeviceFill>(&item)) {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(ToWxColour(f->colour)));
            dc.DrawRectangle(f->rect.left, f->rect.top, f->rect.Width(), f->rect.Height());
        } else if (const auto* l = std::get_if<DeviceLine>(&item)) {
            dc.SetPen(wxPen(ToWxColour(l->colour), std::max(l->width, 1), ToWxPenStyle(l->style)));
            dc.DrawLine(l->from.x, l->from.y, l->to.x, l->to.y);
        } else if (const auto* p = std::get_if<DevicePixel>(&item)) {
            dc.SetPen(wxPen(ToWxColour(p->colour), 1));
            dc.DrawPoint(p->at.x, p->at.y);
        } else if (const auto* r = std::get_if<DeviceRegion>(&item)) {
            if (r->frameWidth > 0)
                dc.SetPen(wxPen(ToWxColour(r->frameColour), r->frameWidth));
            else
                dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(ToWxColour(r->fillColour), r->fill == DeviceFillStyle::Solid
                                                                ? wxBRUSHSTYLE_SOLID
                                                                : wxBRUSHSTYLE_FDIAGONAL_HATCH));
            // The rings go into one flat point array with a length for each: rings of 4 and 3
            // points give counts {4, 3} and 7 points.
            std::vector<wxPoint> points;
            std::vector<int> counts;
            for (const auto& ring : r->rings) {
                if (ring.empty()) continue;
                counts.push_back(static_cast<int>(ring.size()));
                for (const DevicePoint& q : ring) points.emplace_back(q.x, q.y);
            }
            // Both calls use the winding rule, so an inner ring leaves a hole only if it runs
            // opposite to the outer one.
            if (counts.size() == 1)
                dc.DrawPolygon(counts[0], points.data(), 0, 0, wxWINDING_RULE);
            else if (!counts.empty())
                dc.DrawPolyPolygon(static_cast<int>(counts.size()), counts.data(), points.data(), 0, 0, wxWINDING_RULE);
        } else if (const auto* e = std::get_if<DeviceEllipse>(&item)) {
            dc.SetPen(wxPen(ToWxColour(e->colour), 1));
            dc.SetBrush(wxBrush(ToWxColour(e->colour)));
            dc.DrawEllipse(e->box.left, e->box.top, e->box.Width(), e->box.Height());
        } else if (const auto* t = std::get_if<DeviceText>(&item)) {
            if (!t->text.empty()) PaintText(dc, *t);
        }
    }
    // An opaque text leaves the mode solid, which would affect whatever is drawn on the context
    // next.
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

void CWxTextMeasure::SetFont(const DeviceFont& font)
{
    dc_.SetFont(ToWxFont(font));
}

TextSize CWxTextMeasure::Measure(const std::string& text)
{
    wxCoord w = 0, h = 0;
    dc_.GetTextExtent(FromBytes(text), &w, &h);
    return {w, h};
}

PlotTextMetrics CWxTextMeasure::Metrics()
{
    const wxFontMetrics m = dc_.GetFontMetrics();
    return {m.averageWidth, m.ascent, m.descent, m.internalLeading};
}
