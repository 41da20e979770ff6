/* The least a 60-frames-a-second picture can cost on this X server: a window that each frame
 * changes 16 small squares in a shared-memory image and sends them in one request, as lumenwatch
 * does, with nothing else to compute. The bench runs it as a peer.
 * Build: cc -O2 present_floor.c -o present-floor -lX11 -lXext */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>

enum { squares = 16, side = 8, framesPerSecond = 60 };

int main(void) {
  Display* d = XOpenDisplay(NULL);
  if (d == NULL || !XShmQueryExtension(d)) return 1;
  int screen = DefaultScreen(d);
  int sw = DisplayWidth(d, screen), sh = DisplayHeight(d, screen), w = 640, h = 480;
  Window win = XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, (unsigned)w, (unsigned)h, 0, 0, 0);
  XStoreName(d, win, "PresentFloor");
  XSelectInput(d, win, StructureNotifyMask);
  XMapWindow(d, win);
  XShmSegmentInfo seg;
  XImage* img = XShmCreateImage(d, DefaultVisual(d, screen), (unsigned)DefaultDepth(d, screen), ZPixmap, NULL, &seg,
                                (unsigned)sw, (unsigned)sh);
  seg.shmid = shmget(IPC_PRIVATE, (size_t)img->bytes_per_line * (size_t)sh, IPC_CREAT | 0600);
  seg.shmaddr = img->data = shmat(seg.shmid, NULL, 0);
  seg.readOnly = False;
  XShmAttach(d, &seg);
  XSync(d, False);
  shmctl(seg.shmid, IPC_RMID, NULL);
  GC gc = XCreateGC(d, win, 0, NULL);
  int completion = XShmGetEventBase(d) + ShmCompletion;
  struct timespec next;
  clock_gettime(CLOCK_MONOTONIC, &next);
  for (uint32_t colour = 1;; ++colour) {
    XEvent e;
    while (XPending(d)) {
      XNextEvent(d, &e);
      if (e.type == ConfigureNotify) w = e.xconfigure.width, h = e.xconfigure.height;
    }
    XRectangle clip[squares];
    for (int i = 0; i < squares; ++i) {
      int x = rand() % (w > side ? w - side : 1), y = rand() % (h > side ? h - side : 1);
      clip[i] = (XRectangle){(short)x, (short)y, side, side};
      for (int r = 0; r < side; ++r) {
        uint32_t* row = (uint32_t*)(img->data + (size_t)(y + r) * (size_t)img->bytes_per_line) + x;
        for (int c = 0; c < side; ++c) row[c] = colour * 2654435761u;
      }
    }
    XSetClipRectangles(d, gc, 0, 0, clip, squares, Unsorted);
    XShmPutImage(d, win, gc, img, 0, 0, 0, 0, (unsigned)w, (unsigned)h, True);
    XFlush(d);
    next.tv_nsec += 1000000000L / framesPerSecond;
    if (next.tv_nsec >= 1000000000L) next.tv_sec += 1, next.tv_nsec -= 1000000000L;
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, NULL);
    while (XCheckTypedEvent(d, completion, &e)) {
    }
  }
}
