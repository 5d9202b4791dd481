// The choice of the sector files an owners index covers, without its
// dialog: the list (each file once, in any letter case; dropped files only
// of the sector kind), the question to every sector editor window whether it
// holds one of them with unsaved changes (code 10008, answered by 10009 with
// the file while the question is still being delivered), and the final
// check before the index is made.
//
// A window that does not answer within its time-out is never taken as
// having nothing unsaved: it is named and the choice is refused until the
// user tries again.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>
#include <vector>

#include "WindowBus.h"

namespace plovit::cadastre::editing {

inline constexpr char16_t kSelFisOpisSection[] = u"FormSelFisOpisSC setting";
inline constexpr char kSelFisOpisClass[] = "TFormSelFisOpis";
inline constexpr int kSelFisOpisAnswerMs = 1000;
// The longest path a drop passes on.
inline constexpr int kSelFisOpisMaxPath = 1024;

class TSCOpisFileList {
 public:
  // Added when not empty, existing and not listed yet (letter case aside);
  // FIniDirFilesSC becomes its folder.
  bool AddFile(const QString& file);
  // The dropped paths of the sector kind (".SCxml" in any case, at most
  // kSelFisOpisMaxPath characters); the number added.
  int AddDropped(const QStringList& paths);
  // The items removed; the index of the item that takes the first one's
  // place (at most the last), -1 when the list is empty.
  int Delete(std::vector<int> indexes);
  const QStringList& Files() const { return FFiles; }
  bool CanSave() const { return !FFiles.isEmpty(); }
  QString FIniDirFilesSC;  // the folder the open dialog offers

 private:
  QStringList FFiles;
};

// What the question to the editor windows gave.
struct TSCUnsavedAnswers {
  QStringList Unsaved;                 // files held with unsaved changes, in the order received
  std::vector<WindowHandle> Silent;    // windows that did not take the question in time
  QStringList SilentTitles;
};

// The 10009 answer recorded (a text that names an existing file); the
// message's result is the code received.
qint64 RecordUnsavedAnswer(const CopyDataMessage& m, QStringList& unsaved);

// Every visible window of className asked by sender (whose handler records
// the answers into unsaved while each send waits), timeoutMs per window.
TSCUnsavedAnswers AskUnsavedFiles(WindowHandle sender, const QString& className, QStringList& unsaved,
                                  int timeoutMs = kSelFisOpisAnswerMs);

// The final check: -1 when the list may be used; else the index of the file
// to select and the message shown (280 unsaved, 100 missing), or -2 with the
// message naming the silent windows.
struct TSCOpisCheck {
  int Index = -1;
  int MsgNo = 0;
  QString Message;
  bool Ok() const { return Index == -1; }
};
TSCOpisCheck CheckOpisFiles(const QStringList& files, const TSCUnsavedAnswers& answers);

}  // namespace plovit::cadastre::editing
