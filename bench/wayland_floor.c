/* The least a 60-frames-a-second picture can cost a Wayland compositor: a window that each frame
 * changes 16 small squares of a shared-memory buffer and damages only those, as lumenwatch does,
 * with nothing else to compute. The bench runs it as a peer under sway. An argument sets the
 * squares' side in pixels (8 unless told), to match another client's damage.
 * Build: cc -O2 wayland_floor.c -o wayland-floor -lwayland-client */
#define _GNU_SOURCE
#include <poll.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>

/* xdg-shell's three interfaces, which no package the bench needs ships as a header: the
 * requests and events used here, the rest named for their opcodes. */
static const struct wl_interface xdg_surface_interface, xdg_toplevel_interface;
/* Argument types for messages that name no interface. Four null entries are enough for the longest
   signatures that use it, "iiii" and "ouii"; a longer one would need a larger array. */
static const struct wl_interface* none[4];
static const struct wl_interface* surface_types[] = {&xdg_surface_interface, &wl_surface_interface};
static const struct wl_interface* toplevel_types[] = {&xdg_toplevel_interface};
static const struct wl_message base_requests[] = {
    {"destroy", "", none}, {"create_positioner", "n", none}, {"get_xdg_surface", "no", surface_types}, {"pong", "u", none}};
static const struct wl_message base_events[] = {{"ping", "u", none}};
/* The numbers are the version, then the length of each message table, so adding a request or event
   means changing its count too. */
static const struct wl_interface xdg_wm_base_interface = {"xdg_wm_base", 1, 4, base_requests, 1, base_events};
static const struct wl_message surface_requests[] = {{"destroy", "", none}, {"get_toplevel", "n", toplevel_types},
                                                     {"get_popup", "n?oo", none}, {"set_window_geometry", "iiii", none},
                                                     {"ack_configure", "u", none}};
static const struct wl_message surface_events[] = {{"configure", "u", none}};
static const struct wl_interface xdg_surface_interface = {"xdg_surface", 1, 5, surface_requests, 1, surface_events};
static const struct wl_message toplevel_requests[] = {
    {"destroy", "", none},       {"set_parent", "?o", none}, {"set_title", "s", none},  {"set_app_id", "s", none},
    {"show_window_menu", "ouii", none}, {"move", "ou", none}, {"resize", "ouu", none}, {"set_max_size", "ii", none},
    {"set_min_size", "ii", none}, {"set_maximized", "", none}, {"unset_maximized", "", none},
    {"set_fullscreen", "?o", none}};
static const struct wl_message toplevel_events[] = {{"configure", "iia", none}, {"close", "", none}};
static const struct wl_interface xdg_toplevel_interface = {"xdg_toplevel", 1, 12, toplevel_requests, 2,
                                                           toplevel_events};
/* Opcodes are positions in the request tables above: "pong" is the fourth entry of base_requests,
   hence 3. Reordering a table would send a different request. */
enum { get_xdg_surface = 2, pong = 3, get_toplevel = 1, ack_configure = 4, set_title = 2, set_app_id = 3 };
enum { squares = 16, framesPerSecond = 60, buffers = 2 };
static int side = 8;

static struct wl_compositor* compositor;
static struct wl_shm* shm;
static struct wl_proxy* wm_base;
/* The asked size stays 0 until a configure event names one. Zero leaves the choice to the client,
   so 640x480 then stands. */
static int width = 640, height = 480, asked_w, asked_h, configured;

static void announced(void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t v) {
  (void)data, (void)v;
  /* Version 4 is the first whose surfaces accept wl_surface_damage_buffer, which the frame loop
     calls. */
  if (strcmp(interface, wl_compositor_interface.name) == 0) compositor = wl_registry_bind(registry, name, &wl_compositor_interface, 4);
  if (strcmp(interface, wl_shm_interface.name) == 0) shm = wl_registry_bind(registry, name, &wl_shm_interface, 1);
  if (strcmp(interface, xdg_wm_base_interface.name) == 0) wm_base = wl_registry_bind(registry, name, &xdg_wm_base_interface, 1);
}
static void withdrawn(void* data, struct wl_registry* registry, uint32_t name) { (void)data, (void)registry, (void)name; }
static const struct wl_registry_listener registry_listener = {announced, withdrawn};

