/* What the program and the virtual joystick driver agree on: control codes, the open mode of a
 * control device, its path and the size of the state record. Plain C, so that a driver written in
 * C can share it. */
#ifndef ZEVRA_DRIVER_PROTOCOL_H
#define ZEVRA_DRIVER_PROTOCOL_H

/* CTL_CODE(FILE_DEVICE_UNKNOWN, 0, METHOD_BUFFERED, FILE_ANY_ACCESS): input is the state record. */
#define ZEVRA_IOCTL_SET_STATE 0x00220000u

/* The control device of virtual joystick n (1-based). */
#define ZEVRA_CONTROL_DEVICE_FORMAT "\\\\.\\ZevraIOCTL%d"

/* Size of the state record: signature, axis count, 8 axes, button count, 16 buttons, packed. */
#define ZEVRA_STATE_RECORD_SIZE 54
#define ZEVRA_STATE_SIGNATURE 0x53544143u /* "CATS" in memory order */
#define ZEVRA_AXIS_COUNT 8
#define ZEVRA_BUTTON_COUNT 16
#define ZEVRA_STATE_OFFSET_SIGNATURE 0
#define ZEVRA_STATE_OFFSET_AXIS_COUNT 4
#define ZEVRA_STATE_OFFSET_AXES 5
#define ZEVRA_STATE_OFFSET_BUTTON_COUNT 37
#define ZEVRA_STATE_OFFSET_BUTTONS 38

/* Open mode of a control device: CreateFileA access and share mode. */
#define ZEVRA_GENERIC_READ 0x80000000u
#define ZEVRA_GENERIC_WRITE 0x40000000u
#define ZEVRA_FILE_SHARE_WRITE 0x00000002u

#endif
