// Defaults and checks of the documentation options dialog on its working copy
// (module OptVUDChecks): the defaults of each page and of all pages, the
// default model lists, the checks made before the options are saved, which
// stop at the first fault and name its message, page and control, and the
// attribute-name overlap test.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "OptVUDWork.h"

namespace plovit::cadastre {

// The defaults of one page (-1 .. 37) on the working copy. A page whose
// values belong to an option group (pages 4-6, 12-27, 29-37) takes the
// group's defaults through the page's own part when a page registered one
// (RegisterPageDefaults), else the whole group is set to its defaults.
void LoadPageDefaults(TOptVUDWork& w, int page);
// Every page from -1 to 37 in increasing order.
void LoadDefaultsAll(TOptVUDWork& w);
// The default model list of an operation type (types 10 and above emptied);
// the parcel plan's.
void SetDefaultModelFiles(TOptVUDWork& w, int operType);
void SetDefaultModelFilesPP(TOptVUDWork& w);

// A page's own defaults: copies the fields of that page from fresh (the
// defaults) into w. The page libraries register theirs.
using TPageDefaultsFn = std::function<void(TOptVUDWork& w, const TOptVUDWork& fresh)>;
void RegisterPageDefaults(int page, TPageDefaultsFn fn);

// The first failed check: its name ("1" .. "29", "20a" .. "20k"), the
// numbered message with its arguments (0: the text in Args[0]), the page to
// show, the control to focus (the control's object name), and for the grid
// checks the rows (first data row 1) and the operation type shown: Row is
// selected, and the pointer goes to Row2 when there is one (a file named
// twice), else to Row; for the overlapping attribute names Row is the
// current row while the warning asks, Row2 afterwards.
struct TOptCheckFail {
  QString Check;
  int Message = 0;
  QStringList Args;
  int Page = -1;
  QString Control;
  int Row = -1, Row2 = -1;
  int OperType = -1;
  bool MouseToControl = false;  // moved there whatever the mouse option says (check 9)
  // Where the pointer goes instead of the focused control (the button that
  // picks the file of a file edit); empty: onto the control.
  QString MouseControl;
};

// The signing error of code n (n > 0) is the message kSignMsgBase + n.
constexpr int kSignMsgBase = 3034;

// What the checks need beyond the working copy.
struct TOptCheckContext {
  QString ProgFolder;   // relative block and model paths
  QString CaleBlkSymb;  // folder of the CAD blocks (North arrow)
  QString OptFile;      // where the silenced warning of check 21 is written
  // Called with check 21's failure before its warning shows, so that the
  // grid shows the first of the two rows meanwhile (none: nothing shown).
  std::function<void(const TOptCheckFail&)> BeforeWarning;
};

// Runs the checks in order and returns the first failure. Check 21 asks its
// warning with a silencing box through the message sink: answered Yes with
// the box ticked, the flag is cleared and written false at once; the check
// fails all the same. Check 7 asks the chosen signing certificate the check
// signing asks (valid now, for signing, the person's name), with the signing
// messages; where the device is not connected or the certificate was not
// read, a question lets the surveyor save it unchecked. A block, model or models folder the user chose must exist; one
// the defaults name (the program folder ships them) that is missing fails no
// check: when every check passes, one warning (602) names all such files.
std::optional<TOptCheckFail> CheckOptions(const TOptVUDWork& w, const TOptCheckContext& ctx);
// The same checks without the warning: the missing files of the defaults
// (full paths, each once) are added to missingDefaults.
std::optional<TOptCheckFail> CheckOptions(const TOptVUDWork& w, const TOptCheckContext& ctx,
                                          QStringList* missingDefaults);

// The text of a failure as the message box shows it.
QString OptCheckFailText(const TOptCheckFail& f);

// Two attribute rows (1-based data rows) whose names overlap: one contains the
// other, a name with "XX" standing for the 99 names with 1 .. 99 in its place.
bool FindOverlappingAttrib(const std::array<QString, kAtribCount>& names, int& row1, int& row2);

}  // namespace plovit::cadastre
