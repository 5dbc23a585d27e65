/*
 * Gives the program's dialogs and controls their numbers as inline constexpr ints, so that code
 * creating a window and code handling its events can agree on a value. The names are unique but
 * the numbers are not, so a number identifies a control only together with the window it sits in.
 * The values run from 310 to 2043, below wxWidgets' stock ids, which start at 4999. Being plain
 * ints, two names with one number compare equal, and the compiler rejects them as case labels of
 * the same switch.
 */
#pragma once
// The window resource ids of QUARB9: the dialog templates (IDD_...) and their
// controls (IDC_...). The numbers are the program's documented ids, which the
// tests name too, so a value never changes; one number may carry several names
// where windows reuse it (1488 is the list of many dialogs). Grouped by the
// file that builds the window.

// AboutDlg
inline constexpr int IDC_ABOUT_PICTURE = 1625;
// 1000 is also IDC_FOOTING_TOOL_NOTEBOOK, IDC_LEG_DESIGNER_PAGES and IDC_SELECT_OUTPUT_TABS. A
// handler bound to it on a common parent would take events from whichever of these windows let
// them propagate, so bind on the window that owns the control.
inline constexpr int IDC_ABOUT_VERSION = 1000;
inline constexpr int IDC_ABOUT_NOTES = 1591;

// AnalysisPaneWnd
inline constexpr int IDC_ANALYSIS_OUTPUT_LIST = 310;
// 310 and 311, with IDC_RESET_ALL at 312, are the only values below 1000 here; the three follow
// one another across two groups, so the next number after this one is already taken.
inline constexpr int IDC_ANALYSIS_OUTPUT_LEVEL = 311;

// BulkModifyDlg
inline constexpr int IDC_BULK_MODIFY_MANAGER = 2009;

// ClearanceTool
inline constexpr int IDC_CLEARANCE_SWING_MIN = 1526;
inline constexpr int IDC_CLEARANCE_SWING_MAX = 1508;
inline constexpr int IDC_CLEARANCE_SWING_STEPS = 1648;
inline constexpr int IDC_CLEARANCE_SLOPE_POSITIVE = 1662;
inline constexpr int IDC_CLEARANCE_SLOPE_NEGATIVE = 1661;
inline constexpr int IDC_CLEARANCE_LINE_ANGLE = 1482;
// The range fields lie one above their swing twins, 1527 against 1526 and 1509 against 1508, but
// the step field lies one below, 1647 against 1648. No single offset leads from one set to the
// other, so use the names.
inline constexpr int IDC_CLEARANCE_RANGE_MIN = 1527;
inline constexpr int IDC_CLEARANCE_RANGE_MAX = 1509;
inline constexpr int IDC_CLEARANCE_RANGE_STEP = 1647;
inline constexpr int IDC_CLEARANCE_DEPARTURE_ANGLE = 1456;
inline constexpr int IDC_CLEARANCE_LIST = 1488;
inline constexpr int IDC_CLEARANCE_ADD = 1005;
inline constexpr int IDC_CLEARANCE_DELETE = 1007;
// The same number as IDC_CLEARANCE_LIST in this very group. An id search that starts above both
// windows returns the first match it meets, so start it from the window that holds the wanted
// list.
inline constexpr int IDC_ADD_CLEARANCE_LIST = 1488;
inline constexpr int IDC_ADD_CLEARANCE_JOINT1 = 1437;
inline constexpr int IDC_ADD_CLEARANCE_JOINT2 = 1440;

// DataViewerWnd
inline constexpr int IDC_DATAVIEWER_TYPE = 1223;
// 1223 to 1225 are consecutive, and IDC_MAIN_FRAME_MESSAGES follows at 1226. The first of them,
// 1223, is also IDC_FORCE_STRESS_SHOW_VALUES.
inline constexpr int IDC_DATAVIEWER_CONFIG = 1224;
inline constexpr int IDC_DATAVIEWER_LIST = 1225;

// DesignReportDlg
inline constexpr int IDD_DESIGN_REPORT = 1889;

// EditPaneWnd
inline constexpr int IDC_EDIT_TREE = 1229;
// Also the value of IDC_REPORT_COVER_PAGE, so 1230 alone does not tell a grid's event from that of
// the report option.
inline constexpr int IDC_EDIT_GRID = 1230;
inline constexpr int IDC_EDIT_SPLITTER = 1231;

