#pragma once

namespace orvex::cffav {

// Makes this process the reaper of every process its children leave behind, a grabber's
// background jobs and daemons (even those that called setsid) included, and ends them all when
// it goes out of scope: SIGTERM, then SIGKILL to those still there after a grace time. It must
// outlive the QProcess of the child, which reaps that child itself.
class ChildReaper {
 public:
  ChildReaper();
  ~ChildReaper();
  ChildReaper(const ChildReaper&) = delete;
  ChildReaper& operator=(const ChildReaper&) = delete;
};

}  // namespace orvex::cffav