static void pinged(void* data, struct wl_proxy* base, uint32_t serial) {
  (void)data;
  wl_proxy_marshal(base, pong, serial);
}
/* libwayland picks the handler by event opcode, so a listener's entries must keep the order of the
   interface's event table. */
static void (*const base_listener[])(void) = {(void (*)(void))pinged};
static void surface_configured(void* data, struct wl_proxy* xdg_surface, uint32_t serial) {
  (void)data;
  /* The serial must be acknowledged before the commit that answers this configure; main commits
     only after dispatching has returned. */
  wl_proxy_marshal(xdg_surface, ack_configure, serial);
  configured = 1;
}
static void (*const surface_listener[])(void) = {(void (*)(void))surface_configured};
static void toplevel_configured(void* data, struct wl_proxy* toplevel, int32_t w, int32_t h, struct wl_array* states) {
  (void)data, (void)toplevel, (void)states;
  /* Only recorded here; main compares it with the current size after dispatching and remakes the
     buffers there, outside the event handler. */
  asked_w = w, asked_h = h;
}
static void toplevel_closed(void* data, struct wl_proxy* toplevel) { (void)data, (void)toplevel, exit(0); }
static void (*const toplevel_listener[])(void) = {(void (*)(void))toplevel_configured, (void (*)(void))toplevel_closed};

/* One shared-memory image and its mapping. While busy is 1 the compositor may still read the
   pixels, so main draws only into a buffer whose busy is 0. */
struct buffer {
  struct wl_buffer* buffer;
  uint32_t* data;
  size_t bytes;
  int busy;
};
static void released(void* data, struct wl_buffer* b) { (void)b, ((struct buffer*)data)->busy = 0; }
static const struct wl_buffer_listener buffer_listener = {released};

/* Buffers of the window's size, made anew when it changes. */
static void make_buffers(struct buffer* b) {
  /* Four bytes to an XRGB8888 pixel with no padding: 640 pixels give a stride of 2560, and 480
     rows give 1228800 bytes. */
  int stride = width * 4;
  size_t bytes = (size_t)stride * (size_t)height;
  for (int i = 0; i < buffers; ++i) {
    /* The first call finds null pointers, as main zeroes the array. Later calls unmap with the
       stored length, because width and height already hold the new size. */
    if (b[i].buffer != NULL) wl_buffer_destroy(b[i].buffer), munmap(b[i].data, b[i].bytes);
    int fd = memfd_create("wayland-floor", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, (off_t)bytes) != 0) exit(1);
    b[i].data = mmap(NULL, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    b[i].bytes = bytes;
    struct wl_shm_pool* pool = wl_shm_create_pool(shm, fd, (int32_t)bytes);
    b[i].buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    /* The buffer keeps the pool's memory alive on the compositor's side, and the mapping outlives
       its descriptor, so both can go at once. */
    wl_shm_pool_destroy(pool);
    close(fd);
    b[i].busy = 0;
    wl_buffer_add_listener(b[i].buffer, &buffer_listener, &b[i]);
  }
}

