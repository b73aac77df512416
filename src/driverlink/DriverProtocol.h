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

/* CTL_CODE(0x2A, 5, METHOD_BUFFERED, FILE_ANY_ACCESS): output is the joystick listing reply. */
#define ZEVRA_IOCTL_ENUM_JOYSTICKS 0x002A0014u

/* The bus device's interface class: {64C3B4C4-CDCC-49AA-99A0-5B4AE4B5B1BB}. */
#define ZEVRA_BUS_INTERFACE_GUID_INIT                \
  {                                                  \
    0x64C3B4C4, 0xCDCC, 0x49AA, {                    \
      0x99, 0xA0, 0x5B, 0x4A, 0xE4, 0xB5, 0xB1, 0xBB \
    }                                                \
  }

/* The listing reply: a header (Count, TotalSize), then Count entries of 16 bytes. */
#define ZEVRA_REPLY_HEADER_SIZE 8
#define ZEVRA_REPLY_ENTRY_SIZE 16
#define ZEVRA_REPLY_OFFSET_COUNT 0
#define ZEVRA_REPLY_OFFSET_TOTAL_SIZE 4
#define ZEVRA_ENTRY_OFFSET_JOY_TYPE 8
#define ZEVRA_ENTRY_OFFSET_UNIT_NUMBER 10
#define ZEVRA_JOY_TYPE_VIRTUAL 27
#define ZEVRA_FIRST_REPLY_BUFFER_SIZE 24

/* Open modes: a control device is opened for writing, shared for writing; the bus for reading
 * and writing, not shared. CreateFileA access and share mode. */
#define ZEVRA_GENERIC_READ 0x80000000u
#define ZEVRA_GENERIC_WRITE 0x40000000u
#define ZEVRA_FILE_SHARE_WRITE 0x00000002u

#endif
