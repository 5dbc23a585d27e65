/*
 * Turns the section database into the catalogue a footing design chooses from, and finds a section
 * again by its description. The builder filters and copies, and the catalogue owns the copies. The
 * lookup hands back a borrowed pointer out of a list, so it is good only while the catalogue
 * lives.
 */
#include "footing/FootingSection.h"

#include "model/SectionDataV9.h"

#include <cmath>

CFootingSection::CFootingSection(const CSectionV9& s)
    : Description(s.Description), ShapeType(s.ShapeType), Weight(s.Weight), Area(s.Area), K(s.K), X(s.X), Y(s.Y),
      Ix(s.Ix), Iy(s.Iy), J(s.J), Rx(s.Rx), Ry(s.Ry), Sx(s.Sx), Sy(s.Sy), Leg1(s.Leg1), Leg2(s.Leg2), Th(s.Th),
      Rz(s.Rz), b_t(s.bt), Depth(s.Depth), Bf(s.bf), Tf(s.tf), Tw(s.tw)
{
}

// A section without a J column has J = 0, which makes this infinite or, with Ix = 0 too, not a
// number.
double CFootingSection::KlRt() const { return 5.0 * std::sqrt(2.0 * Ix / J); }

std::vector<std::unique_ptr<CFootingSection>> BuildFootingSectionCatalogue(const CSectionDataV9* database)
{
    std::vector<std::unique_ptr<CFootingSection>> catalogue;
    if (!database) return catalogue;
    for (const CSectionV9* section : database->GetSectionList()) {
        if (section->Metric) continue;
        switch (section->ShapeType) {
        case SHAPE_WELDED_ANGLE: case SHAPE_CRUCIFORM: case SHAPE_SINGLE_EQUAL: case SHAPE_W: case SHAPE_M:
        case SHAPE_S: case SHAPE_CHANNEL: case SHAPE_MC:
            catalogue.push_back(std::make_unique<CFootingSection>(*section));
            break;
        default:
            break;
        }
    }
    return catalogue;
}

const CFootingSection* FindFootingSection(const FootingSectionList& list, const std::string& description)
{
    for (const CFootingSection* section : list)
        if (section->Description == description) return section;
    return nullptr;
}
