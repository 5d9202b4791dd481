#include "GenSCPanel.h"

#include <QDir>
#include <QFileInfo>

#include "FisUtil.h"
#include "GenSCEditor.h"
#include "GenSCRules.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "WorkInfoPanel.h"

namespace plovit::cadastre::editing {

namespace {

QStringList Utf8List(std::initializer_list<const char*> items) {
  QStringList l;
  for (const char* i : items) l << QString::fromUtf8(i);
  return l;
}

QString OpenDir(const QString& openFile) {
  return openFile.isEmpty() ? QString() : DirWithSlash(QFileInfo(openFile).absolutePath());
}

// The pair (code, destination) of the address, as one text for the undo record.
QString PairText(const TCMAddress& a) {
  return QStringLiteral("%1;%2;%3").arg(a.SelSiruta()).arg(a.Dest()).arg(a.IsDestTerenMixt() ? 1 : 0);
}
void ApplyPair(TCMAddress& a, const QString& pair) {
  const QStringList p = pair.split(QLatin1Char(';'));
  const int32_t code = p.value(0).toInt();
  const int dest = p.value(1, QStringLiteral("-1")).toInt();
  if (code > 0)
    a.SetAddrFromSirutaDest(code, dest);
  else
    a.Clear();
}

}  // namespace

const QStringList& SCDestItems() {
  static const QStringList l = Utf8List({"Extravilan", "Intravilan", "Mixt"});
  return l;
}
const QStringList& SCCategFolItems() {
  static const QStringList l = Utf8List({"A - arabil", "ALTELE - alte terenuri", "CC - curţi construcţii",
                                         "CF - căi ferate", "DR - drum", "F - fâneaţă", "HB - ape stătătoare",
                                         "HR - ape curgătoare", "L - livadă", "N - neproductiv", "P - păşune",
                                         "PD - pădure", "V - vie"});
  return l;
}
const QStringList& SCImobImprejItems() {
  static const QStringList l = Utf8List({"Împrejmuit", "Neîmprejmuit"});
  return l;
}
const QStringList& SCZonaCoopItems() {
  static const QStringList l = Utf8List({"Cooperativizată", "Necooperativizată"});
  return l;
}

QString SCCategFolCode(int index) {
  if (index < 0 || index >= SCCategFolItems().size()) return {};
  return SCCategFolItems()[index].section(QLatin1Char('-'), 0, 0).trimmed();
}

int SCCategFolIndex(const QString& code) {
  for (int i = 0; i < SCCategFolItems().size(); ++i)
    if (SCCategFolCode(i).compare(code.trimmed(), Qt::CaseInsensitive) == 0) return i;
  return -1;
}

bool SetInfoSC(const TInfo& info, const QString& openFile, TSCPanel& p, TCMAddress& address) {
  if (info.IsEmpty()) return false;
  WorkInfoToPanel(info, p);
  const QDate d = SCDateFromText(info.LucrData);
  if (d.isValid()) p.DataLucr = d;
  p.NrSectCad = info.SectNr;
  if (info.Siruta > 0)
    address.SetAddrFromSirutaDest(info.Siruta, info.DestTerenType <= 2 ? info.DestTerenType : -1);
  else
    address.Clear();
  p.ImobImprej = SCImobImprejItems().indexOf(info.ImobImprej);
  p.ZonaCoop = SCZonaCoopItems().indexOf(info.ZonaCoop);
  p.CategFol = SCCategFolIndex(info.CategFol);
  p.MentTeren = info.MentTeren;
  p.CaleActe = info.CaleActe;
  p.MdbFile = info.MdbFile;
  p.CsvFile = info.CsvFile;
  const QString dir = OpenDir(openFile);
  p.FisDwg = dir.isEmpty() ? info.DwgFile : DelPathPrefix(dir, info.DwgFile);
  p.FXmlFromXrec = WorkFileFromRecord(info.XmlFile);
  return true;
}

void GetInfoSC(const TSCPanel& p, const TCMAddress& address, const QString& openFile, int fixNrZecCoo,
               TInfo& info) {
  const QString dir = OpenDir(openFile);
  info.Clear();
  PanelToWorkInfo(p, address.SelSiruta(), fixNrZecCoo, info);
  info.LucrData = SCDateText(p.DataLucr);
  info.SectNr = p.NrSectCad;
  info.DestTerenType = address.SelDestTeren();
  info.ImobImprej = SCImobImprejItems().value(p.ImobImprej);
  info.ZonaCoop = SCZonaCoopItems().value(p.ZonaCoop);
  info.CategFol = SCCategFolCode(p.CategFol);
  info.MentTeren = p.MentTeren;
  info.CaleActe = p.CaleActe;
  info.CsvFile = p.CsvFile;
  info.DwgFile = dir.isEmpty() ? p.FisDwg : DelPathPrefix(dir, p.FisDwg);
  info.XmlFile = WorkFileForRecord(openFile, p.FXmlFromXrec);
}

QString SCAddressPair(const TCMAddress& address) { return PairText(address); }

bool RecordAddressChangeSC(TSCEditor& editor, TCMAddress& address, const QString& before,
                           const std::function<void()>& refresh) {
  const QString after = PairText(address);
  editor.SelSiruta = address.SelSiruta();
  if (after == before) return false;
  editor.RecordControlChange(before, after, [&editor, &address, refresh](const QString& pair) {
    if (editor.AddressPointChanged) {
      const QStringList p = pair.split(QLatin1Char(';'));
      editor.AddressPointChanged(p.value(0).toInt(), p.value(1, QStringLiteral("-1")).toInt());
      return;
    }
    ApplyPair(address, pair);
    editor.SelSiruta = address.SelSiruta();
    if (refresh) refresh();
  });
  return true;
}

int32_t FindAdrSirutaSC(TSCEditor& editor, TCMAddress& address, const QString& text,
                        const std::function<void()>& refresh) {
  const QString before = PairText(address);
  int msg = 0;
  const int32_t code = address.FindSiruta(text, &msg);
  if (msg == 168) {
    // Nothing else changes for a text that is no code.
    ShowMsgVUD(168);
    return 0;
  }
  if (msg == 22) ShowMsgVUD(22, text.trimmed());
  RecordAddressChangeSC(editor, address, before, refresh);
  if (refresh) refresh();
  return code;
}

bool ClearAdrSC(TSCEditor& editor, TCMAddress& address, QString& nrSectCad, const std::function<void()>& refresh) {
  if (nrSectCad.isEmpty() && !address.HasChoice()) return false;
  if (AskQuestionVUD(312) != mrYes) return false;
  const QString before = PairText(address);
  nrSectCad.clear();
  address.Clear();
  RecordAddressChangeSC(editor, address, before, refresh);
  if (refresh) refresh();
  return true;
}

}  // namespace plovit::cadastre::editing
