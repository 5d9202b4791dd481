#include "CadWindow.h"

#include "Registry.h"
#include "ShellOpen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QThread>
#include <algorithm>

namespace plovit {

WindowHandle CadWndParam = 0;
WindowHandle CadMainWnd = 0;
quint8 CadKind = kCadKindUnknown;
qint32 CadVersion = 0;

namespace {

struct TextCode {
  const char* text;
  qint32 code;
};

// Dated titles of kind 0, tested in this order on the upper-cased title.
constexpr TextCode kTitleYears[] = {
    {"AUTOCAD 2025", 250000}, {"AUTOCAD 2024", 240300}, {"AUTOCAD 2023", 240200},
    {"AUTOCAD 2022", 240100}, {"AUTOCAD 2021", 240000}, {"AUTOCAD 2020", 230100},
    {"AUTOCAD 2019", 230000}, {"AUTOCAD 2018", 220000}, {"AUTOCAD 2017", 210000},
    {"AUTOCAD 2015", 200000}};

// Release keys of kind 0 under the current user's root, tested in this order.
constexpr TextCode kRegistryReleases[] = {
    {"R25.0", 250000}, {"R24.0", 240300}, {"R23.0", 240200}, {"R22.0", 240100}, {"R21.0", 240000},
    {"R20.0", 230100}, {"R19.0", 230000}, {"R18.0", 220000}, {"R17.0", 210000}, {"R15.0", 200000}};

constexpr const char* kKindKeys[] = {"\\Software\\Autodesk\\AutoCAD", "\\Software\\Bricsys\\BricsCAD",
                                     "\\Software\\ZWSOFT\\ZWCAD", "\\Software\\Gstarsoft\\GstarCAD"};


QString ProcessExeName(qint64 pid) {
  if (pid <= 0) return {};
  const QString target = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
  if (!target.isEmpty()) return QFileInfo(target).fileName();
  QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
  if (comm.open(QIODevice::ReadOnly)) return QString::fromUtf8(comm.readAll()).trimmed();
  return {};
}

// The window's program is the one of the table: its executable has that
// name (with or without ".exe"), or it is the CAD host's main window.
bool ProgramMatches(const WindowInfo& info, const QString& exeName) {
  if (info.className == QLatin1String(kCadHostWindowClass)) return true;
  const QString want = exeName.toUpper();
  const QString have = ProcessExeName(info.pid).toUpper();
  if (have.isEmpty()) return false;
  if (have == want) return true;
  return want.endsWith(QLatin1String(".EXE")) && have == want.chopped(4);
}

// The registry key exists: some section of the registry file is the key or
// lies below it.
bool RegistryKeyExists(const QString& keyPath) {
  QFile f(RegistryFile());
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray data = f.readAll();
  const auto enc = QStringConverter::encodingForData(data);
  QStringDecoder decoder(enc.value_or(QStringConverter::Utf8));
  const QString text = decoder.decode(data);
  const QString key = keyPath.toUpper();
  for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
    line = line.trimmed();
    if (line.size() < 2 || line.front() != QLatin1Char('[') || line.back() != QLatin1Char(']')) continue;
    QString section = line.mid(1, line.size() - 2).trimmed().toString().toUpper();
    section.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (section == key || section.startsWith(key + QLatin1Char('\\'))) return true;
  }
  return false;
}

struct Edges {
  int left, top, right, bottom;
  QRect ToRect() const { return QRect(left, top, right - left, bottom - top); }
};
Edges EdgesOf(const QRect& r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }

}  // namespace

const QStringList& CadTitleWords() {
  static const QStringList words = {"AutoCAD", "BricsCAD", "ZwCAD", "GstarCAD", "Civil 3D", "Revit"};
  return words;
}

const QStringList& CadExeNames() {
  static const QStringList names = {"acad.exe", "bricscad.exe", "ZWCAD.exe", "gcad.exe", "acad.exe", "acad.exe"};
  return names;
}

void SetCadWndFromParam(const QString& text) {
  bool ok = false;
  const quint64 v = text.toULongLong(&ok, 10);
  // toULongLong accepts a leading "+" and blanks: the parameter is digits only.
  const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
  CadWndParam = ok && digits ? v : 0;
}

