#pragma once
// One description of each record kind's items: per item its keyword and list
// element, how the input check tests its value, its edit grid column, its record
// form field and its bulk modify row. The input check (CFileCheck), the grid's
// columns and cells (edit/EditGridRows), the record form's fields (records/RecordTables) and
// the bulk modify catalogue are made from these rows, so a new item of a
// described kind is one row here. Plain constant data; safe from any thread.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// How the input check tests an item's value: an element-0 item the whole value, an element
// item its own element of the list (an empty or missing element passes).
enum class ItemCheck {
    None,          // not tested (an element tested with its whole value)
    IntegerRange,  // an integer from low to high
    IntegerOf,     // an integer, one of codes
    Digits,        // three digits, each 0 or 1
    Coordinate,    // a number within the coordinate bound
    Load,          // a number within the load bound
    Flags,         // a list of 0/1 flags, empty elements passing
    JointPair,     // up to two joint numbers: the text before the first comma and the rest
    JointList,     // joint numbers, at most one per element item of the keyword (each element
                   // tested as an integer and for its range, whatever the first test gave)
    Label,         // a label of at most maxChars characters
    LineLabel,     // a label alone on its own line, all that follows "=": one ";" may close it,
                   // no other ";" and no "/" in it, then as Label; tested on a line of the item's
                   // own keyword (lineKeyword) only, not one of a longer keyword starting the same
    Number,        // any number
    Weight,        // a unit weight: the number the value starts with, within the unit weight bound
    OneOf,         // one of codes, in any case
    NotNegative,   // a number not below zero
    JointsAfter,   // joint numbers tested after the line's other items, each element an integer and
                   // then its range: at most one per element item of the keyword, or limitMost
                   // when the line's limitKeyword item reads the integer limitCode
    JointTwo,      // two joint numbers: a comma, the text before it and the rest
    IntegerList,   // the list's elements low to high (counting from 1) integers, only the first
                   // refused one named (integerMessage); each filled element past high refused
                   // (rangeMessage) until then
    Bounded,       // a number (integerMessage) within the item's bound, not below zero unless
                   // allowNegative, not zero unless allowZero (integerMessage); rangeMessage, or
                   // the keyword, names the item beyond its bound
};

// The record form's field for an item.
enum class ItemField {
    None,
    Joint,    // a joint number (Pick fills it when picksJoint)
    Tab,      // a code chosen on a tab, "<keyword> = <code>" from low to high
    Length,   // a number in feet, feet:inches accepted
    Number,
    Integer,  // a whole number
    Comment,  // the comment, at most 40 characters
    Text,     // a label of at most maxChars characters
    Label,    // a record's own label of at most maxChars characters (trimmed, no "/" or ";")
    Choice,   // one of codes, the first by default
    Profile,  // one of the model's wind profiles, or none
    LoadCase,   // one of the model's load cases
    Attachment, // one of the model's wire attachment labels
    Check,      // a check box, "1" when set (or codes: the first when clear, the second when set,
                // columnDefault when absent), one element of a list each
    Digit,      // a check box writing one 0/1 digit, the element its place in the value
    Flag,       // a check box of a T/F item, which the kind's page reads and writes itself
    MemberLabel, // a label, or one of the body's member labels
    Generation, // a member's generation option, family by family (columnDefault when absent)
    Radio,      // one of codes as radio buttons showing fieldTexts with fieldHints; a new
                // line always names the code chosen, an edit sets it only when it changes
    MemberType,    // one of the member group types, shown by their form texts, writing their codes
    DesignProfile, // one of the model's design profiles, at most maxChars characters
};

// How an item's grid cell is made when it is more than the item's value (a kind's own
// rule between several items of the line, in the row builder).
enum class ItemCell {
    Value,          // the item's value (its code's text, its element), cellAlso and cellJoins
    GroupSection,   // a member group's section: the first Section, "Continuous" from any
                    // Cont (later Sections then left out), a redundant type's Redundant's
                    // section ("Error" when it has none)
    GroupMaterial,  // the same for the material, a Mat shown as its material's description
};

enum class ItemSort { Text, Numeric, Label };

// Where a bulk modify row's choices come from besides its own.
enum class ItemChoices {
    Fixed,        // its own alone
    Materials,    // then the model's materials
    MemberTypes,  // then the member group types' texts
    BoltLabels,   // then the model's bolt labels (none without a model)
};

struct RecordItemDescription {
    const char* keyword;  // as written; "/" is the comment
    // 0: the whole value; 1.. one element of a list. A list shown per element whose whole value
    // the input check tests (a pair, a joint list) is an element-0 row with that test and no
    // column, field or bulk row, before its elements' rows.
    int element;

    // The input check.
    ItemCheck check;
    int low, high;
    const char* integerMessage;  // an IntegerRange/IntegerOf value that is no integer; else the value's message
    // An IntegerRange value outside low .. high, an IntegerOf value none of codes; for a Coordinate, Load or
    // Weight, the item's name in the message of a value beyond the bound (null: the keyword).
    const char* rangeMessage;

    // The edit grid column (none when title is null).
    const char* columnTitle;
    int columnWidth;
    const char* widthKey;
    ItemSort sort;
    const char* columnDefault;  // shown when the line has no value

    // The record form field.
    ItemField field;
    const char* fieldLabel;
    const char* hint;
    bool optional;     // an empty field is accepted
    bool editOnly;     // shown for an edit, cleared for an insert (a comment: read for an edit only)
    bool picksJoint;
    int fieldHigh;     // the last code a Tab offers

    // The bulk modify row (none when group is null).
    const char* group;
    const char* rowLabel;
    const char* choices;
    const char* help;

