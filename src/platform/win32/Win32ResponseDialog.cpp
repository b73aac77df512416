/*
 * Runs the modal dialog in which an axis response is edited as text, by preset or by dragging
 * handles on a plot. The editor port holds the response: each input goes to it at once, and Show
 * then reads its view back into all controls and has the plot redrawn. A timer asks the editor for
 * the live dot meanwhile. Begin is called when the dialog is set up and End when it is destroyed;
 * Cancel undoes the edits before the dialog ends.
 */
#include "platform/win32/Win32ResponseDialog.h"

#include <windows.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "../res/resource.h"
#include "platform/win32/Win32DialogKit.h"

namespace zevra {
namespace {

constexpr UINT_PTR kDotTimer = 1;
constexpr UINT kDotMs = 33;
constexpr int kPlotMargin = 6;
constexpr int kHandleReach = 8;  // pixels from a handle that still grab it
constexpr int kHandleSize = 3;
constexpr int kDotSize = 4;

// Lives on RunResponse's stack for as long as the dialog runs. dragged is the index of the handle
// held by the mouse, -1 for none; dot is the one last drawn.
struct Session {
  const char* title = nullptr;
  ResponseEditorPort& editor;
  bool showing = false;  // texts being set by the dialog itself, not typed
  int dragged = -1;
  ResponseDot dot;
};

// The plot's area inside its control, and the mapping of -1..1 both ways onto it.
struct PlotArea {
  RECT inner;
  // With inner from 6 to 206, x = 0 gives 6 + 0.5 * 200 = 106.
  int X(double x) const {
    return inner.left + static_cast<int>(std::lround((x + 1) / 2 * (inner.right - inner.left)));
  }
  // Pixels count downwards, so y = 1 is at the top and -1 at the bottom.
  int Y(double y) const {
    return inner.top + static_cast<int>(std::lround((1 - y) / 2 * (inner.bottom - inner.top)));
  }
  // The inverse of X, without clamping: with inner from 6 to 206, pixel 106 gives 0 and pixel 226
  // gives 1.2. The area must have some width, so the control has to be wider than its two margins,
  // 12 pixels.
  double FromX(int px) const {
    return static_cast<double>(px - inner.left) / (inner.right - inner.left) * 2 - 1;
  }
  double FromY(int py) const {
    return 1 - static_cast<double>(py - inner.top) / (inner.bottom - inner.top) * 2;
  }
};

// Worked out from the control's present size each time, so drawing, hit testing and dragging share
// one mapping.
PlotArea AreaOf(HWND plot) {
  RECT client{};
  GetClientRect(plot, &client);
  return {{client.left + kPlotMargin, client.top + kPlotMargin, client.right - kPlotMargin,
           client.bottom - kPlotMargin}};
}

void SetTextIfOther(HWND dialog, int id, const char* text) {
  char shown[kResponseFieldSize] = {};
  GetDlgItemTextA(dialog, id, shown, sizeof shown);
  // Setting the same text again would move the caret of a box the user is typing in.
  if (std::strcmp(shown, text) != 0) SetDlgItemTextA(dialog, id, text);
}

void Show(HWND dialog, Session& session) {
  const ResponseView& view = session.editor.View();
  // SetDlgItemTextA sends EN_CHANGE before it returns. Without this flag OnCommand would take the
  // dialog's own texts for typing and pass them back to the editor.
  session.showing = true;
  CheckDlgButton(dialog, IDC_RESPONSE_INVERT, view.invert ? BST_CHECKED : BST_UNCHECKED);
  SetTextIfOther(dialog, IDC_RESPONSE_CENTRE, view.centre);
  SetTextIfOther(dialog, IDC_RESPONSE_ENDS, view.ends);
  SetTextIfOther(dialog, IDC_RESPONSE_CURVE, view.curve);
  SetTextIfOther(dialog, IDC_RESPONSE_PROBLEM, view.problem);
  SendDlgItemMessageA(dialog, IDC_RESPONSE_PRESET, CB_SETCURSEL, static_cast<WPARAM>(view.preset),
                      0);
  session.showing = false;
  // No erasing is needed, since DrawPlot paints over the whole control.
  InvalidateRect(GetDlgItem(dialog, IDC_RESPONSE_PLOT), nullptr, FALSE);
}

void DrawPlot(const DRAWITEMSTRUCT& item, const Session& session) {
  const RECT& bounds = item.rcItem;
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  // Drawn off screen first, so the 30 refreshes a second do not flicker.
  HDC dc = CreateCompatibleDC(item.hDC);
  // Made to match the item's context: a new memory context holds a monochrome bitmap, and one made
  // to match that would have no colours.
  HBITMAP bitmap = CreateCompatibleBitmap(item.hDC, width, height);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  const PlotArea area = AreaOf(item.hwndItem);
  const ResponseView& view = session.editor.View();

  FillRect(dc, &bounds, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HPEN grid = CreatePen(PS_SOLID, 1, RGB(210, 210, 210));
  HPEN line = CreatePen(PS_SOLID, 2, RGB(0, 90, 200));
  HGDIOBJ oldPen = SelectObject(dc, grid);
  for (const double at : {-1.0, 0.0, 1.0}) {
    MoveToEx(dc, area.X(at), area.Y(-1), nullptr);
    LineTo(dc, area.X(at), area.Y(1));
    MoveToEx(dc, area.X(-1), area.Y(at), nullptr);
    LineTo(dc, area.X(1), area.Y(at));
  }
  SelectObject(dc, line);
  for (int i = 0; i < kResponsePlotSamples; ++i) {
    // Spreads the samples evenly with both ends included: five of them would lie at -1, -0.5, 0,
    // 0.5 and 1.
    const double x = -1 + 2.0 * i / (kResponsePlotSamples - 1);
    if (i == 0) {
      MoveToEx(dc, area.X(x), area.Y(view.line[i]), nullptr);
    } else {
      LineTo(dc, area.X(x), area.Y(view.line[i]));
    }
  }
  SelectObject(dc, GetStockObject(BLACK_PEN));
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(GRAY_BRUSH));
  for (int i = 0; i < view.handleCount && i < kResponseHandles; ++i) {
    const int x = area.X(view.handleX[i]);
    const int y = area.Y(view.handleY[i]);
    // Rectangle leaves out its right and bottom edges; the + 1 makes the square 7 pixels wide with
    // the handle in its middle.
    Rectangle(dc, x - kHandleSize, y - kHandleSize, x + kHandleSize + 1, y + kHandleSize + 1);
  }
  if (session.dot.shown) {
    HBRUSH red = CreateSolidBrush(RGB(220, 30, 30));
    SelectObject(dc, red);
    const int x = area.X(session.dot.input);
    const int y = area.Y(session.dot.output);
    Ellipse(dc, x - kDotSize, y - kDotSize, x + kDotSize + 1, y + kDotSize + 1);
    // A brush must not be deleted while it is selected, so another takes its place first.
    SelectObject(dc, GetStockObject(GRAY_BRUSH));
    DeleteObject(red);
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(grid);
  DeleteObject(line);

  BitBlt(item.hDC, bounds.left, bounds.top, width, height, dc, 0, 0, SRCCOPY);
  // The bitmap, like the pens above, is taken out of the context before it is deleted.
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

// The mouse position in the dialog, in the plot's client coordinates.
POINT InPlot(HWND dialog, LPARAM lParam) {
  // The coordinates are signed. During a drag the mouse may be left of or above the dialog, where
  // 0xFFFB means -5 and not 65531.
  POINT point{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
  MapWindowPoints(dialog, GetDlgItem(dialog, IDC_RESPONSE_PLOT), &point, 1);
  return point;
}

// Gives the index of the handle nearest to the point, or -1 if none is within reach. Distances are
// compared squared: the start value of 65 lets one of exactly 8 pixels (64) still count, and of
// two equally near the lower index wins.
int HandleAt(HWND dialog, const Session& session, POINT point) {
  const PlotArea area = AreaOf(GetDlgItem(dialog, IDC_RESPONSE_PLOT));
  const ResponseView& view = session.editor.View();
  int nearest = -1;
  int nearestDistance = kHandleReach * kHandleReach + 1;
  for (int i = 0; i < view.handleCount && i < kResponseHandles; ++i) {
    const int dx = area.X(view.handleX[i]) - point.x;
    const int dy = area.Y(view.handleY[i]) - point.y;
    if (dx * dx + dy * dy < nearestDistance) {
      nearest = i;
      nearestDistance = dx * dx + dy * dy;
    }
  }
  return nearest;
}

// Every command is the dialog's own; Cancel puts back the response it opened with.
void OnCommand(const ModalDialog& dialog, Session& session, int id, int code) {
  ResponseEditorPort& editor = session.editor;
  switch (id) {
    case IDOK:
      // Nothing is handed over here, because the editor received every change as it was made.
      dialog.End(1);
      return;
    case IDCANCEL:
      editor.Cancel();
      dialog.End(0);
      return;
    case IDC_RESPONSE_INVERT:
      if (code != BN_CLICKED) return;
      editor.SetInvert(dialog.Checked(IDC_RESPONSE_INVERT));
      break;
    case IDC_RESPONSE_CENTRE:
    case IDC_RESPONSE_ENDS: {
      if (code != EN_CHANGE || session.showing) return;
      // Both boxes are read whichever of them changed, since the editor takes the two values
      // together.
      const std::string centre = EditBox(dialog.Handle(), IDC_RESPONSE_CENTRE).Text();
      const std::string ends = EditBox(dialog.Handle(), IDC_RESPONSE_ENDS).Text();
      // Cut to what a field of the view can hold with its ending null.
      editor.SetDeadzones(centre.substr(0, kResponseFieldSize - 1).c_str(),
                          ends.substr(0, kResponseFieldSize - 1).c_str());
      break;
    }
    case IDC_RESPONSE_CURVE: {
      if (code != EN_CHANGE || session.showing) return;
      const std::string curve = EditBox(dialog.Handle(), IDC_RESPONSE_CURVE).Text();
      editor.SetCurveText(curve.substr(0, kResponseFieldSize - 1).c_str());
      break;
    }
    case IDC_RESPONSE_PRESET:
      if (code != CBN_SELCHANGE) return;
      editor.ChoosePreset(ComboBox(dialog.Handle(), IDC_RESPONSE_PRESET).Selected());
      break;
    default:
      return;
  }
  // Reached only after the editor was given something. One input can alter other controls too, as
  // a preset does with the curve, so all are shown again.
  Show(dialog.Handle(), session);
}

// The plot's drawing, the dot's timer and the dragging of its handles.
bool OnOther(const ModalDialog& modal, Session& session, UINT message, WPARAM wParam,
             LPARAM lParam) {
  const HWND dialog = modal.Handle();
  switch (message) {
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID != IDC_RESPONSE_PLOT) return false;
      DrawPlot(*item, session);
      return true;
    }
    case WM_TIMER: {
      if (wParam != kDotTimer) return false;
      const ResponseDot dot = session.editor.Dot();
      // The plot is redrawn only when the dot moved, appeared or went, not on each tick.
      if (dot.shown != session.dot.shown || dot.input != session.dot.input ||
          dot.output != session.dot.output) {
        session.dot = dot;
        InvalidateRect(GetDlgItem(dialog, IDC_RESPONSE_PLOT), nullptr, FALSE);
      }
      return true;
    }
    case WM_LBUTTONDOWN:
      session.dragged = HandleAt(dialog, session, InPlot(dialog, lParam));
      // With the capture the drag goes on when the mouse leaves the dialog, and the release of the
      // button is still seen.
      if (session.dragged >= 0) SetCapture(dialog);
      return true;
    case WM_MOUSEMOVE: {
      if (session.dragged < 0) return false;
      const POINT point = InPlot(dialog, lParam);
      const PlotArea area = AreaOf(GetDlgItem(dialog, IDC_RESPONSE_PLOT));
      // Positions outside the plot go to the editor as they are, beyond -1 or 1.
      session.editor.MoveHandle(session.dragged, area.FromX(point.x), area.FromY(point.y));
      Show(dialog, session);
      return true;
    }
    case WM_LBUTTONUP:
      // This sends WM_CAPTURECHANGED, which already resets dragged.
      if (session.dragged >= 0) ReleaseCapture();
      session.dragged = -1;
      return true;
    // Also comes when another window takes the capture, which ends the drag without a button
    // release.
    case WM_CAPTURECHANGED:
      session.dragged = -1;
      return true;
    // Passed on the way out after OK and Cancel alike, so End follows Begin in both cases.
    case WM_DESTROY:
      KillTimer(dialog, kDotTimer);
      session.editor.End();
      return true;
    default:
      return false;
  }
}

}  // namespace

// Returns true only when the dialog ended with OK. The callbacks hold references to this
// function's locals, which works because Run returns only after the dialog is over.
bool Win32ResponseDialog::RunResponse(const char* title, ResponseEditorPort& editor) {
  Session session{title, editor, false, -1, {}};
  ModalDialog::Callbacks callbacks;
  callbacks.init = [&](ModalDialog& dialog) {
    dialog.SetTitle(session.title);
    EditBox(dialog.Handle(), IDC_RESPONSE_CURVE).Limit(kResponseFieldSize - 1);
    std::vector<std::string> presets;
    for (int i = 0; i < editor.PresetCount(); ++i) presets.emplace_back(editor.PresetName(i));
    // Nothing is selected yet; Show picks the entry from the editor's view.
    ComboBox(dialog.Handle(), IDC_RESPONSE_PRESET).Show(presets, -1);
    // Comes before Show, which reads the editor's view, and before the timer that asks for its
    // dot.
    editor.Begin();
    Show(dialog.Handle(), session);
    SetTimer(dialog.Handle(), kDotTimer, kDotMs, nullptr);
  };
  callbacks.command = [&](ModalDialog& dialog, int id, int code) {
    OnCommand(dialog, session, id, code);
    return true;
  };
  callbacks.other = [&](ModalDialog& dialog, UINT message, WPARAM wParam, LPARAM lParam,
                        INT_PTR* result) {
    *result = TRUE;
    return OnOther(dialog, session, message, wParam, lParam);
  };
  return ModalDialog::Run(instance_, IDD_RESPONSE, static_cast<HWND>(owner_.Handle()), callbacks) ==
         1;
}

}  // namespace zevra
