/* A keyboard for the Wayland window tests that stays plugged in: a compositor's virtual keyboard
   (zwp_virtual_keyboard_v1, as sway offers it) with the default US keymap. Prints "ready" once the
   compositor has it, then types each key named on a line of stdin (xkb names: 1, Escape, F11)
   and prints "typed NAME" once the compositor has taken it.
   A typing tool that comes and goes per key will not do: the compositor forgets its keymap when it
   goes, and a window opened then gets keys without one. */
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

/* The protocol's two interfaces, which no Debian package ships as a header. */
static const struct wl_interface virtual_keyboard;
static const struct wl_interface* no_types[4];
static const struct wl_interface* create_types[] = {&wl_seat_interface, &virtual_keyboard};
static const struct wl_message keyboard_requests[] = {
    {"keymap", "uhu", no_types}, {"key", "uuu", no_types}, {"modifiers", "uuuu", no_types}, {"destroy", "", no_types}};
static const struct wl_interface virtual_keyboard = {"zwp_virtual_keyboard_v1", 1, 4, keyboard_requests, 0, NULL};
static const struct wl_message manager_requests[] = {{"create_virtual_keyboard", "on", create_types}};
static const struct wl_interface keyboard_manager = {"zwp_virtual_keyboard_manager_v1", 1, 1, manager_requests, 0,
                                                     NULL};
enum { keymap_request, key_request };
enum { xkb_v1_format = 1, evdev_offset = 8, released = 0, pressed = 1 };

static struct wl_seat* seat;
static struct wl_proxy* manager;

static void announced(void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t v) {
  (void)data, (void)v;
  if (strcmp(interface, wl_seat_interface.name) == 0 && seat == NULL) {
    seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
  } else if (strcmp(interface, keyboard_manager.name) == 0) {
    manager = wl_registry_bind(registry, name, &keyboard_manager, 1);
  }
}
static void withdrawn(void* data, struct wl_registry* registry, uint32_t name) { (void)data, (void)registry, (void)name; }
static const struct wl_registry_listener registry_listener = {announced, withdrawn};

/* The evdev code of the key that gives `sym` unshifted, or -1. */
static int code_of(struct xkb_keymap* keymap, xkb_keysym_t sym) {
  for (xkb_keycode_t k = xkb_keymap_min_keycode(keymap); k <= xkb_keymap_max_keycode(keymap); ++k) {
    const xkb_keysym_t* syms = NULL;
    int n = xkb_keymap_key_get_syms_by_level(keymap, k, 0, 0, &syms);
    for (int i = 0; i < n; ++i) {
      if (syms[i] == sym) return (int)k - evdev_offset;
    }
  }
  return -1;
}

static int send_keymap(struct wl_proxy* keyboard, struct xkb_keymap* keymap) {
  char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
  size_t size = strlen(text) + 1;
  int fd = memfd_create("keymap", MFD_CLOEXEC);
  int ok = fd >= 0 && write(fd, text, size) == (ssize_t)size;
  if (ok) wl_proxy_marshal(keyboard, keymap_request, xkb_v1_format, fd, (uint32_t)size);
  if (fd >= 0) close(fd);
  free(text);
  return ok;
}

int main(void) {
  struct wl_display* display = wl_display_connect(NULL);
  if (display == NULL) return fprintf(stderr, "wayland_keys: no compositor\n"), 1;
  struct wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registry_listener, NULL);
  wl_display_roundtrip(display);
  if (seat == NULL || manager == NULL) return fprintf(stderr, "wayland_keys: no virtual keyboards here\n"), 1;
  struct xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  struct xkb_keymap* keymap = context ? xkb_keymap_new_from_names(context, NULL, XKB_KEYMAP_COMPILE_NO_FLAGS) : NULL;
  if (keymap == NULL) return fprintf(stderr, "wayland_keys: no keymap\n"), 1;
  struct wl_proxy* keyboard = wl_proxy_marshal_constructor(manager, 0, &virtual_keyboard, seat, NULL);
  if (!send_keymap(keyboard, keymap) || wl_display_roundtrip(display) < 0) return 1;
  puts("ready");
  fflush(stdout);
  char line[64];
  while (fgets(line, sizeof line, stdin) != NULL) {
    line[strcspn(line, "\n")] = '\0';
    int code = code_of(keymap, xkb_keysym_from_name(line, XKB_KEYSYM_NO_FLAGS));
    if (code < 0) {
      fprintf(stderr, "wayland_keys: no key %s\n", line);
      continue;
    }
    wl_proxy_marshal(keyboard, key_request, 0, (uint32_t)code, pressed);
    wl_proxy_marshal(keyboard, key_request, 0, (uint32_t)code, released);
    if (wl_display_roundtrip(display) < 0) return 1;
    printf("typed %s\n", line);
    fflush(stdout);
  }
  return 0;
}
