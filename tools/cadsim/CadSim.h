// The simulated CAD host: a CAD main window on the window message bus that
// logs every copy-data message it receives and answers from a scenario.
//
// Scenario file: one "CODE RESULT" line per answer ("CODE=RESULT" also
// reads); several lines for one code are used in turn, the last one again and
// again; "* RESULT" answers every other code; "#" starts a comment. Without a
// scenario every message is answered 1 (handled).
//
// The CAD side of the product's commands and of the plug-in's questions:
//   reply CMD ANSWER [after MS]   CMD answers ANSWER by code 1 to the window
//                                 on the exchange file's first line, after MS
//                                 milliseconds (default 100, at most 60000);
//                                 "after MS,MS,..." gives the delays of the
//                                 answers in turn, the last one again and again;
//                                 a delay written "@N" holds that answer until
//                                 the N-th loaded script has come (an event of
//                                 the sender's, whatever the time)
//   silent CMD                    CMD never answers
//   hold N MS                     the N-th script loaded by typed input
//                                 ("(load ...)", 1 the first) runs MS
//                                 milliseconds after it came, as in a busy
//                                 CAD; what is typed after it waits behind it;
//                                 the window answers messages meanwhile
//   hold N until CMD              the N-th loaded script runs only once CMD has
//                                 answered and no answer of CMD is still to be
//                                 sent (the same queue as "hold N MS")
// A drawing that closes (.CLOSE) answers "FILE_CLOSED" at once to the window
// that sent the last command, as the product's CAD-side program does;
// "reply CLOSE ANSWER [after MS]" answers otherwise, "silent CLOSE" not at all.
// OPEN FILE (typed, or through command) opens another drawing in the same
// window, as a running CAD does with a drawing the desktop hands it: the
// drawing is read from FILE and the window's title names it.
//   run CMD FILE                  CMD runs the LISP file FILE on the drawing
//                                 first (the script the product left for
//                                 it, as the plug-in loads it), then
//                                 writes and answers as the other lines say
//   record CMD LINE|LINE|...      CMD writes these lines into the exchange file
//   imagelist CMD LINE|LINE|...   CMD writes these image records into "TimgOut.coo"
//                                 beside the exchange file (the program folder)
//   pick CMD HANDLE               CMD writes the record of that entity: an
//                                 ENT_POLY (vertices, then "END") or, for
//                                 +GetAreaPoly, an AREA_POLY record
//   device NAME[|PAPER|PAPER...]  a plot device and its paper sizes
//   styletable NAME               a plot style table
//   qqmc N                        the next message box answers N (in turn)
// For a loaded plug-in (cadsim --plugin):
//   cursor X Y                    the screen cursor position (none: unknown)
//   dpi N                         the resolution of the CAD window (96)
//   break N                       the break key reads pressed after N polls
//   search FOLDER                 a folder of the CAD search path (in turn)
//   remember KEY ANSWER           a box with this do-not-show-again key
//                                 answers at once from a remembered choice
//   layout NAME                   the current layout ("Model")
//   pickbox N SIZE HEIGHT         PICKBOX N, VIEWSIZE SIZE and a drawing window
//                                 HEIGHT pixels high (the plug-in's pick box)
//   plotter NAME|EXT|TOFILE|MEDIA=WxH|...
//                                 a plot device: its file extension, whether
//                                 it plots to a file (1/0), its media and
//                                 their sizes in pixels
//   pagesetup LAYOUT|DEVICE|MEDIA|STYLESHEET|W|H|ROTATION|UNITS|TYPE|NUM|DEN|YN5|OX,OY|X1,Y1,X2,Y2
//                                 a layout's page setup: paper in mm, rotation
//                                 0-3, units (0 in, 1 mm, 2 px), plot type
//                                 (5 layout), scale, five Y/N answers (plot
//                                 styles, lineweights, scale lineweights,
//                                 viewports first, hide), origin and limits
// CMD is the command as typed, without its closing blank ("+SaveCfg").
//
// Log: one line per message, "CODE TEXT", the text in UTF-8 with "\" written
// "\\", line feed "\n", carriage return "\r" and tab "\t", so that every
// message stays on one line.
#pragma once

#include <QFile>
#include <QString>
#include <map>
#include <optional>
#include <algorithm>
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

  struct Command {
    QString answer;      // empty: no answer
    int delayMs = 100;   // the first answer's delay
    std::vector<int> delays;  // the delays in turn (the last one again and again); empty: delayMs
    mutable size_t nextDelay = 0;
    // The delay of the next answer; -N: the answer waits for the N-th loaded script.
    int TakeDelay() const {
      if (delays.empty()) return delayMs;
      const int d = delays[std::min(nextDelay, delays.size() - 1)];
      if (nextDelay < delays.size()) ++nextDelay;
      return d;
    }
    QStringList record;  // lines written into the exchange file
    QStringList imageList;  // image records written into "TimgOut.coo"
    QString pick;        // handle of the entity whose record is written
    QString script;      // a LISP file run on the drawing first
  };
  // The CAD-side play of a product command; nullptr when the scenario has none.
  const Command* FindCommand(const QString& name) const;
  std::vector<std::pair<QString, QStringList>> devices;  // name, papers
  QStringList styleTables;
  std::vector<int> qqmcAnswers;
  std::vector<std::pair<QString, QStringList>> hostAnswers;  // keyword, words
  std::map<int, int> holds;  // the n-th loaded script: how long it waits, in ms
  std::map<int, QString> holdsUntil;  // the n-th loaded script: the command whose answer it waits for
  size_t qqmcNext = 0;

 private:
  bool ParseKeyword(const QString& line, QString* error);
  std::map<QString, Command> commands_;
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