// FootingSearchDlgs
inline constexpr int IDC_FOOTING_SEARCH_COUNT = 2010;
inline constexpr int IDC_FOOTING_SEARCH_BAR = 1536;
inline constexpr int IDC_FOOTING_SEARCH_PROGRESS_TEXT = 2012;
// FootingToolDlgs uses 1962 again as IDC_FOOTING_WEIGHT, so a lookup has to begin in the search
// window to reach this text.
inline constexpr int IDC_FOOTING_SEARCH_BEST_TEXT = 1962;
// 2009 is shared with IDC_BULK_MODIFY_MANAGER and IDC_LEG_DESIGNER_OPTIONS_GRID.
inline constexpr int IDC_FOOTING_DESIGN_OPTIMIZATION_GRID = 2009;
inline constexpr int IDC_PLATE_FOOTING_OPTIMIZATION_FIXED = 1488;
// Start, end and step take 1003, 1004 and 1005 in that order. Outside this window the same three
// numbers are IDC_RUPTURE_THICKNESS, IDC_SELECT_OUTPUT_LOAD_CASES and, for 1005, IDC_CLEARANCE_ADD
// among others.
inline constexpr int IDC_PLATE_FOOTING_OPTIMIZATION_DEPTH_START = 1003;
inline constexpr int IDC_PLATE_FOOTING_OPTIMIZATION_DEPTH_END = 1004;
inline constexpr int IDC_PLATE_FOOTING_OPTIMIZATION_DEPTH_STEP = 1005;
inline constexpr int IDC_PLATE_FOOTING_OPTIMIZATION_PLATE = 2029;
inline constexpr int IDC_PLATE_FOOTING_OPTIMIZATION_STUB = 1282;

// FootingToolDlgs
inline constexpr int IDC_FOOTING_WEIGHT = 1962;
inline constexpr int IDC_FOOTING_GENERAL_PICTURE = 2043;
inline constexpr int IDC_FOOTING_PAGE_PICTURE = 1625;
// 1001 has three names in this group: this one, IDC_PLATE_FOOTING_PRINT and
// IDC_GRILLAGE_FOOTING_RUN_OPTIMIZATION. Printing and optimizing therefore differ only by the
// window the event comes from, and one handler table must not serve both.
inline constexpr int IDC_GRILLAGE_FOOTING_PRINT = 1001;
inline constexpr int IDC_GRILLAGE_FOOTING_UPLIFT = 2015;
inline constexpr int IDC_GRILLAGE_FOOTING_COMPRESSION = 2016;
inline constexpr int IDC_GRILLAGE_FOOTING_SHEAR = 2017;
inline constexpr int IDC_GRILLAGE_FOOTING_STUB = 2018;
inline constexpr int IDC_GRILLAGE_FOOTING_PAD_BEAMS = 2019;
inline constexpr int IDC_GRILLAGE_FOOTING_CROSS_BEAMS = 2020;
inline constexpr int IDC_PLATE_FOOTING_PRINT = 1001;
// From here to the stub the plate footing repeats the grillage footing's 2015 to 2018, name for
// name, so code that works on these four fields by number fits either window. The grillage footing
// goes on to 2019 and 2020, which the pad and pier footing uses for sliding.
inline constexpr int IDC_PLATE_FOOTING_UPLIFT = 2015;
inline constexpr int IDC_PLATE_FOOTING_COMPRESSION = 2016;
inline constexpr int IDC_PLATE_FOOTING_SHEAR = 2017;
inline constexpr int IDC_PLATE_FOOTING_STUB = 2018;
inline constexpr int IDC_PAD_PIER_FOOTING_PRINT = 1188;
// The numeric order is not the order of the names: stub, overturning, bearing are 1065, 1067,
// 1066. Each of the three compression ids is its uplift id plus 3, for example 1067 and 1070, but
// sliding breaks the pattern with 2019 and 2020, so a loop over an offset would miss it.
inline constexpr int IDC_PAD_PIER_STUB_UPLIFT = 1065;
inline constexpr int IDC_PAD_PIER_OVERTURNING_UPLIFT = 1067;
inline constexpr int IDC_PAD_PIER_BEARING_UPLIFT = 1066;
inline constexpr int IDC_PAD_PIER_SLIDING_UPLIFT = 2019;
inline constexpr int IDC_PAD_PIER_STUB_COMPRESSION = 1068;
inline constexpr int IDC_PAD_PIER_OVERTURNING_COMPRESSION = 1070;
inline constexpr int IDC_PAD_PIER_BEARING_COMPRESSION = 1069;
inline constexpr int IDC_PAD_PIER_SLIDING_COMPRESSION = 2020;
inline constexpr int IDC_GRILLAGE_FOOTING_RUN_OPTIMIZATION = 1001;
// The plate footing's run is 1002 while the grillage footing's is 1001, so the two cannot share a
// binding as their uplift to stub fields can.
inline constexpr int IDC_PLATE_FOOTING_RUN_OPTIMIZATION = 1002;

