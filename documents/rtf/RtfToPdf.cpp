#include "RtfToPdf.h"

#include "ChildRun.h"
#include "LangLine.h"
#include "MyIniFis.h"
#include "PrivateDir.h"
#include "UtilStream.h"
#include "UtilXml.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <csignal>
#include <chrono>
#include <climits>
#include <condition_variable>

#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

namespace plovit::documents {

namespace {

// Why a conversion failed, in the program's language: each reason's line of
// the language file and its Romanian wording.
enum TReason : int {
  rsNotInstalled,
  rsStopped,
  rsNoProfileFolder,
  rsNotStarted,
  rsTimedOut,
  rsFailed,         // %1 the converter's output
  rsMadeNothing,    // %1 the inputs, %2 the converter's output
  rsNoPdf,
  rsEmptyPdf,
  rsPdfNotWritten,  // %1 the PDF file
  rsNoPdfName,
  rsNoWorkFolder,   // %1 why
  rsRtfNotWritten,  // %1 why
  rsNoRtfFile,      // %1 the RTF file
  rsRtfNotCopied,   // %1 the RTF file
};

struct TReasonLine {
  int line;
  const char* builtin;
};

constexpr TReasonLine kReasons[] = {
    {9976, "convertorul suitei de birou nu este instalat"},
    {9977, "conversia a fost oprită"},
    {9978, "nu s-a putut crea dosarul temporar pentru profilul convertorului"},
    {9979, "convertorul suitei de birou nu a pornit"},
    {9980, "convertorul suitei de birou nu a terminat la timp"},
    {9981, "convertorul suitei de birou a eşuat: %1"},
    {9982, "convertorul suitei de birou nu a produs nimic din %1: %2"},
    {9983, "convertorul suitei de birou nu a produs fişierul PDF"},
    {9984, "convertorul suitei de birou a produs un fişier PDF gol"},
    {9985, "fişierul PDF nu a putut fi scris: %1"},
    {9986, "lipseşte numele fişierului PDF"},
    {9987, "nu s-a putut crea dosarul temporar pentru conversie: %1"},
    {9988, "documentul nu a putut fi scris pentru conversie: %1"},
    {9989, "fişierul RTF nu există: %1"},
    {9990, "fişierul RTF nu a putut fi copiat pentru conversie: %1"},
};

QString Reason(TReason r) { return LangLine(kReasons[r].line, kReasons[r].builtin); }

// The version of the installed office ("7.4"), as its main configuration
// layer beside the program folder states it; empty when it cannot be read.
QString OfficeSetupVersion(const QString& program) {
  const QString dir = QFileInfo(program).canonicalPath();
  if (dir.isEmpty()) return {};
  QFile xcd(dir + QStringLiteral("/../share/registry/main.xcd"));
  if (!xcd.open(QIODevice::ReadOnly)) return {};
  const QByteArray text = xcd.readAll();
  // The schema declares the property with an empty value; the data layer
  // gives it: <prop oor:name="ooSetupVersion"><value>7.4</value></prop>.
  static const QByteArray key("oor:name=\"ooSetupVersion\"");
  for (qsizetype at = text.indexOf(key); at >= 0; at = text.indexOf(key, at + key.size())) {
    const qsizetype close = text.indexOf('>', at);
    if (close < 0) break;
    qsizetype v = close + 1;
    while (v < text.size() && std::isspace(static_cast<unsigned char>(text[v]))) ++v;
    if (!text.mid(v, 7).startsWith("<value>")) continue;
    const qsizetype end = text.indexOf("</value>", v + 7);
    if (end < 0) break;
    const QByteArray version = text.mid(v + 7, end - v - 7);
    // Major and minor number at least ("7.4"), digits and dots only.
    const bool digits = !version.isEmpty() && std::all_of(version.begin(), version.end(), [](char c) {
      return c == '.' || (c >= '0' && c <= '9');
    });
    if (digits && version.contains('.') && !version.startsWith('.')) return QString::fromLatin1(version);
  }
  return {};
}

// A new profile states that the installed version has already run on it.
// The office checks its drawing back-end with a series of test drawings at
// the first start of each new version, and a profile used only by the
// headless converter never records that start: without this every
// conversion would run them again (about half of its start). The
// conversions themselves are the same.
void SeedProfile(const QString& profileDir) {
  static const QString version = OfficeSetupVersion(TOfficeConverter::ProgramPath());
  if (version.isEmpty() || !QDir().mkpath(profileDir + QStringLiteral("/user"))) return;
  const QByteArray xcu =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
      "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" oor:op=\"fuse\"><value>" +
      XmlEscapeText(version).toUtf8() + "</value></prop></item>\n</oor:items>\n";
  QFile f(profileDir + QStringLiteral("/user/registrymodifications.xcu"));
  // A profile that could not be seeded still converts, only slower.
  if (f.open(QIODevice::WriteOnly)) f.write(xcu);
}

// Private profile folders of the converter. A run takes a free one (or makes
// a new one) and gives it back; two runs never share a profile, and a profile
// already set up saves the set-up time of the next run.
class TProfilePool {
 public:
  std::unique_ptr<QTemporaryDir> Take() {
    {
      std::lock_guard<std::mutex> lock(FMutex);
      if (!FFree.empty()) {
        std::unique_ptr<QTemporaryDir> d = std::move(FFree.back());
        FFree.pop_back();
        return d;
      }
    }
    // Profiles left by converting processes that have ended go first.
    static const bool swept = (RemoveOrphanedTempDirs(QDir::tempPath(), QStringLiteral("plovit-office")), true);
    (void)swept;
    auto d = std::make_unique<QTemporaryDir>(OwnedTempDirTemplate(QDir::tempPath(), QStringLiteral("plovit-office")));
    if (!d->isValid()) return nullptr;
    SeedProfile(d->path());
    return d;
  }
  void Give(std::unique_ptr<QTemporaryDir> d) {
    std::lock_guard<std::mutex> lock(FMutex);
    FFree.push_back(std::move(d));
  }

