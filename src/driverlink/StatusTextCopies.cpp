/*
 * Tracks string copies by address under one mutex: Make lists a copy, Take moves it out to its
 * caller, and Discard and FreeAll delete copies that were not taken.
 */
#include "driverlink/StatusTextCopies.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace zevra {

char* StatusTextCopies::Make(const char* text) {
  const size_t size = std::strlen(text) + 1;
  char* copy = new (std::nothrow) char[size];
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, text, size);
  std::lock_guard<std::mutex> guard(mutex_);
  try {
    listed_.push_back(copy);
  } catch (const std::bad_alloc&) {
    // The copy is not listed at this point, so neither Take nor FreeAll could free it later.
    delete[] copy;
    return nullptr;
  }
  return copy;
}

void StatusTextCopies::Discard(char* copy) {
  Take(reinterpret_cast<intptr_t>(copy));  // freed as it goes out of scope
}

std::unique_ptr<char[]> StatusTextCopies::Take(intptr_t lParam) {
  std::lock_guard<std::mutex> guard(mutex_);
  // The value is only compared as an address and is not dereferenced, so a stray one does no harm.
  const auto at = std::find(listed_.begin(), listed_.end(), reinterpret_cast<char*>(lParam));
  if (lParam == 0 || at == listed_.end()) return nullptr;
  std::unique_ptr<char[]> copy(*at);
  listed_.erase(at);
  return copy;
}

void StatusTextCopies::FreeAll() {
  std::lock_guard<std::mutex> guard(mutex_);
  for (char* copy : listed_) delete[] copy;
  listed_.clear();
}

size_t StatusTextCopies::Outstanding() {
  std::lock_guard<std::mutex> guard(mutex_);
  return listed_.size();
}

}  // namespace zevra
