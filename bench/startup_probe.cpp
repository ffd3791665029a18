// Starts a program on the X display and reports how long it took until its window was mapped
// and until the window's first contents were drawn (seen through the DAMAGE extension), and the
// program's resident memory a while after that. Built and run by startup.sh:
//   startup_probe TITLE SETTLE_MS PROGRAM [ARGUMENTS...]
// TITLE is the window's title ("-" takes the program's first mapped window). Prints one line:
//   <ms to map> <ms to first paint> <resident KiB> <CPU ms of the program until the paint>
// and ends the program with SIGTERM (SIGKILL when it has not ended a few seconds later).
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name),
                            nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::optional<std::string> Property(xcb_connection_t* connection, xcb_window_t window,
                                    xcb_atom_t property, xcb_atom_t type) {
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(
          connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr),
      &std::free);
  if (!reply || reply->type == XCB_ATOM_NONE) return std::nullopt;
  return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                     xcb_get_property_value_length(reply.get()));
}

// Time on a CPU of all the program's threads so far, from the scheduler's statistics.
double CpuMilliseconds(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  double total = 0;
  if (DIR* dir = opendir(tasks.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      if (entry->d_name[0] == '.') continue;
      std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
      double ns = 0;
      if (stat >> ns) total += ns / 1e6;
    }
    closedir(dir);
  }
  return total;
}

long ResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

void EndChild(pid_t pid) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 50; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s TITLE SETTLE_MS PROGRAM [ARGUMENTS...]\n", argv[0]);
    return 2;
  }
  const std::string title = argv[1];
  const int settleMs = std::atoi(argv[2]);

  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
  if (!damage || !damage->present) {
    std::fprintf(stderr, "the display has no DAMAGE extension\n");
    return 1;
  }
  std::free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1),
                                           nullptr));
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
  const xcb_atom_t netWmPid = Atom(connection, "_NET_WM_PID");
  const xcb_atom_t netWmName = Atom(connection, "_NET_WM_NAME");
  const xcb_atom_t utf8String = Atom(connection, "UTF8_STRING");
  // A round trip: the display has seen the event mask before the program starts.
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child < 0) return 1;
  if (child == 0) {
    execvp(argv[3], argv + 3);
    _exit(127);
  }

  double mapped = -1;
  double painted = -1;
  double cpu = -1;
  xcb_window_t window = XCB_WINDOW_NONE;
  bool creationReported = false;
  const int xfd = xcb_get_file_descriptor(connection);
  while (painted < 0) {
    if (MillisecondsSince(start) > 20000) break;
    xcb_generic_event_t* event = xcb_poll_for_event(connection);
    if (!event) {
      if (xcb_connection_has_error(connection)) break;
      if (waitpid(child, nullptr, WNOHANG) == child) {
        std::fprintf(stderr, "%s ended before its window was drawn\n", argv[3]);
        return 1;
      }
      fd_set read;
      FD_ZERO(&read);
      FD_SET(xfd, &read);
      timeval wait{0, 50000};
      select(xfd + 1, &read, nullptr, nullptr, &wait);
      continue;
    }
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_MAP_NOTIFY && window == XCB_WINDOW_NONE) {
      const xcb_window_t candidate = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
      const std::optional<std::string> pid =
          Property(connection, candidate, netWmPid, XCB_ATOM_CARDINAL);
      const bool ours =
          pid && pid->size() == 4 &&
          *reinterpret_cast<const uint32_t*>(pid->data()) == static_cast<uint32_t>(child);
      std::optional<std::string> name = Property(connection, candidate, netWmName, utf8String);
      if (!name) name = Property(connection, candidate, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
      if (ours && (title == "-" || (name && *name == title))) {
        mapped = MillisecondsSince(start);
        window = candidate;
        xcb_damage_create(connection, xcb_generate_id(connection), window,
                          XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(connection);
      }
    } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY && window != XCB_WINDOW_NONE) {
      // Creating the damage object on a mapped window reports the whole window at once, in
      // rectangles of which all but the last carry the "more" bit; what follows is drawing.
      const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event);
      if (creationReported) {
        painted = MillisecondsSince(start);
        cpu = CpuMilliseconds(child);
      } else if (!(notify->level & 0x80)) {
        creationReported = true;
      }
    }
    std::free(event);
  }
  if (painted < 0) {
    std::fprintf(stderr, "no window \"%s\" of %s was drawn\n", title.c_str(), argv[3]);
    EndChild(child);
    return 1;
  }
#ifdef CALLGRIND_DUMP
  // Under callgrind (startup_instructions.sh): the counts up to the paint go to a file apart.
  const std::string dump = "callgrind_control -d " + std::to_string(child) + " >/dev/null";
  if (std::system(dump.c_str()) != 0) std::fprintf(stderr, "callgrind_control failed\n");
#endif
  std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
  const long resident = ResidentKiB(child);
  std::printf("%.1f %.1f %ld %.1f\n", mapped, painted, resident, cpu);
  std::fflush(stdout);
  EndChild(child);
  xcb_disconnect(connection);
  return 0;
}
