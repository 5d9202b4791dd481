// The simulated CAD host: a CAD main window on the window message bus that
// logs every copy-data message it receives and answers from a scenario.
//
// Scenario file: one "CODE RESULT" line per answer ("CODE=RESULT" also
// reads); several lines for one code are used in turn, the last one again and
// again; "* RESULT" answers every other code; "#" starts a comment. Without a
// scenario every message is answered 1 (handled).
//
// Log: one line per message, "CODE TEXT", the text in UTF-8 with "\" written
// "\\", line feed "\n", carriage return "\r" and tab "\t", so that every
// message stays on one line.
#pragma once

#include <QFile>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace plovit::cadsim {

// The window class of the simulated CAD's main window.
inline constexpr char kCadMainWindowClass[] = "CadsimMainWindow";

class Scenario {
 public:
  // Reads the scenario; false with *error on a line that is not understood.
  bool Parse(const QString& text, QString* error);
  // The answer to the next message of the code.
  qint64 Answer(quint64 code);

 private:
  struct Answers {
    std::vector<qint64> values;
    size_t next = 0;
  };
  std::map<quint64, Answers> byCode_;
  std::optional<qint64> other_;
  bool any_ = false;
};

// The log line of a message (without the line end).
QByteArray LogLine(quint64 code, const QString& text);

}  // namespace plovit::cadsim
