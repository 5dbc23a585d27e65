#pragma once
// A redundant definition of the model (a REDUNDANT option line): the section and
// material that member groups and legs naming it receive. The section and
// material are borrowed from the catalogues or the model's own records and are
// resolved when the model first looks the redundant up. Owned by the model;
// built and read on the user-interface thread.

#include <cstdint>
#include <string>

class CSectionV9;
class CMaterial;
class CModelData;

class CRedundant {
public:
    std::string SourceLine;
    std::string Redundant;
    std::string SectionName;
    std::uint16_t MAT = 0;
    CSectionV9* Section = nullptr;
    CMaterial* Material = nullptr;
    // The record has read its own line.
    std::uint8_t IsRead = 0;

    // Reads the label, section description and material number from the source
    // line, once; later calls do nothing.
    CRedundant& ParseRedundant();

    // The label, section description and material number of a line, in either
    // of its two forms: the written one ("Redundant = Def; Section = L3x3x1/4;
    // MAT = 2;") and the list one ("Redundant = Def, L3x3x1/4, 2;", empty
    // elements skipped). Section and MAT items win over list elements; the first
    // item of each keyword counts.
    static void ReadFields(const std::string& line, std::string& label, std::string& section, std::uint16_t& mat);
};

// Reads the record's line (once) and resolves its section and material by the
// model's look-ups where they are still null. The model's redundant look-ups
// (CModelData::FindRedundant, FindRedundantLabel) resolve what they touch this
// way; the leg designer resolves every one before its searches read them.
void ResolveRedundant(const CModelData& model, CRedundant& redundant);
