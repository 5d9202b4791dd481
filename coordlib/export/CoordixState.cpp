#include "CoordixState.h"

#include "CxUtil.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>

#include "FctConv.h"
#include "ModelFis.h"
#include "WinFct.h"
#include <pugixml.hpp>

namespace coordix::lib {

namespace {
std::deque<std::u16string>& Pool() { return State().TextPool; }
const char16_t* const kEmpty = kCxEmpty;

// The library's own file: its message file is named after it ("Coordix"),
// in the same folder.
void OnLoad() __attribute__((constructor));
void OnLoad() {
  plovit::SetProgramFormat();
  Dl_info info{};
  QString path;
  if (dladdr(reinterpret_cast<void*>(&OnLoad), &info) && info.dli_fname)
    path = QFile::decodeName(info.dli_fname);
  const QFileInfo fi(path);
  QString stem = fi.fileName().section(u'.', 0, 0);
  if (stem.startsWith(QStringLiteral("lib"))) stem = stem.mid(3);
  if (stem.isEmpty()) stem = QStringLiteral("Coordix");
  State().ErrMsgFileName = fi.absolutePath() + u'/' + stem + QStringLiteral("-english.err");
  State().ErrMsgFileNameText = State().ErrMsgFileName.toStdU16String();
}

// Reads the message file when its name is new (or given again), with
// ErrMsgLock held.
void LoadMsgLinesLocked() {
  // The file is read once for the name it has (a new name, or the same name
  // given again, reads it anew): a run that fails point after point looks at
  // no file on its way.
  TLibState& st = State();
  if (st.ErrMsgRead) return;
  st.ErrMsgLines.clear();
  st.ErrMsgForms.clear();
  const QString f = st.ErrMsgFileName;
  if (!f.isEmpty() && QFileInfo(f).isFile()) ReadTextLines(f, st.ErrMsgLines);
  st.ErrMsgForms.reserve(std::size_t(st.ErrMsgLines.size()));
  for (const QString& line : st.ErrMsgLines) {
    TLibState::TMsgForm form;
    form.text.reserve(std::size_t(line.size()));
    for (qsizetype k = 0; k < line.size(); ++k) {
      if (line[k] == u'\\' && k + 1 < line.size() && line[k + 1] == u'n') {
        form.text += u'\r';
        ++k;
      } else {
        form.text += char16_t(line[k].unicode());
      }
    }
    const std::size_t first = form.text.find(u"...");
    if (first != std::u16string::npos) {
      form.first = std::ptrdiff_t(first);
      const std::size_t second = form.text.find(u"...", first + 3);
      if (second != std::u16string::npos) form.second = std::ptrdiff_t(second);
    }
    st.ErrMsgForms.push_back(std::move(form));
  }
  st.ErrMsgRead = true;
}

QStringList ReadMsgLines() {
  const std::lock_guard<std::mutex> hold(State().ErrMsgLock);
  LoadMsgLinesLocked();
  return State().ErrMsgLines;
}

// Message n (line n - 99 of the message file) appended to out with the two
// arguments put in: without a first argument the line as it stands, else
// "\\n" as CR, the first "..." replaced by arg1 and, when arg2 is given, the
// next "..." after it by arg2. False (nothing appended) without such a line.
bool AppendMsg(std::u16string& out, int n, QStringView arg1, QStringView arg2) {
  const std::lock_guard<std::mutex> hold(State().ErrMsgLock);
  LoadMsgLinesLocked();
  const TLibState& st = State();
  const int i = n - 99;
  if (st.ErrMsgLines.isEmpty() || i < 0 || i >= st.ErrMsgLines.size()) return false;
  auto put = [&](QStringView v) { out.append(reinterpret_cast<const char16_t*>(v.utf16()), std::size_t(v.size())); };
  if (arg1.isEmpty()) {
    put(st.ErrMsgLines[i]);
    return true;
  }
  const TLibState::TMsgForm& f = st.ErrMsgForms[std::size_t(i)];
  const std::u16string_view t = f.text;
  if (f.first < 0) {
    out += t;
    return true;
  }
  const std::size_t a = std::size_t(f.first);
  out += t.substr(0, a);
  put(arg1);
  if (arg2.isEmpty() || f.second < 0) {
    out += t.substr(a + 3);
    return true;
  }
  const std::size_t b = std::size_t(f.second);
  out += t.substr(a + 3, b - a - 3);
  put(arg2);
  out += t.substr(b + 3);
  return true;
}
}  // namespace

void PutText(const QString& text, const char16_t** out, int32_t* len) {
  const char16_t* p = kEmpty;
  int32_t n = 0;
  if (!text.isEmpty()) {
    Pool().push_back(text.toStdU16String());
    p = Pool().back().c_str();
    n = 0;
    while (p[n]) ++n;  // counted up to the first zero unit
  }
  if (out) *out = p;
  if (len) *len = n;
}

QString InText(const char16_t* text) { return text ? QString::fromUtf16(text) : QString(); }

void ErrTriple::Reset() {
  if (code) *code = 0;
  if (text) *text = kEmpty;
  if (len) *len = 0;
}

QString ErrTriple::Set(int n, const QString& arg1, const QString& arg2) {
  const QString t = MsgFileLookup(n, arg1, arg2);
  if (code) *code = uint32_t(n - 98);
  SetText(t);
  return t;
}

void ErrTriple::SetText(const QString& t) { PutText(t, text, len); }

QString MsgFileLookup(int n, const QString& arg1, const QString& arg2) {
  std::u16string out;
  if (!AppendMsg(out, n, arg1, arg2)) return QString();
  return QString::fromStdU16String(out);
}

QString ShownMarksFile() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (dir.isEmpty()) dir = QDir::homePath() + QStringLiteral("/.config");
  return dir + QStringLiteral("/Coordix/shown-messages.txt");
}

