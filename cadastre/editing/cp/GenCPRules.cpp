#include "GenCPRules.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <cmath>

#include "CodesVUD.h"

namespace plovit::cadastre::editing {

QStringList CPOperTypeCaptions() {
  QStringList list;
  for (int i = 0; i < kCPOperTypeCount; ++i) list << CodeText(ctOperType, i, 0);
  return list;
}

QString CPOperTypeXmlCode(int index) {
  if (index < 0 || index >= kCPOperTypeCount) return QString();
  return CodeText(ctOperType, index, 1);
}

TCPOperTypeEffects CPOperTypeEffects(int index) {
  TCPOperTypeEffects e;
  e.noteVisible = index == 10;
  e.lotIniVisible = !e.noteVisible;
  e.lotIniEnabled = index == 2;
  e.drawReleveuEnabled = index >= 0 && index < 255 && IsOperTypeOnUI(uint8_t(index));
  return e;
}

QString CanonicalCPName(const QString& fileName) {
  if (fileName.isEmpty()) return QString();
  const QFileInfo fi(fileName);
  const QString canonical = fi.canonicalFilePath();
  if (!canonical.isEmpty()) return canonical;
  // A file that does not exist (yet): its folder made canonical, the name kept.
  const QString dir = QFileInfo(fi.absolutePath()).canonicalFilePath();
  return QDir::cleanPath((dir.isEmpty() ? fi.absolutePath() : dir) + QLatin1Char('/') + fi.fileName());
}

TCPMsgAnswer DispatchCPCopyData(quint64 code, const QString& text, const QString& curFileCP) {
  static const struct {
    const char* text;
    TCPMsgAction action;
  } answers[] = {{"CFG_SAVED", TCPMsgAction::CfgSaved},
                 {"CFG_LOADED", TCPMsgAction::CfgLoaded},
                 {"CMD_CANCEL", TCPMsgAction::CmdCancel},
                 {"FILE_SAVED", TCPMsgAction::FileSaved},
                 {"POLY_SAVED", TCPMsgAction::PolySaved},
                 {"POLY_AREA", TCPMsgAction::PolyArea}};
  for (const auto& a : answers)
    if (text == QLatin1String(a.text)) return {a.action, qint64(code)};
  if (code == kCPCodeAskFile) {
    const bool holds =
        !text.isEmpty() && !curFileCP.isEmpty() && CanonicalCPName(text) == CanonicalCPName(curFileCP);
    return holds ? TCPMsgAnswer{TCPMsgAction::HoldsFile, qint64(kCPCodeHoldFile)}
                 : TCPMsgAnswer{TCPMsgAction::None, qint64(kCPCodeAskFile)};
  }
  return {TCPMsgAction::None, qint64(code)};
}

QString CPCaption(const QString& base, const QString& file, const QString& name, const QString& serNr,
                  bool modified) {
  QString c = base;
  if (!file.isEmpty()) c += QStringLiteral(" [") + QFileInfo(file).fileName() + QLatin1Char(']');
  if (!name.isEmpty() && !serNr.isEmpty())
    c += QStringLiteral(" - [Autorizat: ") + name + QStringLiteral(", ") + serNr + QLatin1Char(']');
  if (modified) c += QLatin1Char('*');
  return c;
}

TCPFileKind CPFileKindOf(const QString& fileName) {
  const QString ext = QFileInfo(fileName).suffix().toUpper();
  if (ext == QLatin1String("CP")) return TCPFileKind::CP;
  if (ext == QLatin1String("CPXML")) return TCPFileKind::CPxml;
  if (ext == QLatin1String("CGXML")) return TCPFileKind::CGxml;
  return TCPFileKind::None;
}

namespace {
QString WithSuffix(const QString& file, const QString& ext) {
  const QFileInfo fi(file);
  const QString base = fi.completeBaseName();
  const QString dir = fi.path();
  return (dir == QLatin1String(".") && !file.startsWith(QLatin1String("./")) ? QString() : dir + QLatin1Char('/')) +
         base + ext;
}
}  // namespace

QString CPEditName(const QString& readFile) {
  switch (CPFileKindOf(readFile)) {
    case TCPFileKind::CP:
      return WithSuffix(readFile, QStringLiteral(".cpxml"));
    case TCPFileKind::CGxml:
      return WithSuffix(readFile, QStringLiteral(".CPxml"));
    default:
      return readFile;
  }
}

QString CPBackupName(const QString& file) { return WithSuffix(file, QStringLiteral(".CPbak")); }

QString FirstCPDropFile(const QStringList& names) {
  for (const QString& n : names) {
    if (n.isEmpty() || n.size() > 1024) continue;
    if (CPFileKindOf(n) != TCPFileKind::None && QFileInfo(n).isFile()) return n;
  }
  return QString();
}

namespace {
const QDate kDayZero(1899, 12, 30);
}

double CPDateToDays(int year, int month, int day) {
  const QDate d(year, month, day);
  return d.isValid() ? double(kDayZero.daysTo(d)) : 0.0;
}

QString CPDaysToText(double days) {
  if (std::fabs(days) < 1e-8) return QString();
  return kDayZero.addDays(qint64(std::floor(days))).toString(QStringLiteral("dd.MM.yyyy"));
}

double CPTextToDays(const QString& text) {
  const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
  return d.isValid() ? double(kDayZero.daysTo(d)) : 0.0;
}

double CPToday() { return double(kDayZero.daysTo(QDate::currentDate())); }

}  // namespace plovit::cadastre::editing