int main(int argc, char** argv) {
  if (argc > 1) side = atoi(argv[1]) > 0 ? atoi(argv[1]) : side;
  struct wl_display* display = wl_display_connect(NULL);
  if (display == NULL) return 1;
  struct wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registry_listener, NULL);
  /* Waits until the registry's initial announcements have been handled, so a global still null
     afterwards is not offered. */
  wl_display_roundtrip(display);
  if (compositor == NULL || shm == NULL || wm_base == NULL) return 1;
  wl_proxy_add_listener(wm_base, (void (**)(void))base_listener, NULL);
  struct wl_surface* surface = wl_compositor_create_surface(compositor);
  struct wl_proxy* xdg_surface =
      wl_proxy_marshal_constructor(wm_base, get_xdg_surface, &xdg_surface_interface, NULL, surface);
  wl_proxy_add_listener(xdg_surface, (void (**)(void))surface_listener, NULL);
  struct wl_proxy* toplevel = wl_proxy_marshal_constructor(xdg_surface, get_toplevel, &xdg_toplevel_interface, NULL);
  wl_proxy_add_listener(toplevel, (void (**)(void))toplevel_listener, NULL);
  wl_proxy_marshal(toplevel, set_title, "WaylandFloor");
  wl_proxy_marshal(toplevel, set_app_id, "wayland-floor");
  /* A first commit without a buffer asks for the initial configure; xdg-shell forbids attaching a
     buffer before that has arrived and been acknowledged. */
  wl_surface_commit(surface);
  while (!configured) {
    if (wl_display_dispatch(display) < 0) return 1;
  }
  struct buffer b[buffers] = {0};
  if (asked_w > 0 && asked_h > 0) width = asked_w, height = asked_h;
  make_buffers(b);
  struct timespec next;
  clock_gettime(CLOCK_MONOTONIC, &next);
  for (uint32_t colour = 1;; ++colour) {
    /* What the compositor told since the last frame, without waiting. */
    while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
    /* Sends queued requests, such as a pong, before looking for input. */
    wl_display_flush(display);
    struct pollfd watched = {wl_display_get_fd(display), POLLIN, 0};
    /* A zero timeout keeps the pace with the timer below. A successful prepare_read must be paired
       with either read_events or cancel_read, hence the two branches. */
    if (poll(&watched, 1, 0) > 0) {
      if (wl_display_read_events(display) < 0) return 1;
    } else {
      wl_display_cancel_read(display);
    }
    /* Reading only queues events; the handlers run here, so releases and a new size are known
       before a buffer is chosen. */
    wl_display_dispatch_pending(display);
    if (asked_w > 0 && asked_h > 0 && (asked_w != width || asked_h != height)) {
      width = asked_w, height = asked_h;
      make_buffers(b);
    }
    struct buffer* free_one = NULL;
    for (int i = 0; i < buffers && free_one == NULL; ++i) {
      if (!b[i].busy) free_one = &b[i];
    }
    /* With both buffers still held the frame is skipped, while the colour count and the deadline
       move on. */
    if (free_one != NULL) {
      wl_surface_attach(surface, free_one->buffer, 0, 0);
      for (int i = 0; i < squares; ++i) {
        /* With width 640 and side 8, x falls in 0..631, so the square's last column is at most
           638. */
        int x = rand() % (width > side ? width - side : 1), y = rand() % (height > side ? height - side : 1);
        for (int r = 0; r < side; ++r) {
          /* The offset counts pixels, not bytes: for width 640, y 10, r 2 and x 5 it is 12 * 640 +
             5 = 7685. */
          uint32_t* row = free_one->data + (size_t)(y + r) * (size_t)width + x;
          for (int c = 0; c < side; ++c) row[c] = colour * 2654435761u;
        }
        wl_surface_damage_buffer(surface, x, y, side, side);
      }
      wl_surface_commit(surface);
      /* Held from this commit until released clears it through the pointer given to the listener. */
      free_one->busy = 1;
      /* Without this the commit could sit in the client's queue through the sleep. */
      wl_display_flush(display);
    }
    /* The deadline advances by 16666666 ns from the previous deadline, not from now, so drawing
       time does not stretch the period. */
    next.tv_nsec += 1000000000L / framesPerSecond;
    /* Keeps the nanoseconds below one second, as clock_nanosleep requires: 990000000 + 16666666
       becomes one more second and 6666666. */
    if (next.tv_nsec >= 1000000000L) next.tv_sec += 1, next.tv_nsec -= 1000000000L;
    /* A deadline already past returns at once, so late frames are caught up. */
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, NULL);
  }
}
