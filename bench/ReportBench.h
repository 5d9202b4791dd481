// The check window's list for the UAT report benches: the report's event
// pumps (one every 100 steps) show its progress on stderr and, when told,
// press Stop after a number of them, as the window's Stop does.
#pragma once

#include <cstdio>

#include "MsgListSC.h"

namespace plovit::bench {

class TReportBenchList : public cadastre::sc::TMsgListSC {
 public:
  int Pumps = 0;
  int StopAfter = -1;  // pumps before Stop; -1 never
  void ProcessEvents() override {
    ++Pumps;
    if (Pumps % 50 == 0) std::fprintf(stderr, "\r%d report steps", Pumps * 100);
    if (Pumps == StopAfter) {
      std::fprintf(stderr, "\rStop pressed after %d report steps\n", Pumps * 100);
      cadastre::sc::StopProcessSC();
    }
  }
};

}  // namespace plovit::bench
