#include "platform/win32/Win32DirectInput.h"

#ifndef DIRECTINPUT_VERSION
#define DIRECTINPUT_VERSION 0x0500
#endif
#include <dinput.h>
#include <windows.h>

#include <cstddef>
#include <cstring>
#include <new>

namespace zevra {
namespace {

// DIPROP_GUIDANDPATH and its DIPROPGUIDANDPATH: the headers of DirectInput 5 leave them out;
// every runtime since answers them.
#define ZEVRA_DIPROP_GUIDANDPATH MAKEDIPROP(12)
struct GuidAndPathProperty {
  DIPROPHEADER diph;
  GUID guidClass;
  WCHAR wszPath[MAX_PATH];
};

static_assert(sizeof(DIJOYSTATE) == sizeof(JoystickState), "the 80-byte joystick state");
static_assert(offsetof(DIJOYSTATE, rglSlider) == offsetof(JoystickState, axes) + 24,
              "the sliders follow the six axes");
static_assert(offsetof(DIJOYSTATE, rgbButtons) == offsetof(JoystickState, buttons),
              "the buttons are where DIJOYSTATE has them");
static_assert(sizeof(GUID) == sizeof(Guid), "a GUID is 16 bytes");

GUID ToGuid(const Guid& guid) {
  GUID converted;
  std::memcpy(&converted, &guid, sizeof converted);
  return converted;
}

class Win32SourceDevice final : public SourceDevice {
 public:
  Win32SourceDevice(IDirectInputDevice2A* device, const Win32MainWindow& window)
      : device_(device), window_(window) {}
  HResult SetCooperativeLevel(uint32_t flags) override {
    return device_->SetCooperativeLevel(static_cast<HWND>(window_.Handle()), flags);
  }
  HResult SetJoystickDataFormat() override { return device_->SetDataFormat(&c_dfDIJoystick); }
  HResult SetAxisRange(int32_t minimum, int32_t maximum) override {
    DIPROPRANGE range{};
    range.diph.dwSize = sizeof(DIPROPRANGE);
    range.diph.dwHeaderSize = sizeof(DIPROPHEADER);
    range.diph.dwObj = 0;
    range.diph.dwHow = DIPH_DEVICE;
    range.lMin = minimum;
    range.lMax = maximum;
    return device_->SetProperty(DIPROP_RANGE, &range.diph);
  }
  InputEvent EnableInputEvent() override {
    HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);  // auto-reset
    if (event == nullptr) return kNoInputEvent;
    if (FAILED(device_->SetEventNotification(event))) {
      CloseHandle(event);
      return kNoInputEvent;
    }
    inputEvent_ = event;
    return reinterpret_cast<InputEvent>(event);
  }
  HResult Acquire() override { return device_->Acquire(); }
  HResult Unacquire() override { return device_->Unacquire(); }
  HResult Poll() override { return device_->Poll(); }
  HResult ReadState(JoystickState& state) override {
    return device_->GetDeviceState(sizeof(DIJOYSTATE), &state);
  }
  bool InterfacePath(std::u16string& path) override {
    path.clear();
    GuidAndPathProperty property{};
    property.diph.dwSize = sizeof property;
    property.diph.dwHeaderSize = sizeof property.diph;
    property.diph.dwHow = DIPH_DEVICE;
    if (FAILED(device_->GetProperty(ZEVRA_DIPROP_GUIDANDPATH, &property.diph))) return false;
    // Never past the buffer, whatever the input layer left in it.
    size_t length = 0;
    while (length < MAX_PATH && property.wszPath[length] != L'\0') ++length;
    path.assign(property.wszPath, property.wszPath + length);
    return !path.empty();
  }
  void Release() override {
    if (inputEvent_ != nullptr) device_->SetEventNotification(nullptr);
    device_->Release();
    if (inputEvent_ != nullptr) CloseHandle(inputEvent_);
    delete this;
  }

 private:
  IDirectInputDevice2A* device_;
  HANDLE inputEvent_ = nullptr;
  const Win32MainWindow& window_;
};

class Win32InputDevice final : public InputDevice {
 public:
  Win32InputDevice(IDirectInputDeviceA* device, const Win32MainWindow& window)
      : device_(device), window_(window) {}
  HResult QueryDevice2(SourceDevice** device) override {
    *device = nullptr;
    IDirectInputDevice2A* device2 = nullptr;
    const HRESULT result =
        device_->QueryInterface(IID_IDirectInputDevice2A, reinterpret_cast<void**>(&device2));
    if (device2 == nullptr) return FAILED(result) ? result : E_NOINTERFACE;
    *device = new (std::nothrow) Win32SourceDevice(device2, window_);
    if (*device == nullptr) {
      device2->Release();
      return E_OUTOFMEMORY;
    }
    return result;
  }
  void Release() override {
    device_->Release();
    delete this;
  }

 private:
  IDirectInputDeviceA* device_;
  const Win32MainWindow& window_;
};

struct ListingContext {
  InputInterface::EnumCallback callback;
  void* context;
};

BOOL CALLBACK ListedDevice(LPCDIDEVICEINSTANCEA instance, LPVOID context) {
  const auto* listing = static_cast<const ListingContext*>(context);
  JoystickInstance joystick;
  std::memcpy(static_cast<void*>(&joystick.instanceGuid), &instance->guidInstance,
              sizeof joystick.instanceGuid);
  std::memcpy(static_cast<void*>(&joystick.productGuid), &instance->guidProduct,
              sizeof joystick.productGuid);
  joystick.instanceName = instance->tszInstanceName;
  joystick.nameCapacity = sizeof instance->tszInstanceName;
  return listing->callback(joystick, listing->context) == kDiEnumStop ? DIENUM_STOP
                                                                      : DIENUM_CONTINUE;
}

class Win32InputInterface final : public InputInterface {
 public:
  Win32InputInterface(IDirectInputA* input, const Win32MainWindow& window)
      : input_(input), window_(window) {}
  HResult EnumJoysticks(EnumCallback callback, void* context) override {
    ListingContext listing{callback, context};
    return input_->EnumDevices(DIDEVTYPE_JOYSTICK, &ListedDevice, &listing, DIEDFL_ALLDEVICES);
  }
  HResult CreateDevice(const Guid& instance, InputDevice** device) override {
    *device = nullptr;
    IDirectInputDeviceA* created = nullptr;
    const HRESULT result = input_->CreateDevice(ToGuid(instance), &created, nullptr);
    if (created == nullptr) return result == DI_OK ? E_POINTER : result;
    *device = new (std::nothrow) Win32InputDevice(created, window_);
    if (*device == nullptr) {
      created->Release();
      return E_OUTOFMEMORY;
    }
    return result;
  }
  void Release() override {
    input_->Release();
    delete this;
  }

 private:
  IDirectInputA* input_;
  const Win32MainWindow& window_;
};

}  // namespace

HResult Win32DirectInput::Create(uint32_t version, InputInterface** input) {
  *input = nullptr;
  IDirectInputA* created = nullptr;
  const HRESULT result =
      DirectInputCreateA(static_cast<HINSTANCE>(instance_), version, &created, nullptr);
  if (created == nullptr) return FAILED(result) ? result : E_POINTER;
  *input = new (std::nothrow) Win32InputInterface(created, window_);
  if (*input == nullptr) {
    created->Release();
    return E_OUTOFMEMORY;
  }
  return result;
}

}  // namespace zevra
