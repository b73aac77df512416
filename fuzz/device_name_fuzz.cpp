// A controller's name as the input layer lists it: a buffer of any bytes that need not end in
// a zero. The table's copy is at most 259 characters, zero-terminated, the name up to its first
// zero, and read from nothing beyond the buffer; the identity kept in the settings file is the
// same name.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "input/SourceJoystickSet.h"
#include "mapping/DeviceIdentities.h"
#include "support/FakeDirectInput.h"

namespace {

using namespace zevra;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Guid guid{0x6F1D2B62, 0xD5A0, 0x11CF, {0, 0, 0, 0, 0, 0, 0, 1}};
  test::FakeDirectInput input;
  input.AddJoystick(guid, "listed");
  auto table = std::make_unique<SourceJoystickTable>();
  SourceJoystickSet set{input, *table, nullptr, {}};
  FUZZ_CHECK(CreateSourceInput(set));

  // Exactly the listed bytes, so a read past them is caught.
  auto name = std::make_unique<char[]>(size == 0 ? 1 : size);
  if (size != 0) std::memcpy(name.get(), data, size);
  JoystickInstance instance{guid, guid, size == 0 ? nullptr : name.get(), size};
  AddSourceJoystick(set, instance);
  FUZZ_CHECK(table->count == 1);

  const char* copied = table->entries[0].name;
  const size_t length = strnlen(copied, kSourceNameSize);
  FUZZ_CHECK(length < kSourceNameSize);
  const size_t expected = size == 0 ? 0 : strnlen(name.get(), size);
  FUZZ_CHECK(length == (expected < kSourceNameSize - 1 ? expected : kSourceNameSize - 1));
  FUZZ_CHECK(length == 0 || std::memcmp(copied, name.get(), length) == 0);

  const DeviceIdentity identity = IdentityOf(table->entries[0]);
  FUZZ_CHECK(std::strcmp(identity.name, copied) == 0);
  FUZZ_CHECK(IsIdentityOf(identity, table->entries[0]));
  CloseSourceInput(set);
  return 0;
}
