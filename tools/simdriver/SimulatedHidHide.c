/* A simulated HidHide, speaking the control contract of the real one: the whitelist and the
 * blacklist as UTF-16 multi-strings that a set replaces whole, a get that answers its size when
 * given no output, the one-byte active flag, and the session list whose entries belong to the
 * process that added them and go when it ends. Tests preset and read it through the test device. */
#include "SimulatedHidHide.h"

#include "../../src/hidhide/HidHideContract.h"
#include "SimulatorProtocol.h"

/* Declared in ntifs.h, which the rest of the driver does not need. */
NTKERNELAPI NTSTATUS NTAPI PsLookupProcessByProcessId(HANDLE process, PEPROCESS* object);

#define MAX_SESSIONS 8
#define LIST_BYTES ZEVRA_SIM_HIDHIDE_LIST_BYTES

typedef struct HidList {
  ULONG size;
  UCHAR bytes[LIST_BYTES];
} HidList;

typedef struct Session {
  HANDLE process; /* 0: free */
  HidList entries;
} Session;

static DEVICE_OBJECT* g_device;
static int g_installed;
static int g_hasSessionList = 1;
/* The one client's file object. Wine opens a device before its driver answers the create
 * request, so a client refused there learns of it at its first request. */
static FILE_OBJECT* g_client;
static ULONG g_opens;
static UCHAR g_active;
static HidList g_whitelist;
static HidList g_blacklist;
static Session g_sessions[MAX_SESSIONS];
static HidList g_allSessions; /* what a read gathers, under the mutex (too large for a stack) */
static FAST_MUTEX g_mutex;

static NTSTATUS Finish(IRP* irp, NTSTATUS status, ULONG_PTR information) {
  irp->IoStatus.Status = status;
  irp->IoStatus.Information = information;
  IoCompleteRequest(irp, IO_NO_INCREMENT);
  return status;
}

/* An empty list: its one NUL. */
static void Empty(HidList* list) {
  list->size = 2;
  list->bytes[0] = 0;
  list->bytes[1] = 0;
}

/* A whole multi-string: even, ending in a NUL, no empty entry but the last. */
static int WellFormed(const UCHAR* bytes, ULONG size) {
  ULONG count, i, length = 0;
  if (size < 2 || size % 2 != 0 || size > LIST_BYTES) return 0;
  count = size / 2;
  if (bytes[2 * (count - 1)] != 0 || bytes[2 * (count - 1) + 1] != 0) return 0;
  if (count == 1) return 1;
  for (i = 0; i + 1 < count; ++i) {
    const int nul = bytes[2 * i] == 0 && bytes[2 * i + 1] == 0;
    if (nul && length == 0) return 0;
    length = nul ? 0 : length + 1;
  }
  return length == 0;
}

static void SetLink(int present) {
  UNICODE_STRING name, link;
  RtlInitUnicodeString(&name, L"\\Device\\HidHide");
  RtlInitUnicodeString(&link, L"\\DosDevices\\HidHide");
  if (present && !g_installed) {
    g_installed = NT_SUCCESS(IoCreateSymbolicLink(&link, &name));
  } else if (!present && g_installed) {
    IoDeleteSymbolicLink(&link);
    g_installed = 0;
  }
}

static int ProcessAlive(HANDLE process) {
  PEPROCESS object;
  LARGE_INTEGER now;
  NTSTATUS waited;
  if (!NT_SUCCESS(PsLookupProcessByProcessId(process, &object))) return 0;
  now.QuadPart = 0;
  waited = KeWaitForSingleObject(object, Executive, KernelMode, FALSE, &now);
  ObDereferenceObject(object);
  return waited == STATUS_TIMEOUT;
}

/* The driver lets go of the entries of processes that ended. */
static void DropEndedSessions(void) {
  int i;
  for (i = 0; i < MAX_SESSIONS; ++i) {
    if (g_sessions[i].process != 0 && !ProcessAlive(g_sessions[i].process)) {
      g_sessions[i].process = 0;
    }
  }
}

static Session* SessionOf(HANDLE process, int make) {
  int i;
  for (i = 0; i < MAX_SESSIONS; ++i) {
    if (g_sessions[i].process == process) return &g_sessions[i];
  }
  if (!make) return NULL;
  for (i = 0; i < MAX_SESSIONS; ++i) {
    if (g_sessions[i].process == 0) {
      g_sessions[i].process = process;
      Empty(&g_sessions[i].entries);
      return &g_sessions[i];
    }
  }
  return NULL;
}

