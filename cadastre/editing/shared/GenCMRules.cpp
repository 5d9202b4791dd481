#include "GenCMRules.h"
#include "LangLine.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "FisUtil.h"
#include "LstInteger.h"

namespace plovit::cadastre::editing {

QString CMColCaption(int col) {
  static const char* const kCaptions[] = {
      "",
      "Identif. entitate polilinie",
      "Număr lucrare",
      "Suprafaţa parcelei\r\n(mp) ",
      "Suprafaţa din acte\r\n(mp) ",
      "Strada",
      "Număr poştal",
      "Tarla",
      "Parcela",
      "Număr titlu de proprietate",
      "DESCRIEREA\r\nIMOBILELOR",
      "TITULARI/\r\nPERSOANE",
      "ACTE",
      "Informaţii suplimentare lucrare",
      "Informaţii dosar eTerra",
      "Observaţii de lucru",
      "Mesaje acceptate",
  };
  if (col < 0 || col >= int(std::size(kCaptions))) return {};
  return QString::fromUtf8(kCaptions[col]);
}

int CMColWidth(int col) {
  static const int kWidths[] = {29, 50, 45, 62, 62, 90, 42, 35, 80, 90, 120, 120, 120, 90, 120, 100, 44};
  return col >= 0 && col < int(std::size(kWidths)) ? kWidths[col] : 0;
}

QString GetColCaptionLine(const QString& caption) {
  QString s = caption;
  s.remove(QStringLiteral("-\r\n"));
  s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  s.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  static const QRegularExpression blanks(QStringLiteral(" {2,}"));
  s.replace(blanks, QStringLiteral(" "));
  return s.trimmed();
}

bool AcceptedMsgListHas(const QString& cellText, QChar sep, int number) {
  if (number <= 0 || cellText.isEmpty()) return false;
  TIntegerList l;
  l.LoadFromCsvString(cellText, sep, false, true);
  for (int i = 0; i < l.Count(); ++i)
    if (l.GetInteger(i) == number) return true;
  return false;
}

QString CMTitleText(const QString& autName, const QString& uatName, const QString& destName,
                    const QString& locName) {
  const QString dots = QStringLiteral("...");
  QString uat = dots;
  if (!uatName.isEmpty()) {
    uat = uatName;
    if (!destName.isEmpty()) uat += QStringLiteral(", ") + destName;
    if (!locName.isEmpty()) uat += QStringLiteral(", Loc. ") + locName;
  }
  return QStringLiteral("☼   %1 %2   ☼   UAT %3   ☼")
      .arg(LangLine(6818, "Autorizat:"), autName.isEmpty() ? dots : autName, uat);
}

QStringList CMHandOverArgs(const TCMStartInfo& info) {
  const auto orBlank = [](const QString& s) { return s.isEmpty() ? QStringLiteral(" ") : s; };
  return {QStringLiteral("GCM"),       QString::number(info.cadWindow), orBlank(info.fontDir),
          orBlank(info.drawingFile), info.cadKind,                      info.cadVersion,
          QStringLiteral("0"),         QStringLiteral("T")};
}

QRect TCMWindowPlacement::Toggle(TButton button, bool down, const QRect& current, const QRect& monitor,
                                 const QRect& workArea) {
  FDown[button] = down;
  if (!down) {
    if (FLastRectSelf.isEmpty()) return {};
    const QRect back = FLastRectSelf;
    FLastRectSelf = QRect();
    return back;
  }
  // One placement at a time: the other buttons go up (state only).
  for (int b = 0; b < 3; ++b)
    if (b != button) FDown[b] = false;
  if (FLastRectSelf.isEmpty()) FLastRectSelf = current;
  switch (button) {
    case wpLeft:
      return QRect(monitor.left(), monitor.top(), current.width(), workArea.height());
    case wpRight:
      return QRect(monitor.left() + workArea.width() - current.width(), monitor.top(), current.width(),
                   workArea.height());
    case wpFront:
      return QRect(monitor.left() + monitor.width() - current.width(), monitor.top(), current.width(),
                   FLastRectSelf.height());
  }
  return {};
}

namespace {

// 1 for a ".CMxml" name, 2 for a ".CMxmz" one, 0 for another.
int CMWorkFileKind(const QString& name) {
  const QString ext = QFileInfo(name).suffix().toUpper();
  return ext == QStringLiteral("CMXML") ? 1 : ext == QStringLiteral("CMXMZ") ? 2 : 0;
}

}  // namespace

int CMOpenFilterIndex(int last, const QString& proposed) {
  const int idx = last >= 1 && last <= 3 ? last : 1;
  const int kind = proposed.isEmpty() ? 0 : CMWorkFileKind(proposed);
  return idx != 1 && kind > 0 ? kind + 1 : idx;
}

int CMSaveFilterIndex(int last, const QString& proposed) {
  const int kind = proposed.isEmpty() ? 0 : CMWorkFileKind(proposed);
  if (kind > 0) return kind;
  return last == 2 ? 2 : 1;
}

TCMOpenProposal CMOpenProposal(const QString& curFile, const QString& workDir, const QString& lastOpen,
                               const QString& fromDrawing) {
  TCMOpenProposal p;
  QString file;
  if (!curFile.isEmpty())
    file = curFile;
  else if (!fromDrawing.isEmpty() && QFileInfo(fromDrawing).isFile())
    file = fromDrawing;
  else if (!lastOpen.isEmpty() && QFileInfo(lastOpen).isFile())
    file = lastOpen;
  p.dir = NearestExistingDir(workDir);
  if (file.isEmpty()) return p;
  const QFileInfo fi(file);
  const bool inDir = !p.dir.isEmpty() && QDir(p.dir).absolutePath() == fi.absolutePath();
  p.file = inDir ? fi.fileName() : fi.absoluteFilePath();
  return p;
}

TCMOpenProposal CMSaveProposal(const QString& workDir, const QString& curFile, const QString& fromDrawing,
                               const QString& drawingFile, qint64 cadWindow) {
  TCMOpenProposal p;
  p.dir = workDir;
  const QString file = !fromDrawing.isEmpty() ? fromDrawing : curFile;
  if (!file.isEmpty()) {
    const QFileInfo fi(file);
    p.dir = fi.absolutePath();
    p.file = fi.fileName();
  } else if (!drawingFile.trimmed().isEmpty() && cadWindow != 0) {
    p.dir = NearestExistingDir(QFileInfo(drawingFile.trimmed()).absolutePath());
  }
  return p;
}

}  // namespace plovit::cadastre::editing
