// Notifications in the desktop's notification area (org.freedesktop.Notifications on the user's
// session bus). Nothing here waits for the bus: calls are queued, and their answers are taken by
// tend(). Without a session bus, or where the build found no bus library, it shows nothing.
#pragma once

#include <memory>
#include <string>

namespace lw {

class DesktopNotice {
 public:
  // Connects to the session bus, where there is one; notifications name `appName` and `iconName`.
  DesktopNotice(std::string appName, std::string iconName);
  DesktopNotice(const DesktopNotice&) = delete;
  DesktopNotice& operator=(const DesktopNotice&) = delete;
  // Withdraws the standing notification and sends what waits, waiting a moment at most.
  ~DesktopNotice();

  // Show an urgent notification that stands until withdraw(); it takes the place of the last one
  // shown, standing or withdrawn, so that the desktop keeps one, not a pile.
  void show(const std::string& summary, const std::string& body);
  // Take the standing notification away again.
  void withdraw();
  // Show a notification once, for the desktop to keep or let go as it likes.
  void tell(const std::string& summary, const std::string& body);
  // Take the bus's answers and send what waits; returns at once.
  void tend();

 private:
  struct Bus;
  std::unique_ptr<Bus> bus_;
};

}  // namespace lw
