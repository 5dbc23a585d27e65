#pragma once
// The field tables of the record kinds on the record form (app/RecordForm.h),
// one function per kind, and the list of every table (the record form's tests
// run each one). A new record kind adds its function here and to RecordTables().

#include "app/RecordForm.h"

#include <string>
#include <vector>

// JOINT line: Joint, ICD tab, X, Y, Z, R, D, SJ (1, 2), comment (40).
RecordFormSpec JointFormSpec();
// PLATE line: Plate (1 to 8: three required), comment.
RecordFormSpec PlateFormSpec();
// SUPPORT line: Support, Type (Pin, Fixed, Spring, SpecDef), Tx to Rz, comment.
RecordFormSpec SupportFormSpec();

struct RecordTable {
    std::string name;  // "Joint"
    RecordFormSpec (*fieldSpec)();
};
const std::vector<RecordTable>& RecordTables();