namespace {
QString MarkKey(int n) {
  return QString::number(n) + u'\t' + QFileInfo(State().ErrMsgFileName).absoluteFilePath();
}
}  // namespace

bool MsgAlreadyShown(int n) {
  const QStringList lines = ReadMsgLines();
  const int i = n - 99;
  if (lines.isEmpty() || i < 0 || i >= lines.size() || lines[i].isEmpty()) return false;
  // A message file that carries the mark itself is honoured as it stands.
  if (lines[i].endsWith(u'-')) return true;
  QStringList marks;
  ReadTextLines(ShownMarksFile(), marks);
  return marks.contains(MarkKey(n));
}

void MarkMsgShown(int n) {
  const QString f = ShownMarksFile();
  QDir().mkpath(QFileInfo(f).absolutePath());
  const bool fresh = !QFileInfo(f).isFile() || QFileInfo(f).size() == 0;
  QFile out(f);
  if (!out.open(QIODevice::Append)) return;
  if (fresh) out.write("\xEF\xBB\xBF");
  out.write((MarkKey(n) + QStringLiteral("\r\n")).toUtf8());
}

double TodayDecimalYear() {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QDateTime start(QDate(d.year(), 1, 1), QTime(0, 0));
  const double ms = double(start.msecsTo(now));
  return d.year() + ms / 86400000.0 / d.daysInYear();
}

void FillDescription(const TElemModel& m, TModelDescription* d) {
  ToChars(d->ModelName, m.DenModel);
  ToChars(d->TransDescription, m.DescTrans);
  ToChars(d->CooSysIniName, m.DenSysIni);
  ToChars(d->CooSysFinName, m.DenSysFin);
  d->CooSysIniType = m.CoordTypeIni;
  d->CooSysFinType = m.CoordTypeFin;
  d->CooSysIniDim = m.CoordDimIni;
  d->CooSysFinDim = m.CoordDimFin;
  d->CodeCRSini = m.CRSini;
  d->CodeCRSfin = m.CRSfin;
  ToChars(d->AltNameAxisNini, m.AltNameNini);
  ToChars(d->AltNameAxisEini, m.AltNameEini);
  ToChars(d->AltNameAxisNfin, m.AltNameNfin);
  ToChars(d->AltNameAxisEfin, m.AltNameEfin);
  d->TotalAcurracy = m.AcurTot;
  d->SupportReverseCalc = B32(m.ReversCalc);
  d->IsTimeDependent = B32(m.TimeDependent);
  d->IsUseTimeEpochT0 = B32(m.UseTimeEpochT0);
}

