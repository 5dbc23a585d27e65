#pragma once
// The window resource ids of DRQ: its dialogs' controls (IDC_...). The numbers
// are the program's documented ids and never change; one number may carry
// several names where windows reuse it. Grouped by the file that builds the
// window.

// DrqCalculateDlgs
inline constexpr int IDC_CALCULATE_LOADS_TYPES = 1001;
inline constexpr int IDC_CALCULATE_LOADS_DISPLAY = 1012;
inline constexpr int IDC_CALCULATE_LOADS_COUNT = 1013;
inline constexpr int IDC_CALCULATION_PROGRESS_LINES = 1001;
inline constexpr int IDC_CALCULATION_ERRORS_MESSAGES = 1001;

// DrqCellHelpDlgs
inline constexpr int IDC_CELL_HELP_MESSAGE_HELP = 1005;
inline constexpr int IDC_CELL_HELP_MESSAGE_SAMPLE = 1004;
inline constexpr int IDC_CELL_HELP_LIST_HELP = 1003;
inline constexpr int IDC_CELL_HELP_LIST_VALUE_LIST = 1001;
inline constexpr int IDC_WIRE_PICKER_FIRST_KIND = 1007;
inline constexpr int IDC_WIRE_PICKER_COMMON = 1010;
inline constexpr int IDC_WIRE_PICKER_WIRE_LIST = 1011;

// DrqFrame
inline constexpr int IDC_DRQ_ABOUT_NOTES = 1014;