    // The value's limits beyond the above: a Number field's zero, negative and range
    // (an empty field follows optional); a Label's or Text's length; a code list
    // (OneOf: the codes in any case; IntegerOf: the allowed integers).
    bool allowZero = true;
    bool allowNegative = true;
    double fieldMin = -1e300;
    double fieldMax = 1e300;
    int maxChars = 0;  // a Comment field: 0 for no limit
    std::vector<const char*> codes = {};
    bool clearOnInsert = false;  // the field is emptied after an insert (editOnly implies it)
    // The grid's text of each code (parallel to codes; empty: the value as written). A value
    // no code names shows columnOther, or leaves the cell as it was when that is null. An
    // IntegerRange or IntegerOf item's code names the integer the value starts with ("" naming 0).
    std::vector<const char*> columnTexts = {};
    const char* columnOther = nullptr;
    // A Choice field's texts (parallel to codes; empty: the codes themselves): the field
    // offers these and writes the code of the one chosen.
    std::vector<const char*> fieldTexts = {};
    std::vector<const char*> fieldHints = {};  // a Radio field's hint of each text
    // A Choice field with texts of its own chooses its first code for a line without the
    // item, unless this says it chooses none.
    bool fieldNoDefault = false;
    // A JointsAfter list's fewer joints: at most limitMost when the line's limitKeyword
    // item reads the integer limitCode (its last such value on the line).
    const char* limitKeyword = nullptr;
    int limitCode = 0;
    int limitMost = 0;
    // The grid view of the column, and the record form page of the field, when it is not
    // the kind's own (a kind shown in several views, edited on several pages). An item may
    // stand again for a column of another view (a member group's label in each of its six
    // views), or for a column whose place in the view differs from its bulk row's (a leg's
    // comment, the view's last column and the general rows' last): only its first row is
    // tested, and only it has a bulk row.
    int view = 0;
    ItemChoices choicesFrom = ItemChoices::Fixed;
    // A bulk modify row whose fixed options stand for codes: the code each option stands
    // for, as the line writes it, parallel to the options, the empty first one included
    // (null: the option leaves the item as it is). Such a row shows an item's code as its
    // option, and a cell that is none of its options leaves the item as it is. Empty: the
    // row's text is the item's value.
    std::vector<const char*> rowCodes = {};
    // false: a bulk modify row of its own that no item of the line holds (the member group
    // section's family code, which narrows the section row's choices).
    bool lineItem = true;
    // A kind of a block of lines (legs): the keyword of the item's own line, which holds the
    // item alone ("Leg Top Height = 12").
    const char* lineKeyword = nullptr;
    // The grid cell's rule, and the other keywords a column shows with its own: each of
    // cellAlso replaces the cell like the item's own value, each of cellJoins is joined to
    // it after a "," (alone in an empty cell), all in line order (a member group's Eq
    // column: Eq or Eqx, then ",Eqz").
    ItemCell cell = ItemCell::Value;
    std::vector<const char*> cellAlso = {};
    std::vector<const char*> cellJoins = {};
    // A Bounded item's bound: the magnitude no tower reaches.
    double bound = 0.0;
};

struct RecordKindItems {
    int section;       // the SectionCode of its lines
    int editType;      // its edit grid view
    std::vector<RecordItemDescription> items;
    bool upperValues = false;  // the input check tests values in upper case
    // The bulk modify rows' order by keyword, when it is not the items' order
    // (a keyword's list elements keep their item order).
    std::vector<const char*> rowOrder = {};
    bool reportsComments = false;  // the input check refuses a comment item like an unknown keyword
    // The record form fields' order by keyword, for a page whose fields stand in another
    // order than its items (the member group's other page); keywords it does not name
    // keep their item order after those it names.
    std::vector<const char*> fieldOrder = {};
    // The grid's cells are not read from one line's items and the record form is the kind's
    // own code (legs: each cell what its column's line gave the model's leg, through the
    // leg's line table, LegLineText; the leg sheet); its items give the columns, the cells'
    // code texts and the bulk rows.
    bool ownCellsAndForm = false;
    // The input check is the kind's own walk, not one line's items (legs: a block of lines,
    // each line kind with one keyword, its item's test that of the line's value alone); its
    // items give the columns and the bulk rows.
    bool ownCheck = false;
    // An option line's kind (ClassifyOptionLine), 0 for a record kind.
    int optionKind = 0;
    // The input check passes a keyword no item names, a comment item too (the dead load
    // factor line, whose numbers alone are tested).
    bool othersPass = false;
};

// The described kinds, most used first.
const std::vector<RecordKindItems>& DescribedRecordKinds();
// The description of a section's records, null for a kind not yet described.
const RecordKindItems* DescribedItemsOfSection(int section);
// The items with a bulk modify row, in the rows' order (a keyword's list elements in
// element order).
std::vector<const RecordItemDescription*> BulkRowItems(const RecordKindItems& kind);
// The item a keyword (upper case, as the tokenizer gives it) names: its whole
// value's item, or for a list without one, its first element. Null for none.
// True when a keyword as written names the upper-case keyword the tokenizer
// gives (ASCII letters compared without case).
bool KeywordNames(const char* keyword, std::string_view upperKeyword);
const RecordItemDescription* FindDescribedItem(const RecordKindItems& kind, const std::string& upperKeyword);
// The grid view an item's column stands in.
int ColumnViewOf(const RecordKindItems& kind, const RecordItemDescription& item);
// The items with a record form field on a page (a grid view; 0 for the kind's own), in the
// page's order (fieldOrder, a keyword's list elements in item order).
std::vector<const RecordItemDescription*> FieldItems(const RecordKindItems& kind, int page);
