#include "SCProtocol.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include "MsgVUD.h"
#include <QProcess>
#include <QThread>
#include <cstdio>

#include "GenSCEditor.h"
#include "MsgSink.h"
#include "SendMsg.h"

namespace plovit::cadastre::editing {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

int EdInt(const QString& s) {
  bool ok = false;
  const int v = s.trimmed().toInt(&ok);
  return ok ? v : 0;
}

QString OneLine(QString s) {
  s.replace(QLatin1Char('\r'), QLatin1Char(' '));
  s.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return s;
}

}  // namespace

QString EdCellPayload(int col, int row, const QString& file) {
  return QStringLiteral("%1;%2;%3").arg(col).arg(row).arg(file);
}

TEdCell ReadEdCellPayload(const QString& text) {
  TEdCell c;
  const QStringList f = text.split(QLatin1Char(';'));
  c.Col = EdInt(f.value(0));
  c.Row = EdInt(f.value(1));
  c.File = f.value(2).trimmed();
  return c;
}

QString EdListPayload(const QStringList& lines) {
  QString out;
  for (const QString& l : lines) out += OneLine(l) + kCrLf;
  return out;
}

QStringList ReadEdListPayload(const QString& text) {
  if (text.isEmpty()) return {};
  QStringList lines = text.split(kCrLf);
  // The CR LF after the last line leaves one empty field behind it.
  if (text.endsWith(kCrLf)) lines.removeLast();
  return lines;
}

