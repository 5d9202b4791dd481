#include "SendData.h"

#include "ConvVal.h"
#include "InstrTexts.h"
#include "SafeSave.h"
#include "SerialLink.h"
#include "UMconst.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace plovit::survey {

TSendData::TSendData(TTxJob job, QObject* parent)
    : QThread(parent), FJob(std::move(job)), FSendToFile(!FJob.FileNameOut.isEmpty()) {}

TSendData::~TSendData() {
  TerminaThread();
  wait(std::max(1000, FJob.DrainTimeoutMs) + 5000);
}

void TSendData::Finish(TTxEnd end, const QString& message) {
  FEnd = end;
  FMessage = message;
}

bool TSendData::SendText(const QString& text) {
  const QByteArray bytes = EncodeCodePage(text, 1250);
  if (FSendToFile) {
    FStreamFile += bytes;
    return true;
  }
  // Each text leaves before the next is formatted; the time it may take is
  // bounded, and what the instrument answers meanwhile is dropped.
  if (!FLink->Write(bytes) || !FLink->Drain(FJob.DrainTimeoutMs)) {
    Finish(TTxEnd::PortFailed, SerialLinkErrorText(*FLink));
    return false;
  }
  FLink->DropInput();
  return true;
}

void TSendData::run() {
  std::unique_ptr<TSerialLink> link;
  if (!FSendToFile) {
    link = std::make_unique<TSerialLink>();
    const TComSettings& c = FJob.Com;
    if (!link->Open(FJob.PortName, c.Baudrate, c.DataBits, c.StopBits, c.Parity, c.FlowCtrl)) {
      Finish(TTxEnd::PortFailed, SerialLinkErrorText(*link));
      return;
    }
    FLink = link.get();
  }
  SendLines();
  if (link) {
    const bool drained = link->Close(FJob.DrainTimeoutMs);
    FLink = nullptr;
    if (!drained) {
      const QString why = SerialLinkErrorText(*link);
      if (FEnd == TTxEnd::Done) Finish(TTxEnd::PortFailed, why);
      else if (FEnd != TTxEnd::PortFailed) FMessage += QLatin1Char('\n') + why;
    }
  }
}

bool TSendData::CloseThread() {
  if (FEnd == TTxEnd::Running)
    Finish(TTxEnd::Stopped, InstrText(ibErrStopped, "Transmisia a fost oprită după ... puncte din ..., textul de final nu a fost trimis.",
                                      {QString::number(FSent), QString::number(FJob.Points.size())}));
  if (!FSendToFile || FEnd != TTxEnd::Done) return FEnd == TTxEnd::Done;
  const TSaveResult r = SaveFileSafely(FJob.FileNameOut, FStreamFile);
  if (r) return true;
  Finish(TTxEnd::SaveFailed, InstrText(ibErrSave, "Fişierul „...” nu a fost scris: ...", {FJob.FileNameOut, r.Reason}));
  return false;
}

QString FieldWithoutRoom(const TTradCoo& tr, int lin) {
  // Each value alone, the others at 0: the first one that does not fit.
  const double vals[3] = {tr.N, tr.E, tr.Z};
  const char* const names[3] = {"N", "E", "Z"};
  for (int k = 0; k < 3; ++k) {
    TTradCoo t = tr;
    t.N = k == 0 ? vals[0] : 0;
    t.E = k == 1 ? vals[1] : 0;
    t.Z = k == 2 ? vals[2] : 0;
    bool err = false;
    t.GetLinCooTx(lin, err);
    if (err) return QString::fromLatin1(names[k]);
  }
  return {};
}

