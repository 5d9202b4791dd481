// The drawing side of the CP editor without widgets: which PAD the surveyor
// may draw for an operation type (the pick list of merges, splits and
// boundary rectifications, the refusals of operations without a PAD and of
// scales outside the accepted ones), the configuration values the CAD's
// drawing depends on and what a change of them sends, the bounded wait for
// the CAD's answer to a drawing, and the rows of the attribute report.
#pragma once

#include "EditingNames.h"

#include "ConstGen.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace plovit::frame { class TPlovCfgFile; }
namespace plovit { class TSendCadCmd; }
namespace plovit::cadastre { class TImobile; class TAttribInterpret; }

namespace plovit::cadastre::editing {

// ---- the PAD by operation type
inline constexpr int kCPOperMerge = 2;      // "Alipire imobile"
inline constexpr int kCPOperSplit = 5;      // "Dezmembrare imobil"
inline constexpr int kCPOperRectify = 11;   // "Rectificare hotare"
inline constexpr int kCPOperFirstReg = 6;   // the type a PAD of one property is drawn as

enum class TCPPadKind { Standard, Urbanism, Property };
struct TCPPadChoice {
  QString Text;
  TCPPadKind Kind = TCPPadKind::Standard;
  int ImobIndex = -1;  // Property: the property drawn alone
  int PlotIndex = 0;   // Property: the plot index given to the PAD writer
  int PadKind = 0;     // the PAD kind given to the PAD writer
};
// The caption of the pick dialog's item: "tipul PAD-ului".
QString CPPadPickItemName();
// The entries of the pick list, in order; empty for the operations drawn as
// the standard PAD without a question (and for a boundary rectification
// without new properties: nothing to draw).
QList<TCPPadChoice> CPPadChoices(int operType, const cadastre::TImobile* imobile);
// Whether the operation shows the pick list at all.
bool CPPadAsksPick(int operType);
// The standard PAD of the operation (no list).
TCPPadChoice CPPadStandard(int operType);

// The refusals before a PAD is drawn: 2681 for an operation without a PAD,
// 3052 for a scale outside the accepted PAD scales; 0 and an empty text when
// the PAD may be drawn. The scale refusal is given only when the operation
// passed.
struct TCPRefusal {
  int MsgNr = 0;
  QString Text;
};
TCPRefusal CPPadOperRefusal(int operType);
TCPRefusal CPPadScaleRefusal(double scale);
// The survey plan sheets: 3053 outside the accepted sheet scales.
TCPRefusal CPReleveuScaleRefusal(double scale);
// A scale denominator in general format ("750", "1250.5").
QString CPScaleText(double scale);

// ---- the configuration handed to its dialog and taken back
// The values the CAD's drawing depends on.
struct TCPCfgCadValues {
  double Scpl = 0;
  int TipPlan = 0;
  bool IsPlan3D = false;
  int NrZecCota = 0;
  QString Font;
  double Htxt = 0, Wtxt = 0, Utxt = 0, Dpct = 0;
  bool DrawText = false;
  QString DenBloc;
};
TCPCfgCadValues CPCfgCadValues(const frame::TPlovCfgFile& cfg);
// Any value differs (reals beyond 1e-8).
bool CPCfgCadChanged(const TCPCfgCadValues& before, const TCPCfgCadValues& after);
// The documentation is modified by an accepted configuration when the work's
// plan scale differs from the configuration's by more than 1e-8 or its page
// format from the plan paper's ("A4", "A3" or empty).
bool CPCfgMarksModified(double workScale, const QString& workFormat, double cfgScale, const TPrnPaper& paper);
// What the CAD is told after an accepted configuration: "+SetNewCfg " then
// "RedrawWin" with code 111, only when a CAD was given at start and a value
// it draws with changed; the CAD's window is brought to the front first
// (bringCadToFront). queueCmd queues and runs one command line; sendCode
// sends a text with a code. True when something was sent.
bool CPSendNewCfgToCad(bool hasCad, const TCPCfgCadValues& before, const TCPCfgCadValues& after,
                       const std::function<void(const QString&)>& queueCmd,
                       const std::function<void(const QString&, quint64)>& sendCode,
                       const std::function<void()>& bringCadToFront = {});
inline constexpr quint64 kCPCodeRedraw = 111;
// The same for an editor window on the bus (busHandle): the CAD is the one
// CadWindowIsAvailable finds, the commands go through sender (made at its
// first use, brought to the front before each command).
bool CPSendNewCfgToCadWindow(quint64 busHandle, const TCPCfgCadValues& before, const frame::TPlovCfgFile& cfg,
                             std::unique_ptr<TSendCadCmd>& sender);

// ---- the wait for the CAD's answer to a drawing
// The default limit of a wait, in seconds (the "CadWaitSec" setting).
inline constexpr int kCPCadWaitDefaultSec = 120;
enum class TCPWaitEnd { Answered, Stopped, TimedOut };
// Waits until answered() is true, stopped() is true or limitMs passed; pump
// runs between the tests (it serves the events through which the answer
// comes) and is given the milliseconds left. A limit of 0 or less is the
// default limit.
TCPWaitEnd CPWaitForCad(int limitMs, const std::function<bool()>& answered, const std::function<bool()>& stopped,
                        const std::function<void(int msLeft)>& pump);
// The message of a wait that ended at its limit: the step and the drawing
// named.
QString CPWaitTimedOutText(const QString& step, const QString& drawing, int limitSec);

// ---- the attribute report
struct TCPRapAtribRows {
  QStringList Indexes, Descriptions, Names, Values;
  QList<int> Colors;
  int Count() const { return int(Indexes.size()); }
};
// The rows of every attribute for the work the interpreter holds (its
// values already loaded): the indexed attributes once per person, deed,
// property or building parcel; a group row before the first attribute of
// each group; the RTF-table attributes cut to their first 60 characters.
TCPRapAtribRows CPRapAtribRows(const cadastre::TAttribInterpret& ai, int personCount, int deedCount,
                               const cadastre::TImobile* imobile);

}  // namespace plovit::cadastre::editing
