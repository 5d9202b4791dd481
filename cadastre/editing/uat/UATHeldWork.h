// The whole work of a sector file that a sector editor holds, asked of that
// editor: the search by criteria over a UAT reads every property's records,
// more than the seven search lines of 10106 carry, so a held file is read as
// the editor has it (edits not saved yet included) and never from the disk
// behind the editor's back. 10107 with the file goes to each sector window in
// turn; the one that holds it sends 10108 with the document its save would
// write while the question is still waiting, and answers 10108. Every send
// has its time-out, so a silent editor costs at most its limit and the file
// is reported with the reason.
#pragma once

#include "EditingNames.h"

#include <QString>

#include <functional>
#include <vector>

#include "WindowBus.h"

namespace plovit::cadastre {
class TFileDocCad;
}

namespace plovit::cadastre::editing {

inline constexpr quint64 kUATCodeAskWork = 10107;
inline constexpr quint64 kUATCodeWork = 10108;

// What the asking window keeps of a 10108 (its handler calls Take). A reply
// is taken only while a question is out and only from the window asked.
struct TUATHeldWorkReply {
  WindowHandle Asked = 0;  // the window the question went to (0: none out)
  bool Arrived = false;
  QString Text;
  // The message's result: 10108 when it was the awaited reply, else 0.
  qint64 Take(WindowHandle sender, const QString& text);
};

struct TUATHeldWorkHooks {
  std::function<std::vector<WindowHandle>()> sectorWindows;
  std::function<SendResult(WindowHandle, quint64, const QString&, int)> send;
  std::function<void()> processEvents;
  int timeoutMs = 10000;
};

enum class TUATHeldWorkEnd {
  Read,        // the work came and was read
  NoEditor,    // no sector window gave it in time
  NoTempFile,  // the private file could not be written (detail: why)
  Unreadable,  // the text did not read as a sector file (detail: the reader's reason)
};

// The held file's work from its editor, read into work as its file would be
// read (through a private file of the user's runtime folder, removed
// afterwards). On any other end work is left empty.
TUATHeldWorkEnd UATReadHeldWork(const QString& file, TFileDocCad& work, QString& detail, TUATHeldWorkReply& reply,
                                const TUATHeldWorkHooks& hooks);

}  // namespace plovit::cadastre::editing
