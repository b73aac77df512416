// The program's own name that "Hide controllers from games" whitelists: HidHide compares the
// kernel's name of the image, so only a \Device\ path is let through; with any other name the
// option refuses, saying why, rather than hide the controllers from ZevraMix itself.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "app/hiding/ControllerHiding.h"
#include "support/AppFixture.h"

namespace zevra {
namespace {

using test::TestGuid;
using Ids = std::vector<std::u16string>;

const std::u16string kStickPath = u"\\\\?\\hid#vid_0001&pid_0001#1&aa&0&0000#{4d1e55b2}";
const std::u16string kStickId = u"HID\\VID_0001&PID_0001\\1&AA&0&0000";

struct NameCase {
  const char* what;
  std::u16string name;  // as the system gives it; empty: it cannot be had
  const char* refusal;  // the message shown, or null when the name is whitelisted
};

void PrintTo(const NameCase& name, std::ostream* out) {
  *out << name.what;
}

class ProgramNameTest : public test::AppFixture, public ::testing::WithParamInterface<NameCase> {
 protected:
  ProgramNameTest() {
    input.Device(TestGuid(1)).interfacePath = kStickPath;
    fakes.deviceInstances.devices[kStickPath] = {kStickId, u""};
    fakes.deviceInstances.programPath = GetParam().name;
    hidHide.whitelist = {u"\\Device\\HarddiskVolume2\\Tools\\Other.exe"};
  }

  test::FakeHidHide& hidHide = fakes.hidHide;
};

TEST_P(ProgramNameTest, OnlyTheKernelsDevicePathIsWhitelisted) {
  const Ids whitelistBefore = hidHide.whitelist;
  const char* refusal = GetParam().refusal;
  RunProgram("", [&](MainWindow& mainWindow) {
    const SlotId row = SlotIdOf(SlotKind::Axis, 0);
    ChooseElement(row, 0);
    ChooseController(row, "Stick");
    Events().MenuChosen(MenuCommand::HideControllers);
    EXPECT_EQ(mainWindow.Records().hideControllers, refusal == nullptr);
    if (refusal == nullptr) {
      EXPECT_EQ(hidHide.whitelist, (Ids{whitelistBefore[0], GetParam().name}));
      EXPECT_EQ(hidHide.sessionList, Ids{kStickId});
    } else {
      EXPECT_EQ(hidHide.whitelist, whitelistBefore) << "nothing hidden from the program itself";
      EXPECT_TRUE(hidHide.sessionList.empty());
      EXPECT_FALSE(hidHide.active);
    }
  });
  if (refusal == nullptr) {
    EXPECT_TRUE(window.MessageBoxes().empty());
  } else {
    ASSERT_EQ(window.MessageBoxes().size(), 1u);
    EXPECT_EQ(window.MessageBoxes()[0].text, refusal);
  }
  EXPECT_EQ(hidHide.whitelist, whitelistBefore);
  EXPECT_TRUE(fakes.hidingRecords.Records().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Names, ProgramNameTest,
    ::testing::Values(
        NameCase{"a volume", u"\\Device\\HarddiskVolume2\\Games\\ZevraMix.exe", nullptr},
        NameCase{"a network share", u"\\Device\\Mup\\server\\games\\ZevraMix.exe", nullptr},
        NameCase{"another case", u"\\DEVICE\\HarddiskVolume3\\ZevraMix.exe", nullptr},
        NameCase{"a drive's link, as a subst drive resolves", u"\\??\\C:\\Games\\ZevraMix.exe",
                 kProgramNameUnusableText},
        NameCase{"a drive letter", u"C:\\Games\\ZevraMix.exe", kProgramNameUnusableText},
        NameCase{"the device folder alone", u"\\Device\\", kProgramNameUnusableText},
        NameCase{"a device's name without a path", u"\\DeviceHarddiskVolume2\\ZevraMix.exe",
                 kProgramNameUnusableText},
        NameCase{"none to be had", u"", kNoProgramPathText}),
    [](const ::testing::TestParamInfo<NameCase>& info) {
      std::string name;
      for (const char* c = info.param.what; *c != '\0'; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      }
      return name;
    });

}  // namespace
}  // namespace zevra
