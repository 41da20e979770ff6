/* What the window tests ask of the X server that the usual tools do not tell:
     x_probe window W H   make a plain W x H window at 0,0, print its id, keep it until killed
     x_probe pointer      print "shown" or "hidden": whether the pointer has a visible image
     x_probe watch WIN    print "NAME, urgent yes|no" each time the window's name or urgency changes
     x_probe icon WIN     print the window's icon (_NET_WM_ICON): "W H", then a pixel a line as AARRGGBB */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static _Noreturn void make_window(Display* d, int w, int h) {
  Window win = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, (unsigned)w, (unsigned)h, 0, 0, 0);
  XMapWindow(d, win);
  XSync(d, False);
  printf("0x%lx\n", (unsigned long)win);
  fflush(stdout);
  for (;;) pause();
}

static int pointer(Display* d) {
  XFixesCursorImage* image = XFixesGetCursorImage(d);
  if (image == NULL) return 1;
  int visible = 0;
  for (int i = 0; i < image->width * image->height; ++i) visible |= (image->pixels[i] >> 24) != 0;
  puts(visible ? "shown" : "hidden");
  XFree(image);
  return 0;
}

/* One line for the name and the urgency together, printed when either changed. */
static void print_state(Display* d, Window win, Atom utf8, Atom net_name) {
  static char last[600];
  char line[600];
  unsigned char* name = NULL;
  Atom type;
  int format;
  unsigned long count, after;
  XGetWindowProperty(d, win, net_name, 0, 256, False, utf8, &type, &format, &count, &after, &name);
  XWMHints* hints = XGetWMHints(d, win);
  snprintf(line, sizeof line, "%s, urgent %s", name != NULL ? (char*)name : "",
           hints != NULL && (hints->flags & XUrgencyHint) ? "yes" : "no");
  if (name != NULL) XFree(name);
  if (hints != NULL) XFree(hints);
  if (strcmp(line, last) == 0) return;
  strcpy(last, line);
  puts(line);
  fflush(stdout);
}

static int watch(Display* d, Window win) {
  Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  Atom net_name = XInternAtom(d, "_NET_WM_NAME", False);
  XSelectInput(d, win, PropertyChangeMask | StructureNotifyMask);
  print_state(d, win, utf8, net_name);
  for (;;) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == DestroyNotify) return 0;
    if (e.type == PropertyNotify && (e.xproperty.atom == net_name || e.xproperty.atom == XA_WM_HINTS)) {
      print_state(d, win, utf8, net_name);
    }
  }
}

/* The first image of the property, which holds width, height, then the pixels, one a long. */
static int icon(Display* d, Window win) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = NULL;
  if (XGetWindowProperty(d, win, XInternAtom(d, "_NET_WM_ICON", False), 0, 1 << 24, False, XA_CARDINAL, &type,
                         &format, &count, &after, &data) != Success || data == NULL || count < 2) {
    puts("none");
    return 0;
  }
  const unsigned long* v = (const unsigned long*)data;
  unsigned long w = v[0], h = v[1];
  printf("%lu %lu\n", w, h);
  for (unsigned long i = 0; i < w * h && i + 2 < count; ++i) printf("%08lx\n", v[i + 2] & 0xffffffffUL);
  XFree(data);
  return 0;
}

int main(int argc, char** argv) {
  Display* d = XOpenDisplay(NULL);
  if (d == NULL) {
    fprintf(stderr, "x_probe: no display\n");
    return 1;
  }
  if (argc == 4 && strcmp(argv[1], "window") == 0) make_window(d, atoi(argv[2]), atoi(argv[3]));
  if (argc == 2 && strcmp(argv[1], "pointer") == 0) return pointer(d);
  if (argc == 3 && strcmp(argv[1], "watch") == 0) return watch(d, (Window)strtoul(argv[2], NULL, 0));
  if (argc == 3 && strcmp(argv[1], "icon") == 0) return icon(d, (Window)strtoul(argv[2], NULL, 0));
  fprintf(stderr, "usage: x_probe window W H | pointer | watch WIN | icon WIN\n");
  return 2;
}
