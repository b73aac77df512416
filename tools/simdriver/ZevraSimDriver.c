/* A simulated virtual joystick driver, for tests and demos under Wine: the bus device that lists
 * the virtual joysticks, a control device per virtual joystick that records the state records it
 * receives, and a test device through which tests configure and read it back. Never shipped. */
#include <ntddk.h>

#include "../../src/driverlink/DriverProtocol.h"
#include "SimulatedHidHide.h"
#include "SimulatorProtocol.h"

enum DeviceKind {
  KIND_BUS = 1,
  KIND_UNIT = 2,
  KIND_SIMULATOR = 3,
  KIND_CONTROLLER = 4,
  KIND_HIDHIDE = 5
};

typedef struct DeviceExtension {
  int kind;
  int unit;
  DEVICE_OBJECT* lower; /* the bus's physical device object, below it */
  /* A joystick's device object: unplugged, it belongs to no slot any more and only answers as
   * gone; a later plug of the same slot is a new device, under the other of its two IDs. */
  int unplugged;
  ULONG plugNumber; /* of its slot's plugs */
} DeviceExtension;

typedef struct Unit {
  DEVICE_OBJECT* device;
  int linked; /* its \DosDevices name exists: it can be opened */
  ULONG received;
  ULONG refused;
  UCHAR last[ZEVRA_STATE_RECORD_SIZE];
  NTSTATUS failStatus;
  ULONG failCount; /* 0 with failStatus set: fail until told otherwise */
  /* Its restarts: a handle opened before the last one fails every request with
   * STATUS_DEVICE_REMOVED, as after a real driver's restart; a new open works. */
  ULONG generation;
  ULONG historyNext;
  ULONG historyCount;
  LONGLONG history[ZEVRA_SIM_HISTORY];
  USHORT historyButtons[ZEVRA_SIM_HISTORY];
} Unit;

static const GUID BusInterfaceGuid = {
    0x64C3B4C4, 0xCDCC, 0x49AA, {0x99, 0xA0, 0x5B, 0x4A, 0xE4, 0xB5, 0xB1, 0xBB}};

/* A simulated HID joystick, a child device of the bus. */
typedef struct Controller {
  DEVICE_OBJECT* pdo; /* created when plugged in, let go of when unplugged */
  int present;
  WCHAR name[ZEVRA_SIM_NAME_LENGTH];
  LONG axes[8];
  ULONG buttons;
  ULONG hat; /* 0 to 7 from north, clockwise; any other value: centred */
  KEVENT changed;
  ULONG namesToAnswer; /* product-string requests answered before the refusals */
  ULONG namesToRefuse; /* product-string requests refused after those */
  ULONG plugs;         /* how many times the slot was plugged in */
  USHORT productId;
  USHORT kind; /* ZEVRA_SIM_JOYSTICK or ZEVRA_SIM_VENDOR_DEVICE */
} Controller;

/* The HID request codes a minidriver answers: CTL_CODE(FILE_DEVICE_KEYBOARD, n, METHOD_NEITHER,
 * FILE_ANY_ACCESS). */
#define HID_REQUEST(n) (0x000B0003u | ((n) << 2))
#define HID_GET_DEVICE_DESCRIPTOR HID_REQUEST(0)
#define HID_GET_REPORT_DESCRIPTOR HID_REQUEST(1)
#define HID_READ_REPORT HID_REQUEST(2)
#define HID_GET_STRING HID_REQUEST(4)
#define HID_GET_DEVICE_ATTRIBUTES HID_REQUEST(9)
#define HID_GET_INPUT_REPORT 0x000B01A2u /* CTL_CODE(0x0B, 104, METHOD_OUT_DIRECT, ANY) */

/* Generic desktop joystick, report 1: X, Y, Z, Rx, Ry, Rz in 1..32767, two sliders each in an
 * item of its own, 32 buttons, then a hat switch (0 to 7 in steps of 45 degrees from north; any
 * other value is its null state, centred) in four bits and four bits of padding. */
static const UCHAR ReportDescriptor[] = {
    0x05, 0x01,       /* usage page: generic desktop */
    0x09, 0x04,       /* usage: joystick */
    0xA1, 0x01,       /* collection: application */
    0x85, 0x01,       /*   report ID 1 */
    0x15, 0x01,       /*   logical minimum 1 */
    0x26, 0xFF, 0x7F, /*   logical maximum 32767 */
    0x75, 0x10,       /*   report size 16 */
    0x09, 0x30, 0x09, 0x31, 0x09, 0x32, 0x09, 0x33, 0x09, 0x34, 0x09, 0x35, /* X..Rz */
    0x95, 0x06,                                                             /*   report count 6 */
    0x81, 0x02,       /*   input: data, variable, absolute */
    0x09, 0x36,       /*   usage: slider */
    0x95, 0x01,       /*   report count 1 */
    0x81, 0x02,       /*   input */
    0x09, 0x37,       /*   usage: dial, the second slider */
    0x81, 0x02,       /*   input */
    0x05, 0x09,       /*   usage page: buttons */
    0x19, 0x01,       /*   usage minimum 1 */
    0x29, 0x20,       /*   usage maximum 32 */
    0x15, 0x00,       /*   logical minimum 0 */
    0x25, 0x01,       /*   logical maximum 1 */
    0x75, 0x01,       /*   report size 1 */
    0x95, 0x20,       /*   report count 32 */
    0x81, 0x02,       /*   input */
    0x05, 0x01,       /*   usage page: generic desktop */
    0x09, 0x39,       /*   usage: hat switch */
    0x15, 0x00,       /*   logical minimum 0 */
    0x25, 0x07,       /*   logical maximum 7 */
    0x35, 0x00,       /*   physical minimum 0 */
    0x46, 0x3B, 0x01, /*   physical maximum 315 */
    0x65, 0x14,       /*   unit: degrees */
    0x75, 0x04,       /*   report size 4 */
    0x95, 0x01,       /*   report count 1 */
    0x81, 0x42,       /*   input: data, variable, absolute, null state */
    0x65, 0x00,       /*   unit: none */
    0x81, 0x03,       /*   input: constant, the padding */
    0xC0,             /* end collection */
};
#define REPORT_SIZE (1 + 8 * 2 + 4 + 1)