std::vector<TEdFindRecord> ReadEdFindPayload(const QString& text) {
  const QStringList l = ReadEdListPayload(text);
  std::vector<TEdFindRecord> out;
  for (int i = 0; i + 7 <= l.size(); i += 7) {
    TEdFindRecord r;
    r.IdTeren = l[i];
    r.SupMas = QString(l[i + 1]).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    r.NrTitlu = l[i + 2];
    r.Tarla = l[i + 3];
    r.Parcela = l[i + 4];
    r.Persoane = l[i + 5];
    const QStringList ext = l[i + 6].split(QChar(0x2022));
    if (ext.size() == 7) {
      double v[7];
      bool all = true;
      for (int k = 0; k < 7 && all; ++k) v[k] = ext[k].toDouble(&all);
      if (all) r.Limits = TMinMaxRec{v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
    }
    out.push_back(std::move(r));
  }
  return out;
}

TEdCellSel EdCellSelection(int col, int row, int colCount, int firstRow, int lastRow) {
  TEdCellSel s;
  if (row < firstRow || row > lastRow || col == 0 || col >= colCount) return s;
  s.Row = row;
  s.Col = col < 0 ? 0 : col;
  s.Kind = col < 0 ? TEdCellSel::WholeRow : col == 1 ? TEdCellSel::CellAndRow : TEdCellSel::Cell;
  return s;
}

QString EdCanonicalPath(const QString& path) {
  if (path.isEmpty()) return {};
  const QFileInfo fi(path);
  const QString c = fi.canonicalFilePath();
  return c.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : c;
}

bool EdSameFile(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  return EdCanonicalPath(a) == EdCanonicalPath(b);
}

TSCDropFiles SCDropFileList(const QStringList& dropped) {
  TSCDropFiles out;
  QStringList files;
  for (const QString& name : dropped) {
    const QFileInfo fi(name);
    if (fi.isFile()) {
      files << fi.absoluteFilePath();
    } else if (fi.isDir()) {
      QStringList found;
      QDirIterator all(fi.absoluteFilePath(), QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
      while (all.hasNext()) {
        const QString f = all.next();
        if (TSCEditor::IsSectorFileName(f)) found << f;
      }
      found.sort();
      files << found;
    }
  }
  for (const QString& f : files) (TSCEditor::IsSectorFileName(f) ? out.Sector : out.Others) << f;
  return out;
}

// ---- the sector editor's side ------------------------------------------------

TSCProtocol::TSCProtocol(TSCEditor& editor) : FEditor(editor) {}

SendResult TSCProtocol::DoSend(WindowHandle target, quint64 code, const QString& text, int timeoutMs) {
  if (!target) return {};
  const SendResult r = Send ? Send(target, code, text, timeoutMs) : SendCopyData(target, Self, code, text, timeoutMs);
  if (!r.delivered)
    std::fprintf(stderr, "Plovit: window %llu did not answer message %llu within %d ms; it was skipped.\n",
                 static_cast<unsigned long long>(target), static_cast<unsigned long long>(code), timeoutMs);
  return r;
}

void TSCProtocol::Broadcast(const QString& className, quint64 code, const QString& text, int timeoutMs) {
  const std::vector<WindowHandle> wins =
      FindWindows ? FindWindows(className) : FindWindowsOfClass(Self, className, 0);
  for (WindowHandle w : wins) {
    if (w == Self) continue;
    DoSend(w, code, text, timeoutMs);
  }
}

bool TSCProtocol::IsOwnFile(const QString& text) const {
  if (!OpeningFile.isEmpty() && AwaitOpening && !EdSameFile(text, FEditor.CurFileSC()) &&
      EdSameFile(text, OpeningFile))
    AwaitOpening(kEdOpeningWaitMs);
  return EdSameFile(text, FEditor.CurFileSC());
}

qint64 TSCProtocol::Handle(const CopyDataMessage& m) {
  if (const TSCAnswer a = SCAnswerOf(m.text); a != TSCAnswer::None && CadAnswer) {
    CadAnswer(a);
    return static_cast<qint64>(m.code);
  }
  switch (m.code) {
    case kEdCodeAskUnsaved: {
      const QString own = FEditor.CurFileSC();
      if (FEditor.Modified() && !own.isEmpty() && QFileInfo(own).isFile())
        DoSend(m.sender, kEdCodeUnsavedFile, own, kEdShortTimeoutMs);
      return kEdCodeAskUnsaved;
    }
    case kEdCodeSelectCell: {
      const TEdCell c = ReadEdCellPayload(m.text);
      if (!IsOwnFile(c.File)) return kEdCodeSelectCell;
      FHandleFormUAT = m.sender;
      if (SelectCell) SelectCell(c.Col, c.Row);
      return kEdCodeHoldFile;
    }
    case kEdCodeFileLoaded:
      NewFileIsLoaded = true;
      return kEdCodeFileLoaded;
    case kEdCodeFormActive:
      NewMainFormIsActive = true;
      return kEdCodeFormActive;
    case kEdCodeReload:
      return OnReload(m);
    case kEdCodeAskFile:
      return IsOwnFile(m.text) ? kEdCodeHoldFile : kEdCodeAskFile;
    case kEdCodeFileRead:
      // The file is never unlocked for the UAT windows; should a lock have
      // been lost, the answer takes it back.
      if (IsOwnFile(m.text) && FEditor.FileHandle().Handle < 0) FEditor.RelockFileSC();
      return kEdCodeFileRead;
    case kEdCodeAskLocStr:
      return OnListAsk(m, kEdCodeLocStr);
    case kEdCodeAskTarla:
      return OnListAsk(m, kEdCodeTarla);
    case kEdCodeAskFind:
      return OnListAsk(m, kEdCodeFind);
    case kEdCodeAskWork:
      return OnWorkAsk(m);
    default:
      return static_cast<qint64>(m.code);
  }
}

qint64 TSCProtocol::OnReload(const CopyDataMessage& m) {
  const QString own = FEditor.CurFileSC();
  if (!IsOwnFile(m.text)) return kEdCodeReload;
  // Unsaved edits are never thrown away unasked.
  if (FEditor.Modified()) {
    const int a = AskSave ? AskSave() : FEditor.AskSaveChanges({});
    if (a == mrCancel) return kEdCodeReload;
  }
  if (AskReload && !AskReload(own)) return kEdCodeReload;
  if (!AskReload && MsgSink().ShowConfirmMsg(GetQuestionVUD(402, own), true, false, false, false) != mrYes)
    return kEdCodeReload;
  if (BeforeReload) BeforeReload();
  if (FEditor.OpenFileSC(own) && AfterReload) AfterReload();
  return kEdCodeReload;
}

qint64 TSCProtocol::OnListAsk(const CopyDataMessage& m, quint64 reply) {
  if (!IsOwnFile(m.text)) return static_cast<qint64>(m.code);
  TFileDocCad& doc = FEditor.Document().WorkFile();
  const int rowCount = FEditor.Rows().RowCount();
  QStringList lines;
  if (reply == kEdCodeFind) {
    doc.LoadFindDataFromGrid(rowCount, lines);
  } else {
    doc.LoadLocStrTarlaFromGrid(rowCount);
    lines = reply == kEdCodeLocStr ? doc.LstLocStr() : doc.LstTarlale();
  }
  DoSend(m.sender, reply, EdListPayload(lines), kEdListTimeoutMs);
  return static_cast<qint64>(reply);
}

qint64 TSCProtocol::OnWorkAsk(const CopyDataMessage& m) {
  if (!IsOwnFile(m.text)) return kEdCodeAskWork;
  // The document a save would write, edits not saved included; the file on
  // disk and its lock are left alone.
  const QByteArray doc = FEditor.Document().WorkFile().SaveToXmlBytes(FEditor.CurFileSC());
  const SendResult r = DoSend(m.sender, kEdCodeWork, QString::fromUtf8(doc), kEdListTimeoutMs);
  if (!r.delivered)
    std::fprintf(stderr, "Plovit: the work of \"%s\" (%lld bytes) did not reach the asking window.\n",
                 qPrintable(FEditor.CurFileSC()), static_cast<long long>(doc.size()));
  return r.delivered ? qint64(kEdCodeWork) : qint64(kEdCodeAskWork);
}

int TSCProtocol::TellUATWindowsSaved(const QString& file) {
  const std::vector<WindowHandle> wins =
      FindWindows ? FindWindows(QLatin1String(kEdClassUAT)) : FindWindowsOfClass(Self, QLatin1String(kEdClassUAT), 0);
  if (wins.empty()) return 0;
  if (ShowHint) ShowHint(QString::fromUtf8("Modificarea fişierului este transmisă către ferestrele RozIRI."));
  int answered = 0;
  for (WindowHandle w : wins)
    if (w != Self && DoSend(w, kEdCodeFileSaved, file, kEdShortTimeoutMs).delivered) ++answered;
  return answered;
}

void TSCProtocol::TellFileLoaded() { Broadcast(QLatin1String(kEdClassSC), kEdCodeFileLoaded, {}, kEdShortTimeoutMs); }
void TSCProtocol::TellFormActive() { Broadcast(QLatin1String(kEdClassSC), kEdCodeFormActive, {}, kEdShortTimeoutMs); }

int TSCProtocol::StartEditorsFor(const QStringList& files, const QString& program,
                                 const std::function<void()>& processEvents, int waitPasses) {
  int started = 0;
  for (const QString& f : files) {
    NewFileIsLoaded = false;
    NewMainFormIsActive = false;
    if (!QProcess::startDetached(program, {QStringLiteral("/SC"), f})) {
      std::fprintf(stderr, "Plovit: the editor for \"%s\" could not be started (%s).\n", qPrintable(f),
                   qPrintable(program));
      MsgSink().ShowErrMsg(QString::fromUtf8("Editorul pentru fişierul „%1” nu a putut fi pornit.").arg(f), true, false,
                           true);
      continue;
    }
    ++started;
    for (int i = 0; i < waitPasses && !(NewFileIsLoaded && NewMainFormIsActive); ++i) {
      if (processEvents) processEvents();
      QThread::msleep(100);
    }
  }
  return started;
}

bool TSCProtocol::TellUATDocOptions() {
  if (!FHandleFormUAT) return false;
  if (!Send) ActivateWindow(FHandleFormUAT);
  return DoSend(FHandleFormUAT, kEdCodeDocOptions, {}, kEdShortTimeoutMs).delivered;
}

bool TSCProtocol::TellUATConfig() {
  if (!FHandleFormUAT) return false;
  return DoSend(FHandleFormUAT, kEdCodeConfig, {}, kEdShortTimeoutMs).delivered;
}

}  // namespace plovit::cadastre::editing
