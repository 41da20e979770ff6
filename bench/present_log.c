/* Preloaded into lumenwatch: the wall-clock time of each picture it sends to the X server by our
 * shared image (XShmPutImage), in nanoseconds, a line each, to the file LW_PRESENT_LOG names.
 * Build: cc -O2 -shared -fPIC present_log.c -o present_log.so -ldl */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef Bool (*PutImage)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned, Bool);

Bool XShmPutImage(Display* d, Drawable w, GC gc, XImage* image, int fromX, int fromY, int toX, int toY,
                  unsigned width, unsigned height, Bool sendEvent) {
  static PutImage real;
  static FILE* log;
  if (real == NULL) real = (PutImage)dlsym(RTLD_NEXT, "XShmPutImage");
  if (log == NULL) log = fopen(getenv("LW_PRESENT_LOG"), "w");
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  if (log != NULL) {
    fprintf(log, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    fflush(log);
  }
  return real(d, w, gc, image, fromX, fromY, toX, toY, width, height, sendEvent);
}