 private:
  std::mutex FMutex;
  std::vector<std::unique_ptr<QTemporaryDir>> FFree;
};

TProfilePool& ProfilePool() {
  static TProfilePool pool;
  return pool;
}

// How many converter runs the process lets go at once: one per core the
// process may run on (a run keeps one core busy), and no more than the free
// memory holds (a run takes about 300 MB).
int ConverterSlots() {
  int slotCount = std::max(1, QThread::idealThreadCount());
  QFile mem(QStringLiteral("/proc/meminfo"));
  if (mem.open(QIODevice::ReadOnly)) {
    for (const QByteArray& line : mem.readAll().split('\n')) {
      if (!line.startsWith("MemAvailable:")) continue;
      const qint64 kb = line.mid(13).trimmed().split(' ').value(0).toLongLong();
      if (kb > 0) slotCount = std::min<qint64>(slotCount, std::max<qint64>(1, kb / (300 * 1024)));
    }
  }
  return slotCount;
}

// A run waits for a free slot (asking keepGoing meanwhile) and gives it back
// at its end; a further run of a spread conversion takes one only when free.
class TConverterSlot {
 public:
  explicit TConverterSlot(const TRtfPdfCallback& keepGoing) {
    std::unique_lock<std::mutex> lock(Mutex());
    while (Busy() >= SlotCount()) {
      if (keepGoing && !keepGoing()) return;
      Cond().wait_for(lock, std::chrono::milliseconds(100));
    }
    ++Busy();
    FHeld = true;
  }
  // A slot free now, or none.
  static std::unique_ptr<TConverterSlot> TakeFree() {
    std::lock_guard<std::mutex> lock(Mutex());
    if (Busy() >= SlotCount()) return nullptr;
    ++Busy();
    return std::unique_ptr<TConverterSlot>(new TConverterSlot(true));
  }
  ~TConverterSlot() {
    if (!FHeld) return;
    {
      std::lock_guard<std::mutex> lock(Mutex());
      --Busy();
    }
    Cond().notify_one();
  }
  bool Held() const { return FHeld; }

