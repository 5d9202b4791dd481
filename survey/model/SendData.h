// SendData: sending points to an instrument (the job of TXC). The worker
// TTransmisieDate formats every point through the instrument's line
// templates (TTradCoo) between its start and end texts and writes the texts
// to the serial port — over a link of its own, opened on the worker — or
// collects them for a file that the owner writes through the safe save once
// every point was formatted.
//
// Whatever goes over the wire goes whole: the port is drained (with a
// time-out that is reported) before it closes; a stop sends no end text; a
// value with no room in its field names the point and the field and writes
// nothing to the file.
#pragma once

#include "ComSetup.h"
#include "FisCoo.h"
#include "FisInstr.h"

#include <QByteArray>
#include <QList>
#include <QThread>

#include <atomic>
#include <functional>

namespace plovit {
class TSerialLink;
}

namespace plovit::survey {

struct TTxJob {
  QList<TRecCoo> Points;
  InstrRec Instr;
  int NrZecCoo = 3;
  int NrZecCota = 3;
  // Empty: the serial port named in PortName with the settings of Com.
  QString FileNameOut;
  QString PortName;
  TComSettings Com;
  // How long the bytes written may take to leave before the port closes.
  int DrainTimeoutMs = 15000;
};

enum class TTxEnd : int { Running = 0, Done, Stopped, NoSpace, PortFailed, SaveFailed };

class TSendData : public QThread {
  Q_OBJECT
 public:
  explicit TSendData(TTxJob job, QObject* parent = nullptr);
  // Stops the worker and waits for it (bounded by the drain time-out).
  ~TSendData() override;

  // Owner's thread: the worker stops before its next point.
  void TerminaThread() { FTerminated.store(true); }
  bool Terminated() const { return FTerminated.load(); }
  // Owner's thread, after the worker ended: to a file, writes the bytes
  // through the safe save when every point was sent (nothing otherwise).
  // False when the transmission did not complete; Message says why.
  bool CloseThread();

  TTxEnd End() const { return FEnd; }
  QString Message() const { return FMessage; }
  int SentPoints() const { return FSent; }
  const QByteArray& FileBytes() const { return FStreamFile; }
  const TTxJob& Job() const { return FJob; }

 signals:
  // Worker side, queued to the owner: points handled so far of count.
  void Progress(int done, int count);

 protected:
  void run() final;
  virtual void SendLines() = 0;
  // Converts to cp1250 and writes to the port (dropping what the instrument
  // answered) or to the file's bytes; false when the port failed.
  bool SendText(const QString& text);
  void Finish(TTxEnd end, const QString& message);
  int FSent = 0;

 private:
  TTxJob FJob;
  std::atomic<bool> FTerminated{false};
  bool FSendToFile = false;
  QByteArray FStreamFile;
  TSerialLink* FLink = nullptr;  // the worker's, while it runs
  TTxEnd FEnd = TTxEnd::Running;
  QString FMessage;
};

class TTransmisieDate : public TSendData {
  Q_OBJECT
 public:
  using TSendData::TSendData;

 protected:
  void SendLines() override;
};

// Which value has no room in template line lin of the translator's point:
// "N", "E" or "Z" (empty when every value fits).
QString FieldWithoutRoom(const TTradCoo& tr, int lin);

// ---- before the job

// The length of the first run of "P" in a data mask (0: none, no limit).
int NameFieldWidth(const QString& formatData);
// A point name the instrument takes as a number.
bool IsIntegerName(const QString& name);

// Asks for a new name: caption, prompt and the proposal in answer; false
// for Cancel.
using TRenamePrompt = std::function<bool(const QString& caption, const QString& prompt, QString& answer)>;
// For an instrument without alphanumeric names, asks a new name for every
// point whose name is not an integer, until the answer is an integer of at
// most NameFieldWidth characters (any length for 0). False — nothing is to
// be sent — on Cancel or an answer equal to the old name.
bool ApplyRenameRule(QList<TRecCoo>& points, const InstrRec& instr, int nrZecCoo, int nrZecCota,
                     const TRenamePrompt& ask);

// A chosen output name without extension gets the instrument's.
QString WithInstrumentExt(const QString& chosen, const QString& ext);

// The points of the exchange file (a blank-separated coordinate file); 0 or
// the reader's code (kCooNoFile, kCooNoRecord, …).
int ReadTxPoints(const QString& fileName, QChar chCsv, int tipNEZ, int nrZecCoo, int nrZecCota, bool imperial,
                 QList<TRecCoo>& points);

}  // namespace plovit::survey