/* A vendor-defined device, report 1: 21 opaque bytes, the same length as the joystick's. */
static const UCHAR VendorReportDescriptor[] = {
    0x06, 0x00, 0xFF, /* usage page: vendor defined 0xFF00 */
    0x09, 0x01,       /* usage 1 */
    0xA1, 0x01,       /* collection: application */
    0x85, 0x01,       /*   report ID 1 */
    0x15, 0x00,       /*   logical minimum 0 */
    0x26, 0xFF, 0x00, /*   logical maximum 255 */
    0x75, 0x08,       /*   report size 8 */
    0x95, 0x15,       /*   report count 21 */
    0x09, 0x01,       /*   usage 1 */
    0x81, 0x02,       /*   input */
    0xC0,             /* end collection */
};

static const UCHAR* DescriptorOf(const Controller* c, ULONG* size) {
  if (c->kind == ZEVRA_SIM_VENDOR_DEVICE) {
    *size = sizeof VendorReportDescriptor;
    return VendorReportDescriptor;
  }
  *size = sizeof ReportDescriptor;
  return ReportDescriptor;
}

#pragma pack(push, 1)
typedef struct HidDescriptor {
  UCHAR bLength;
  UCHAR bDescriptorType;
  USHORT bcdHID;
  UCHAR bCountry;
  UCHAR bNumDescriptors;
  UCHAR bReportType;
  USHORT wReportLength;
} HidDescriptor;
#pragma pack(pop)

typedef struct HidAttributes {
  ULONG Size;
  USHORT VendorID;
  USHORT ProductID;
  USHORT VersionNumber;
  USHORT Reserved[11];
} HidAttributes;

static KSPIN_LOCK g_lock;
static Controller g_controllers[ZEVRA_SIM_MAX_CONTROLLERS];
static DEVICE_OBJECT* g_busPdo;
static ZevraSimConfiguration g_configuration;
static Unit g_units[ZEVRA_SIM_MAX_UNITS];
static DEVICE_OBJECT* g_simulator;
static UNICODE_STRING g_busInterface;
static int g_busInterfaceRegistered;

static void UnitNames(int unit, WCHAR* device, WCHAR* link, size_t size) {
  /* \Device\ZevraIOCTL<n> and \DosDevices\ZevraIOCTL<n> for virtual joystick n = unit + 1 */
  static const WCHAR devicePrefix[] = L"\\Device\\ZevraIOCTL";
  static const WCHAR linkPrefix[] = L"\\DosDevices\\ZevraIOCTL";
  WCHAR digits[8];
  int n = unit + 1, count = 0, i;
  do {
    digits[count++] = (WCHAR)(L'0' + n % 10);
    n /= 10;
  } while (n > 0);
  RtlZeroMemory(device, size * sizeof(WCHAR));
  RtlZeroMemory(link, size * sizeof(WCHAR));
  RtlCopyMemory(device, devicePrefix, sizeof devicePrefix - sizeof(WCHAR));
  RtlCopyMemory(link, linkPrefix, sizeof linkPrefix - sizeof(WCHAR));
  for (i = 0; i < count; ++i) {
    device[ARRAYSIZE(devicePrefix) - 1 + i] = digits[count - 1 - i];
    link[ARRAYSIZE(linkPrefix) - 1 + i] = digits[count - 1 - i];
  }
}

static void SetLink(int unit, int present) {
  WCHAR deviceName[40], linkName[40];
  UNICODE_STRING device, link;
  Unit* u = &g_units[unit];
  UnitNames(unit, deviceName, linkName, 40);
  RtlInitUnicodeString(&device, deviceName);
  RtlInitUnicodeString(&link, linkName);
  if (present && !u->linked) {
    u->linked = NT_SUCCESS(IoCreateSymbolicLink(&link, &device));
  } else if (!present && u->linked) {
    IoDeleteSymbolicLink(&link);
    u->linked = 0;
  }
}

/* Makes the control devices of the configured units exist and be reachable. */
static void CreateUnit(DRIVER_OBJECT* driver, int unit) {
  WCHAR deviceName[40], linkName[40];
  UNICODE_STRING device;
  DeviceExtension* extension;
  Unit* u = &g_units[unit];
  if (u->device == NULL) {
    UnitNames(unit, deviceName, linkName, 40);
    RtlInitUnicodeString(&device, deviceName);
    if (!NT_SUCCESS(IoCreateDevice(driver, sizeof(DeviceExtension), &device, FILE_DEVICE_UNKNOWN, 0,
                                   FALSE, &u->device))) {
      u->device = NULL;
      return;
    }
    extension = u->device->DeviceExtension;
    extension->kind = KIND_UNIT;
    extension->unit = unit;
    extension->lower = NULL;
    u->device->Flags &= ~DO_DEVICE_INITIALIZING;
  }
  SetLink(unit, 1);
}