 private:
  explicit TConverterSlot(bool held) : FHeld(held) {}
  static int SlotCount() {
    static const int slotCount = ConverterSlots();
    return slotCount;
  }
  static std::mutex& Mutex() {
    static std::mutex m;
    return m;
  }
  static std::condition_variable& Cond() {
    static std::condition_variable c;
    return c;
  }
  static int& Busy() {
    static int n = 0;
    return n;
  }
  bool FHeld = false;
};

std::mutex& SyncMutex() {
  static std::mutex m;
  return m;
}

void SetError(QString* errorText, const QString& text) {
  if (errorText) *errorText = text;
}

// The outputs a run has made so far, in its inputs' order (the converter
// takes them one after the other). An output counts once it stands and is
// not the file that stood under its name before the run.
class TRunOutputs {
 public:
  explicit TRunOutputs(QStringList outputs) : FOutputs(std::move(outputs)) {
    FBefore.reserve(size_t(FOutputs.size()));
    for (const QString& f : FOutputs) {
      const QFileInfo fi(f);
      FBefore.push_back(fi.exists() ? fi.lastModified() : QDateTime());
    }
  }
  // True when one more output at least stands since the last call.
  bool Advanced() {
    bool moved = false;
    while (FMade < FOutputs.size()) {
      const QFileInfo fi(FOutputs[FMade]);
      const QDateTime& before = FBefore[size_t(FMade)];
      if (!fi.exists() || (before.isValid() && fi.lastModified() == before)) break;
      ++FMade;
      moved = true;
    }
    return moved;
  }
  // How many outputs stand so far, in order.
  qsizetype Made() const { return FMade; }

