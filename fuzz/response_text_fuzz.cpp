// The response's texts as the settings file and the response dialog hold them. The first byte
// picks the reader (one percent, the dead zones, the curve), the rest is the text. What reads is
// within its limits, and what is written of it reads back as the same values.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzCheck.h"
#include "input/AxisResponse.h"
#include "mapping/ResponseText.h"

namespace {

using namespace zevra;

void CheckPercent(const char* text) {
  double fraction = -7;
  if (!ParsePercentText(text, -100, 100, fraction)) {
    FUZZ_CHECK(fraction == -7);
    return;
  }
  FUZZ_CHECK(fraction >= -1 && fraction <= 1);
  char written[32];
  FormatPercentText(fraction, written, sizeof written);
  double reread = 0;
  FUZZ_CHECK(ParsePercentText(written, -100, 100, reread));
  FUZZ_CHECK(reread == fraction);
}

void CheckDeadzones(const char* text) {
  double centre = -7;
  double ends = -7;
  if (!ParseDeadzoneText(text, centre, ends)) {
    FUZZ_CHECK(centre == -7 && ends == -7);
    return;
  }
  FUZZ_CHECK(centre >= 0 && centre <= 0.5 && ends >= 0 && ends <= 0.5);
  char written[kDeadzoneTextSize];
  FormatDeadzoneText(centre, ends, written, sizeof written);
  double centreAgain = 0;
  double endsAgain = 0;
  FUZZ_CHECK(ParseDeadzoneText(written, centreAgain, endsAgain));
  FUZZ_CHECK(centreAgain == centre && endsAgain == ends);
}

void CheckCurve(const char* text) {
  AxisResponse response;
  if (!ParseCurveText(text, response)) {
    FUZZ_CHECK(response.curvePointCount == 0);
    return;
  }
  FUZZ_CHECK(IsValidCurve(response.curve.data(), response.curvePointCount));
  char written[kCurveTextSize];
  FormatCurveText(response, written, sizeof written);
  FUZZ_CHECK(std::strlen(written) < sizeof written - 1);  // never cut
  AxisResponse reread;
  FUZZ_CHECK(ParseCurveText(written, reread));
  FUZZ_CHECK(reread.curvePointCount == response.curvePointCount);
  for (int i = 0; i < response.curvePointCount; ++i) {
    FUZZ_CHECK(reread.curve[i].x == response.curve[i].x);
    FUZZ_CHECK(reread.curve[i].y == response.curve[i].y);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      CheckPercent(text.c_str());
      break;
    case 1:
      CheckDeadzones(text.c_str());
      break;
    default:
      CheckCurve(text.c_str());
      break;
  }
  return 0;
}
