#include "GenCMDocFolders.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "AttribInterpret.h"
#include "DocModels.h"
#include "FileDocCad.h"
#include "FileNames.h"
#include "GenCMBatch.h"
#include "Imobile.h"
#include "MyIniFis.h"
#include "PadRun.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::gui {

namespace {

constexpr char kGenSection[] = "GridFilesGenProg";
constexpr char kModelsSection[] = "GridFilesDocsModels";
constexpr int kGenRows = 9;

QString WithSlash(const QString& dir) {
  const QString d = QDir::cleanPath(dir);
  return d.endsWith(u'/') ? d : d + u'/';
}

}  // namespace

QStringList CollectDocFoldersCM(const TWorkRowStore& rows, int from, int to, const TCMDocFoldersIn& in) {
  QStringList out;
  const auto add = [&out](const QString& dir) {
    if (dir.trimmed().isEmpty()) return;
    const QString d = WithSlash(dir);
    if (!out.contains(d)) out << d;
  };
  const TIniFis ini(in.iniFile, true);
  const QDate date = in.dataLucr > 0 ? QDate(1899, 12, 30).addDays(qint64(in.dataLucr)) : QDate();
  TCMPlanIn plan;
  plan.CaleLucr = in.caleLucr;
  plan.Opt = in.opt;
  plan.AddCategFol = in.addCategFol;
  plan.SirSup = in.sirSup;
  plan.Siruta = in.siruta;
  plan.NumeUAT = in.numeUAT;
  plan.DataLucr = date;
  from = std::max(from, rows.FixedRows());
  to = std::min(to, rows.RowCount() - 1);
  for (int r = from; r <= to; ++r) {
    TCMRowData d;
    if (!LoadRowDataCM(rows, r, false, false, TLstOmitErr{}, in.dataLucr, d)) continue;
    const std::vector<TCMPlanRow> p = MakeBatchPlanCM(rows, r, r, plan);
    if (p.empty()) continue;
    QString folder = p.front().Folder;
    // Made when missing; a folder that cannot be made gives the works folder.
    if (!QDir().mkpath(folder)) folder = WithSlash(in.caleLucr);
    add(folder);
    const QString nr = rows.Cell(wcIdTeren, r).trimmed();
    TAttribInterpret ai(in.aut, &d.Persons, &d.Deeds, &d.Imobile, nr, QString(), in.footnote, d.Imobile.FOperType,
                        in.dataLucr, in.addCategFol, in.addTarPar, in.addExtrav, in.addIntrav, 2, d.InfoSupl);
    ai.SetIniFileName(in.iniFile);
    ai.LoadAllAtribFromIniFile();
    // The PAD drawing and its annex, as the PAD options name them (none when not saved).
    const QString workFile = d.InfoSupl.NrLucr + QStringLiteral(".cpxml");
    for (int pad = 0; pad <= 1; ++pad) {
      const QString file = GetPadOutputFileNameIni(
          in.iniFile, pad, pad == 0 ? QStringLiteral(".dxf") : QStringLiteral(".pdf"),
          pad == 0 ? QStringLiteral("Desen PAD") : QStringLiteral("Anexa PAD"), folder, workFile, ai, 0, false, false,
          false);
      if (!file.isEmpty()) add(QFileInfo(file).absolutePath());
    }
    // The generated files whose row says "Da".
    const auto& defaults = DefaultFilesGenProg();
    const QString gen = QLatin1String(kGenSection);
    for (int i = 1; i <= kGenRows; ++i) {
      const TItemFileGenProg& def = defaults[size_t(i - 1)];
      const QString n = QString::number(i);
      if (ini.ReadString(gen, QStringLiteral("Save") + n, def.Save) != QLatin1String("Da")) continue;
      const QString type = ini.ReadString(gen, QStringLiteral("FileType") + n, def.FileType);
      const QString dir = ini.ReadString(gen, QStringLiteral("Dir") + n, def.Folder).trimmed();
      const QString format = ini.ReadString(gen, QStringLiteral("Format") + n, def.Format);
      const QString name = GetNameFisGenProg(ai, d.InfoSupl.NrLucr + QStringLiteral(".cpxml"), type,
                                             GetFilteredFileName(ai, QString(), format));
      add(QFileInfo(folder + (dir.isEmpty() ? QString() : dir + u'/') + name).absolutePath());
    }
    // The document models of the row's operation type whose save says "Da".
    if (d.Imobile.FOperType >= 0) {
      const TLstFileModel models = ReadModelFilesSection(ini, QLatin1String(kModelsSection), d.Imobile.FOperType,
                                                         in.saveCerInfo, in.saveVecPV, in.saveCerCU, in.saveCerEA);
      for (const TItemFileModel& m : models) {
        if (m.Save != QLatin1String("Da")) continue;
        const QString name = GetFilteredFileName(ai, QFileInfo(m.FileName).completeBaseName(), m.Format);
        add(QFileInfo(folder + (m.Folder.isEmpty() ? QString() : m.Folder + u'/') + name + u'.' +
                      QFileInfo(m.FileName).suffix())
                .absolutePath());
      }
    }
  }
  return out;
}

}  // namespace plovit::cadastre::gui
