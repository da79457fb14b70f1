/*
 * Keeps the notification schedule in a JSON file and goes back to that file for every operation: a
 * change is a read, an edit in memory and a rewrite of the whole file, so the object holds no copy
 * of the list. Results and errors are posted to the main thread instead of being set before the
 * call returns. Delivery walks the same list, hands due entries to the notifier and saves what is
 * left. The read-edit-write sequence takes no lock, so calls that change the schedule must run one
 * at a time.
 */
#include "engine/online/Notifications.h"

#include <dbus/dbus.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/platform/DataPaths.h"

namespace engine::online {

namespace {

// Wall clock, not a steady clock: due times are saved and compared again after a restart.
double NowUnix() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Answers in a later frame, as a platform service would.
template <class T>
Async<T> Later(T value) {
  Async<T> a;
  MainThread::Post([a, value = std::move(value)]() mutable { a.SetValue(std::move(value)); });
  return a;
}

// Returned by reference so that Get and Use can replace the pointer itself.
std::shared_ptr<LocalNotifications>& Current() {
  static std::shared_ptr<LocalNotifications> service;
  return service;
}

}  // namespace

const char* NotificationPermissionName(NotificationPermission p) {
  switch (p) {
    case NotificationPermission::NotDetermined: return "NotDetermined";
    case NotificationPermission::Denied: return "Denied";
    case NotificationPermission::Authorized: return "Authorized";
  }
  // Reached only by a value outside the enum, such as a cast integer.
  return "NotDetermined";
}

DesktopNotifications::DesktopNotifications(std::string file)
    : _file(std::move(file)), _notifier(&ShowDesktopNotification) {}

std::string DesktopNotifications::File() const {
  return _file.empty() ? DataPaths::File("notifications.json") : _file;
}

// A missing file is the normal first start and gives the default state. A file that fails to parse
// gives the same, dropping the permission and the entries already read along with the bad one.
DesktopNotifications::State DesktopNotifications::Read() const {
  State s;
  const std::string file = File();
  std::ifstream in(file);
  if (!in) return s;
  try {
    auto j = nlohmann::json::parse(in);
    // Clamped so the cast lands on a real enumerator: a stored 7 becomes 2, Authorized, and -1
    // becomes 0, NotDetermined.
    s.permission = static_cast<NotificationPermission>(std::clamp(j.value("permission", 0), 0, 2));
    for (const auto& n : j.value("pending", nlohmann::json::array())) {
      PendingNotification p;
      // The id is the one required field: at() throws when it is missing and the whole file is
      // given up, while the other fields fall back to defaults.
      p.Id = n.at("id").get<std::string>();
      p.Title = n.value("title", "");
      p.DueAt = n.value("dueAt", 0.0);
      p.Interval = n.value("interval", 0.0);
      p.Repeats = n.value("repeats", false);
      s.pending.push_back(std::move(p));
    }
  } catch (const std::exception& e) {
    Log::Error("[Local Notifications] Schedule file '" + file + "' unreadable, starting empty: " + e.what());
    return State{};
  }
  return s;
}

bool DesktopNotifications::Write(const State& s) const {
  nlohmann::json j;
  j["permission"] = static_cast<int>(s.permission);
  j["pending"] = nlohmann::json::array();
  for (const auto& p : s.pending)
    j["pending"].push_back({{"id", p.Id}, {"title", p.Title}, {"dueAt", p.DueAt}, {"interval", p.Interval},
                            {"repeats", p.Repeats}});
  std::error_code ec;
  const std::string file = File();
  // The error is not checked here: a bare file name has an empty parent path, and a folder that is
  // really missing makes the open below fail.
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  // The text goes to a neighbouring file first and is renamed over the old one, so a failed open
  // or write leaves the previous schedule in place. The inner block closes the stream before the
  // rename, which flushes its buffer.
  std::string tmp = file + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    if (!(out << j.dump(2))) {
      Log::Error("[Local Notifications] Cannot write the schedule file '" + file + "'");
      return false;
    }
  }
  std::filesystem::rename(tmp, file, ec);
  if (ec) Log::Error("[Local Notifications] Cannot write the schedule file '" + file + "': " + ec.message());
  return !ec;
}

Async<NotificationSettings> DesktopNotifications::GetSettings() {
  NotificationSettings s;
  s.PermissionStatus = Read().permission;
  s.PushNotificationEnabled = false;  // no remote notifications on the desktop
  return Later(s);
}

Async<NotificationPermission> DesktopNotifications::RequestAccess() {
  State s = Read();
  // Only an undecided permission is raised. A Denied in the file is answered as it stands, and a
  // repeated request writes nothing.
  if (s.permission == NotificationPermission::NotDetermined) {
    s.permission = NotificationPermission::Authorized;
    Write(s);
  }
  return Later(s.permission);
}

Async<bool> DesktopNotifications::RegisterForPush() {
  Async<bool> a;
  MainThread::Post([a]() mutable {
    a.SetError(std::make_exception_ptr(std::runtime_error("remote notifications are not available on this device")));
  });
  return a;
}

void DesktopNotifications::UnregisterForPush() { _pushRegistered = false; }