/* Appends the entries of one multi-string to another (both well formed). */
static int Append(HidList* to, const UCHAR* bytes, ULONG size) {
  if (size <= 2) return 1;
  if (to->size - 2 + size > LIST_BYTES) return 0;
  RtlCopyMemory(to->bytes + to->size - 2, bytes, size);
  to->size += size - 2;
  return 1;
}

NTSTATUS HidHideCreateDevice(DRIVER_OBJECT* driver, int kind) {
  UNICODE_STRING name;
  NTSTATUS status;
  ExInitializeFastMutex(&g_mutex);
  Empty(&g_whitelist);
  Empty(&g_blacklist);
  RtlInitUnicodeString(&name, L"\\Device\\HidHide");
  status = IoCreateDevice(driver, sizeof(int) * 8, &name, FILE_DEVICE_UNKNOWN, 0, FALSE, &g_device);
  if (!NT_SUCCESS(status)) return status;
  *(int*)g_device->DeviceExtension = kind;
  g_device->Flags |= DO_BUFFERED_IO;
  g_device->Flags &= ~DO_DEVICE_INITIALIZING;
  return STATUS_SUCCESS;
}

void HidHideDeleteDevice(void) {
  SetLink(0);
  if (g_device != NULL) IoDeleteDevice(g_device);
  g_device = NULL;
}

int HidHideIsDevice(const DEVICE_OBJECT* device) {
  return device != NULL && device == g_device;
}

NTSTATUS HidHideCreateClose(IRP* irp, IO_STACK_LOCATION* stack) {
  NTSTATUS status = STATUS_SUCCESS;
  ExAcquireFastMutex(&g_mutex);
  if (stack->MajorFunction == IRP_MJ_CREATE) {
    if (g_client != NULL) {
      status = STATUS_ACCESS_DENIED; /* one client at a time */
    } else {
      g_client = stack->FileObject;
      ++g_opens;
    }
  } else if (stack->MajorFunction == IRP_MJ_CLOSE && stack->FileObject == g_client) {
    g_client = NULL;
  }
  ExReleaseFastMutex(&g_mutex);
  return Finish(irp, status, 0);
}

static NTSTATUS GetList(IRP* irp, const HidList* list, ULONG outputSize) {
  if (outputSize == 0) return Finish(irp, STATUS_SUCCESS, list->size); /* the size it needs */
  if (outputSize < list->size) return Finish(irp, STATUS_BUFFER_TOO_SMALL, 0);
  RtlCopyMemory(irp->AssociatedIrp.SystemBuffer, list->bytes, list->size);
  return Finish(irp, STATUS_SUCCESS, list->size);
}

static NTSTATUS SetList(IRP* irp, HidList* list, ULONG inputSize) {
  const UCHAR* in = irp->AssociatedIrp.SystemBuffer;
  if (in == NULL || !WellFormed(in, inputSize)) return Finish(irp, STATUS_INVALID_PARAMETER, 0);
  RtlCopyMemory(list->bytes, in, inputSize);
  list->size = inputSize;
  return Finish(irp, STATUS_SUCCESS, 0);
}

static NTSTATUS Locked(IRP* irp, IO_STACK_LOCATION* stack) {
  const ULONG code = stack->Parameters.DeviceIoControl.IoControlCode;
  const ULONG inputSize = stack->Parameters.DeviceIoControl.InputBufferLength;
  const ULONG outputSize = stack->Parameters.DeviceIoControl.OutputBufferLength;
  UCHAR* buffer = irp->AssociatedIrp.SystemBuffer;
  Session* session;
  if (stack->FileObject != g_client) return Finish(irp, STATUS_ACCESS_DENIED, 0);
  switch (code) {
    case ZEVRA_HIDHIDE_GET_WHITELIST:
      return GetList(irp, &g_whitelist, outputSize);
    case ZEVRA_HIDHIDE_SET_WHITELIST:
      return SetList(irp, &g_whitelist, inputSize);
    case ZEVRA_HIDHIDE_GET_BLACKLIST:
      return GetList(irp, &g_blacklist, outputSize);
    case ZEVRA_HIDHIDE_SET_BLACKLIST:
      return SetList(irp, &g_blacklist, inputSize);
    case ZEVRA_HIDHIDE_GET_ACTIVE:
      if (outputSize < 1 || buffer == NULL) return Finish(irp, STATUS_BUFFER_TOO_SMALL, 0);
      buffer[0] = g_active;
      return Finish(irp, STATUS_SUCCESS, 1);
    case ZEVRA_HIDHIDE_GET_INVERSE: /* never inverted here */
      if (outputSize < 1 || buffer == NULL) return Finish(irp, STATUS_BUFFER_TOO_SMALL, 0);
      buffer[0] = 0;
      return Finish(irp, STATUS_SUCCESS, 1);
    case ZEVRA_HIDHIDE_SET_ACTIVE:
      if (inputSize != 1 || buffer == NULL) return Finish(irp, STATUS_INVALID_PARAMETER, 0);
      g_active = buffer[0] != 0;
      return Finish(irp, STATUS_SUCCESS, 0);
    case ZEVRA_HIDHIDE_ADD_SESSION_BLACKLIST:
      if (!g_hasSessionList) break;
      if (buffer == NULL || !WellFormed(buffer, inputSize)) {
        return Finish(irp, STATUS_INVALID_PARAMETER, 0);
      }
      DropEndedSessions();
      session = SessionOf(PsGetCurrentProcessId(), 1);
      if (session == NULL || !Append(&session->entries, buffer, inputSize)) {
        return Finish(irp, STATUS_INSUFFICIENT_RESOURCES, 0);
      }
      return Finish(irp, STATUS_SUCCESS, 0);
    case ZEVRA_HIDHIDE_CLEAR_SESSION_BLACKLIST:
      if (!g_hasSessionList) break;
      session = SessionOf(PsGetCurrentProcessId(), 0);
      if (session != NULL) session->process = 0;
      return Finish(irp, STATUS_SUCCESS, 0);
    default:
      break;
  }
  /* As HidHide answers a code it does not know; a release without the session list so answers
   * that list's codes. */
  return Finish(irp, STATUS_INVALID_PARAMETER, 0);
}

