/* A window standing in for the screen saver settings' preview: it prints its handle, as Windows
 * passes it to a screensaver's /p, and lives until it is closed or its process is ended.
 * Build: x86_64-w64-mingw32-gcc preview_parent.c -o preview_parent.exe -mwindows */
#include <windows.h>
#include <stdio.h>

static LRESULT CALLBACK procedure(HWND w, UINT m, WPARAM wp, LPARAM lp) {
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
  c.lpszClassName = L"PreviewParent";
  RegisterClassW(&c);
  HWND w = CreateWindowW(L"PreviewParent", L"PreviewParent", WS_POPUP | WS_VISIBLE, 0, 0, 152, 112, NULL, NULL,
                         instance, NULL);
  ShowWindow(w, show);
  printf("%llu\n", (unsigned long long)(UINT_PTR)w);
  fflush(stdout);
  MSG m;
  while (GetMessageW(&m, NULL, 0, 0) > 0) DispatchMessageW(&m);
  return 0;
}
