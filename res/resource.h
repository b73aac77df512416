// Control and resource IDs shared by ZevraMix.rc and the program's code.
#pragma once

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_ZEVRAMIX_DIALOG 102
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