// FootingToolPages
inline constexpr int IDC_FOOTING_DETAILS_LIST = 1488;
inline constexpr int IDC_FOOTING_TOOL_NOTEBOOK = 1000;
inline constexpr int IDC_FOOTING_DETAILS_PREVIEW = 1189;

// LegDesignerDlg
inline constexpr int IDC_LEG_DESIGNER_UPDATE_MODEL = 1030;
inline constexpr int IDC_LEG_DESIGNER_RUN = 1029;
inline constexpr int IDC_LEG_DESIGNER_PRINT = 1188;
inline constexpr int IDC_LEG_DESIGNER_CLOSE = 1192;
inline constexpr int IDC_LEG_DESIGNER_OPTIMIZE_SELECTED = 1039;
inline constexpr int IDC_LEG_DESIGNER_OPTIMIZE_ALL = 1040;
inline constexpr int IDC_LEG_DESIGNER_OPTIONS_GRID = 2009;
inline constexpr int IDC_LEG_DESIGNER_LIST = 1488;
inline constexpr int IDC_LEG_DESIGNER_DIAGRAM = 1957;
inline constexpr int IDC_LEG_DESIGNER_PAGES = 1000;
inline constexpr int IDC_LEG_DESIGNER_HOVER = 1975;
inline constexpr int IDC_LEG_DESIGNER_TOTAL = 1976;
inline constexpr int IDC_LEG_DESIGNER_GRAPH = 1454;
// Equal to IDC_LEG_DESIGNER_LIST, under the same prefix. wxWindow::FindWindow searches children
// depth first and returns one match, so the warnings and the list are told apart by the parent the
// search starts from, or by a kept pointer.
inline constexpr int IDC_LEG_DESIGNER_WARNINGS = 1488;

// LimitToolWindows
inline constexpr int IDC_LIMIT_GRAPH = 1454;
inline constexpr int IDC_LOAD_HISTORY_SHOW_POINTS = 1598;
inline constexpr int IDC_LOAD_HISTORY_COMPONENT = 1261;
inline constexpr int IDC_SET_LIMIT_CURVE_NUMBER = 1437;
inline constexpr int IDC_SET_LIMIT_CURVE_CURVE_SPIN = 1605;
inline constexpr int IDC_SET_LIMIT_CURVE_TYPE = 1277;
inline constexpr int IDC_SET_LIMIT_CURVE_SHIFT = 1597;
inline constexpr int IDC_SET_LIMIT_CURVE_SHIFT_SPIN = 1603;
inline constexpr int IDC_SET_LIMIT_CURVE_AUTO_SET = 1138;
inline constexpr int IDC_SET_LIMIT_CURVE_SET = 1137;
inline constexpr int IDC_SET_CURVE_LABEL = 1639;
inline constexpr int IDC_SET_LIMIT_CURVE_SHIFT_LABEL = 1640;
// This number and the set command, 1437 and 1137, repeat the limit curve's, but the spin ids
// differ: 1602 here against 1605 there. Code copied from one window to the other works for the
// first two and silently finds nothing for the spin.
inline constexpr int IDC_SET_CVA_CURVE_NUMBER = 1437;
inline constexpr int IDC_SET_CVA_CURVE_SPIN = 1602;
inline constexpr int IDC_SET_CVA_CURVE_SET = 1137;
inline constexpr int IDC_SET_CVA_CURVE_SET_TITLE = 1624;
// The type is 1281 here and 1277 for the limit curve. 1281 is also
// IDC_EXPORT_SAP2000_CONFIGURATION and IDC_COLOR_PICKER.
inline constexpr int IDC_SET_CVA_CURVE_TYPE = 1281;