static void Configure(DRIVER_OBJECT* driver, const ZevraSimConfiguration* configuration) {
  int present[ZEVRA_SIM_MAX_UNITS] = {0};
  ULONG i;
  g_configuration = *configuration;
  if (g_configuration.count > ZEVRA_SIM_MAX_ENTRIES) g_configuration.count = ZEVRA_SIM_MAX_ENTRIES;
  for (i = 0; i < g_configuration.count; ++i) {
    if (g_configuration.entries[i].joyType == ZEVRA_JOY_TYPE_VIRTUAL &&
        g_configuration.entries[i].unitNumber < ZEVRA_SIM_MAX_UNITS) {
      present[g_configuration.entries[i].unitNumber] = 1;
    }
  }
  for (i = 0; i < ZEVRA_SIM_MAX_UNITS; ++i) {
    if (present[i]) {
      CreateUnit(driver, (int)i);
    } else {
      SetLink((int)i, 0);
    }
  }
}

static NTSTATUS Complete(IRP* irp, NTSTATUS status, ULONG_PTR information) {
  irp->IoStatus.Status = status;
  irp->IoStatus.Information = information;
  IoCompleteRequest(irp, IO_NO_INCREMENT);
  return status;
}

static NTSTATUS ListJoysticks(IRP* irp, ULONG outputSize) {
  UCHAR* out = irp->AssociatedIrp.SystemBuffer;
  ULONG count, total, i;
  KIRQL irql;
  if (outputSize < ZEVRA_REPLY_HEADER_SIZE) return Complete(irp, STATUS_BUFFER_TOO_SMALL, 0);
  KeAcquireSpinLock(&g_lock, &irql);
  count = g_configuration.count;
  total = ZEVRA_REPLY_HEADER_SIZE + ZEVRA_REPLY_ENTRY_SIZE * count;
  RtlZeroMemory(out, outputSize < total ? outputSize : total);
  RtlCopyMemory(out + ZEVRA_REPLY_OFFSET_COUNT, &count, 4);
  RtlCopyMemory(out + ZEVRA_REPLY_OFFSET_TOTAL_SIZE, &total, 4);
  if (outputSize < total) {
    KeReleaseSpinLock(&g_lock, irql);
    return Complete(irp, STATUS_BUFFER_OVERFLOW, ZEVRA_REPLY_HEADER_SIZE);
  }
  for (i = 0; i < count; ++i) {
    UCHAR* entry = out + ZEVRA_REPLY_HEADER_SIZE + ZEVRA_REPLY_ENTRY_SIZE * i;
    entry[ZEVRA_ENTRY_OFFSET_JOY_TYPE] = g_configuration.entries[i].joyType;
    entry[ZEVRA_ENTRY_OFFSET_UNIT_NUMBER] = g_configuration.entries[i].unitNumber;
  }
  KeReleaseSpinLock(&g_lock, irql);
  return Complete(irp, STATUS_SUCCESS, total);
}

/* A record's 16 buttons as bits: button b + 1 pressed sets bit b. */
static USHORT RecordButtons(const UCHAR* record) {
  USHORT bits = 0;
  int b;
  for (b = 0; b < 16; ++b) {
    if (record[ZEVRA_STATE_OFFSET_BUTTONS + b] != 0) bits |= (USHORT)(1u << b);
  }
  return bits;
}

/* The generation a unit's handle was opened in, kept in its file object; plus one, so that zero
 * is none. */
static ULONG_PTR OpenedIn(const FILE_OBJECT* file) {
  return file != NULL ? (ULONG_PTR)file->FsContext2 : 0;
}

static NTSTATUS SetState(IRP* irp, int unit, ULONG inputSize, const FILE_OBJECT* file) {
  Unit* u = &g_units[unit];
  NTSTATUS status = STATUS_SUCCESS;
  LARGE_INTEGER now = KeQueryPerformanceCounter(NULL);
  KIRQL irql;
  KeAcquireSpinLock(&g_lock, &irql);
  if (!u->linked) {
    status = STATUS_OBJECT_NAME_NOT_FOUND; /* unplugged under an open handle */
  } else if (OpenedIn(file) != 0 && OpenedIn(file) != (ULONG_PTR)u->generation + 1) {
    status = STATUS_DEVICE_REMOVED; /* opened before a restart */
  } else if (u->failStatus != STATUS_SUCCESS) {
    status = u->failStatus;
    if (u->failCount > 0 && --u->failCount == 0) u->failStatus = STATUS_SUCCESS;
  } else if (inputSize != ZEVRA_STATE_RECORD_SIZE) {
    status = STATUS_INVALID_PARAMETER;
  }
  if (NT_SUCCESS(status)) {
    RtlCopyMemory(u->last, irp->AssociatedIrp.SystemBuffer, ZEVRA_STATE_RECORD_SIZE);
    ++u->received;
    u->history[u->historyNext] = now.QuadPart;
    u->historyButtons[u->historyNext] = RecordButtons(u->last);
    u->historyNext = (u->historyNext + 1) % ZEVRA_SIM_HISTORY;
    if (u->historyCount < ZEVRA_SIM_HISTORY) ++u->historyCount;
  } else {
    ++u->refused;
  }
  KeReleaseSpinLock(&g_lock, irql);
  return Complete(irp, status, 0);
}

