/*
 * Builds the Win32 adapters around one main window and hands them out together as the set of ports
 * the application runs on. The device, DirectInput and file dialog ports come from the caller, so
 * others can take their place while the rest stay this object's own members.
 */
#include "main/Win32Platform.h"

#include "platform/win32/Win32UndoRecordPath.h"

namespace zevra {

// Members are built in the header's order, not this list's: window must stay declared before what
// takes it, host before shell, and hidingRecords before pages, which asks it for its folder.
Win32Platform::Win32Platform(HINSTANCE instance)
    : directInput(instance, window),
      host(instance, window),
      shell(instance, window, host),
      monitor(instance, window),
      detect(instance, window),
      responseDialog(instance, window),
      sourceDialogs(instance, window),
      hidingRecords(HidingRecordFolder()),
      gamesDialog(instance, window),
      modesDialog(instance, window),
      setupCheck(instance, window),
      pages(hidingRecords.Folder()) {}

MixerPlatform Win32Platform::PortsWith(DevicePort& deviceIo, DirectInputPort& input,
                                       FileDialogPort& dialogs) {
  return MixerPlatform{
      deviceIo,        input,         window,     host,           settingsStore, dialogs,
      stopEvent,       workerThread,  lookThread, shell,          clock,         deviceChanges,
      monitor,         detect,        slotMenu,   responseDialog, sourceDialogs, devices,
      deviceInstances, hidingRecords, processes,  hidingLock,     programs,      notice,
      gamesDialog,     modesDialog,   setupCheck, pages,          console,       &keyboardMouse};
}

}  // namespace zevra
