// An in-memory main window: it queues posted notices (any thread), keeps the title, the status,
// the interval and every list as the program shows them (the controller boxes sorted as the real
// ones are), and answers message boxes from a script while recording them.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "driverlink/LinkStatus.h"
#include "platform/MainWindowPort.h"
#include "support/FakeChoiceLists.h"

namespace zevra::test {

class FakeMainWindow final : public MainWindowPort {
 public:
  struct Posted {
    WindowNotice notice;
    intptr_t value;
  };
  struct MessageBoxCall {
    std::string text;
    std::string caption;
    MessageKind kind;
  };
  using Item = FakeChoiceLists::Item;

  void SetAvailable(bool available) { available_.store(available); }
  void RefusePosts(bool refuse) { refusePosts_.store(refuse); }

  bool IsAvailable() const override { return available_.load(); }
  bool Post(WindowNotice notice, intptr_t value) override;
  void SetTitle(const char* text) override;
  void ShowVirtualJoysticks(const std::vector<ListItem>& items) override;
  void ShowChosenVirtualJoystick(int32_t value) override;
  void ShowControllers(const std::vector<ListItem>& items) override;
  void ShowRowController(int row, int32_t value) override;
  void ShowRowElements(int row, const std::vector<std::string>& items) override;
  void ShowRowElement(int row, int32_t position) override;
  void ShowModes(const std::vector<ListItem>& items, int32_t chosen) override {
    const std::lock_guard<std::mutex> lock(modesMutex_);
    modes_ = items;
    chosenMode_ = chosen;
  }
  void ShowRowInherited(int row, bool inherited) override {
    const std::lock_guard<std::mutex> lock(modesMutex_);
    if (row >= 0 && row < 32) inherited_[row] = inherited;
  }
  void ShowStatus(const char* text) override;
  void ShowInterval(const char* text) override;
  MessageAnswer ShowMessage(const char* text, const char* caption, MessageKind kind) override;

  // Takes every queued status notice, shows those of virtual joystick `number` as the window
  // thread would when it is the one shown, and returns the texts shown, in order; other notices
  // stay queued.
  std::vector<std::string> DeliverStatusTexts(int32_t number);
  // Removes and returns the queued notices other than status ones.
  std::vector<Posted> TakeOtherNotices();
  // Removes and returns the queued status notices, for the window's events to take.
  std::vector<Posted> TakeStatusNotices();
  int PostCount() const;

  // The mode list as shown and the value shown chosen; whether a row shows an inherited binding.
  std::vector<ListItem> Modes() {
    const std::lock_guard<std::mutex> lock(modesMutex_);
    return modes_;
  }
  int32_t ChosenMode() {
    const std::lock_guard<std::mutex> lock(modesMutex_);
    return chosenMode_;
  }
  bool RowInherited(int row) {
    const std::lock_guard<std::mutex> lock(modesMutex_);
    return row >= 0 && row < 32 && inherited_[row];
  }

  std::string Title() const;
  std::string Status() const;
  std::string Interval() const;
  // The lists as shown: their items, and the position shown chosen (-1: none).
  std::vector<Item> VirtualJoysticks() { return lists_.Texts(kVirtualJoystickList); }
  int32_t ChosenVirtualJoystickPosition() { return lists_.SelectedPosition(kVirtualJoystickList); }
  std::vector<Item> Controllers(int row) { return lists_.Texts(ControllerList(row)); }
  int32_t ShownControllerPosition(int row) { return lists_.SelectedPosition(ControllerList(row)); }
  // The value of the controller shown, or -1 for none.
  int32_t ShownController(int row);
  std::string ShownControllerText(int row);
  std::vector<Item> Elements(int row) { return lists_.Texts(ElementList(row)); }
  int32_t ShownElement(int row) { return lists_.SelectedPosition(ElementList(row)); }
  std::string ShownElementText(int row);
  // The value of the row's controller item with this text (the last one), or -2 when none has it.
  int32_t ControllerValue(int row, const std::string& text);
  // The value of the virtual joystick item at a position, or -1.
  int32_t VirtualJoystickValue(int32_t position) {
    return lists_.ItemData(kVirtualJoystickList, position);
  }
  // As the user's choice leaves the box: the item shown chosen before the event is raised.
  void ShowUserChoice(int row, int32_t controllerPosition) {
    lists_.Select(ControllerList(row), controllerPosition);
  }

  std::vector<MessageBoxCall> MessageBoxes() const;
  void AnswerMessageBoxesWith(MessageAnswer answer) { answer_ = answer; }
  // Runs while a message box is open, as the box's own message loop would deliver messages.
  void OnMessageBox(std::function<void()> whileOpen) { whileOpen_ = std::move(whileOpen); }
  // Texts set, titles and message boxes, in order, when set (window thread only).
  std::vector<std::string>* log = nullptr;

 private:
  std::mutex modesMutex_;
  std::vector<ListItem> modes_;
  int32_t chosenMode_ = -1;
  bool inherited_[32] = {};
  static constexpr int kVirtualJoystickList = 1;
  static int ControllerList(int row) { return 100 + row; }
  static int ElementList(int row) { return 200 + row; }

  std::atomic<bool> available_{true};
  std::atomic<bool> refusePosts_{false};
  mutable std::mutex mutex_;
  std::deque<Posted> queue_;
  int postCount_ = 0;
  std::string title_;
  std::string status_;
  std::string interval_;
  FakeChoiceLists lists_;  // window thread
  std::vector<MessageBoxCall> boxes_;
  MessageAnswer answer_ = MessageAnswer::Ok;
  std::function<void()> whileOpen_;
};

}  // namespace zevra::test
