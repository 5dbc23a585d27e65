#pragma once
// The section record (a SECTION line the model defines beside the reference
// sections) as a field table on the record form (records/RecordForm.h): number,
// description, shape code and sixteen value rows whose names and keywords
// follow the code; "Calculate..." fills the rows from the section property
// calculator (calculators/SectionCalculatorForm.h). Items no row reads stay
// as written. User-interface thread only.

#include "records/RecordForm.h"
#include "calculators/SectionCalculatorForm.h"

#include <string>

inline constexpr int kSectionValueRows = 16;

// The Code list ("EDM - Dummy", ...), and the names of the rows a code shows,
// top to bottom ("Area", "X", ... "Wind Width", "b/t"); a code outside the list
// shows the dummy's rows.
const StringList& SectionCodeItems();
const StringList& SectionRowNames(const std::string& code);
// The keyword a row name reads and writes ("Wind Width" writes WW, "b/t" bt).
std::string SectionRowKeyword(const std::string& name);

RecordFormSpec SectionFormSpec();

// What "Calculate..." does with the calculator's values after OK: the code for
// the shape, the rows emptied and filled ("%#6.6g") by name. Returns "" when
// filled; when a value the rows take is one the calculator could not compute
// (the largest double), fills nothing and returns why.
std::string FillSectionFromCalculator(CRecordForm& form, const SectionRecordValues& values);