std::unique_ptr<TCalcModel> InitModelSlot(const QString& ModelFileName, const QString& GridFilesPath,
                                          int ModelIndex, uint8_t PlainUnits, bool UseReversed,
                                          ErrTriple& err, bool& fileMissing) {
  err.Reset();
  fileMissing = false;
  if (ModelFileName.isEmpty() || !QFileInfo(ModelFileName).isFile()) {
    fileMissing = true;
    err.Set(186, ModelFileName);
    return nullptr;
  }
  QString grid = GridFilesPath;
  while (grid.endsWith(u'\\') || (grid.size() > 1 && grid.endsWith(u'/'))) grid.chop(1);
  if (!grid.isEmpty() && !QFileInfo(grid).isDir()) grid.clear();
  const double today = TodayDecimalYear();
  const QString modelDir = QFileInfo(ModelFileName).absolutePath();
  const auto units = TPlainUnits(PlainUnits < plovit::kPlainUnitCount ? PlainUnits : 1);
  auto m = std::make_unique<TCalcModel>(units, UseReversed, false, false, today, today, grid,
                                        modelDir);
  // The XML version is checked first so that a file of another version is
  // reported as such rather than as a missing model.
  if (HasXmlExt(ModelFileName)) {
    pugi::xml_document doc;
    if (LoadModelXml(doc, ModelFileName)) {
      int count = 0;
      pugi::xml_node node;
      const int v = FindXmlModelNode(&doc, ModelIndex, count, node);
      if (v <= 0 || v > kModelFileVersionMax) {
        err.Set(231, QStringLiteral("3.1"), VersionToText(v));
        return nullptr;
      }
    }
  }
  int version = 0;
  bool exists = false, verr = false;
  const bool ok = m->AddModelAndCooOpsFromFile(ModelFileName, ModelIndex, version, exists, verr);
  if (!ok) err.Set(237);
  else if (verr) err.Set(231, QStringLiteral("3.1"), VersionToText(version));
  else if (!exists) err.Set(191, ModelFileName, QString::number(ModelIndex));
  else if (m->CountCooOps() == 0) err.Set(192, ModelFileName);
  else if (!m->ModelIsValid()) err.Set(m->MsgErr(), m->TxtErr());
  else {
    plovit::SetProgramFormat();
    return m;
  }
  return nullptr;
}

void ReportCalcError(const TCalcModel& m, const char16_t* opName, ErrTriple& err) {
  // The caller's text set once: the message alone, or after the operation's
  // names when the model names the step that failed.
  if (err.code) *err.code = uint32_t(m.MsgErr() - 98);
  if (!err.text && !err.len) return;
  std::u16string& t = State().CalcErrText;
  t.clear();
  if (const QString& step = m.ErrCooOpName(); !step.isEmpty()) {
    t += InView(opName);
    t += u": ";
    t.append(reinterpret_cast<const char16_t*>(step.utf16()), std::size_t(step.size()));
    t += u"\r\n\r\n";
  }
  AppendMsg(t, m.MsgErr(), m.TxtErr(), QStringView());
  // Counted up to the first zero unit, as PutText counts: four units at a
  // time while none of them is zero.
  const char16_t* p = t.data();
  std::size_t n = 0;
  for (; n + 4 <= t.size(); n += 4) {
    std::uint64_t v;
    std::memcpy(&v, p + n, sizeof v);
    if ((v - 0x0001000100010001ULL) & ~v & 0x8000800080008000ULL) break;
  }
  while (n < t.size() && p[n]) ++n;
  if (n == 0) return PutNoText(err.text, err.len);
  if (err.text) *err.text = t.c_str();
  if (err.len) *err.len = int32_t(n);
}

void ApplyCooFormat(const TCooFormatRec* f) {
  if (!f) return;
  plovit::TAngleConv& ac = plovit::SharedAngleConv();
  plovit::TAngleConvParams p = ac.AngleConvParams();
  p.NrZecSec = f->DecNoSec;
  p.NrZecGrd = f->DecNoSec + 6;
  p.UseNSEW = f->UseNSEW != 0;
  ac.SetAngleConvParams(p);
  ac.SetChGrd(QChar(f->ChDeg));
  ac.SetChMin(QChar(f->ChMin));
  ac.SetChSec(QChar(f->ChSec));
  ac.SetWriteGrdDec(f->UseDecDeg != 0);
}

}  // namespace coordix::lib
