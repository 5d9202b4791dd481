#include "RunUpdate.h"

#include <QCoreApplication>

#include "CommandTable.h"
#include "FctStr.h"
#include "FisWebAdr.h"
#include "FormPlace.h"
#include "FrmMsgUpdate.h"
#include "MyIniFis.h"
#include "PlovitVersion.h"
#include "ProgramPaths.h"
#include "RunMainForm.h"

namespace plovit::app {

namespace {

const QString kSection = QStringLiteral("General setting");
const QString kIntervalKey = QStringLiteral("UpdateCheckDays");
const QString kLastCheckKey = QStringLiteral("UpdateLastCheck");
// The start of a run waits this long for the update service at most.
constexpr int kStartQueryTimeoutMs = 5000;

QString InstalledVersion() {
  return QStringLiteral("%1.%2.%3.%4").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRelease).arg(kVersionBuild);
}

void PrepareDialog(const QString& iniFileName) {
  update::UpdateSettingsFile = iniFileName;
  update::UpdateWhatsNewTemplate = GetWebAdr(WebAdrWhatsNew);
  update::UpdateRestartFlag = false;
}

}  // namespace

int RunUpdate(frame::RunValues&) {
  // The dialog's texts were read with the shared texts at start-up.
  PrepareDialog(frame::DerivePaths(QCoreApplication::applicationFilePath()).iniFileName);
  update::TFormMsgUpdate dlg;
  update::TUpdateOffer offer;
  // No offer (no address, no answer) shows the up-to-date state, never empty
  // labels with an Install button.
  if (!update::QueryUpdateOffer(ReadWebAdr(QStringLiteral("UpdateOfferUrl"), QString()), offer))
    offer = update::TUpdateOffer();
  dlg.SetAllValues(offer);
  frame::MakeRunMainForm(&dlg, QStringLiteral("TFormMsgUpdate"));
  dlg.exec();
  return 0;
}

TUpdateCheckResult StartUpdateCheck(const QString& iniFileName, const QDate& today, const QString& installedVersion,
                                    TUpdateOfferQuery query, TUpdateDialogShow show) {
  TUpdateCheckResult result;
  int interval = IniReadValue(iniFileName, kSection, kIntervalKey, 7).toInt();
  if (interval == 0) interval = 7;
  if (interval < 0) return result;
  const QDate last = QDate::fromString(IniReadValue(iniFileName, kSection, kLastCheckKey, QString()).toString(),
                                       Qt::ISODate);
  // A last check "in the future" (the clock was put back) does not stop the checks.
  if (last.isValid() && last <= today && last.daysTo(today) < interval) return result;
  if (!query) {
    const QString url = ReadWebAdr(QStringLiteral("UpdateOfferUrl"), QString());
    if (url.isEmpty()) return result;
    query = [url](update::TUpdateOffer& offer) { return update::QueryUpdateOffer(url, offer, kStartQueryTimeoutMs); };
  }
  // Recorded before asking: a service that does not answer is asked again
  // only after the interval, not at every start.
  IniWriteValue(iniFileName, kSection, kLastCheckKey, today.toString(Qt::ISODate));
  update::TUpdateOffer offer;
  if (!query(offer) || VersionToInt4(offer.ver_long) <= VersionToInt4(installedVersion)) return result;
  PrepareDialog(iniFileName);
  if (!show)
    show = [](const update::TUpdateOffer& o) {
      update::TFormMsgUpdate dlg;
      dlg.SetAllValues(o);
      frame::MakeRunMainForm(&dlg, QStringLiteral("TFormMsgUpdate"));
      return dlg.exec() == QDialog::Accepted;
    };
  result.endRun = show(offer);
  result.restart = result.endRun && update::UpdateRestartFlag;
  return result;
}

TUpdateCheckResult StartUpdateCheck(const QString& iniFileName) {
  return StartUpdateCheck(iniFileName, QDate::currentDate(), InstalledVersion());
}

int RunStartUpdateCheck(frame::RunValues&) {
  // The end of the run starts the program again when the update asked for it.
  StartUpdateCheck(frame::DerivePaths(QCoreApplication::applicationFilePath()).iniFileName);
  return 0;
}

}  // namespace plovit::app
