// The design profile's entry points that read the application's own section
// catalogue. Kept apart so that code working with a catalogue of its own (the
// old-format conversion, tests) does not need the application's reference data.
#include "model/MemberDesignProfile.h"

#include "model/ReferenceData.h"

void CMemberDesignProfile::AddSectionsOfType(SectionPointerList& list, int shapeType, double leg)
{
    AddSectionsOfType(GetSectionDatabase(), list, shapeType, leg);
}

void CMemberDesignProfile::AppendSectionsOfType(SectionPointerList& list, int shapeType)
{
    AppendSectionsOfType(GetSectionDatabase(), list, shapeType);
}

const SectionPointerList& CMemberDesignProfile::GetCandidateSections()
{
    return GetCandidateSections(GetSectionDatabase());
}