static NTSTATUS ReadUnit(IRP* irp, ULONG inputSize, ULONG outputSize) {
  ZevraSimUnitReport* report = irp->AssociatedIrp.SystemBuffer;
  LARGE_INTEGER frequency;
  ULONG unit, i, first;
  Unit* u;
  KIRQL irql;
  if (inputSize < sizeof(ULONG) || outputSize < sizeof(ZevraSimUnitReport)) {
    return Complete(irp, STATUS_INVALID_PARAMETER, 0);
  }
  unit = *(ULONG*)irp->AssociatedIrp.SystemBuffer;
  if (unit >= ZEVRA_SIM_MAX_UNITS) return Complete(irp, STATUS_INVALID_PARAMETER, 0);
  KeQueryPerformanceCounter(&frequency);
  u = &g_units[unit];
  KeAcquireSpinLock(&g_lock, &irql);
  RtlZeroMemory(report, sizeof *report);
  report->present = (uint32_t)u->linked;
  report->received = u->received;
  report->refused = u->refused;
  RtlCopyMemory(report->last, u->last, sizeof report->last);
  report->frequency = frequency.QuadPart;
  report->historyCount = u->historyCount;
  first = (u->historyNext + ZEVRA_SIM_HISTORY - u->historyCount) % ZEVRA_SIM_HISTORY;
  for (i = 0; i < u->historyCount; ++i) {
    report->timestamps[i] = u->history[(first + i) % ZEVRA_SIM_HISTORY];
    report->buttons[i] = u->historyButtons[(first + i) % ZEVRA_SIM_HISTORY];
  }
  KeReleaseSpinLock(&g_lock, irql);
  return Complete(irp, STATUS_SUCCESS, sizeof *report);
}

static void FillReport(const Controller* c, UCHAR* report) {
  int i;
  report[0] = 1;
  for (i = 0; i < 8; ++i) {
    const LONG value = c->axes[i];
    report[1 + 2 * i] = (UCHAR)(value & 0xFF);
    report[2 + 2 * i] = (UCHAR)((value >> 8) & 0xFF);
  }
  report[17] = (UCHAR)(c->buttons & 0xFF);
  report[18] = (UCHAR)((c->buttons >> 8) & 0xFF);
  report[19] = (UCHAR)((c->buttons >> 16) & 0xFF);
  report[20] = (UCHAR)((c->buttons >> 24) & 0xFF);
  report[21] = (UCHAR)(c->hat <= 7 ? c->hat : 0x0F);
}

static NTSTATUS CopyOut(IRP* irp, ULONG outputSize, const void* data, ULONG size) {
  if (irp->UserBuffer == NULL || outputSize < size)
    return Complete(irp, STATUS_BUFFER_TOO_SMALL, 0);
  RtlCopyMemory(irp->UserBuffer, data, size);
  return Complete(irp, STATUS_SUCCESS, size);
}

/* A read waits for a change of the state, as a controller held still sends nothing, or 300 ms,
 * so the reader never spins. A read started when a program acquires the joystick is then still
 * pending when the acquiring thread goes on: a program that acquires on a thread that soon ends
 * loses that read under Wine, and with it every later one. */
static NTSTATUS ReadReport(IRP* irp, Controller* c, ULONG outputSize) {
  UCHAR report[REPORT_SIZE];
  LARGE_INTEGER timeout;
  KIRQL irql;
  int gone;
  if (irp->UserBuffer == NULL || outputSize < REPORT_SIZE) {
    return Complete(irp, STATUS_BUFFER_TOO_SMALL, 0);
  }
  timeout.QuadPart = -3000000; /* 300 ms, relative */
  KeWaitForSingleObject(&c->changed, Executive, KernelMode, FALSE, &timeout);
  KeAcquireSpinLock(&g_lock, &irql);
  gone = !c->present;
  FillReport(c, report);
  KeReleaseSpinLock(&g_lock, irql);
  if (gone) return Complete(irp, STATUS_DEVICE_NOT_CONNECTED, 0);
  return CopyOut(irp, outputSize, report, REPORT_SIZE);
}

/* Counts a product-string request against the joystick's refusal; true when it is refused. */
static int NameRefused(Controller* c) {
  int refused = 0;
  KIRQL irql;
  KeAcquireSpinLock(&g_lock, &irql);
  if (c->namesToRefuse > 0) {
    if (c->namesToAnswer > 0) {
      --c->namesToAnswer;
    } else {
      --c->namesToRefuse;
      refused = 1;
    }
  }
  KeReleaseSpinLock(&g_lock, irql);
  return refused;
}

static NTSTATUS ControllerRequest(IRP* irp, Controller* c, IO_STACK_LOCATION* stack) {
  const ULONG code = stack->Parameters.DeviceIoControl.IoControlCode;
  const ULONG outputSize = stack->Parameters.DeviceIoControl.OutputBufferLength;
  switch (code) {
    case HID_GET_DEVICE_DESCRIPTOR: {
      HidDescriptor descriptor;
      ULONG reportSize;
      DescriptorOf(c, &reportSize);
      descriptor.bLength = sizeof descriptor;
      descriptor.bDescriptorType = 0x21;
      descriptor.bcdHID = 0x0100;
      descriptor.bCountry = 0;
      descriptor.bNumDescriptors = 1;
      descriptor.bReportType = 0x22;
      descriptor.wReportLength = (USHORT)reportSize;
      return CopyOut(irp, outputSize, &descriptor, sizeof descriptor);
    }
    case HID_GET_REPORT_DESCRIPTOR: {
      ULONG reportSize;
      const UCHAR* report = DescriptorOf(c, &reportSize);
      return CopyOut(irp, outputSize, report, reportSize);
    }
    case HID_GET_DEVICE_ATTRIBUTES: {
      HidAttributes attributes;
      RtlZeroMemory(&attributes, sizeof attributes);
      attributes.Size = sizeof attributes;
      attributes.VendorID = 0x1209;
      attributes.ProductID =
          c->productId != 0 ? c->productId : (USHORT)(0x5A00 + (c - g_controllers));
      attributes.VersionNumber = 0x0100;
      return CopyOut(irp, outputSize, &attributes, sizeof attributes);
    }
    case HID_GET_STRING: {
      const ULONG id =
          (ULONG)(ULONG_PTR)stack->Parameters.DeviceIoControl.Type3InputBuffer & 0xFFFF;
      static const WCHAR manufacturer[] = L"ZevraMix tests";
      static const WCHAR serial[] = L"0001";
      if (id == 1 || id == 14) return CopyOut(irp, outputSize, manufacturer, sizeof manufacturer);
      if (id == 3 || id == 16) return CopyOut(irp, outputSize, serial, sizeof serial);
      if (NameRefused(c)) return Complete(irp, STATUS_UNSUCCESSFUL, 0);
      return CopyOut(irp, outputSize, c->name, (ULONG)((wcslen(c->name) + 1) * sizeof(WCHAR)));
    }
    case HID_READ_REPORT:
      return ReadReport(irp, c, outputSize);
    case HID_GET_INPUT_REPORT: {
      UCHAR report[REPORT_SIZE];
      KIRQL irql;
      KeAcquireSpinLock(&g_lock, &irql);
      FillReport(c, report);
      KeReleaseSpinLock(&g_lock, irql);
      return CopyOut(irp, outputSize, report, REPORT_SIZE);
    }
    default:
      return Complete(irp, STATUS_NOT_SUPPORTED, 0);
  }
}

