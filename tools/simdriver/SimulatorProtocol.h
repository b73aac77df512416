/* The test device of the simulated virtual joystick driver (\\.\ZevraSimulator): requests that
 * configure the virtual joysticks, read back what a unit received, make a unit's requests fail,
 * and plug or unplug a unit. Plain C, shared by the driver and the tools that drive it. */
#ifndef ZEVRA_SIMULATOR_PROTOCOL_H
#define ZEVRA_SIMULATOR_PROTOCOL_H

#include <stdint.h>

#define ZEVRA_SIMULATOR_PATH "\\\\.\\ZevraSimulator"
#define ZEVRA_SIM_MAX_ENTRIES 32
#define ZEVRA_SIM_MAX_UNITS 16
#define ZEVRA_SIM_HISTORY 1024
#define ZEVRA_SIM_MAX_CONTROLLERS 16
#define ZEVRA_SIM_NAME_LENGTH 64

/* CTL_CODE(FILE_DEVICE_UNKNOWN, 0x800 + n, METHOD_BUFFERED, FILE_ANY_ACCESS) */
#define ZEVRA_SIM_CODE(n) (0x00220000u | ((0x800u + (n)) << 2))
#define ZEVRA_SIM_CONFIGURE ZEVRA_SIM_CODE(0)       /* in: ZevraSimConfiguration */
#define ZEVRA_SIM_READ_UNIT ZEVRA_SIM_CODE(1)       /* in: uint32 unit; out: ZevraSimUnitReport */
#define ZEVRA_SIM_FAIL_UNIT ZEVRA_SIM_CODE(2)       /* in: ZevraSimFailure */
#define ZEVRA_SIM_PLUG_UNIT ZEVRA_SIM_CODE(3)       /* in: ZevraSimPlug */
#define ZEVRA_SIM_CLEAR_UNIT ZEVRA_SIM_CODE(4)      /* in: uint32 unit; forgets what it received */
#define ZEVRA_SIM_PLUG_CONTROLLER ZEVRA_SIM_CODE(5) /* in: ZevraSimController */
#define ZEVRA_SIM_SET_CONTROLLER ZEVRA_SIM_CODE(6)  /* in: ZevraSimControllerState */
#define ZEVRA_SIM_REFUSE_NAME ZEVRA_SIM_CODE(7)     /* in: ZevraSimNameRefusal */
#define ZEVRA_SIM_HIDHIDE_PRESET ZEVRA_SIM_CODE(8)  /* in: ZevraSimHidHide (sessions cleared) */
#define ZEVRA_SIM_HIDHIDE_READ ZEVRA_SIM_CODE(9)    /* out: ZevraSimHidHide */
/* in: uint32 unit; the unit's driver restarts: every handle opened before fails (1617) */
#define ZEVRA_SIM_RESTART_UNIT ZEVRA_SIM_CODE(10)
#define ZEVRA_SIM_HIDHIDE_LIST_BYTES 4096

#pragma pack(push, 1)

/* The bus's listing, in reply order; kind 27 entries are virtual joysticks with a control
 * device each. */
typedef struct ZevraSimConfiguration {
  uint32_t count;
  struct {
    uint8_t joyType;
    uint8_t unitNumber;
  } entries[ZEVRA_SIM_MAX_ENTRIES];
} ZevraSimConfiguration;

typedef struct ZevraSimUnitReport {
  uint32_t present;  /* the control device can be opened */
  uint32_t received; /* records accepted since the last clear */
  uint32_t refused;  /* requests refused (wrong length or made to fail) */
  uint8_t last[54];  /* the last record accepted */
  uint8_t pad[2];
  int64_t frequency;     /* counts per second of the timestamps */
  uint32_t historyCount; /* timestamps below, oldest first (the last ZEVRA_SIM_HISTORY) */
  uint32_t pad2;
  int64_t timestamps[ZEVRA_SIM_HISTORY];
  uint16_t buttons[ZEVRA_SIM_HISTORY]; /* each record's buttons: bit b, button b + 1 pressed */
} ZevraSimUnitReport;

typedef struct ZevraSimFailure {
  uint32_t unit;
  uint32_t status; /* NTSTATUS to complete the unit's requests with; 0 stops failing */
  uint32_t count;  /* how many requests fail; 0 means until told otherwise */
} ZevraSimFailure;

typedef struct ZevraSimPlug {
  uint32_t unit;
  uint32_t present;
} ZevraSimPlug;

#define ZEVRA_SIM_JOYSTICK 0
#define ZEVRA_SIM_VENDOR_DEVICE 1 /* a HID device of a vendor-defined usage page: no joystick */

/* A simulated HID joystick: 8 axes (X, Y, Z, Rx, Ry, Rz, two sliders) in 1..32767 and 32
 * buttons, a child of the bus (or, of kind ZEVRA_SIM_VENDOR_DEVICE, a HID device that no
 * joystick listing shows). Vendor ID 0x1209. */
typedef struct ZevraSimController {
  uint32_t index;                       /* 0 to ZEVRA_SIM_MAX_CONTROLLERS - 1 */
  uint32_t present;                     /* plugged in, or unplugged */
  uint16_t name[ZEVRA_SIM_NAME_LENGTH]; /* the HID product string, UTF-16, zero-terminated */
  uint16_t productId;                   /* 0: 0x5A00 + index */
  uint16_t kind;                        /* ZEVRA_SIM_JOYSTICK or ZEVRA_SIM_VENDOR_DEVICE */
} ZevraSimController;

/* A hat value that is no direction: the hat is centred. */
#define ZEVRA_SIM_HAT_CENTRED 8u

typedef struct ZevraSimControllerState {
  uint32_t index;
  int32_t axes[8];
  uint32_t buttons; /* bit b: button b + 1 pressed */
  uint32_t hat;     /* 0 to 7: north, north-east, ... north-west; ZEVRA_SIM_HAT_CENTRED */
} ZevraSimControllerState;

/* The joystick answers its next `answered` product-string requests, then refuses the `refused`
 * after them (as a device that stops answering does), then answers again. Zero refused: every
 * request is answered. Such a joystick is listed, but cannot be opened when its name is asked
 * again. */
typedef struct ZevraSimNameRefusal {
  uint32_t index;
  uint32_t answered;
  uint32_t refused;
} ZevraSimNameRefusal;

/* The simulated HidHide (\\.\HidHide): whether it is installed, its flag and its two global
 * lists as the multi-strings it keeps; read back, also every live process's session entries, as
 * one multi-string. A preset with installed 0 removes the control device's name. */
typedef struct ZevraSimHidHide {
  uint32_t installed;
  uint32_t active;
  uint32_t hasSessionList; /* 0: an older driver, which refuses the session requests */
  uint32_t whitelistSize;
  uint8_t whitelist[ZEVRA_SIM_HIDHIDE_LIST_BYTES];
  uint32_t blacklistSize;
  uint8_t blacklist[ZEVRA_SIM_HIDHIDE_LIST_BYTES];
  uint32_t sessionSize;
  uint8_t session[ZEVRA_SIM_HIDHIDE_LIST_BYTES];
  uint32_t sessionProcesses; /* processes alive that hold session entries */
  uint32_t opens;            /* opens of the control device so far */
} ZevraSimHidHide;

#pragma pack(pop)

#endif