// MainFrame
inline constexpr int IDC_MAIN_FRAME_MESSAGES = 1226;

// MemberDesignWindows
inline constexpr int IDC_MEMBER_DESIGN_OPTIONS_USE_COST = 1859;
inline constexpr int IDC_MEMBER_DESIGN_LIST = 1488;
inline constexpr int IDC_MEMBER_DESIGN_UPDATE_RUN = 1148;
inline constexpr int IDC_MEMBER_DESIGN_UPDATE_ONLY = 1149;
inline constexpr int IDC_MEMBER_DESIGN_OPTIONS = 1108;
// The lines and the options repeat the member design ids, 1488 and 1108, while the run has its own
// number, 1042, apart from IDC_MEMBER_DESIGN_UPDATE_RUN at 1148.
inline constexpr int IDC_FULL_TOWER_OPTIMIZATION_LINES = 1488;
inline constexpr int IDC_FULL_TOWER_OPTIMIZATION_RUN = 1042;
inline constexpr int IDC_FULL_TOWER_OPTIMIZATION_OPTIONS = 1108;
inline constexpr int IDC_CAPACITY_CODE = 1259;
inline constexpr int IDC_CAPACITY_SECTION = 1594;
// 1570 is also IDC_LOAD_CONSTANT and IDC_REACTIONS_CONSTANT.
inline constexpr int IDC_CAPACITY_QVR = 1570;
inline constexpr int IDC_CAPACITY_ASCE_10_97 = 1584;
inline constexpr int IDC_CAPACITY_LENGTH_X = 1370;
inline constexpr int IDC_CAPACITY_LENGTH_Z = 1371;
inline constexpr int IDC_CAPACITY_PRIMARY_TENSION = 1210;
inline constexpr int IDC_CAPACITY_HOLES = 1324;
inline constexpr int IDC_CAPACITY_TABS = 1655;
inline constexpr int IDC_CAPACITY_PRINT = 1188;

// MessageOptionsDlg
inline constexpr int IDC_MESSAGE_OPTIONS_ITEMS = 1254;
inline constexpr int IDC_MESSAGE_OPTIONS_CLEAR = 1174;
inline constexpr int IDC_MESSAGE_OPTIONS_COUNT = 1437;

// ModelExportDialogs
inline constexpr int IDC_EXPORT_SAP2000_CONFIGURATION = 1281;
// Ids counted upward from this one have seven places, 1014 to 1020, before they meet
// IDC_EXPORT_JMD at 1021. An eighth would collide with it.
inline constexpr int IDC_EXPORT_JMD_FIRST_FIELD = 1014;
inline constexpr int IDC_EXPORT_JMD = 1021;
inline constexpr int IDC_EXPORT_WOKEL3D = 1022;

// ModelToolCommands
inline constexpr int IDC_REMAP_MEMBER_LABELS_REMAP = 1001;
inline constexpr int IDC_REMAP_MEMBER_LABELS_GRID = 1488;

// PictureExportUi
inline constexpr int IDC_SELECT_EMF_PREVIEW = 1625;
inline constexpr int IDC_SELECT_EMF_BACKGROUND = 1194;
inline constexpr int IDC_SELECT_EMF_BLACK_AND_WHITE = 1196;

