// The message sink of the drivers whose readers report through it: messages
// go nowhere, questions are answered No and nothing sleeps.
#pragma once

#include "MsgSink.h"

namespace plovit::fuzz {

class TQuietSink : public TMsgSink {
 public:
  void ShowErrMsg(const QString&, bool, bool, bool) override {}
  void ShowAtentMsg(const QString&, bool, bool) override {}
  void ShowInfoMsg(const QString&, bool, bool, bool) override {}
  void ShowConfirmNote(const QString&, bool, bool) override {}
  void Sleep(int) override {}
};

inline void FuzzQuietSink() {
  static TQuietSink sink;
  SetMsgSink(&sink);
}

}  // namespace plovit::fuzz