WindowHandle GetCadWnd() {
  if (CadMainWnd && IsWindow(CadMainWnd)) return CadMainWnd;
  if (CadWndParam && IsWindow(CadWndParam)) return CadWndParam;
  return 0;
}

void PumpCadMessages(int waitMs) {
  QElapsedTimer clock;
  clock.start();
  do {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
    const int left = waitMs - static_cast<int>(clock.elapsed());
    ProcessBusMessages(std::clamp(left, 0, 10));
  } while (clock.elapsed() < waitMs);
}

WindowHandle FindTopWindowByTitleAndExe(WindowHandle exclude, const QStringList& titleWords,
                                        const QStringList& exeNames, const QString& alsoWord) {
  if (titleWords.size() != exeNames.size()) return 0;
  const QString also = alsoWord.toUpper();
  for (const WindowInfo& info : EnumBusWindows()) {
    if (info.title.isEmpty() || info.handle == exclude || !info.visible) continue;
    const QString title = info.title.left(256).toUpper();
    if (!also.isEmpty() && !title.contains(also)) continue;
    for (int i = 0; i < titleWords.size(); ++i)
      if (title.contains(titleWords[i].toUpper()) && ProgramMatches(info, exeNames[i])) return info.handle;
  }
  return 0;
}

WindowHandle FindCadMainWindow(WindowHandle exclude) {
  return FindTopWindowByTitleAndExe(exclude, CadTitleWords(), CadExeNames());
}

WindowHandle FindCadWindowOfFile(WindowHandle exclude, const QString& drawingFile) {
  const QFileInfo fi(drawingFile);
  if (fi.fileName().isEmpty()) return 0;
  if (WindowHandle w = FindTopWindowByTitleAndExe(exclude, CadTitleWords(), CadExeNames(), fi.fileName())) return w;
  if (fi.completeBaseName().isEmpty()) return 0;
  return FindTopWindowByTitleAndExe(exclude, CadTitleWords(), CadExeNames(), fi.completeBaseName());
}

std::vector<WindowHandle> FindCadWindowsOfFile(WindowHandle exclude, const QString& drawingFile) {
  std::vector<WindowHandle> out;
  const QFileInfo fi(drawingFile);
  if (fi.fileName().isEmpty()) return out;
  const QStringList words = CadTitleWords(), exes = CadExeNames();
  if (words.size() != exes.size()) return out;
  for (const QString& name : {fi.fileName(), fi.completeBaseName()}) {
    if (name.isEmpty()) continue;
    const QString also = name.toUpper();
    for (const WindowInfo& info : EnumBusWindows()) {
      if (info.title.isEmpty() || info.handle == exclude || !info.visible) continue;
      if (std::find(out.begin(), out.end(), info.handle) != out.end()) continue;
      const QString title = info.title.left(256).toUpper();
      if (!title.contains(also)) continue;
      for (int i = 0; i < words.size(); ++i)
        if (title.contains(words[i].toUpper()) && ProgramMatches(info, exes[i])) {
          out.push_back(info.handle);
          break;
        }
    }
  }
  return out;
}

bool CadWindowIsAvailable(WindowHandle exclude) {
  bool available = CadWndParam && IsWindow(CadWndParam);
  if (!available) {
    if (!CadMainWnd || !IsWindow(CadMainWnd)) CadMainWnd = FindCadMainWindow(exclude);
    available = CadMainWnd && IsWindow(CadMainWnd);
  }
  if (available && CadKind == kCadKindUnknown) CadKind = GetCadKindFromRegistry(GetCadWnd());
  if (available && CadKind == 1 && CadVersion == 0) CadVersion = GetCadVersion(GetCadWnd());
  return available;
}

bool StartCadWithFile(WindowHandle exclude, const QString& fileName, WindowHandle& found, int waitMs) {
  found = 0;
  if (!OpenLocalPath(fileName)) return false;
  QElapsedTimer clock;
  clock.start();
  found = FindCadWindowOfFile(exclude, fileName);
  while (!found && clock.elapsed() < waitMs) {
    PumpCadMessages(50);
    found = FindCadWindowOfFile(exclude, fileName);
  }
  return true;
}

