// What a loaded plug-in shows for a moment: an entity highlighted and taken
// back, written to the log as "highlight HANDLE on|off" (temporary vectors,
// alerts and redraws are logged by PluginHost.cpp).
#include "PluginHost.h"

#include "Session.h"

namespace plovit::cadsim {

int PluginHost::RedrawEntity(const int64_t ename[2], int mode) noexcept {
  try {
    const Entity* e = s_.dwg.Find(uint64_t(ename[0]));
    if (!e || e->deleted || (mode != 3 && mode != 4)) return cadhost::kRtError;
    Log(QStringLiteral("highlight %1 %2")
            .arg(QString::number(uint64_t(ename[0]), 16).toUpper(), mode == 3 ? QStringLiteral("on") : QStringLiteral("off")));
    return cadhost::kRtNorm;
  } catch (...) {
    return cadhost::kRtError;
  }
}

}  // namespace plovit::cadsim
