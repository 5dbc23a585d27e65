#pragma once
// CDrawStaticLeg: the schematic of one leg extension as a display list: the
// main leg, the top of the leg face (dotted), both leg diagonals (the left one
// folded into the drawing plane about the support), and the members of the leg
// pattern's right face and of the diagonal pattern, each labelled with the
// redundant its owner assigned to it and drawn bold when highlighted.
//
// The owner writes the inputs, adds labels and highlights, calls UpdateDrawing
// and then paints Draw(client rectangle) (the designer, its printout and the
// Edit Leg pages, through PaintDrawing). Coordinates in feet, x to the right
// and y up; one thread at a time.

#include "model/Common.h"
#include "view/Draw2D.h"

#include <cstdint>
#include <string>
#include <vector>

class CLegPatternData;

class CDrawStaticLeg {
public:
    struct RedundantLabelStruct {
        std::string Label;
        int Index = 0;   // 1-based position of the pattern member it labels
        int OnLeg = 0;   // nonzero: the leg pattern; 0: the diagonal pattern
    };

    // patterns null: the application's catalogue.
    explicit CDrawStaticLeg(const CLegPatternData* patterns = nullptr);

    double Width = 0.0;
    double Height = 0.0;
    double TopHeight = 0.0;
    double BottomHeight = 0.0;
    double Slope = 0.0;
    double StubHeight = 0.0;  // held, not drawn
    std::int16_t LegBracePoints = 0;
    std::int32_t LegPattern = 0;       // 0 "Leg A", 1 "Leg B"; others: no patterns
    std::int16_t DiagonalBracePoints = 0;
    std::int32_t DiagonalPattern = 0;  // 0 to 3; others: no diagonal pattern
    std::int32_t Margin = 10;          // pixels on each side
    StringList HighlightedLegMembers;
    StringList HighlightedDiagonalMembers;

    // Zeroes the sizes and brace points (the pattern choices and the margin
    // stay), empties highlights and labels, and rebuilds the (empty) drawing.
    void Clear();
    // An index below 0 deletes every label; otherwise appends one (the last one
    // added for an index wins).
    void SetRedundantLabel(const std::string& label, int index, int onLeg);
    const std::vector<RedundantLabelStruct>& RedundantLabels() const { return labels_; }

    // Rebuilds the sketch from the inputs. A width or slope not above 0, a
    // negative total height or a leg too wide for its height to fold the left
    // diagonal gives an empty drawing.
    void UpdateDrawing();
    // The white client rectangle with the sketch fitted inside the margins.
    DeviceDrawing Draw(const DeviceRect& client) const;

    const CDraw2D& Canvas() const { return canvas_; }

private:
    std::string LabelFor(int index, bool onLeg) const;

    const CLegPatternData* patterns_ = nullptr;
    CDraw2D canvas_;
    std::vector<RedundantLabelStruct> labels_;
};
