/*
 * Keeps what the program shows in a main window so that a test can read it back. Posted notices,
 * the title, status, interval and message boxes sit behind one mutex, while the choice lists are
 * filled and read without it and so belong to the window thread. Notices wait in a queue until a
 * test takes them; taking status notices leaves the others queued, and the reverse.
 */
#include "support/FakeMainWindow.h"

#include "app/window/StatusLine.h"

namespace zevra::test {
namespace {

// Searches from the end, so when several items carry the same value the last one is selected. With
// values 5, 7, 5 and a wanted 5, position 2 is chosen.
void SelectLastWithData(FakeChoiceLists& lists, int list, int32_t value) {
  if (value != kNoChoice) {
    for (int32_t position = lists.Count(list) - 1; position >= 0; --position) {
      if (lists.ItemData(list, position) == value) {
        lists.Select(list, position);
        return;
      }
    }
  }
  // Reached for kNoChoice and for a value no item has; an earlier selection must not stay shown in
  // either case.
  lists.Select(list, kNoPosition);
}

}  // namespace

bool FakeMainWindow::Post(WindowNotice notice, intptr_t value) {
  // A refused post is neither queued nor counted, so PostCount() holds accepted posts only.
  if (refusePosts_.load()) return false;
  std::lock_guard<std::mutex> guard(mutex_);
  queue_.push_back({notice, value});
  ++postCount_;
  return true;
}

void FakeMainWindow::SetTitle(const char* text) {
  if (log != nullptr) log->push_back(std::string("title ") + text);
  std::lock_guard<std::mutex> guard(mutex_);
  title_ = text;
}

void FakeMainWindow::ShowVirtualJoysticks(const std::vector<ListItem>& items) {
  std::vector<Item> listed;
  listed.reserve(items.size());
  for (const ListItem& item : items) listed.push_back({item.text, item.value});
  lists_.Fill(kVirtualJoystickList, listed);
}

void FakeMainWindow::ShowChosenVirtualJoystick(int32_t value) {
  SelectLastWithData(lists_, kVirtualJoystickList, value);
}

void FakeMainWindow::ShowControllers(const std::vector<ListItem>& items) {
  for (int row = 0; row < 24; ++row) {
    const int list = ControllerList(row);
    lists_.SetSorted(list);
    lists_.Reset(list);
    for (const ListItem& item : items) {
      // The data goes to the position AddText returns, not to the loop index, because a sorted
      // list may place the text before items added earlier.
      lists_.SetItemData(list, lists_.AddText(list, item.text.c_str()), item.value);
    }
  }
}

void FakeMainWindow::ShowRowController(int row, int32_t value) {
  SelectLastWithData(lists_, ControllerList(row), value);
}

void FakeMainWindow::ShowRowElements(int row, const std::vector<std::string>& items) {
  std::vector<Item> listed;
  listed.reserve(items.size());
  // Element items all carry 0 as data, since ShowRowElement selects them by position and not by
  // value.
  for (const std::string& item : items) listed.push_back({item, 0});
  lists_.Fill(ElementList(row), listed);
}

void FakeMainWindow::ShowRowElement(int row, int32_t position) {
  lists_.Select(ElementList(row), position);
}

void FakeMainWindow::ShowStatus(const char* text) {
  std::lock_guard<std::mutex> guard(mutex_);
  status_ = text;
}

void FakeMainWindow::ShowInterval(const char* text) {
  if (log != nullptr) log->push_back(std::string("interval ") + text);
  std::lock_guard<std::mutex> guard(mutex_);
  interval_ = text;
}

MessageAnswer FakeMainWindow::ShowMessage(const char* text, const char* caption, MessageKind kind) {
  std::function<void()> whileOpen;
  MessageAnswer answer = MessageAnswer::Ok;
  if (log != nullptr) log->push_back(std::string("box ") + (caption != nullptr ? caption : ""));
  {
    std::lock_guard<std::mutex> guard(mutex_);
    boxes_.push_back({text, caption != nullptr ? caption : "", kind});
    // The callback and the answer are copied under the lock, so an answer changed while this box
    // is open counts only from the next box.
    whileOpen = whileOpen_;
    answer = answer_;
  }
  // Runs after the mutex is released: the callback may post or set texts on this window, and
  // locking a std::mutex twice on one thread is undefined.
  if (whileOpen) whileOpen();
  return answer;
}

std::vector<std::string> FakeMainWindow::DeliverStatusTexts(int32_t number) {
  std::deque<Posted> statuses;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    std::deque<Posted> others;
    for (const Posted& posted : queue_) {
      (posted.notice == WindowNotice::Status ? statuses : others).push_back(posted);
    }
    queue_.swap(others);
  }
  std::vector<std::string> texts;
  for (const Posted& posted : statuses) {
    const std::optional<PostedLinkStatus> status = UnpackLinkStatus(posted.value);
    // Status notices of another number, or ones that do not unpack, are dropped here; they have
    // already left the queue.
    if (!status || status->number != number) continue;
    ShowPostedStatus(*this, number, posted.value);
    // Status() locks the mutex itself, which is why the queue was split in a scope of its own
    // above.
    texts.push_back(Status());
  }
  return texts;
}

std::vector<FakeMainWindow::Posted> FakeMainWindow::TakeStatusNotices() {
  std::lock_guard<std::mutex> guard(mutex_);
  std::vector<Posted> taken;
  std::deque<Posted> others;
  for (const Posted& posted : queue_) {
    if (posted.notice == WindowNotice::Status) {
      taken.push_back(posted);
    } else {
      others.push_back(posted);
    }
  }
  // Both parts keep their posting order, so the notices left behind are still delivered oldest
  // first.
  queue_.swap(others);
  return taken;
}

std::vector<FakeMainWindow::Posted> FakeMainWindow::TakeOtherNotices() {
  std::lock_guard<std::mutex> guard(mutex_);
  std::vector<Posted> taken;
  std::deque<Posted> statuses;
  for (const Posted& posted : queue_) {
    if (posted.notice == WindowNotice::Status) {
      statuses.push_back(posted);
    } else {
      taken.push_back(posted);
    }
  }
  queue_.swap(statuses);
  return taken;
}

int FakeMainWindow::PostCount() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return postCount_;
}

std::string FakeMainWindow::Title() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return title_;
}

std::string FakeMainWindow::Status() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return status_;
}

std::string FakeMainWindow::Interval() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return interval_;
}

int32_t FakeMainWindow::ShownController(int row) {
  return lists_.ItemData(ControllerList(row), ShownControllerPosition(row));
}

std::string FakeMainWindow::ShownControllerText(int row) {
  const int32_t position = ShownControllerPosition(row);
  // The negative position must be caught before the cast, as -1 would become a huge index.
  return position < 0 ? std::string{} : Controllers(row)[static_cast<size_t>(position)].text;
}

std::string FakeMainWindow::ShownElementText(int row) {
  const int32_t position = ShownElement(row);
  return position < 0 ? std::string{} : Elements(row)[static_cast<size_t>(position)].text;
}

int32_t FakeMainWindow::ControllerValue(int row, const std::string& text) {
  const std::vector<Item> items = Controllers(row);
  // The decrement happens in the test, so the unsigned index visits 2, 1, 0 for three items and
  // the loop is skipped for an empty list.
  for (size_t i = items.size(); i-- > 0;) {
    if (items[i].text == text) return items[i].data;
  }
  return -2;
}

std::vector<FakeMainWindow::MessageBoxCall> FakeMainWindow::MessageBoxes() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return boxes_;
}

}  // namespace zevra::test
