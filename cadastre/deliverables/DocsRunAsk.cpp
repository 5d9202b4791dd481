#include "DocsRunAsk.h"

#include <QFileInfo>

#include <cstdio>

#include "GenValueOptVUD.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "SignPdfObj.h"

namespace plovit::cadastre {

namespace {

const QString kDocsAskShowMsg = QStringLiteral("ShowMsg");

// The notice with its box; Yes (or OK) with the box ticked turns it off for
// good.
bool ShowSilenceableDocsNotice(int number, const char* key, const QString& optFile) {
  if (!DocsNoticeSwitch(optFile, key)) return false;
  bool silence = false;
  const int r = MsgSink().ShowMsgCont(false, false, GetWarningVUD(number), false, silence);
  if ((r == mrYes || r == mrOk) && silence && !optFile.isEmpty())
    IniWriteValue(optFile, kDocsAskShowMsg, QString::fromLatin1(key), false);
  return true;
}

}  // namespace

bool DocsNoticeSwitch(const QString& optFile, const char* key) {
  if (optFile.isEmpty() || !QFileInfo::exists(optFile)) return true;
  const TIniFis ini(optFile, true);
  return ini.ReadBool(kDocsAskShowMsg, QString::fromLatin1(key), true);
}

bool NoticeExcelMissingDocs(bool excelInstalled, bool wantXls, const QString& optFile) {
  if (excelInstalled || !wantXls) return false;
  return ShowSilenceableDocsNotice(586, "ShowMsgAtentNotExcelInst", optFile);
}

bool NoticeOpisFilesUnchecked(const QString& optFile) {
  return ShowSilenceableDocsNotice(522, "ShowMsgSaveOpisMultSC", optFile);
}

TDocsSignCheck CheckSignBeforeDocs(const TGenValueOptVUD& opt, bool wanted) {
  if (!wanted) return TDocsSignCheck::NoSigning;
  const QString name = opt.PersAut.GetNumePrenumePers(false);
  int no = -1;
  QString text;
  if (documents::CheckSignSettings(opt.PersAut.PersSign, name, no, text))
    return documents::SignPdfReady ? TDocsSignCheck::Ready : TDocsSignCheck::NoSigning;
  std::fprintf(stderr, "Plovit: signing settings refused (%d): %s\n", no, qPrintable(text));
  ShowSignErrMsg(no, text, name);
  return AskQuestionVUD(329) == mrYes ? TDocsSignCheck::Unsigned : TDocsSignCheck::Stop;
}

std::function<std::unique_ptr<documents::TPdfSign>()> DocsSignerFactory(const TGenValueOptVUD& opt,
                                                                       TDocsSignCheck check) {
  if (check != TDocsSignCheck::Ready) return {};
  const documents::TPersSignInfo pers = opt.PersAut.PersSign;
  const documents::TDocsSignInfo docs = opt.DocsSign;
  return [pers, docs] { return std::make_unique<documents::TPdfSign>(pers, docs, nullptr); };
}

}  // namespace plovit::cadastre