// ---- identification --------------------------------------------------------

quint8 CadKindFromTitle(const QString& title) {
  const QString upper = title.toUpper();
  if (title.startsWith(QLatin1String("Autodesk"), Qt::CaseInsensitive)) {
    if (CadVersion == 0) {
      for (const auto& y : kTitleYears)
        if (upper.contains(QLatin1String(y.text))) {
          CadVersion = y.code;
          break;
        }
    }
    return 0;
  }
  const QStringList& words = CadTitleWords();
  for (int kind = 0; kind < 4; ++kind)
    if (title.startsWith(words[kind], Qt::CaseInsensitive)) return static_cast<quint8>(kind);
  if (upper.contains(words[4].toUpper()) || upper.contains(words[5].toUpper())) return 0;
  return kCadKindUnknown;
}

quint8 GetCadKindFromTitle(WindowHandle window) {
  const auto info = window ? BusWindowInfo(window) : std::nullopt;
  if (!info) return kCadKindUnknown;
  return CadKindFromTitle(info->title.left(256));
}

quint8 GetCadKindFromRegistry(WindowHandle window) {
  if (!window) window = FindCadMainWindow(0);
  const quint8 kind = GetCadKindFromTitle(window);
  if (kind != kCadKindUnknown) return kind;
  const QString root = QStringLiteral("HKEY_CURRENT_USER");
  const QString first = root + QLatin1String(kKindKeys[0]);
  if (RegistryKeyExists(first)) {
    if (CadVersion == 0)
      for (const auto& r : kRegistryReleases)
        if (RegistryKeyExists(first + QLatin1Char('\\') + QLatin1String(r.text))) {
          CadVersion = r.code;
          break;
        }
    return 0;
  }
  for (int k = 1; k < 4; ++k)
    if (RegistryKeyExists(root + QLatin1String(kKindKeys[k]))) return static_cast<quint8>(k);
  return kCadKindUnknown;
}

qint32 CadVersionFromFolderName(const QString& folderName) {
  auto has = [&](int n) { return folderName.contains(QStringLiteral("V%1").arg(n), Qt::CaseInsensitive); };
  qint32 version = 0;
  for (int n = 23; n >= 16; --n)
    if (has(n)) {
      version = n * 10000;
      break;
    }
  for (int n = 24; n <= 40; ++n)
    if (has(n)) {
      version = n * 10000;
      break;
    }
  return version;
}

qint32 GetCadVersion(WindowHandle window) {
  if (CadVersion >= 1) return CadVersion;
  const auto info = window ? BusWindowInfo(window) : std::nullopt;
  if (!info || info->pid <= 0) return 0;
  const QString image = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(info->pid));
  if (image.isEmpty()) return 0;
  return CadVersionFromFolderName(QFileInfo(QFileInfo(image).absolutePath()).fileName());
}

bool IsCadKind1BeforeRelease23() { return CadKind == 1 && CadVersion < 230000; }

QString CadSelectCommand() {
  const QString select = QStringLiteral("._SELECT"), pselect = QStringLiteral("._PSELECT");
  if (CadKind == 1) return select;
  if (CadKind != 0) return pselect;
  if (CadVersion <= 0) return select;
  if (CadVersion < 210000) return pselect;
  if (CadVersion < 240000) return select;
  return pselect;
}

namespace {
QString PaperName(int driverIndex, const char* size) {
  if (driverIndex == 4) return QString::fromLatin1(size);
  const QString mm = QString::fromLatin1(size[1] == '4' ? "(210.00 x 297.00 MM)" : "(297.00 x 420.00 MM)");
  if (driverIndex == 0 && CadVersion > 0 && CadVersion <= 170200)
    return QStringLiteral("ISO expand %1 %2").arg(QLatin1String(size), mm);
  return QStringLiteral("ISO full bleed %1 %2").arg(QLatin1String(size), mm);
}
}  // namespace

QString GetPaperNameA4(int driverIndex) { return PaperName(driverIndex, "A4"); }
QString GetPaperNameA3(int driverIndex) { return PaperName(driverIndex, "A3"); }