static void WINAPI InvalidateChildren(DEVICE_OBJECT* device, void* context) {
  (void)device;
  if (g_busPdo != NULL) IoInvalidateDeviceRelations(g_busPdo, BusRelations);
  IoFreeWorkItem((PIO_WORKITEM)context);
}

/* The PnP manager learns of a plugged or unplugged joystick from a work item, never from the
 * request that plugged it: removing a child waits for its users, and a user may be waiting for
 * this very driver host to answer. */
static void AnnounceChildren(void) {
  PIO_WORKITEM item = IoAllocateWorkItem(g_simulator);
  if (item == NULL) {
    if (g_busPdo != NULL) IoInvalidateDeviceRelations(g_busPdo, BusRelations);
    return;
  }
  IoQueueWorkItem(item, InvalidateChildren, DelayedWorkQueue, item);
}

static void PlugController(DRIVER_OBJECT* driver, const ZevraSimController* plug) {
  Controller* c = &g_controllers[plug->index];
  KIRQL irql;
  int i;
  if (plug->present && c->pdo == NULL) {
    DEVICE_OBJECT* pdo;
    DeviceExtension* extension;
    if (!NT_SUCCESS(IoCreateDevice(driver, sizeof(DeviceExtension), NULL, FILE_DEVICE_BUS_EXTENDER,
                                   FILE_AUTOGENERATED_DEVICE_NAME, FALSE, &pdo))) {
      return;
    }
    extension = pdo->DeviceExtension;
    extension->kind = KIND_CONTROLLER;
    extension->unit = (int)plug->index;
    extension->lower = NULL;
    extension->unplugged = 0;
    extension->plugNumber = ++c->plugs;
    pdo->Flags &= ~DO_DEVICE_INITIALIZING;
    c->pdo = pdo;
  }
  KeAcquireSpinLock(&g_lock, &irql);
  c->present = plug->present ? 1 : 0;
  c->namesToAnswer = 0;
  c->namesToRefuse = 0;
  if (plug->present) {
    for (i = 0; i < ZEVRA_SIM_NAME_LENGTH - 1 && plug->name[i] != 0; ++i)
      c->name[i] = plug->name[i];
    c->name[i] = 0;
    c->productId = plug->productId;
    c->kind = plug->kind == ZEVRA_SIM_VENDOR_DEVICE ? ZEVRA_SIM_VENDOR_DEVICE : ZEVRA_SIM_JOYSTICK;
    for (i = 0; i < 8; ++i) c->axes[i] = 16384;
    c->buttons = 0;
    c->hat = ZEVRA_SIM_HAT_CENTRED;
  } else if (c->pdo != NULL) {
    /* Kept until the driver ends: the drivers stacked on it may touch it after its removal. */
    ((DeviceExtension*)c->pdo->DeviceExtension)->unplugged = 1;
    c->pdo = NULL;
  }
  KeReleaseSpinLock(&g_lock, irql);
  KeSetEvent(&c->changed, IO_NO_INCREMENT, FALSE);
  AnnounceChildren();
}

