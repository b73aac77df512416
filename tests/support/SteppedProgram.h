// One run of the program on a thread of its own, stepped from the test, so that two runs can be
// going at once, start and end in any order, and share what every ZevraMix on a machine shares:
// HidHide, the folder of undo records and the lock. The test and the runs take turns (a step is
// handed over and waited for), so nothing is touched by two threads at once. Its own platform is
// in memory, with the two joysticks "Stick" and "Throttle".
#pragma once

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/MixerApp.h"
#include "app/window/MainWindow.h"
#include "app/window/SlotRows.h"
#include "support/BusReply.h"
#include "support/FakePlatform.h"

namespace zevra::test {

// What the runs share: HidHide (each run sees its own session list), the records, the lock, and
// the processes that run.
struct SharedHiding {
  FakeHidHide hidHide;
  MemoryUndoRecordFolder records;
  FakeCrossProcessLock lock;
  std::vector<ProcessStamp> running;
  SharedHiding() {
    hidHide.guard = &lock;
    records.guard = &lock;
  }
};

class SteppedProgram {
 public:
  SteppedProgram(SharedHiding& shared, ProcessStamp process)
      : shared_(shared),
        process_(process),
        hidHide_(shared.hidHide, process.id),
        processes_(shared, process),
        lock_(shared.lock) {
    fakes.driver.SetBusInterfaces({"\\\\?\\root#zevrabus#0000"});
    fakes.driver.AddBus("\\\\?\\root#zevrabus#0000", VirtualJoystickReply({0, 1}));
    fakes.driver.AddDevice("\\\\.\\ZevraIOCTL1");
    fakes.driver.AddDevice("\\\\.\\ZevraIOCTL2");
    fakes.input.AddJoystick(TestGuid(1), "Stick");
    fakes.input.AddJoystick(TestGuid(2), "Throttle");
  }
  ~SteppedProgram() {
    if (thread_.joinable()) Exit();
  }
  SteppedProgram(const SteppedProgram&) = delete;
  SteppedProgram& operator=(const SteppedProgram&) = delete;

  // Starts the program and returns once its window is open.
  void Start() {
    shared_.running.push_back(process_);
    fakes.host.whileRunning = [this](MainWindow& window) { Serve(window); };
    busy_ = true;
    thread_ = std::thread([this] {
      MixerApp app(platform_, "ZevraMix", "", false);
      app.InitInstance();
      std::lock_guard<std::mutex> hold(mutex_);
      busy_ = false;
      changed_.notify_all();
    });
    Wait();
  }
  // Runs `step` on the program's thread, as the window's events run there, and returns once it
  // is done.
  void Do(const std::function<void(MainWindow&)>& step) {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      step_ = step;
      busy_ = true;
      changed_.notify_all();
    }
    Wait();
  }
  // The user ends it: the window closes, and the program puts back what it changed.
  void Exit() {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      exit_ = true;
      changed_.notify_all();
    }
    thread_.join();
    auto& running = shared_.running;
    running.erase(std::remove(running.begin(), running.end(), process_), running.end());
  }
  // It ends at once, as a crash ends it: nothing it would still do reaches HidHide or the
  // records, and the driver drops its session list.
  void Crash() {
    lock_.cut = true;
    Exit();
    shared_.hidHide.EndProcess(process_.id);
  }

  // Binds axis row `row` to an element and to the controller named `controller` (or clears it).
  void BindAxisRow(int row, const std::string& controller) {
    const SlotId id = SlotIdOf(SlotKind::Axis, row);
    fakes.window.ShowRowElement(id, row);
    Events().RowElementChosen(id, row);
    const auto items = fakes.window.Controllers(id);
    for (size_t i = items.size(); i-- > 0;) {
      if (items[i].text == controller) {
        fakes.window.ShowUserChoice(id, static_cast<int32_t>(i));
        Events().RowControllerChosen(id, items[i].data);
        return;
      }
    }
    ADD_FAILURE() << "no item " << controller;
  }
  void ToggleOption() { Events().MenuChosen(MenuCommand::HideControllers); }
  MainWindowEvents& Events() { return fakes.host.Events(); }

  FakePlatform<ScriptedStopEvent, ScriptedWorkerThread> fakes;

 private:
  class Processes final : public ProcessPort {
   public:
    Processes(SharedHiding& shared, ProcessStamp process) : shared_(shared), process_(process) {}
    ProcessStamp Current() override { return process_; }
    bool Runs(const ProcessStamp& process) override {
      return std::find(shared_.running.begin(), shared_.running.end(), process) !=
             shared_.running.end();
    }

   private:
    SharedHiding& shared_;
    ProcessStamp process_;
  };
  // The shared lock as this run takes it; cut off once the run has crashed.
  class Lock final : public CrossProcessLockPort {
   public:
    explicit Lock(FakeCrossProcessLock& shared) : shared_(shared) {}
    bool Acquire() override { return !cut && shared_.Acquire(); }
    void Release() override { shared_.Release(); }
    bool cut = false;

   private:
    FakeCrossProcessLock& shared_;
  };

  void Serve(MainWindow& window) {
    std::unique_lock<std::mutex> hold(mutex_);
    window_ = &window;
    busy_ = false;
    changed_.notify_all();
    for (;;) {
      changed_.wait(hold, [this] { return step_ != nullptr || exit_; });
      if (exit_) return;
      const std::function<void(MainWindow&)> step = std::move(step_);
      step_ = nullptr;
      hold.unlock();
      step(*window_);
      hold.lock();
      busy_ = false;
      changed_.notify_all();
    }
  }
  void Wait() {
    std::unique_lock<std::mutex> hold(mutex_);
    changed_.wait(hold, [this] { return !busy_; });
  }

  SharedHiding& shared_;
  ProcessStamp process_;
  FakeHidHide::ProcessView hidHide_;
  Processes processes_;
  Lock lock_;
  MixerPlatform platform_{fakes.driver,
                          fakes.input,
                          fakes.window,
                          fakes.host,
                          fakes.settingsStore,
                          fakes.fileDialogs,
                          fakes.stopEvent,
                          fakes.thread,
                          fakes.lookThread,
                          fakes.shell,
                          fakes.clock,
                          fakes.deviceChanges,
                          fakes.monitor,
                          fakes.detect,
                          fakes.slotMenu,
                          fakes.responseDialog,
                          fakes.sourceDialogs,
                          hidHide_,
                          fakes.deviceInstances,
                          shared_.records,
                          processes_,
                          lock_,
                          fakes.programs,
                          fakes.notice,
                          fakes.gamesDialog,
                          fakes.modesDialog,
                          fakes.setupCheck,
                          fakes.pages,
                          fakes.console};
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void(MainWindow&)> step_;
  bool busy_ = false;
  bool exit_ = false;
  MainWindow* window_ = nullptr;
};

}  // namespace zevra::test
