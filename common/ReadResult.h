// ReadResult: what a reader of a user's or an outside file answers.
//
// A reader never shows anything: it returns the number of the message the
// user is to see (its family is the reader's own: the cadastral messages for
// the work files and the exchange files) and, where the message takes one,
// the text that goes into it (a file name, a line, a reason). The caller
// shows it through the message sink. msgNo 0 is success.
#pragma once

#include <QString>

namespace plovit {

struct TReadResult {
  int msgNo = 0;
  QString reason;
  bool Ok() const { return msgNo == 0; }
  explicit operator bool() const { return Ok(); }
  static TReadResult Failed(int msgNo, const QString& reason = QString()) { return {msgNo, reason}; }
};

}  // namespace plovit