Async<Unit> DesktopNotifications::Schedule(const std::string& id, const std::string& title, double seconds,
                                           bool repeats) {
  Async<Unit> a;
  State s = Read();
  // Dropping the old entry first keeps ids unique, so scheduling an id again replaces its title
  // and time.
  std::erase_if(s.pending, [&](const PendingNotification& p) { return p.Id == id; });
  // Negative delays count as 0. With -5 the entry is due at once with interval 0, and Deliver then
  // shows it one time and removes it even when repeats is set.
  s.pending.push_back({id, title, NowUnix() + std::max(0.0, seconds), std::max(0.0, seconds), repeats});
  bool ok = Write(s);
  MainThread::Post([a, ok]() mutable {
    if (ok)
      a.SetValue(Unit{});
    else
      a.SetError(std::make_exception_ptr(std::runtime_error("the schedule file could not be written")));
  });
  return a;
}

Async<std::vector<std::string>> DesktopNotifications::ScheduledIds() {
  std::vector<std::string> ids;
  // Binding to the member keeps the temporary State alive for the whole loop.
  for (const auto& p : Read().pending) ids.push_back(p.Id);
  return Later(std::move(ids));
}

void DesktopNotifications::Cancel(const std::string& id) {
  State s = Read();
  // An unknown id erases nothing and leaves the file untouched.
  if (std::erase_if(s.pending, [&](const PendingNotification& p) { return p.Id == id; })) Write(s);
}

void DesktopNotifications::CancelAll() {
  State s = Read();
  if (s.pending.empty()) return;
  s.pending.clear();
  Write(s);
}

void DesktopNotifications::OpenAppSettings() {
  Log::Info("[Local Notifications] Notifications are turned off for RideCity; turn them on in the desktop's settings");
}

std::vector<PendingNotification> DesktopNotifications::Pending() const { return Read().pending; }

// Runs the notifier on the calling thread, so it may block until the desktop answers; the caller
// chooses the time to compare with.
int DesktopNotifications::DeliverDue(double now) { return Deliver(now, false); }

// The desktop service may take a moment to answer: Poll shows on the worker thread.
void DesktopNotifications::Poll() { Deliver(NowUnix(), true); }

// Shows each entry whose DueAt is at or before now, then removes it or moves it on. The count
// includes entries that only reached the log, and a failed show is not tried again.
int DesktopNotifications::Deliver(double now, bool onWorker) {
  State s = Read();
  int shown = 0;
  bool changed = false;
  for (auto it = s.pending.begin(); it != s.pending.end();) {
    if (it->DueAt > now) {
      ++it;
      continue;
    }
    ++shown;
    changed = true;
    std::string line = "[Local Notifications] " + it->Id + ": " + it->Title;
    if (!_notifier) {
      Log::Info(line);
    } else if (onWorker) {
      // The lambda owns copies of the notifier and texts, because the entry may be erased, and the
      // notifier replaced, before the worker runs. The log fallback goes back to the main thread.
      RunOnWorker([notifier = _notifier, title = it->Title, line] {
        if (!notifier("RideCity", title)) MainThread::Post([line] { Log::Info(line); });
      });
    } else if (!_notifier("RideCity", it->Title)) {
      Log::Info(line);
    }
    // Missed repeats collapse into one: due at 100 with interval 60 and now 250, the entry is
    // shown once and moves through 160 and 220 to 280. The interval must be above 0 or the loop
    // would never end.
    if (it->Repeats && it->Interval > 0) {
      while (it->DueAt <= now) it->DueAt += it->Interval;
      ++it;
    } else {
      it = s.pending.erase(it);
    }
  }
  if (changed) Write(s);
  return shown;
}


// Blocks for up to two seconds waiting for the reply, and returns true only when one arrives.
bool ShowDesktopNotification(const std::string& title, const std::string& body) {
  DBusError err;
  dbus_error_init(&err);
  DBusConnection* bus = dbus_bus_get_private(DBUS_BUS_SESSION, &err);
  if (!bus) {
    dbus_error_free(&err);
    return false;
  }
  // libdbus ends the process by default when a bus connection from this call is lost; the game
  // must outlive its session bus.
  dbus_connection_set_exit_on_disconnect(bus, false);
  bool ok = false;
  // Asking for an owner first avoids a call that could make the bus try to start a service.
  if (dbus_bus_name_has_owner(bus, "org.freedesktop.Notifications", nullptr)) {
    DBusMessage* msg = dbus_message_new_method_call("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                                    "org.freedesktop.Notifications", "Notify");
    if (msg) {
      const char* app = "RideCity";
      dbus_uint32_t replaces = 0;
      const char* icon = "";
      const char* summary = title.c_str();
      const char* text = body.c_str();
      dbus_int32_t timeout = -1;
      // The arguments must be appended in the order and types Notify expects. The two arrays carry
      // nothing but still have to be opened and closed to complete the signature.
      DBusMessageIter args, array, dict;
      dbus_message_iter_init_append(msg, &args);
      dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app);
      dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces);
      dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon);
      dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary);
      dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &text);
      dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &array);
      dbus_message_iter_close_container(&args, &array);
      dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &dict);
      dbus_message_iter_close_container(&args, &dict);
      dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout);
      DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, msg, 2000, &err);
      ok = reply != nullptr;
      if (reply) dbus_message_unref(reply);
      dbus_message_unref(msg);
    }
  }
  dbus_error_free(&err);
  // A private connection has to be closed before its last reference is dropped.
  dbus_connection_close(bus);
  dbus_connection_unref(bus);
  return ok;
}

LocalNotifications& Notifications::Get() {
  auto& s = Current();
  // Also runs after Use(nullptr), making a fresh default. The returned reference should not be
  // kept across a call to Use, which may destroy the service.
  if (!s) s = std::make_shared<DesktopNotifications>();
  return *s;
}

void Notifications::Use(std::shared_ptr<LocalNotifications> service) { Current() = std::move(service); }

}  // namespace engine::online