 private:
  QStringList FOutputs;
  std::vector<QDateTime> FBefore;
  qsizetype FMade = 0;
};

// Converts rtf (a file inside work) to work/<base>.pdf and copies it to pdfFile.
// errorText tells why on false.
bool ConvertInto(const QString& rtfInWork, const QString& workDir, const QString& pdfFile,
                 bool writeSync, const TRtfPdfCallback& keepGoing, bool& createError,
                 QString* errorText) {
  TOfficeConverter conv;
  bool ran;
  if (writeSync) {
    std::lock_guard<std::mutex> lock(SyncMutex());
    ran = conv.Convert({rtfInWork}, workDir, QStringLiteral("pdf"), keepGoing, errorText);
  } else {
    ran = conv.Convert({rtfInWork}, workDir, QStringLiteral("pdf"), keepGoing, errorText);
  }
  if (!ran) return false;
  QFile out(workDir + u'/' + QFileInfo(rtfInWork).completeBaseName() + QStringLiteral(".pdf"));
  if (!out.open(QIODevice::ReadOnly)) {
    SetError(errorText, Reason(rsNoPdf));
    return false;
  }
  const QByteArray pdf = out.readAll();
  if (pdf.isEmpty()) {
    SetError(errorText, Reason(rsEmptyPdf));
    return false;
  }
  if (SaveBytesToFile(pdfFile, pdf, createError) && !createError) return true;
  createError = true;
  SetError(errorText, Reason(rsPdfNotWritten).arg(QDir::toNativeSeparators(pdfFile)));
  return false;
}

}  // namespace

QString TOfficeConverter::StartedProgram(const QString& program, QStringList* env) {
  if (env) env->clear();
  const QString real = QFileInfo(program).canonicalFilePath();
  if (real.isEmpty()) return program;
  const QFileInfo launcher(real);
  const QString dir = launcher.path() + u'/';
  QFile script(real);
  const bool isScript = script.open(QIODevice::ReadOnly) && script.read(2) == "#!";
  if (!isScript || launcher.fileName() != QLatin1String("soffice") || QFileInfo::exists(dir + QStringLiteral("ooenv")) ||
      !QFileInfo(dir + QStringLiteral("oosplash")).isExecutable() || !QFileInfo::exists(dir + QStringLiteral("soffice.bin")))
    return program;
  if (env) *env << QStringLiteral("SAL_ENABLE_FILE_LOCKING=1");
  return dir + QStringLiteral("oosplash");
}

QString TOfficeConverter::LookupCacheModule() {
  static const QString module = [] {
    const QString dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    const QString file = dir + QStringLiteral("/libPlovitLookupCache.so");
    // LD_PRELOAD splits its list at spaces and colons.
    const bool listable = std::none_of(file.begin(), file.end(), [](QChar c) { return c.isSpace() || c == u':'; });
    return !dir.isEmpty() && listable && QFileInfo(file).isFile() && IsLoadableModule(file) ? file : QString();
  }();
  return module;
}

namespace {

// The first bytes of an ELF file's header: its mark, class and byte order,
// then (in that order) its type and machine.
struct TElfKind {
  QByteArray ident;  // the mark, the class and the byte order
  int type = -1, machine = -1;
};

TElfKind ElfKindOf(const QString& file) {
  QFile f(file);
  TElfKind k;
  if (!f.open(QIODevice::ReadOnly)) return k;
  const QByteArray h = f.read(20);
  if (h.size() < 20 || !h.startsWith("\x7f" "ELF")) return k;
  const bool little = h[5] == 1;
  const auto half = [&](int at) {
    const int a = uchar(h[at]), b = uchar(h[at + 1]);
    return little ? a | (b << 8) : (a << 8) | b;
  };
  k.ident = h.left(6);
  k.type = half(16);
  k.machine = half(18);
  return k;
}

std::atomic<bool> g_lookupCacheOn{true};

}  // namespace

bool TOfficeConverter::IsLoadableModule(const QString& file) {
  static const TElfKind self = ElfKindOf(QStringLiteral("/proc/self/exe"));
  const TElfKind k = ElfKindOf(file);
  constexpr int kSharedObject = 3;
  return !self.ident.isEmpty() && k.ident == self.ident && k.machine == self.machine && k.type == kSharedObject;
}

void TOfficeConverter::SetLookupCacheOn(bool on) { g_lookupCacheOn = on; }

bool TOfficeConverter::LookupCacheOn() {
  return g_lookupCacheOn && qEnvironmentVariable("PLOVIT_LOOKUP_CACHE").trimmed() != QLatin1String("0");
}

QString TOfficeConverter::LookupCacheInUse() { return LookupCacheOn() ? LookupCacheModule() : QString(); }

void ReadLookupCacheSetting(const QString& iniFileName) {
  const TIniFis ini(iniFileName, true);
  TOfficeConverter::SetLookupCacheOn(
      ini.ReadBool(QStringLiteral("GridFilesGenProg"), QStringLiteral("LookupCache"), true));
}

QString TOfficeConverter::ProgramPath() {
  QString p = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (p.isEmpty()) p = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
  return p;
}

bool TOfficeConverter::Convert(const QStringList& inputs, const QString& outDir,
                               const QString& format, const TRtfPdfCallback& keepGoing,
                               QString* errorText) const {
  const QString program = ProgramPath();
  if (program.isEmpty()) {
    SetError(errorText, Reason(rsNotInstalled));
    return false;
  }
  if (inputs.isEmpty()) return true;
  const TConverterSlot slot(keepGoing);
  if (!slot.Held()) {
    SetError(errorText, Reason(rsStopped));
    return false;
  }
  // The further runs: on the slots free now, each with its share of at
  // least FSpreadMin inputs.
  std::vector<std::unique_ptr<TConverterSlot>> more;
  if (FSpreadMin > 0)
    while (qsizetype(more.size() + 2) * FSpreadMin <= inputs.size()) {
      std::unique_ptr<TConverterSlot> spare = TConverterSlot::TakeFree();
      if (!spare) break;
      more.push_back(std::move(spare));
    }
  if (more.empty()) return RunOnce(program, inputs, 0, outDir, format, keepGoing, errorText);
  // The inputs in consecutive shares, each run with a profile of its own
  // into the same folder (the outputs keep their inputs' distinct names).
  const qsizetype runs = qsizetype(more.size()) + 1;
  std::vector<QStringList> shares(static_cast<size_t>(runs));
  std::vector<qsizetype> firsts(static_cast<size_t>(runs));
  for (qsizetype k = 0; k < runs; ++k) {
    const qsizetype from = k * inputs.size() / runs, to = (k + 1) * inputs.size() / runs;
    shares[size_t(k)] = inputs.mid(from, to - from);
    firsts[size_t(k)] = from;
  }
  std::vector<QString> errors(shares.size());
  std::vector<char> ok(shares.size(), 0);
  std::vector<std::thread> threads;
  threads.reserve(shares.size());
  std::vector<size_t> here{0};  // the shares run on this thread, in turn
  for (size_t k = 1; k < shares.size(); ++k) {
    try {
      threads.emplace_back([&, k, held = std::move(more[k - 1])]() mutable {
        ok[k] = RunOnce(program, shares[k], firsts[k], outDir, format, keepGoing, &errors[k]);
        held.reset();  // the slot is free as soon as its run ends
      });
    } catch (const std::system_error&) {
      here.push_back(k);  // no thread for it: its slot was given back
    }
  }
  for (size_t k : here) ok[k] = RunOnce(program, shares[k], firsts[k], outDir, format, keepGoing, &errors[k]);
  for (std::thread& t : threads) t.join();
  for (size_t k = 0; k < shares.size(); ++k)
    if (!ok[k]) {
      SetError(errorText, errors[k]);
      return false;
    }
  return true;
}

bool TOfficeConverter::RunOnce(const QString& program, const QStringList& inputs, qsizetype first,
                               const QString& outDir, const QString& format, const TRtfPdfCallback& keepGoing,
                               QString* errorText) const {
  std::unique_ptr<QTemporaryDir> profile = ProfilePool().Take();
  if (!profile) {
    SetError(errorText, Reason(rsNoProfileFolder));
    return false;
  }
  const QString outPath = QFileInfo(outDir).absoluteFilePath();
  const QString ext = format.section(u':', 0, 0);
  const auto outputOf = [&](const QString& in) {
    return outPath + u'/' + QFileInfo(in).completeBaseName() + u'.' + ext;
  };
  QStringList args{QStringLiteral("-env:UserInstallation=") +
                       QUrl::fromLocalFile(profile->path()).toString(QUrl::FullyEncoded),
                   QStringLiteral("--headless"), QStringLiteral("--norestore"),
                   QStringLiteral("--nolockcheck"), QStringLiteral("--convert-to"), format,
                   QStringLiteral("--outdir"), outPath};
  // Absolute names: an input can never be read as an option.
  for (const QString& in : inputs) args << QFileInfo(in).absoluteFilePath();
  TChildRequest run;
  run.program = StartedProgram(program, &run.extraEnv);
  // The office's own program, started as the launcher would, loads the cache
  // of its address lookups first (after what the environment already loads).
  if (const QString cache = LookupCacheInUse(); run.program != program && !cache.isEmpty()) {
    const QString before = qEnvironmentVariable("LD_PRELOAD").trimmed();
    run.extraEnv << QStringLiteral("LD_PRELOAD=") + (before.isEmpty() ? cache : before + u':' + cache);
  }
  run.args = args;
  run.mergeOutput = true;
  run.startTimeoutMs = 30000;
  // The time-out holds for each input: the run is stopped when it has made
  // no further output for that long (a hung converter, whatever the number
  // of its inputs), and never for the number of its inputs alone. The run as
  // a whole has at most the time-out of every input.
  run.finishTimeoutMs =
      FTimeoutMs < 0 ? -1 : int(std::min<qint64>(INT_MAX, qint64(FTimeoutMs) * std::max<qsizetype>(1, inputs.size())));
  QStringList outputs;
  for (const QString& in : inputs) outputs << outputOf(in);
  TRunOutputs made(outputs);
  QElapsedTimer sinceOutput;
  sinceOutput.start();
  bool stalled = false;
  qsizetype told = 0;  // the outputs told whole
  run.keepGoing = [&] {
    if (keepGoing && !keepGoing()) return false;
    if (made.Advanced()) {
      sinceOutput.restart();
      // Every output before the last one standing is whole.
      if (FOnWhole)
        for (; told + 1 < made.Made(); ++told) FOnWhole(first + told);
    } else if (FTimeoutMs >= 0 && sinceOutput.elapsed() > FTimeoutMs) {
      stalled = true;
    }
    return !stalled;
  };
  // The converter starts the office's own process, which outlives a killed
  // converter and goes on writing into the profile: they get a process group
  // of their own, ended as a whole when the run is stopped.
  run.ownGroup = true;
  TChildResult done = RunChild(run);
  if (!done.started) {
    SetError(errorText, Reason(rsNotStarted));
    return false;
  }
  // A stop asked while the converter ran is a stop, also when the converter
  // ended before it was asked again.
  if (done.started && !done.stopped && !stalled && keepGoing && !keepGoing()) done.stopped = true;
  // A run stopped for making nothing in time has timed out.
  if (stalled) {
    done.timedOut = true;
    done.stopped = false;
  }
  // A killed run may leave its profile half written: it is not used again.
  // It also leaves the office's lock files beside the files it had open,
  // and the next conversion to the same name would give up on storing it.
  if (done.stopped || done.timedOut) {
    for (const QString& in : inputs)
      for (const QString& f : {QFileInfo(in).absoluteFilePath(), outputOf(in)}) {
        const QFileInfo fi(f);
        QFile::remove(fi.absolutePath() + QStringLiteral("/.~lock.") + fi.fileName() + u'#');
      }
    SetError(errorText, done.stopped ? Reason(rsStopped) : Reason(rsTimedOut));
    return false;
  }
  ProfilePool().Give(std::move(profile));
  if (!done.finished || done.exitCode != 0) {
    SetError(errorText, Reason(rsFailed).arg(QString::fromLocal8Bit(done.out).trimmed()));
    return false;
  }
  // The converter tells a file it could not store only in its output and
  // still ends well.
  QStringList notMade;
  for (const QString& in : inputs) {
    const QFileInfo out(outputOf(in));
    if (!out.isFile() || out.size() == 0) notMade << QFileInfo(in).fileName();
  }
  if (!notMade.isEmpty()) {
    SetError(errorText, Reason(rsMadeNothing)
                            .arg(notMade.join(QStringLiteral(", ")), QString::fromLocal8Bit(done.out).trimmed()));
    return false;
  }
  return true;
}

bool RtfBufferToPdf(const QByteArray& rtf, const QString& pdfFile, bool writeSync,
                    const TRtfPdfCallback& keepGoing, bool& createError, QString* errorText) {
  createError = false;
  if (pdfFile.isEmpty()) {
    SetError(errorText, Reason(rsNoPdfName));
    return false;
  }
  QTemporaryDir work(QDir::tempPath() + QStringLiteral("/plovit-rtfpdf-XXXXXX"));
  if (!work.isValid()) {
    SetError(errorText, Reason(rsNoWorkFolder).arg(work.errorString()));
    return false;
  }
  const QString rtfPath = work.filePath(QStringLiteral("document.rtf"));
  QFile f(rtfPath);
  if (!f.open(QIODevice::WriteOnly) || f.write(rtf) != rtf.size()) {
    SetError(errorText, Reason(rsRtfNotWritten).arg(f.errorString()));
    return false;
  }
  f.close();
  return ConvertInto(rtfPath, work.path(), pdfFile, writeSync, keepGoing, createError, errorText);
}

bool RtfFileToPdf(const QString& rtfFile, const QString& pdfFile, bool writeSync,
                  const TRtfPdfCallback& keepGoing, bool& error, QString* errorText) {
  error = false;
  if (pdfFile.isEmpty()) {
    SetError(errorText, Reason(rsNoPdfName));
    return false;
  }
  if (!QFileInfo(rtfFile).isFile()) {
    SetError(errorText, Reason(rsNoRtfFile).arg(QDir::toNativeSeparators(rtfFile)));
    return false;
  }
  QTemporaryDir work(QDir::tempPath() + QStringLiteral("/plovit-rtfpdf-XXXXXX"));
  if (!work.isValid()) {
    error = true;
    SetError(errorText, Reason(rsNoWorkFolder).arg(work.errorString()));
    return false;
  }
  // The converter names its output after the input and picks the reader by
  // the extension: convert a copy with a known name.
  const QString rtfPath = work.filePath(QStringLiteral("document.rtf"));
  if (!QFile::copy(rtfFile, rtfPath)) {
    error = true;
    SetError(errorText, Reason(rsRtfNotCopied).arg(QDir::toNativeSeparators(rtfFile)));
    return false;
  }
  bool createError = false;
  const bool ok = ConvertInto(rtfPath, work.path(), pdfFile, writeSync, keepGoing, createError, errorText);
  if (!ok) error = true;
  return ok;
}

void TOfficeConverter::SeedNewProfile(const QString& profileDir) { SeedProfile(profileDir); }

}  // namespace plovit::documents