// PlotOptionSheet
inline constexpr int IDC_RESET_ALL = 312;
inline constexpr int IDC_PAGE_RESET = 1590;
inline constexpr int IDC_PAGE_RESET_OWN = 1589;
// The four kinds of support follow this value without a gap, 1651 to 1654, though they are
// declared further down. A new kind cannot take the next number without sharing it: 1655 is
// IDC_CAPACITY_TABS.
inline constexpr int IDC_SUPPORTS_ALL = 1650;
inline constexpr int IDC_MTYPE_COMBO = 1271;
inline constexpr int IDC_SCALE_FACTOR = 1402;
inline constexpr int IDC_PERCENT_OVERSTRESSED = 1925;
inline constexpr int IDC_PLOT_TEXT = 1412;
inline constexpr int IDC_ADD_CONFIG_TITLE = 1158;
inline constexpr int IDC_ADD_LC_TITLE = 1160;
inline constexpr int IDC_RESULTS_NOTE = 1629;
inline constexpr int IDC_ITEM_LIST = 1488;
inline constexpr int IDC_COLOR_PICKER = 1281;
inline constexpr int IDC_COLOR_SAMPLE = 1633;
inline constexpr int IDC_SET_FONT = 1596;
inline constexpr int IDC_SET_DEFAULT_OR_DELETE = 1191;
// 1437 is a much reused number: also a joint field, two curve numbers, a message count,
// IDC_PRESET_PLOT_TITLE and IDC_PRINT_LIST_EDIT.
inline constexpr int IDC_PRESET_TITLE = 1437;
inline constexpr int IDC_PRESET_ADD = 1001;
inline constexpr int IDC_JOINT_LABEL_MASK = 1479;
inline constexpr int IDC_JOINT_LABEL_ALL = 1473;
inline constexpr int IDC_JOINT_LABEL_PRIMARY = 1477;
inline constexpr int IDC_JOINT_LABEL_SECONDARY = 1478;
inline constexpr int IDC_JOINT_LABEL_MATCH = 1475;
inline constexpr int IDC_JOINT_LABEL_KEY = 1474;
inline constexpr int IDC_JOINT_LABEL_ATTACHMENTS = 1481;
// The highlight ids do not mirror the label ids at a fixed distance. All, primary, match and key
// are 8 below their labels, as 1465 is to 1473, but secondary is 7 below (1471 and 1478) and
// attachments is 2 above (1483 and 1481). Pair them by name, never by arithmetic.
inline constexpr int IDC_JOINT_HIGHLIGHT_ALL = 1465;
inline constexpr int IDC_JOINT_HIGHLIGHT_PRIMARY = 1469;
inline constexpr int IDC_JOINT_HIGHLIGHT_SECONDARY = 1471;
inline constexpr int IDC_JOINT_HIGHLIGHT_MATCH = 1467;
inline constexpr int IDC_JOINT_HIGHLIGHT_KEY = 1466;
inline constexpr int IDC_JOINT_HIGHLIGHT_TRANS_RESTRAINTS = 1472;
inline constexpr int IDC_JOINT_HIGHLIGHT_ROT_RESTRAINTS = 1470;
inline constexpr int IDC_JOINT_HIGHLIGHT_ATTACHMENTS = 1483;
inline constexpr int IDC_JOINT_HIGHLIGHT_DRAW_LARGE = 1484;
inline constexpr int IDC_SUPPORTS_FIXED = 1651;
inline constexpr int IDC_SUPPORTS_PIN = 1652;
inline constexpr int IDC_SUPPORTS_SPEC_DEF = 1653;
inline constexpr int IDC_SUPPORTS_SPRINGS = 1654;
inline constexpr int IDC_MEMBER_LABEL_MASK = 1522;
inline constexpr int IDC_MEMBER_LABEL_ALL = 1515;
inline constexpr int IDC_MEMBER_LABEL_PRIMARY = 1519;
inline constexpr int IDC_MEMBER_LABEL_SECONDARY = 1520;
inline constexpr int IDC_MEMBER_LABEL_MATCH = 1517;
inline constexpr int IDC_MEMBER_LABEL_MATCH_DATA_VIEWER = 1524;
inline constexpr int IDC_MEMBER_LABEL_TENSION_ONLY = 1521;
inline constexpr int IDC_MEMBER_LABEL_INITIAL_TENSION_VALUES = 1516;
inline constexpr int IDC_MEMBER_LABEL_MTYPE = 1518;
// Shares 1526 with IDC_CLEARANCE_SWING_MIN. It also lies outside the run 1515 to 1522 that holds
// the mask and most of the other member labels, so a test for that range leaves it out.
inline constexpr int IDC_MEMBER_LABEL_SECTIONS = 1526;
inline constexpr int IDC_MEMBER_SHOW_PRIMARY_ONLY = 1525;
inline constexpr int IDC_MEMBER_LABEL_CURVES = 1510;
inline constexpr int IDC_MEMBER_LABEL_ONLY = 1874;
inline constexpr int IDC_MEMBER_HIGHLIGHT_ONLY = 1572;
inline constexpr int IDC_MEMBER_LABEL_AND_HIGHLIGHT = 1574;
// Declared order and numeric order differ: all, frame, shrink, exagerate are 1511, 1513, 1514,
// 1512. Treating the first and last names as the ends of a range would cover only two of the four.
inline constexpr int IDC_MEMBER_DRAW_ALL_SECTIONS = 1511;
inline constexpr int IDC_MEMBER_DRAW_FRAME_SECTIONS = 1513;
inline constexpr int IDC_MEMBER_DRAW_SHRINK = 1514;
inline constexpr int IDC_MEMBER_DRAW_EXAGERATE = 1512;
inline constexpr int IDC_LOAD_DEAD = 1490;
inline constexpr int IDC_LOAD_WIND = 1502;
inline constexpr int IDC_LOAD_JOINT = 1493;
inline constexpr int IDC_LOAD_MEMBER = 1496;
inline constexpr int IDC_LOAD_VSTRING = 1500;
inline constexpr int IDC_LOAD_VSTRING_SHOW_JOINT_LOADS = 1501;
inline constexpr int IDC_LOAD_INCREMENTED = 1491;
// Constant and relative carry 1570 and 1580 for loads and again for reactions. The numbers between
// them are not a set of their own: 1572, 1573, 1574 and 1575 belong to member, wind and deflected
// shape options.
inline constexpr int IDC_LOAD_CONSTANT = 1570;
inline constexpr int IDC_LOAD_RELATIVE = 1580;
inline constexpr int IDC_LOAD_LABEL = 1494;
inline constexpr int IDC_LOAD_MASK = 1495;
inline constexpr int IDC_LOAD_SHOW_TOTALS = 1498;
inline constexpr int IDC_LOAD_SHOW_CENTER = 1497;
inline constexpr int IDC_LOAD_SHOW_WEIGHT = 1499;
inline constexpr int IDC_LOAD_SHOW_COST = 1504;
inline constexpr int IDC_WIND_TRANSVERSE = 1658;
inline constexpr int IDC_WIND_LONGITUDINAL = 1505;
inline constexpr int IDC_WIND_MATCH_TO_EDIT = 1507;
inline constexpr int IDC_WIND_REPEATED = 1588;
inline constexpr int IDC_WIND_LABEL_NONE = 1480;
// 1580 has four names, all in this group: this one, IDC_LOAD_RELATIVE, IDC_REACTIONS_RELATIVE and
// IDC_DEFLECTED_SHAPE_DEFLECTED. A search or a binding made on the whole sheet cannot tell them
// apart, so it belongs on the single page.
inline constexpr int IDC_WIND_LABEL_AREA_FACTOR = 1580;
inline constexpr int IDC_WIND_LABEL_KZ = 1573;
inline constexpr int IDC_WIND_MASK = 1506;
inline constexpr int IDC_SHOW_REACTIONS = 1211;
inline constexpr int IDC_REACTIONS_LABEL = 1586;
inline constexpr int IDC_REACTIONS_MASK = 1587;
inline constexpr int IDC_REACTIONS_CONSTANT = 1570;
inline constexpr int IDC_REACTIONS_RELATIVE = 1580;
inline constexpr int IDC_REACTIONS_NOTE = 1630;
inline constexpr int IDC_DEFLECTED_SHAPE_UNDEFLECTED = 1541;
inline constexpr int IDC_DEFLECTED_SHAPE_DEFLECTED = 1580;
inline constexpr int IDC_DEFLECTED_SHAPE_BOTH = 1575;
inline constexpr int IDC_DISPLAY_MAX_DISPLACEMENTS = 1202;
// Two unbroken runs start here: none, force, stress and deflection ratio at 1545 to 1548, then
// tension to combined at 1560 to 1565. Subtracting the first id of a run gives a zero-based index,
// for example 1563 - 1560 = 3 for bending X. Inserting a value would shift that.
inline constexpr int IDC_FORCE_STRESS_NONE = 1545;
inline constexpr int IDC_FORCE_STRESS_FORCE = 1546;
inline constexpr int IDC_FORCE_STRESS_STRESS = 1547;
inline constexpr int IDC_FORCE_STRESS_DEFLECTION_RATIO = 1548;
inline constexpr int IDC_FORCE_STRESS_TENSION = 1560;
inline constexpr int IDC_FORCE_STRESS_COMPRESSION = 1561;
inline constexpr int IDC_FORCE_STRESS_BOTH = 1562;
inline constexpr int IDC_FORCE_STRESS_BENDING_X = 1563;
inline constexpr int IDC_FORCE_STRESS_BENDING_Y = 1564;
inline constexpr int IDC_FORCE_STRESS_COMBINED = 1565;
inline constexpr int IDC_FORCE_STRESS_SHOW_VALUES = 1223;
inline constexpr int IDC_FORCE_STRESS_MASK = 1205;
inline constexpr int IDC_FORCE_STRESS_MAX_ALL_LC = 1206;
inline constexpr int IDC_FORCE_STRESS_SHOW_RANGES = 1222;
inline constexpr int IDC_FORCE_STRESS_OVERSTRESS_ONLY = 1208;
inline constexpr int IDC_FORCE_STRESS_INCLUDE_CONNECTION_STRESSES = 1198;
inline constexpr int IDC_FORCE_STRESS_INCLUDE_RUPTURE_STRESSES = 1221;

