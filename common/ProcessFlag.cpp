#include "ProcessFlag.h"

namespace plovit {

std::atomic<bool> ProcessRunning{false};

TProgressProc::~TProgressProc() = default;

}  // namespace plovit