static NTSTATUS SimulatorRequest(DEVICE_OBJECT* device, IRP* irp, IO_STACK_LOCATION* stack) {
  const ULONG code = stack->Parameters.DeviceIoControl.IoControlCode;
  const ULONG inputSize = stack->Parameters.DeviceIoControl.InputBufferLength;
  const ULONG outputSize = stack->Parameters.DeviceIoControl.OutputBufferLength;
  void* buffer = irp->AssociatedIrp.SystemBuffer;
  KIRQL irql;
  if (code == ZEVRA_SIM_READ_UNIT) return ReadUnit(irp, inputSize, outputSize);
  if (code == ZEVRA_SIM_HIDHIDE_PRESET) return HidHidePreset(irp, inputSize);
  if (code == ZEVRA_SIM_HIDHIDE_READ) return HidHideRead(irp, outputSize);
  if (code == ZEVRA_SIM_CONFIGURE) {
    ZevraSimConfiguration configuration;
    if (inputSize < sizeof configuration) return Complete(irp, STATUS_INVALID_PARAMETER, 0);
    RtlCopyMemory(&configuration, buffer, sizeof configuration);
    Configure(device->DriverObject, &configuration); /* creates devices: not under the lock */
    return Complete(irp, STATUS_SUCCESS, 0);
  }
  if (code == ZEVRA_SIM_FAIL_UNIT) {
    ZevraSimFailure failure;
    if (inputSize < sizeof failure) return Complete(irp, STATUS_INVALID_PARAMETER, 0);
    RtlCopyMemory(&failure, buffer, sizeof failure);
    if (failure.unit >= ZEVRA_SIM_MAX_UNITS) return Complete(irp, STATUS_INVALID_PARAMETER, 0);
    KeAcquireSpinLock(&g_lock, &irql);
    g_units[failure.unit].failStatus = (NTSTATUS)failure.status;
    g_units[failure.unit].failCount = failure.count;
    KeReleaseSpinLock(&g_lock, irql);
    return Complete(irp, STATUS_SUCCESS, 0);
  }
  if (code == ZEVRA_SIM_PLUG_UNIT) {
    ZevraSimPlug plug;
    if (inputSize < sizeof plug) return Complete(irp, STATUS_INVALID_PARAMETER, 0);
    RtlCopyMemory(&plug, buffer, sizeof plug);
    if (plug.unit >= ZEVRA_SIM_MAX_UNITS) return Complete(irp, STATUS_INVALID_PARAMETER, 0);
    if (plug.present) {
      CreateUnit(device->DriverObject, (int)plug.unit);
    } else {
      SetLink((int)plug.unit, 0);
    }
    return Complete(irp, STATUS_SUCCESS, 0);
  }
  if (code == ZEVRA_SIM_RESTART_UNIT) {
    ULONG unit;
    if (inputSize < sizeof unit) return Complete(irp, STATUS_INVALID_PARAMETER, 0);
    unit = *(ULONG*)buffer;
    if (unit >= ZEVRA_SIM_MAX_UNITS) return Complete(irp, STATUS_INVALID_PARAMETER, 0);
    KeAcquireSpinLock(&g_lock, &irql);
    ++g_units[unit].generation;
    KeReleaseSpinLock(&g_lock, irql);
    return Complete(irp, STATUS_SUCCESS, 0);
  }
  if (code == ZEVRA_SIM_CLEAR_UNIT) {
    ULONG unit;
    if (inputSize < sizeof unit) return Complete(irp, STATUS_INVALID_PARAMETER, 0);
    unit = *(ULONG*)buffer;
    if (unit >= ZEVRA_SIM_MAX_UNITS) return Complete(irp, STATUS_INVALID_PARAMETER, 0);
    KeAcquireSpinLock(&g_lock, &irql);
    g_units[unit].received = 0;
    g_units[unit].refused = 0;
    g_units[unit].historyCount = 0;
    g_units[unit].historyNext = 0;
    RtlZeroMemory(g_units[unit].last, sizeof g_units[unit].last);
    KeReleaseSpinLock(&g_lock, irql);
    return Complete(irp, STATUS_SUCCESS, 0);
  }
  if (code == ZEVRA_SIM_PLUG_CONTROLLER) {
    ZevraSimController plug;
    if (inputSize < sizeof plug) return Complete(irp, STATUS_INVALID_PARAMETER, 0);
    RtlCopyMemory(&plug, buffer, sizeof plug);
    if (plug.index >= ZEVRA_SIM_MAX_CONTROLLERS) return Complete(irp, STATUS_INVALID_PARAMETER, 0);
    PlugController(device->DriverObject, &plug);
    return Complete(irp, STATUS_SUCCESS, 0);
  }
  if (code == ZEVRA_SIM_SET_CONTROLLER) {
    ZevraSimControllerState state;
    Controller* c;
    int i;
    if (inputSize < sizeof state) return Complete(irp, STATUS_INVALID_PARAMETER, 0);
    RtlCopyMemory(&state, buffer, sizeof state);
    if (state.index >= ZEVRA_SIM_MAX_CONTROLLERS) return Complete(irp, STATUS_INVALID_PARAMETER, 0);
    c = &g_controllers[state.index];
    KeAcquireSpinLock(&g_lock, &irql);
    for (i = 0; i < 8; ++i) c->axes[i] = state.axes[i];
    c->buttons = state.buttons;
    c->hat = state.hat;
    KeReleaseSpinLock(&g_lock, irql);
    KeSetEvent(&c->changed, IO_NO_INCREMENT, FALSE);
    return Complete(irp, STATUS_SUCCESS, 0);
  }
  if (code == ZEVRA_SIM_REFUSE_NAME) {
    ZevraSimNameRefusal refusal;
    if (inputSize < sizeof refusal) return Complete(irp, STATUS_INVALID_PARAMETER, 0);
    RtlCopyMemory(&refusal, buffer, sizeof refusal);
    if (refusal.index >= ZEVRA_SIM_MAX_CONTROLLERS) {
      return Complete(irp, STATUS_INVALID_PARAMETER, 0);
    }
    KeAcquireSpinLock(&g_lock, &irql);
    g_controllers[refusal.index].namesToAnswer = refusal.answered;
    g_controllers[refusal.index].namesToRefuse = refusal.refused;
    KeReleaseSpinLock(&g_lock, irql);
    return Complete(irp, STATUS_SUCCESS, 0);
  }
  return Complete(irp, STATUS_INVALID_DEVICE_REQUEST, 0);
}

static NTSTATUS WINAPI DispatchInternalControl(DEVICE_OBJECT* device, IRP* irp) {
  DeviceExtension* extension = device->DeviceExtension;
  if (extension->kind != KIND_CONTROLLER) return Complete(irp, STATUS_NOT_SUPPORTED, 0);
  if (extension->unplugged) {
    LARGE_INTEGER pause;
    pause.QuadPart = -100000; /* 10 ms: the HID class driver asks again at once */
    KeDelayExecutionThread(KernelMode, FALSE, &pause);
    return Complete(irp, STATUS_DEVICE_NOT_CONNECTED, 0);
  }
  return ControllerRequest(irp, &g_controllers[extension->unit], IoGetCurrentIrpStackLocation(irp));
}