// PresetPlotDlg
inline constexpr int IDC_PRESET_PLOT_TITLE = 1437;

// Printing
inline constexpr int IDC_PRINT_LIST_EDIT = 1437;
inline constexpr int IDC_PRINT_LIST_PRINT = 1533;

// ReorderModelDlg
inline constexpr int IDC_REORDER_MODEL_LIST = 1488;
inline constexpr int IDC_REORDER_MODEL_REORDER = 1189;

// ReportWindows
inline constexpr int IDC_REPORT_THREAD_LIST = 1488;
inline constexpr int IDC_REPORT_THREAD_PRINT = 1534;
inline constexpr int IDC_REPORT_THREAD_STOP = 1255;
// This and the next are dialog ids placed among control ids. They share one number space as far as
// C++ is concerned, so nothing but the IDD_ prefix marks them.
inline constexpr int IDD_ANALYSIS_REPORT = 1730;
inline constexpr int IDD_LIMIT_REPORT = 1731;
inline constexpr int IDC_REPORT_COVER_PAGE = 1230;
inline constexpr int IDC_REPORT_INPUT_FILE = 1237;
inline constexpr int IDC_REPORT_JOINTS = 1240;
inline constexpr int IDC_REPORT_MEMBERS = 1244;
inline constexpr int IDC_REPORT_SUPPORTS = 1249;
inline constexpr int IDC_REPORT_PROPERTIES = 1245;
inline constexpr int IDC_REPORT_MATERIALS = 1241;
inline constexpr int IDC_REPORT_SELECT_ALL = 1247;

