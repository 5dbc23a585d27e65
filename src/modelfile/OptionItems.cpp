/*
 * Builds the table that tells, for each kind of option line, which keywords are known and which
 * test each number has to pass. Small builder functions make one row each, starting from an
 * untested keyword row and switching on a bounded or a whole-number test. The rows are grouped
 * under an option kind code, and the groups are collected once into a constant list. Callers get
 * either the whole list or the group of one kind. No line is read here: the rows are plain data,
 * and the checking code applies them.
 */
#include "modelfile/OptionItems.h"

#include "modelfile/LineKinds.h"

namespace {

// An option item: its keyword and list element, no grid column, form field or bulk row.
RecordItemDescription OptionKeyword(const char* keyword, int element = 0)
{
    // The values are positional and must follow the order of the fields in RecordItemDescription;
    // a field inserted there shifts the meaning of what follows here. ItemCheck::None leaves the
    // value untested until OptionNumber or OptionCount overrides it.
    return {keyword, element, ItemCheck::None, 0,       0,       nullptr, nullptr, nullptr,
            0,       nullptr, ItemSort::Text,  "",      ItemField::None, nullptr, nullptr, true,
            false,   false,   0,               nullptr, nullptr, nullptr, nullptr};
}

// A number within its bound: negative refused unless allowed, zero refused when
// the quantity divides; `message` for a value that is no such number, `name` in
// the message of one beyond the bound.
RecordItemDescription OptionNumber(const char* keyword, int element, const char* message, const char* name,
                                   double bound, bool negative = false, bool zero = true)
{
    // Starting from the keyword row keeps all fields that have nothing to do with the check at
    // their neutral values. With the defaults, 0 passes and -1 is refused; Kz (c2) passes
    // `negative` as true, so -1 is accepted there within the bound.
    RecordItemDescription item = OptionKeyword(keyword, element);
    item.check = ItemCheck::Bounded;
    item.integerMessage = message;
    item.rangeMessage = name;
    item.bound = bound;
    item.allowNegative = negative;
    item.allowZero = zero;
    return item;
}

// A whole number between 0 and `high`. Both texts are complete messages here, while OptionNumber
// takes only a name as its second text.
RecordItemDescription OptionCount(const char* keyword, int element, int high, const char* integerMessage,
                                  const char* rangeMessage)
{
    RecordItemDescription item = OptionKeyword(keyword, element);
    item.check = ItemCheck::IntegerRange;
    item.low = 0;
    item.high = high;
    item.integerMessage = integerMessage;
    item.rangeMessage = rangeMessage;
    return item;
}

// Takes the rows by value and moves them in, so a braced list at the call is not copied a second
// time into the group.
RecordKindItems OptionKind(int optionKind, std::vector<RecordItemDescription> items)
{
    RecordKindItems kind{kSectionOption, 0, std::move(items)};
    // The key that OptionItemsOf searches by; two groups with the same code would hide the later
    // one.
    kind.optionKind = optionKind;
    // Every option line refuses a comment item as an unknown keyword.
    kind.reportsComments = true;
    return kind;
}

// Element numbers count from 1 within a comma list, and 0 is used for a row about the item as a
// whole. A keyword may therefore have several rows: one of element 0 that makes it known, and one
// for each place whose number is tested. Places without a row get no number test: in the Bolt
// group these are 1, 4, 8 and 9, the label, threads, holes and default.
std::vector<RecordKindItems> MakeOptionKinds()
{
    std::vector<RecordKindItems> kinds;
    // Keyword rows alone: the names are known, but none of the values is tested.
    kinds.push_back(OptionKind(kOptionGeneralInfo, {OptionKeyword("General Info"), OptionKeyword("SType"),
                                                    OptionKeyword("Stress"), OptionKeyword("Restraints")}));

    // A factor of 0 stands for the tower type's default, as an empty element does.
    RecordKindItems loads = OptionKind(
        kOptionLoadFactors,
        {OptionKeyword("Dead Load Factors"),
         OptionNumber("Dead Load Factors", 1, "Invalid value in Dead Load Factors field", "Dead Load Factors (primary)",
                      kMaxOptionFactor),
         OptionNumber("Dead Load Factors", 2, "Invalid value in Dead Load Factors field",
                      "Dead Load Factors (secondary)", kMaxOptionFactor),
         OptionNumber("Dead Load Factors", 3, "Invalid value in Dead Load Factors field", "Dead Load Factors (leg)",
                      kMaxOptionFactor),
         OptionNumber("Worker Load", 0, "Invalid value in Worker Load field", nullptr, kMaxWorkerLoad),
         OptionNumber("Worker SF", 0, "Invalid value in Worker SF field", nullptr, kMaxOptionFactor)});
    // Only the numbers of this line are tested; its keywords never were.
    loads.reportsComments = false;
    // Lets items without a row through. Both flags have to be set before the group is moved into
    // the list, because `loads` is not to be used after that.
    loads.othersPass = true;
    kinds.push_back(std::move(loads));

    // Kz = c1 (z / Zg)^(c2 / Alpha): Zg and Alpha of 0 give a Kz of 1.
    kinds.push_back(OptionKind(
        kOptionWindProfile,
        {OptionKeyword("Wind Profile"), OptionKeyword("Kz"),
         OptionNumber("Kz", 1, "Invalid value in Kz (c1) field", "Kz (c1)", kMaxOptionFactor),
         OptionNumber("Kz", 2, "Invalid value in Kz (Zg) field", "Kz (Zg)", kMaxOptionLength),
         OptionNumber("Kz", 3, "Invalid value in Kz (c2) field", "Kz (c2)", kMaxOptionFactor, true),
         OptionNumber("Kz", 4, "Invalid value in Kz (Alpha) field", "Kz (Alpha)", kMaxOptionFactor),
         OptionNumber("Kz", 5, "Invalid value in Kz (Zmin) field", "Kz (Zmin)", kMaxOptionLength),
         OptionNumber("Kz", 6, "Invalid value in Kz (base elevation) field", "Kz (base elevation)", kMaxOptionLength,
                      true)}));

    // ADF has a single value, so its number row uses element 0 and needs no separate keyword row.
    // Its bound of 1 is far tighter than the 1000 of the shape below: 1.5 is refused here and
    // accepted there.
    kinds.push_back(
        OptionKind(kOptionAdf, {OptionNumber("ADF", 0, "Invalid value in ADF field", nullptr, kMaxAirDensityFactor)}));
    // Zero is accepted as well, since allowZero is left at its default.
    kinds.push_back(
        OptionKind(kOptionShape, {OptionNumber("Shape", 0, "Invalid value in Shape field", nullptr, kMaxOptionFactor)}));

    // Label, diameter, Fu, threads, spacing, edge distance, end distance, holes, default.
    kinds.push_back(OptionKind(
        kOptionBolt, {OptionKeyword("Bolt"),
                      OptionNumber("Bolt", 2, "Invalid value in Bolt (diameter) field", "Bolt (diameter)", kMaxBoltValue),
                      OptionNumber("Bolt", 3, "Invalid value in Bolt (Fu) field", "Bolt (Fu)", kMaxBoltValue),
                      OptionNumber("Bolt", 5, "Invalid value in Bolt (spacing) field", "Bolt (spacing)", kMaxBoltValue),
                      OptionNumber("Bolt", 6, "Invalid value in Bolt (edge distance) field", "Bolt (edge distance)",
                                   kMaxBoltValue),
                      OptionNumber("Bolt", 7, "Invalid value in Bolt (end distance) field", "Bolt (end distance)",
                                   kMaxBoltValue)}));

    // The limit options as the limit options dialog takes them: the increments and the
    // convergence above zero, the two counts within the dialog's ranges.
    kinds.push_back(OptionKind(
        kOptionAnalysis,
        {OptionKeyword("Analysis"), OptionKeyword("Limit"),
         OptionCount("Config", 0, 65000, "Invalid integer in Config field", "Invalid Config data - out of range"),
         OptionKeyword("LC"), OptionKeyword("CVA"),
         OptionCount("Runs", 0, 65000, "Invalid integer in Runs field", "Invalid Runs data - out of range"),
         OptionCount("CVA Seed", 0, 65000, "Invalid integer in CVA Seed field", "Invalid CVA Seed data - out of range"),
         OptionCount("Limit Seed", 0, 65000, "Invalid integer in Limit Seed field",
                     "Invalid Limit Seed data - out of range"),
         OptionKeyword("Options"),
         OptionNumber("Options", 1, "Invalid value in Options (starting load multiplier) field",
                      "Options (starting load multiplier)", kMaxOptionFactor),
         OptionNumber("Options", 2, "Invalid value in Options (load multiplier increment) field",
                      "Options (load multiplier increment)", kMaxOptionFactor, false, false),
         OptionNumber("Options", 3, "Invalid value in Options (increment size at stop) field",
                      "Options (increment size at stop)", kMaxOptionFactor, false, false),
         OptionCount("Options", 4, 100, "Invalid integer in Options (trial stiffnesses) field",
                     "Invalid Options (trial stiffnesses) data - out of range"),
         OptionCount("Options", 5, 10000, "Invalid integer in Options (trial solutions) field",
                     "Invalid Options (trial solutions) data - out of range"),
         OptionNumber("Options", 6, "Invalid value in Options (member convergence) field",
                      "Options (member convergence)", kMaxOptionFactor, false, false),
         OptionNumber("Options", 7, "Invalid value in Options (stop at load multiplier) field",
                      "Options (stop at load multiplier)", kMaxOptionFactor)}));

    // Again names only; what the section and material refer to is not tested by these rows.
    kinds.push_back(OptionKind(kOptionRedundant,
                               {OptionKeyword("Redundant"), OptionKeyword("Section"), OptionKeyword("MAT")}));
    return kinds;
}

} // namespace

// The static local is built on the first call, and the language guarantees that this happens once
// even when several threads call together. The list is never changed afterwards, so the reference
// stays valid for the rest of the program's normal run.
const std::vector<RecordKindItems>& OptionRecordKinds()
{
    static const std::vector<RecordKindItems> kinds = MakeOptionKinds();
    return kinds;
}

// The result points into the shared list, so the caller must not delete it and may keep it without
// copying.
const RecordKindItems* OptionItemsOf(int optionKind)
{
    // A linear search is enough for a list this short, and it does not depend on the order of the
    // groups.
    for (const RecordKindItems& kind : OptionRecordKinds())
        if (kind.optionKind == optionKind) return &kind;
    return nullptr;
}