const PdfPlotDriver PdfPlotDrivers[5] = {{"DWG to PDF.pc3", "Driver AutoCAD"},
                                         {"Print As PDF.pc3", "Driver BricsCAD"},
                                         {"DWG to PDF.pc5", "Driver ZwCAD"},
                                         {"DWG To PDF.pc3", "Driver GstarCAD"},
                                         {"Microsoft Print to PDF", "Driver Windows"}};

QString PdfDriverDescription(const QString& plotConfig) {
  for (const auto& d : PdfPlotDrivers)
    if (plotConfig.compare(QLatin1String(d.config), Qt::CaseInsensitive) == 0) return QString::fromLatin1(d.description);
  return {};
}

bool CadTitleHasWideFrame(const QString& title) {
  const quint8 kind = CadKindFromTitle(title);
  if (kind >= 1 && kind <= 3) return true;
  if (kind != 0) return false;
  for (const char* year : {"2017 - ", "2018 - ", "2019 - ", "2020 - ", "2021 - "})
    if (title.contains(QLatin1String(year))) return true;
  return false;
}

bool CadHasWideFrame(WindowHandle window) {
  const auto info = window ? BusWindowInfo(window) : std::nullopt;
  return info && CadTitleHasWideFrame(info->title.left(256));
}

// ---- tiling -----------------------------------------------------------------

CadTiling TileFormBesideCad(const QRect& workArea, const QRect& cadRect, bool wideFrame, int cadFrame,
                            const QRect& savedForm, bool formFrameFlag, int formFrame, int minFormWidth) {
  const int f = wideFrame ? cadFrame : 0;
  const int o = formFrameFlag ? formFrame : 0;
  const Edges wa = EdgesOf(workArea);
  const int waWidth = wa.right - wa.left;
  const qint64 W = cadRect.width() - 2 * f;
  const qint64 g = savedForm.width();
  const qint64 h = g + W;
  const int l = h > 0 ? static_cast<int>(waWidth * W / h) : 0;
  const int m = h > 0 ? static_cast<int>(waWidth * g / h) : 0;
  Edges cad = wa;
  cad.right = cad.left + l;
  if (wideFrame) {
    cad.left += 1 - f;
    cad.right = cad.left + 2 * f + l - 1;
    cad.bottom += f - 4;
  }
  Edges form = wa;
  if (formFrameFlag) {
    form.left += l - o + 1;
    form.right = form.left + m + 2 * o - 1;
    form.bottom += o - 2;
  } else {
    form.left += l;
    form.right = form.left + m;
  }
  if (form.right - form.left < minFormWidth) {
    form.left = wa.right - minFormWidth + o;
    form.right = form.left + minFormWidth;
    cad.right = form.left + f + o + (wideFrame ? 1 : 0);
  }
  return {cad.ToRect(), form.ToRect()};
}

CadTiling TileFormBelowCad(const QRect& workArea, const QRect& cadRect, bool wideFrame, int cadFrame,
                           const QRect& savedForm, bool formFrameFlag, int formFrame) {
  const int f = wideFrame ? cadFrame : 0;
  const int o = formFrameFlag ? formFrame : 0;
  const Edges wa = EdgesOf(workArea);
  const int half = (wa.bottom - wa.top) / 2;
  const int F = std::max(cadRect.width(), savedForm.width());
  Edges cad = wa;
  if (wideFrame) {
    cad.left += 1 - f;
    cad.right = cad.left + F + 2 * f - 2;
    cad.bottom = cad.top + f + half;
  } else {
    cad.right = cad.left + F;
    cad.bottom = cad.top + half;
  }
  Edges form = wa;
  if (formFrameFlag) {
    form.left += 1 - o;
    form.right = form.left + F + 2 * o - 2;
    form.top += half;
    form.bottom = form.top + o + half - 2;
  } else {
    form.right = form.left + F;
    form.top += half;
    form.bottom = form.top + half;
  }
  return {cad.ToRect(), form.ToRect()};
}

bool WinCadBringToTop() {
  const WindowHandle cad = GetCadWnd();
  if (!cad) return false;
  RestoreWindowIfMinimized(cad);
  return RequestActivateWindow(cad);
}

}  // namespace plovit
