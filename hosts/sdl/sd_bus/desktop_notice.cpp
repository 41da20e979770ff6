// The notifications through sd-bus: it connects and says hello without waiting, so that a slow or
// missing bus never holds up a frame, and it finds the user's bus without starting one.
#include <systemd/sd-bus.h>

#include <chrono>
#include <cstdint>

#include "hosts/sdl/desktop_notice.h"

namespace lw {

namespace {
constexpr const char* service = "org.freedesktop.Notifications";
constexpr const char* objectPath = "/org/freedesktop/Notifications";
constexpr const char* interface = "org.freedesktop.Notifications";
// Values of the notification protocol: the urgency hint, and expiry timeouts.
constexpr int urgencyNormal = 1, urgencyCritical = 2;
constexpr std::int32_t neverExpires = 0, serverExpires = -1;
// At the end, how long the last calls may take to go out (and the standing one's id to come).
constexpr std::chrono::microseconds lastCallsTime{100'000};
}  // namespace

struct DesktopNotice::Bus {
  sd_bus* bus = nullptr;
  std::string appName, iconName;
  int awaited = 0;              // show() calls whose answer has not come
  bool standing = false;        // show() holds until withdraw()
  std::uint32_t shownId = 0;    // the last show()'s id, once it came: the next show takes its place
  std::uint32_t replacing = 0;  // the id the last show() was sent to replace

  ~Bus() { sd_bus_close_unref(bus); }

  // Send Notify; with `onShown`, its answer counts as the standing notification's.
  void notify(const std::string& summary, const std::string& body, bool urgent, std::uint32_t replaces,
              sd_bus_message_handler_t onAnswer) {
    int r = sd_bus_call_method_async(bus, nullptr, service, objectPath, interface, "Notify", onAnswer, this,
                                     "susssasa{sv}i", appName.c_str(), replaces, iconName.c_str(),
                                     summary.c_str(), body.c_str(), 0, 1, "urgency", "y",
                                     urgent ? urgencyCritical : urgencyNormal, urgent ? neverExpires : serverExpires);
    if (r >= 0 && onAnswer != nullptr) ++awaited;
  }

  void close(std::uint32_t id) {
    sd_bus_call_method_async(bus, nullptr, service, objectPath, interface, "CloseNotification", nullptr, nullptr,
                             "u", id);
  }

  // Answers come in the order of the calls: only the last show()'s id can still stand. An earlier
  // one's goes, unless the last show() takes its place.
  static int onShown(sd_bus_message* answer, void* self, sd_bus_error*) {
    auto* b = static_cast<Bus*>(self);
    --b->awaited;
    std::uint32_t id = 0;
    if (sd_bus_message_is_method_error(answer, nullptr) || sd_bus_message_read(answer, "u", &id) < 0) return 0;
    if (b->awaited > 0) {
      if (id != b->replacing) b->close(id);
      return 0;
    }
    b->shownId = id;
    if (!b->standing) b->close(id);
    return 0;
  }

  bool writesWait() const {
    std::uint64_t queued = 0;
    return sd_bus_get_n_queued_write(bus, &queued) >= 0 && queued > 0;
  }

  // Take what the bus has; false when the connection is lost.
  bool process() {
    int r = 0;
    while ((r = sd_bus_process(bus, nullptr)) > 0) {
    }
    return r >= 0;
  }

  // Send the last calls and take the answers still awaited, for a moment at most.
  void finish() {
    auto end = std::chrono::steady_clock::now() + lastCallsTime;
    while ((awaited > 0 || writesWait()) && process()) {
      auto left = std::chrono::duration_cast<std::chrono::microseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0 || sd_bus_wait(bus, std::uint64_t(left.count())) < 0) return;
    }
  }
};

DesktopNotice::DesktopNotice(std::string appName, std::string iconName) {
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0) return;
  bus_ = std::make_unique<Bus>();
  bus_->bus = bus;
  bus_->appName = std::move(appName);
  bus_->iconName = std::move(iconName);
}

DesktopNotice::~DesktopNotice() {
  if (!bus_) return;
  withdraw();
  bus_->finish();
}

void DesktopNotice::show(const std::string& summary, const std::string& body) {
  if (!bus_) return;
  bus_->standing = true;
  bus_->replacing = bus_->shownId;
  bus_->notify(summary, body, true, bus_->shownId, &Bus::onShown);
}

void DesktopNotice::withdraw() {
  if (!bus_ || !bus_->standing) return;
  bus_->standing = false;
  // Else the id is still to come, and the notification goes once it does.
  if (bus_->awaited == 0 && bus_->shownId != 0) bus_->close(bus_->shownId);
}

void DesktopNotice::tell(const std::string& summary, const std::string& body) {
  if (bus_) bus_->notify(summary, body, false, 0, nullptr);
}

void DesktopNotice::tend() {
  if (!bus_ || (bus_->awaited == 0 && !bus_->writesWait())) return;
  if (!bus_->process()) bus_.reset();
}

}  // namespace lw
