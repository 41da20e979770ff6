/* The least a 60-frames-a-second picture costs a Windows program under wine: a 640x480 window
 * that each frame (SetTimer, 16 ms) changes 16 small squares of a DIB section and sends each with
 * BitBlt, as lumenwatch.exe sends its changed spans, with nothing else to compute. The bench
 * wine-cpu-usage runs it as the floor.
 * Build: x86_64-w64-mingw32-gcc -O2 gdi_floor.c -o gdi-floor.exe -mwindows */
#include <windows.h>
#include <stdint.h>
#include <stdlib.h>

enum { squares = 16, side = 8, width = 640, height = 480, frameMs = 16 };

static uint32_t* bits;
static HDC memory;
static uint32_t colour = 1;

static void frame(HWND w) {
  HDC dc = GetDC(w);
  for (int i = 0; i < squares; ++i) {
    int x = rand() % (width - side), y = rand() % (height - side);
    for (int r = 0; r < side; ++r) {
      for (int c = 0; c < side; ++c) bits[(y + r) * width + x + c] = colour * 2654435761u;
    }
    GdiFlush();
    BitBlt(dc, x, y, side, side, memory, x, y, SRCCOPY);
  }
  ++colour;
  ReleaseDC(w, dc);
}

static LRESULT CALLBACK procedure(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_TIMER) {
    frame(w);
    return 0;
  }
  if (m == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(w, m, wp, lp);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR line, int show) {
  (void)previous, (void)line;
  WNDCLASSW c = {0};
  c.lpfnWndProc = procedure;
  c.hInstance = instance;
  c.lpszClassName = L"GdiFloor";
  RegisterClassW(&c);
  HWND w = CreateWindowW(L"GdiFloor", L"GdiFloor", WS_POPUP | WS_VISIBLE, 0, 0, width, height, NULL, NULL, instance, NULL);
  BITMAPINFO info = {0};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* p = NULL;
  HBITMAP dib = CreateDIBSection(NULL, &info, DIB_RGB_COLORS, &p, NULL, 0);
  bits = p;
  memory = CreateCompatibleDC(NULL);
  SelectObject(memory, dib);
  ShowWindow(w, show);
  SetTimer(w, 1, frameMs, NULL);
  MSG m;
  while (GetMessageW(&m, NULL, 0, 0) > 0) DispatchMessageW(&m);
  return 0;
}