static NTSTATUS WINAPI DispatchControl(DEVICE_OBJECT* device, IRP* irp) {
  IO_STACK_LOCATION* stack = IoGetCurrentIrpStackLocation(irp);
  DeviceExtension* extension = device->DeviceExtension;
  const ULONG code = stack->Parameters.DeviceIoControl.IoControlCode;
  switch (extension->kind) {
    case KIND_BUS:
      if (code == ZEVRA_IOCTL_ENUM_JOYSTICKS) {
        return ListJoysticks(irp, stack->Parameters.DeviceIoControl.OutputBufferLength);
      }
      break;
    case KIND_UNIT:
      if (code == ZEVRA_IOCTL_SET_STATE) {
        return SetState(irp, extension->unit, stack->Parameters.DeviceIoControl.InputBufferLength,
                        stack->FileObject);
      }
      break;
    case KIND_SIMULATOR:
      return SimulatorRequest(device, irp, stack);
    case KIND_HIDHIDE:
      return HidHideControl(irp, stack);
    default:
      break;
  }
  return Complete(irp, STATUS_INVALID_DEVICE_REQUEST, 0);
}

static NTSTATUS WINAPI DispatchCreateClose(DEVICE_OBJECT* device, IRP* irp) {
  IO_STACK_LOCATION* stack = IoGetCurrentIrpStackLocation(irp);
  const DeviceExtension* extension = device->DeviceExtension;
  if (HidHideIsDevice(device)) return HidHideCreateClose(irp, stack);
  if (extension->kind == KIND_UNIT && stack->MajorFunction == IRP_MJ_CREATE &&
      stack->FileObject != NULL) {
    KIRQL irql;
    KeAcquireSpinLock(&g_lock, &irql);
    stack->FileObject->FsContext2 = (void*)((ULONG_PTR)g_units[extension->unit].generation + 1);
    KeReleaseSpinLock(&g_lock, irql);
  }
  return Complete(irp, STATUS_SUCCESS, 0);
}