NTSTATUS HidHideControl(IRP* irp, IO_STACK_LOCATION* stack) {
  NTSTATUS status;
  ExAcquireFastMutex(&g_mutex);
  status = Locked(irp, stack);
  ExReleaseFastMutex(&g_mutex);
  return status;
}

NTSTATUS HidHidePreset(IRP* irp, ULONG inputSize) {
  ZevraSimHidHide* preset = irp->AssociatedIrp.SystemBuffer;
  int i;
  if (preset == NULL || inputSize < sizeof *preset ||
      !WellFormed(preset->whitelist, preset->whitelistSize) ||
      !WellFormed(preset->blacklist, preset->blacklistSize)) {
    return Finish(irp, STATUS_INVALID_PARAMETER, 0);
  }
  ExAcquireFastMutex(&g_mutex);
  g_active = preset->active != 0;
  g_hasSessionList = preset->hasSessionList != 0;
  RtlCopyMemory(g_whitelist.bytes, preset->whitelist, preset->whitelistSize);
  g_whitelist.size = preset->whitelistSize;
  RtlCopyMemory(g_blacklist.bytes, preset->blacklist, preset->blacklistSize);
  g_blacklist.size = preset->blacklistSize;
  for (i = 0; i < MAX_SESSIONS; ++i) g_sessions[i].process = 0;
  g_opens = 0;
  g_client = NULL;
  ExReleaseFastMutex(&g_mutex);
  SetLink(preset->installed != 0);
  return Finish(irp, STATUS_SUCCESS, 0);
}

NTSTATUS HidHideRead(IRP* irp, ULONG outputSize) {
  ZevraSimHidHide* state = irp->AssociatedIrp.SystemBuffer;
  int i;
  if (state == NULL || outputSize < sizeof *state) {
    return Finish(irp, STATUS_BUFFER_TOO_SMALL, 0);
  }
  RtlZeroMemory(state, sizeof *state);
  ExAcquireFastMutex(&g_mutex);
  Empty(&g_allSessions);
  DropEndedSessions();
  state->installed = (uint32_t)g_installed;
  state->active = g_active;
  state->hasSessionList = (uint32_t)g_hasSessionList;
  state->whitelistSize = g_whitelist.size;
  RtlCopyMemory(state->whitelist, g_whitelist.bytes, g_whitelist.size);
  state->blacklistSize = g_blacklist.size;
  RtlCopyMemory(state->blacklist, g_blacklist.bytes, g_blacklist.size);
  for (i = 0; i < MAX_SESSIONS; ++i) {
    if (g_sessions[i].process == 0) continue;
    ++state->sessionProcesses;
    Append(&g_allSessions, g_sessions[i].entries.bytes, g_sessions[i].entries.size);
  }
  state->opens = g_opens;
  state->sessionSize = g_allSessions.size;
  RtlCopyMemory(state->session, g_allSessions.bytes, g_allSessions.size);
  ExReleaseFastMutex(&g_mutex);
  return Finish(irp, STATUS_SUCCESS, sizeof *state);
}