// RuptureDlg
inline constexpr int IDC_RUPTURE_HOLE_X = 1428;
inline constexpr int IDC_RUPTURE_HOLE_Y = 1431;
inline constexpr int IDC_RUPTURE_HOLE_DIAMETER = 1011;
inline constexpr int IDC_RUPTURE_THICKNESS = 1003;
inline constexpr int IDC_RUPTURE_FY = 1321;
inline constexpr int IDC_RUPTURE_FU = 1320;
inline constexpr int IDC_RUPTURE_DAMAGE = 1226;
inline constexpr int IDC_RUPTURE_HOLES = 1488;
inline constexpr int IDC_RUPTURE_HOLE_ADD = 1008;
inline constexpr int IDC_RUPTURE_HOLE_EDIT = 1197;
inline constexpr int IDC_RUPTURE_HOLE_DELETE = 1199;
inline constexpr int IDC_RUPTURE_PICTURE = 1005;
// Equal to IDC_RUPTURE_HOLE_DIAMETER in the same group. A lookup by 1011 is only definite within a
// window that holds one of the two, and casting the result to the wrong control type would be
// undefined behaviour.
inline constexpr int IDC_RUPTURE_SKETCH = 1011;
inline constexpr int IDC_RUPTURE_RESULT = 1015;
inline constexpr int IDC_RUPTURE_SEGMENTS = 1017;
inline constexpr int IDC_RUPTURE_DETAILS = 1018;

