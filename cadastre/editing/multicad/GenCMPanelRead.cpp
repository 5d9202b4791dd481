#include "GenCMPanelRead.h"

#include <QDate>
#include <QFileInfo>

#include "CodesVUD.h"
#include "FisUtil.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "GenValueOptVUD.h"
#include "VudGlobals.h"

namespace plovit::cadastre::editing {

namespace {
const QDate kDayZero(1899, 12, 30);
}

double CMDateSerial(const QString& text) {
  const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
  return d.isValid() ? double(kDayZero.daysTo(d)) : 0;
}

QString CMDateText(double serial) {
  return kDayZero.addDays(qint64(serial)).toString(QStringLiteral("dd.MM.yyyy"));
}

TCMDocFoldersIn CMDocFoldersIn(const TCMPanel& panel, const TPersAut& aut, const QString& iniFile,
                               const QString& works) {
  TCMDocFoldersIn in;
  in.caleLucr = works;
  in.opt = GenValueOptVUD.OptCadMulti;
  in.sirSup = panel.SirSup;
  in.siruta = panel.Siruta;
  in.numeUAT = panel.NumeUAT;
  in.dataLucr = panel.DataLucr;
  in.aut = aut;
  in.iniFile = iniFile;
  in.doc = CMDocOpts(GenValueOptVUD);
  return in;
}

TCMDocFoldersIn CMDocFoldersIn(const TCMPanel& panel, TCMEditor& editor, const QString& works) {
  return CMDocFoldersIn(panel, editor.Document().WorkFile().Info().PersAut, editor.Files().optFile, works);
}

QString CMMdbPath(const QString& workFile, const QString& mdbText) {
  // The folder of the open work file, as the option check takes it.
  const QString dir = workFile.isEmpty() ? QString() : DirWithSlash(QFileInfo(workFile).absolutePath());
  return PrependIfNoDrive(dir, mdbText.trimmed());
}

QString CMNearestExistingDir(const QString& dir, const QString& otherwise) {
  QString d = dir.isEmpty() ? otherwise : dir;
  while (!d.isEmpty() && !QFileInfo(d).isDir()) {
    const QString up = QFileInfo(d).absolutePath();
    if (up == d) break;
    d = up;
  }
  return d;
}

int AskOverwriteDocCM(const QString& file, bool confirm) {
  if (confirm && QFileInfo::exists(file)) return AskOverwriteFile(file, true, false);
  return CheckFileWritable(file, 0, false) ? int(mrYes) : int(mrNo);
}

QStringList CMCategFolItems() {
  QStringList items;
  for (int i = 0; i < CodeTableSize(ctCategFol); ++i)
    items << CodeText(ctCategFol, i, 1) + QStringLiteral(" - ") + CodeText(ctCategFol, i, 2);
  return items;
}

QString CMCategFolCode(int index) {
  return index >= 0 && index < CodeTableSize(ctCategFol) ? CodeText(ctCategFol, index, 1) : QString();
}

int CMFirstPropOfOper(uint8_t operType) {
  if (operType == kCodeNone) return -1;
  const QString name = CodeText(ctOperType, operType, 0);
  static const char* const kNew[] = {"Prima înregistrare imobil", "Recepţie tehnică", "Recepţie PAD pentru scriere TP"};
  static const char* const kOld[] = {"Actualizare date imobil", "Actualizare date UI", "Apartamentare",
                                     "Dezmembrare imobil",      "Prima înregistrare UI", "Reapartamentare",
                                     "Rectificare"};
  for (const char* n : kNew)
    if (name == QString::fromUtf8(n)) return 1;
  for (const char* n : kOld)
    if (name == QString::fromUtf8(n)) return 0;
  return -1;
}

QString CMDocFinFormat(const QString& optFile) {
  return IniReadValue(optFile, QStringLiteral("VUD options"), QStringLiteral("FisDocFin"),
                      QStringLiteral("Documentatie (TOT_NUME_FIS)"))
      .toString();
}

}  // namespace plovit::cadastre::editing