/* Writes a number in decimal and a terminating zero (at most 11 characters). */
static void WriteDecimal(WCHAR* at, ULONG value) {
  WCHAR digits[10];
  int count = 0;
  do {
    digits[count++] = (WCHAR)(L'0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) *at++ = digits[--count];
  *at = 0;
}

/* The PnP requests a child joystick answers, as a bus driver does for its children. */
static NTSTATUS ControllerPnp(IRP* irp, IO_STACK_LOCATION* stack,
                              const DeviceExtension* extension) {
  switch (stack->MinorFunction) {
    case IRP_MN_QUERY_ID: {
      WCHAR* id;
      const WCHAR* text;
      WCHAR instance[16];
      size_t length;
      switch (stack->Parameters.QueryId.IdType) {
        case BusQueryDeviceID:
          text = L"ZEVRASIM\\VID_1209&PID_5A00";
          break;
        case BusQueryHardwareIDs:
          text = L"ZEVRASIM\\VID_1209&PID_5A00";
          break;
        case BusQueryCompatibleIDs:
          text = L"WINEBUS\\WINE_COMP_HID";
          break;
        case BusQueryInstanceID:
          /* The slot letter and one of two numbers in turn: "A0", "A1", "A0"... Never the ID of
           * the plug just removed, whose removal may still be under way, and the system's list of
           * devices it ever saw (which Wine reads through at every listing) stays two a slot, as
           * a real controller plugged back into its port keeps its instance ID. */
          instance[0] = (WCHAR)(L'A' + extension->unit);
          WriteDecimal(instance + 1, extension->plugNumber % 2);
          text = instance;
          break;
        default:
          return Complete(irp, irp->IoStatus.Status, irp->IoStatus.Information);
      }
      length = wcslen(text);
      id = ExAllocatePool(PagedPool, (length + 2) * sizeof(WCHAR));
      if (id == NULL) return Complete(irp, STATUS_INSUFFICIENT_RESOURCES, 0);
      RtlCopyMemory(id, text, length * sizeof(WCHAR));
      id[length] = 0;
      id[length + 1] = 0; /* the ID lists end with a second zero */
      return Complete(irp, STATUS_SUCCESS, (ULONG_PTR)id);
    }
    case IRP_MN_START_DEVICE:
    case IRP_MN_QUERY_CAPABILITIES:
    case IRP_MN_SURPRISE_REMOVAL:
    case IRP_MN_QUERY_REMOVE_DEVICE:
    case IRP_MN_STOP_DEVICE:
      return Complete(irp, STATUS_SUCCESS, irp->IoStatus.Information);
    case IRP_MN_REMOVE_DEVICE:
      /* The device object stays to the end of the driver (see PlugController). */
      return Complete(irp, STATUS_SUCCESS, 0);
    default:
      return Complete(irp, irp->IoStatus.Status, irp->IoStatus.Information);
  }
}

static NTSTATUS WINAPI DispatchPnp(DEVICE_OBJECT* device, IRP* irp) {
  IO_STACK_LOCATION* stack = IoGetCurrentIrpStackLocation(irp);
  DeviceExtension* extension = device->DeviceExtension;
  DEVICE_OBJECT* lower = extension->lower;
  if (extension->kind == KIND_CONTROLLER) return ControllerPnp(irp, stack, extension);
  if (extension->kind != KIND_BUS) return Complete(irp, irp->IoStatus.Status, 0);
  if (stack->MinorFunction == IRP_MN_QUERY_DEVICE_RELATIONS &&
      stack->Parameters.QueryDeviceRelations.Type == BusRelations) {
    ULONG count = 0, i;
    DEVICE_RELATIONS* relations = ExAllocatePool(
        PagedPool, sizeof(DEVICE_RELATIONS) + sizeof(DEVICE_OBJECT*) * ZEVRA_SIM_MAX_CONTROLLERS);
    if (relations == NULL) return Complete(irp, STATUS_INSUFFICIENT_RESOURCES, 0);
    for (i = 0; i < ZEVRA_SIM_MAX_CONTROLLERS; ++i) {
      if (g_controllers[i].present && g_controllers[i].pdo != NULL) {
        relations->Objects[count++] = g_controllers[i].pdo;
        ObReferenceObject(g_controllers[i].pdo);
      }
    }
    relations->Count = count;
    irp->IoStatus.Information = (ULONG_PTR)relations;
    irp->IoStatus.Status = STATUS_SUCCESS;
  }
  switch (stack->MinorFunction) {
    case IRP_MN_START_DEVICE:
      if (g_busInterfaceRegistered) IoSetDeviceInterfaceState(&g_busInterface, TRUE);
      irp->IoStatus.Status = STATUS_SUCCESS;
      break;
    case IRP_MN_SURPRISE_REMOVAL:
    case IRP_MN_QUERY_REMOVE_DEVICE:
    case IRP_MN_STOP_DEVICE:
      irp->IoStatus.Status = STATUS_SUCCESS;
      break;
    case IRP_MN_REMOVE_DEVICE: {
      NTSTATUS status;
      if (g_busInterfaceRegistered) IoSetDeviceInterfaceState(&g_busInterface, FALSE);
      irp->IoStatus.Status = STATUS_SUCCESS;
      IoSkipCurrentIrpStackLocation(irp);
      status = IoCallDriver(lower, irp);
      IoDetachDevice(lower);
      IoDeleteDevice(device);
      return status;
    }
    default:
      break;
  }
  IoSkipCurrentIrpStackLocation(irp);
  return IoCallDriver(lower, irp);
}

static NTSTATUS WINAPI AddDevice(DRIVER_OBJECT* driver, DEVICE_OBJECT* pdo) {
  DEVICE_OBJECT* fdo;
  DeviceExtension* extension;
  NTSTATUS status = IoCreateDevice(driver, sizeof(DeviceExtension), NULL, FILE_DEVICE_BUS_EXTENDER,
                                   0, FALSE, &fdo);
  if (!NT_SUCCESS(status)) return status;
  extension = fdo->DeviceExtension;
  extension->kind = KIND_BUS;
  extension->unit = -1;
  extension->lower = IoAttachDeviceToDeviceStack(fdo, pdo);
  g_busPdo = pdo;
  g_busInterfaceRegistered =
      NT_SUCCESS(IoRegisterDeviceInterface(pdo, &BusInterfaceGuid, NULL, &g_busInterface));
  fdo->Flags &= ~DO_DEVICE_INITIALIZING;
  return STATUS_SUCCESS;
}

static void WINAPI Unload(DRIVER_OBJECT* driver) {
  UNICODE_STRING link;
  int i;
  (void)driver;
  for (i = 0; i < ZEVRA_SIM_MAX_UNITS; ++i) {
    SetLink(i, 0);
    if (g_units[i].device != NULL) IoDeleteDevice(g_units[i].device);
    g_units[i].device = NULL;
  }
  RtlInitUnicodeString(&link, L"\\DosDevices\\ZevraSimulator");
  IoDeleteSymbolicLink(&link);
  HidHideDeleteDevice();
  if (g_simulator != NULL) IoDeleteDevice(g_simulator);
  g_simulator = NULL;
}

NTSTATUS WINAPI DriverEntry(DRIVER_OBJECT* driver, UNICODE_STRING* registry) {
  UNICODE_STRING name, link;
  int i;
  DeviceExtension* extension;
  ZevraSimConfiguration initial;
  NTSTATUS status;
  (void)registry;
  KeInitializeSpinLock(&g_lock);
  for (i = 0; i < ZEVRA_SIM_MAX_CONTROLLERS; ++i) {
    KeInitializeEvent(&g_controllers[i].changed, SynchronizationEvent, FALSE);
  }
  driver->DriverExtension->AddDevice = AddDevice;
  driver->MajorFunction[IRP_MJ_PNP] = DispatchPnp;
  driver->MajorFunction[IRP_MJ_CREATE] = DispatchCreateClose;
  driver->MajorFunction[IRP_MJ_CLOSE] = DispatchCreateClose;
  driver->MajorFunction[IRP_MJ_DEVICE_CONTROL] = DispatchControl;
  driver->MajorFunction[IRP_MJ_INTERNAL_DEVICE_CONTROL] = DispatchInternalControl;
  driver->DriverUnload = Unload;

  RtlInitUnicodeString(&name, L"\\Device\\ZevraSimulator");
  RtlInitUnicodeString(&link, L"\\DosDevices\\ZevraSimulator");
  status = IoCreateDevice(driver, sizeof(DeviceExtension), &name, FILE_DEVICE_UNKNOWN, 0, FALSE,
                          &g_simulator);
  if (!NT_SUCCESS(status)) return status;
  extension = g_simulator->DeviceExtension;
  extension->kind = KIND_SIMULATOR;
  extension->unit = -1;
  extension->lower = NULL;
  IoCreateSymbolicLink(&link, &name);
  g_simulator->Flags &= ~DO_DEVICE_INITIALIZING;
  /* HidHide's control device, not installed until a test presets it. */
  status = HidHideCreateDevice(driver, KIND_HIDHIDE);
  if (!NT_SUCCESS(status)) return status;

  /* Virtual joysticks 1 and 2 until a test configures others. */
  RtlZeroMemory(&initial, sizeof initial);
  initial.count = 2;
  initial.entries[0].joyType = ZEVRA_JOY_TYPE_VIRTUAL;
  initial.entries[0].unitNumber = 0;
  initial.entries[1].joyType = ZEVRA_JOY_TYPE_VIRTUAL;
  initial.entries[1].unitNumber = 1;
  Configure(driver, &initial);
  return STATUS_SUCCESS;
}
