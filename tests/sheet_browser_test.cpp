// The sheet's page in a real browser: Chromium, headless, parses the page written for a set-up
// with two controllers and modes, and the DOM it builds holds every table as written (so the
// markup is whole), each control's row with its texts, and a controller named with markup as
// text, with no script in the page at all. Skipped, said so, where Chromium is not installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/sheet/SheetHtml.h"
#include "app/sheet/SheetModel.h"
#include "support/SheetFixture.h"

namespace zevra {
namespace {

std::string Browser() {
  for (const char* name : {"chromium", "chromium-browser"}) {
    const std::string probe = std::string("command -v ") + name + " >/dev/null 2>&1";
    if (std::system(probe.c_str()) == 0) return name;
  }
  return {};
}

// The DOM as the browser serialises it after parsing the page (and running nothing).
std::string DumpDom(const std::string& browser, const std::string& path) {
  // As root (the test command's user) Chromium runs only without its sandbox.
  const std::string command = browser +
                              " --headless --no-sandbox --disable-gpu --no-first-run "
                              "--user-data-dir=" +
                              path + ".profile --dump-dom 'file://" + path + "' 2>/dev/null";
  std::string dom;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return dom;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) dom.append(buffer, got);
  pclose(pipe);
  return dom;
}

std::vector<std::string> Pieces(const std::string& text, const std::string& open,
                                const std::string& close) {
  std::vector<std::string> pieces;
  for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
    const size_t end = text.find(close, at);
    if (end == std::string::npos) break;
    pieces.push_back(text.substr(at, end + close.size() - at));
  }
  return pieces;
}

TEST(SheetInABrowser, ThePageParsesWholeAndItsNamesStayText) {
  const std::string browser = Browser();
  if (browser.empty()) {
    GTEST_SKIP() << "Chromium is not installed (scripts/setup.sh installs Debian's chromium), so "
                    "the page is not rendered in a browser here.";
  }
  zevra::Setup setup;
  ASSERT_TRUE(ReadSetup(IniDocument::FromBytes(test::FixtureText()), setup));
  const std::string page = SheetHtml(BuildSheet(setup, "Flight <i>", "2026-12-19"));
  const std::string path = testing::TempDir() + "sheet_browser_test.html";
  std::ofstream(path, std::ios::binary) << page;

  const std::string dom = DumpDom(browser, path);
  ASSERT_NE(dom.find("</html>"), std::string::npos) << "the browser gave no DOM: " << dom;
  EXPECT_NE(dom.find("<title>Flight &lt;i&gt; \xE2\x80\x94 ZevraMix bindings</title>"),
            std::string::npos);
  EXPECT_EQ(dom.find("<script"), std::string::npos) << "a name became an element";
  EXPECT_EQ(dom.find("<i>"), std::string::npos);
  EXPECT_NE(dom.find("<h2>&lt;script&gt;alert(1)&lt;/script&gt;</h2>"), std::string::npos);

  // Every table as written: nothing the parser had to mend or move.
  const std::vector<std::string> written = Pieces(page, "<table>", "</table>");
  ASSERT_EQ(written.size(), 5u);
  EXPECT_EQ(Pieces(dom, "<table>", "</table>"), written);
  EXPECT_EQ(Pieces(dom, "<svg ", "</svg>").size(), 2u);

  // Rows as a reader sees them, each with its control and its cells in mode order.
  for (const std::string row : {
           "<tr><th scope=\"row\">Hat 1 Up</th><td class=\"set\"><span class=\"what\">Virtual "
           "joystick 1: Button 4</span></td><td class=\"same\">as Default</td><td "
           "class=\"same\">as Default</td></tr>",
           "<tr><th scope=\"row\">Button 3</th><td class=\"none\">\xE2\x80\x94</td><td "
           "class=\"set differs\"><span class=\"what\">Virtual joystick 1: Button 2</span></td>"
           "<td class=\"set differs\"><span class=\"what\">Virtual joystick 1: Button 2</span> "
           "<span class=\"inherited\">inherited from Combat</span></td></tr>",
           "<tr><th scope=\"row\">Slider 1</th><td class=\"set\"><span class=\"what\">Virtual "
           "joystick 1: Button 5</span> <span class=\"how\">(above 90%)</span><br><span "
           "class=\"what\">Virtual joystick 3: Y Axis</span></td>",
           "<tr><th scope=\"row\">Change 1: hold Combat</th><td class=\"set\"><span "
           "class=\"what\">Throttle: Button 4</span></td>",
       }) {
    EXPECT_NE(dom.find(row), std::string::npos) << row;
  }
  // The stick's drawing labels its X axis and its hat's up direction.
  EXPECT_NE(dom.find(">VJ1 X Axis</text>"), std::string::npos);
  EXPECT_NE(dom.find(">VJ1 Button 4</text>"), std::string::npos);
  std::remove(path.c_str());
  std::filesystem::remove_all(path + ".profile");
}

}  // namespace
}  // namespace zevra