void TTransmisieDate::SendLines() {
  const TTxJob& job = Job();
  const int n = int(job.Points.size());
  emit Progress(0, n);
  TTradCoo tr(job.Instr);
  tr.NrZecCoo = std::max(job.NrZecCoo, job.NrZecCota);
  const QString ini = tr.GetLinIniTx();
  if (!ini.isEmpty() && !SendText(ini)) return;
  for (int i = 0; i < n; ++i) {
    if (Terminated()) {
      Finish(TTxEnd::Stopped, InstrText(ibErrStopped,
                                        "Transmisia a fost oprită după ... puncte din ..., textul de final nu a fost trimis.",
                                        {QString::number(FSent), QString::number(n)}));
      return;
    }
    const TRecCoo& p = job.Points[i];
    tr.DP = p.dp;
    tr.N = p.x;
    tr.E = p.y;
    tr.Z = p.z;
    tr.CP = p.cod1;
    for (int j = 0; j < tr.GetCountLinMax(); ++j) {
      bool noSpace = false;
      const QString line = tr.GetLinCooTx(j, noSpace);
      if (noSpace) {
        QString field = FieldWithoutRoom(tr, j);
        if (field.isEmpty()) field = QStringLiteral("?");
        Finish(TTxEnd::NoSpace,
               InstrText(ibErrNoSpace,
                         "Punctul „...” (al ...-lea): valoarea ... nu încape în câmpul ei din formatul instrumentului "
                         "„...”. Nu s-a scris nimic în fişier.",
                         {p.dp, QString::number(i + 1), field, job.Instr.Nume}));
        return;
      }
      if (!line.isEmpty() && !SendText(line)) return;
    }
    FSent = i + 1;
    emit Progress(FSent, n);
  }
  const QString fin = tr.GetLinFinTx();
  if (!fin.isEmpty() && !SendText(fin)) return;
  Finish(TTxEnd::Done, InstrText(ibSent, "Au fost transmise ... puncte.", {QString::number(n)}));
}

int NameFieldWidth(const QString& formatData) {
  const qsizetype at = formatData.indexOf(QLatin1Char('P'));
  if (at < 0) return 0;
  int w = 0;
  while (at + w < formatData.size() && formatData.at(at + w) == QLatin1Char('P')) ++w;
  return w;
}

bool IsIntegerName(const QString& name) {
  static const QRegularExpression re(QStringLiteral("^[0-9]+$"));
  return re.match(name.trimmed()).hasMatch();
}

bool ApplyRenameRule(QList<TRecCoo>& points, const InstrRec& instr, int nrZecCoo, int nrZecCota,
                     const TRenamePrompt& ask) {
  if (instr.AcceptAlphaChar) return true;
  const int w = NameFieldWidth(instr.FormatData);
  const QString caption = InstrCapt(ilRenCapt, "Redenumire punct");
  const QString p1 = InstrCapt(ilRenPrompt, "Instrumentul acceptă doar nume numerice. Punctul nr. ");
  const QString p2 = InstrHint(ilRenPrompt, "Dati noul nume al punctului:");
  for (int i = 0; i < points.size(); ++i) {
    TRecCoo& p = points[i];
    if (IsIntegerName(p.dp)) continue;
    const QString descr = QStringList{p.dp.trimmed(), QString::number(p.x, 'f', nrZecCoo),
                                      QString::number(p.y, 'f', nrZecCoo), QString::number(p.z, 'f', nrZecCota),
                                      p.cod1.trimmed()}
                              .join(QStringLiteral("; "));
    const QString prompt = p1 + QString::number(i + 1) + QLatin1Char('\r') + p2 + QLatin1Char('\r') + descr;
    for (;;) {
      QString answer = p.dp;
      if (!ask || !ask(caption, prompt, answer)) return false;
      if (answer == p.dp) return false;
      const QString a = answer.trimmed();
      if (IsIntegerName(a) && (w == 0 || a.size() <= w)) {
        p.dp = a;
        break;
      }
    }
  }
  return true;
}

QString WithInstrumentExt(const QString& chosen, const QString& ext) {
  if (chosen.isEmpty() || !QFileInfo(chosen).suffix().isEmpty()) return chosen;
  QString e = ext.trimmed();
  if (e.isEmpty()) return chosen;
  if (!e.startsWith(QLatin1Char('.'))) e.prepend(QLatin1Char('.'));
  return chosen.endsWith(QLatin1Char('.')) ? chosen.left(chosen.size() - 1) + e : chosen + e;
}

int ReadTxPoints(const QString& fileName, QChar chCsv, int tipNEZ, int nrZecCoo, int nrZecCota, bool imperial,
                 QList<TRecCoo>& points) {
  points.clear();
  TCoo coo(fileName, chCsv, kTipBlank, tipNEZ, nrZecCoo, nrZecCoo, nrZecCota, nrZecCota, DefaultPlainUnit(imperial),
           false, false);
  const int r = coo.LoadFromFile();
  if (r != kCooOk) return r;
  for (int i = 0; i < coo.Size(); ++i) {
    const TRecCoo rec = coo.GetE(i);
    if (!rec.codIsInfoLine) points.append(rec);
  }
  return points.isEmpty() ? kCooNoRecord : kCooOk;
}

}  // namespace plovit::survey
