#pragma once
// The items of the option lines, described as the record kinds' items are
// (modelfile/RecordItems.h) but for the input check alone: per option kind
// (ClassifyOptionLine) the keywords its lines hold and the test of each number:
// not a number (nan, inf, text), negative where the quantity cannot be, zero
// where it divides, or beyond a magnitude no tower reaches is refused. The
// input check (CFileCheck) tests the option lines by these tables, and the
// options sheet's pages test their fields by the same rows
// (OptionValueRefusal, modelfile/FileCheck.h). Plain constant data; safe from
// any thread.

#include "model/WrittenValues.h"
#include "modelfile/RecordItems.h"

#include <vector>

// The option kinds that have items, in option kind order.
const std::vector<RecordKindItems>& OptionRecordKinds();
// The items of one option kind (kOptionGeneralInfo ... kOptionRedundant); null
// for a kind whose lines the input check does not look into (design profiles,
// option lines of no kind).
const RecordKindItems* OptionItemsOf(int optionKind);

// The bounds of the option numbers (docs/architecture.md lists them).
inline constexpr double kMaxAirDensityFactor = 1.0;  // ADF, psf per mph squared (0.00256 at sea level)
inline constexpr double kMaxOptionFactor = 1000.0;   // shape, dead load and safety factors, Kz terms, limit multipliers
inline constexpr double kMaxOptionLength = kModelCoordinateBound; // feet
inline constexpr double kMaxWorkerLoad = kModelUnitWeightBound;    // pounds
inline constexpr double kMaxBoltValue = 1000.0;      // a bolt's inches and ksi