// SectionCalculatorDlg
inline constexpr int IDC_SECTION_CALC_EDIT1 = 1441;
inline constexpr int IDC_SECTION_CALC_EDIT2 = 1443;
inline constexpr int IDC_SECTION_CALC_EDIT3 = 1445;
inline constexpr int IDC_SECTION_CALC_EDIT4 = 1447;
inline constexpr int IDC_SECTION_CALC_EDIT5 = 1449;
// The sixth field leaves the pattern of the first five, which go up by two from 1441 to 1449: it
// is 1446, between the third and the fourth. A loop computing 1441 + 2 * i is right for i from 0
// to 4 and gives 1451 for the sixth.
inline constexpr int IDC_SECTION_CALC_EDIT6 = 1446;
// The labels, unlike the edits, are consecutive: label n is 1639 + n, so label 6 is 1645. 1640 is
// also IDC_SET_LIMIT_CURVE_SHIFT_LABEL.
inline constexpr int IDC_SECTION_CALC_LABEL1 = 1640;
inline constexpr int IDC_SECTION_CALC_LABEL2 = 1641;
inline constexpr int IDC_SECTION_CALC_LABEL3 = 1642;
inline constexpr int IDC_SECTION_CALC_LABEL4 = 1643;
inline constexpr int IDC_SECTION_CALC_LABEL5 = 1644;
inline constexpr int IDC_SECTION_CALC_LABEL6 = 1645;
inline constexpr int IDC_SECTION_CALC_SHAPES = 1595;
inline constexpr int IDC_SECTION_CALC_SKETCH = 1532;
inline constexpr int IDC_SECTION_CALC_RESULTS = 1488;
inline constexpr int IDC_SECTION_CALC_DRAWING = 1531;
inline constexpr int IDC_SECTION_CALC_PRINT = 1535;
inline constexpr int IDC_SECTION_CALC_PREVIEW = 1536;

// SelectOutputDlg
inline constexpr int IDC_SELECT_OUTPUT_HINT = 1893;
inline constexpr int IDC_SELECT_OUTPUT_CLOSE_HINT = 1894;
inline constexpr int IDC_SELECT_OUTPUT_TABS = 1000;
inline constexpr int IDC_SELECT_OUTPUT_CONFIGURATIONS = 1007;
inline constexpr int IDC_SELECT_OUTPUT_LOAD_CASES = 1004;
// 1005 and the configurations' 1007 are IDC_CLEARANCE_ADD and IDC_CLEARANCE_DELETE in the
// clearance tool.
inline constexpr int IDC_SELECT_OUTPUT_ALL_CONFIGURATIONS = 1005;
inline constexpr int IDC_SELECT_OUTPUT_ALL_LOAD_CASES = 1002;
inline constexpr int IDC_SELECT_OUTPUT_UPDATE = 1006;
inline constexpr int IDC_SELECT_OUTPUT_AUTO_UPDATE = 1009;

// SmallControls
inline constexpr int IDC_SELECT_LIST_SINGLE = 1488;
// One above the single list's 1488, so code that serves both kinds of selection has to ask for the
// id that matches the kind it built.
inline constexpr int IDC_SELECT_LIST_MULTI = 1489;

// VStringDlg
inline constexpr int IDC_VSTRING_JOINT1_Y = 1460;
inline constexpr int IDC_VSTRING_JOINT1_Z = 1461;
// The joint fields count joint first, then axis: 1460 + 2 * (joint - 1), plus 1 for Z, which makes
// joint 2's Z 1463.
inline constexpr int IDC_VSTRING_JOINT2_Y = 1462;
inline constexpr int IDC_VSTRING_JOINT2_Z = 1463;
inline constexpr int IDC_VSTRING_ANGLE = 1163;
inline constexpr int IDC_VSTRING_H = 1455;
inline constexpr int IDC_VSTRING_PX = 1538;
inline constexpr int IDC_VSTRING_PY = 1539;
inline constexpr int IDC_VSTRING_PZ = 1540;
// 1625 is shared by four pictures: this one, IDC_ABOUT_PICTURE, IDC_FOOTING_PAGE_PICTURE and
// IDC_SELECT_EMF_PREVIEW.
inline constexpr int IDC_VSTRING_PICTURE = 1625;
inline constexpr int IDC_VSTRING_SKETCH = 1290;
inline constexpr int IDC_VSTRING_RESULTS = 1488;
inline constexpr int IDC_VSTRING_PRINT = 1801;
inline constexpr int IDC_VSTRING_PREVIEW = 1802;
