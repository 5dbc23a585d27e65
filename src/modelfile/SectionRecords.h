#pragma once
// The model file's SECTION and MAT records: readers that fill an object the
// caller created (keeping no line text) and writers that turn the fields back
// into a line that reads to the same fields and passes the input-file checker.
// Stateless free functions; none reports anything.

#include "model/Material.h"
#include "model/SectionV9.h"

#include <string>

// Always 1. Family codes ("ESE", ...) are matched without regard to case
// (SectionCodeToType). The wind width takes its default from the shape only
// when the line gives none or a negative one; a given 0 is kept.
int ParseSectionLine(const std::string& line, CSectionV9& section);
// 1 when the material number read is not 0, else 0 (the caller then drops it).
int ParseMaterialLine(const std::string& line, CMaterial& material);

// "Section = ...; Description = ...; Code = ...; ..." with the comment (trimmed)
// after " / " when not empty.
std::string WriteSectionLine(const CSectionV9& section, const std::string& comment);
// "Mat = ...; Description = ...; Code = EMS; ..." likewise.
std::string WriteMaterialLine(const CMaterial& material, const std::string& comment);

