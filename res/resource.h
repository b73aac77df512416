// Control and resource IDs shared by ZevraMix.rc and the program's code.
#ifndef ZEVRAMIX_RESOURCE_H
#define ZEVRAMIX_RESOURCE_H

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_ZEVRAMIX_DIALOG 102
#define IDD_MONITOR 103
#define IDD_DETECT 104
#define IDD_RESPONSE 105
#define IDD_ZONE 106
#define IDD_MERGE 107
#define IDD_BEHAVIOUR 108
#define IDR_MAINFRAME 128

#define IDC_VIRTUAL_JOYSTICK_LIST 1018
#define IDC_LOAD_INI 1019
#define IDC_SAVE_INI 1020
#define IDC_STATUS_FIELD 1081
#define IDC_INTERVAL_LABEL 1082
#define IDC_UPDATE_INTERVAL 1083
#define IDC_SET_INTERVAL 1084
#define IDC_MS_LABEL 1085
#define IDC_RESCAN 1086

// The slot rows' boxes are listed with their rows in the program's slot row table.

// The monitor: the virtual joystick's axes (bar, value, source) and buttons, then the chosen
// source controller's list, axes (bar, value), buttons and the element moved last.
#define IDC_MONITOR_AXIS_BAR 2000
#define IDC_MONITOR_AXIS_VALUE 2010
#define IDC_MONITOR_AXIS_SOURCE 2020
#define IDC_MONITOR_BUTTON 2030
#define IDC_MONITOR_SOURCE_LIST 2050
#define IDC_MONITOR_JOYSTICK_LIST 2051
#define IDC_MONITOR_SOURCE_AXIS_BAR 2060
#define IDC_MONITOR_SOURCE_AXIS_VALUE 2070
#define IDC_MONITOR_SOURCE_BUTTON 2080
#define IDC_MONITOR_LAST_MOVED 2120
#define IDC_MONITOR_SOURCE_HATS 2121
#define IDC_MONITOR_BUTTON_SOURCES 2130
#define IDC_MONITOR_HIDDEN 2131
#define IDC_DETECT_PROMPT 2200

// The response dialog.
#define IDC_RESPONSE_INVERT 2300
#define IDC_RESPONSE_CENTRE 2301
#define IDC_RESPONSE_ENDS 2302
#define IDC_RESPONSE_PRESET 2303
#define IDC_RESPONSE_CURVE 2304
#define IDC_RESPONSE_PLOT 2305
#define IDC_RESPONSE_PROBLEM 2306

// The "axis as button" and "merge with" dialogs.
#define IDC_SOURCE_CONTROLLER 2400
#define IDC_SOURCE_AXIS 2401
#define IDC_ZONE_ABOVE 2402
#define IDC_ZONE_BELOW 2403
#define IDC_ZONE_LEVEL 2404
#define IDC_MERGE_MODE 2405

// The behaviour dialog.
#define IDC_BEHAVIOUR_KIND 2500
#define IDC_BEHAVIOUR_AMOUNT_LABEL 2501
#define IDC_BEHAVIOUR_AMOUNT 2502
#define IDC_BEHAVIOUR_SENTENCE 2503

#endif
