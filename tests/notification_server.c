/* The desktop's notification server as the window tests need it: owns org.freedesktop.Notifications
   on the session bus, answers Notify with the ids 1, 2, ... (or the one it replaces), and prints
   "ready" once the name is its own, then one line a call:
     Notify ID replaces=R urgency=U timeout=T app=APP icon=ICON summary=SUMMARY body=BODY
     CloseNotification ID */
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <systemd/sd-bus.h>

static uint32_t next_id = 1;

/* The urgency hint of a{sv}, -1 when it is not given. */
static int read_urgency(sd_bus_message* m) {
  int urgency = -1;
  if (sd_bus_message_enter_container(m, 'a', "{sv}") < 0) return -2;
  while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
    const char* key = NULL;
    uint8_t value = 0;
    sd_bus_message_read(m, "s", &key);
    if (key != NULL && strcmp(key, "urgency") == 0 && sd_bus_message_read(m, "v", "y", &value) >= 0) {
      urgency = value;
    } else {
      sd_bus_message_skip(m, "v");
    }
    sd_bus_message_exit_container(m);
  }
  sd_bus_message_exit_container(m);
  return urgency;
}

static int notify(sd_bus_message* m, void* data, sd_bus_error* error) {
  (void)data, (void)error;
  const char *app, *icon, *summary, *body;
  uint32_t replaces;
  int32_t timeout = 0;
  if (sd_bus_message_read(m, "susss", &app, &replaces, &icon, &summary, &body) < 0 ||
      sd_bus_message_skip(m, "as") < 0)
    return -EINVAL;
  int urgency = read_urgency(m);
  if (sd_bus_message_read(m, "i", &timeout) < 0) return -EINVAL;
  uint32_t id = replaces != 0 ? replaces : next_id++;
  printf("Notify %u replaces=%u urgency=%d timeout=%d app=%s icon=%s summary=%s body=%s\n", id, replaces,
         urgency, timeout, app, icon, summary, body);
  fflush(stdout);
  return sd_bus_reply_method_return(m, "u", id);
}

static int close_notification(sd_bus_message* m, void* data, sd_bus_error* error) {
  (void)data, (void)error;
  uint32_t id = 0;
  if (sd_bus_message_read(m, "u", &id) < 0) return -EINVAL;
  printf("CloseNotification %u\n", id);
  fflush(stdout);
  return sd_bus_reply_method_return(m, "");
}

static const sd_bus_vtable methods[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", notify, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("CloseNotification", "u", "", close_notification, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END,
};

int main(void) {
  sd_bus* bus = NULL;
  int r = sd_bus_open_user(&bus);
  if (r >= 0) {
    r = sd_bus_add_object_vtable(bus, NULL, "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                                 methods, NULL);
  }
  if (r >= 0) r = sd_bus_request_name(bus, "org.freedesktop.Notifications", 0);
  if (r < 0) {
    fprintf(stderr, "notification_server: %s\n", strerror(-r));
    return 1;
  }
  puts("ready");
  fflush(stdout);
  for (;;) {
    r = sd_bus_process(bus, NULL);
    if (r < 0) return 1;
    if (r == 0 && sd_bus_wait(bus, UINT64_MAX) < 0) return 1;
  }
}
