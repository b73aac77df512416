/* The simulated HidHide control device inside the simulated driver: created with the driver,
 * its name present while "installed", one client at a time, HidHide's control requests. */
#ifndef ZEVRA_SIMULATED_HIDHIDE_H
#define ZEVRA_SIMULATED_HIDHIDE_H

#include <ntddk.h>

NTSTATUS HidHideCreateDevice(DRIVER_OBJECT* driver, int kind);
void HidHideDeleteDevice(void);
int HidHideIsDevice(const DEVICE_OBJECT* device);
NTSTATUS HidHideCreateClose(IRP* irp, IO_STACK_LOCATION* stack);
NTSTATUS HidHideControl(IRP* irp, IO_STACK_LOCATION* stack);
/* The test device's requests about it: preset and read back. */
NTSTATUS HidHidePreset(IRP* irp, ULONG inputSize);
NTSTATUS HidHideRead(IRP* irp, ULONG outputSize);

#endif
