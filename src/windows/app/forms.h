#pragma once

namespace orvex {

class frmFavs;
class frmInf;
class frmSettings;
class frmext;
class frmmain;
class frmtasks;

// The six windows, filled in as start-up creates them, so each window can reach the others.
struct Forms {
  frmSettings* settings = nullptr;
  frmext* ext = nullptr;
  frmFavs* favs = nullptr;
  frmtasks* tasks = nullptr;
  frmInf* inf = nullptr;
  frmmain* main = nullptr;
};

}  // namespace orvex
