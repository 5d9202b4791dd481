#include "LangTexts.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <cstdio>
#include <memory>

#include "CommonTexts.h"
#include "FctStr.h"
#include "FisLay.h"
#include "FisUtil.h"
#include "FisUtilDlg.h"
#include "FrmDlgCheckGridItem.h"
#include "FrmDlgCheckItem.h"
#include "FrmDlgSelItem.h"
#include "FrmFindReplace.h"
#include "SafeSave.h"
#include "FormAboutBox.h"
#include "FrmMsgCont.h"
#include "LangFile.h"
#include "LangLine.h"
#include "MsgBoxes.h"
#include "MsgSink.h"
#include "PlovCfgFile.h"
#include "SignInfoVUD.h"

namespace plovit::frame {

namespace {

using plovit::ui::FindReplaceTexts;
using plovit::ui::MsgContTexts;
using plovit::ui::MsgTexts;

// Lines of the standard buttons (kind k is on line 1 + k).
enum { btOK = 1, btCancel = 2, btClose = 4, btYes = 11, btNo = 12, btYesForAll = 13, btFindNext = 14,
       btReplace = 15, btReplaceAll = 16, btIunderstand = 20, btNoShowMsg = 28, btInstall = 29 };

// The check box of a continuable message in its "Apply for all" mode, and
// the update dialog's refusals of a package that is not the one offered.
constexpr int kLineApplyForAll = 19;
constexpr int kMsgErrUpdChecksum = 208, kMsgErrUpdNotZip = 209;
constexpr int kLineUpdInstalled = kNrlMsgInfo + 405 - kFirstMsgInfo;
// The caption of the error boxes: the fourth line after the message-box block.
constexpr int kLineErrorCaption = 941 + 4;

THelpViewer& HelpViewer() {
  static THelpViewer viewer;
  return viewer;
}

}  // namespace

void TLangFile::SetTextsInUsualFormsAndUnits(int nrlStartBtns, int nrlFormAbout, int nrlFrmMsgUpdate,
                                             int nrlTextsMsgDlg, int nrlFormFindReplace, int msgErrUpdErrDnlFile,
                                             int msgErrUpdErrOvrFile, int msgErrUnableToSave, int msgUpdCnfOvrFile,
                                             int msgUpdCnfCloseCAD) {
  nrlStartBtns_ = nrlStartBtns;
  const auto btn = [this](int line) { return GetBtnCapt(line - 1); };
  auto& mb = MsgTexts();
  auto& mc = MsgContTexts();
  auto& fr = FindReplaceTexts();
  auto& ct = CommonTexts();
  using namespace plovit::ui;
  mc.OK = mb.Buttons[mbOK] = btn(btOK);
  mc.Cancel = mb.Buttons[mbCancel] = fr.Cancel = btn(btCancel);
  mc.Yes = mb.Buttons[mbYes] = btn(btYes);
  mc.No = mb.Buttons[mbNo] = btn(btNo);
  mb.Buttons[mbYesToAll] = btn(btYesForAll);
  fr.FindNext = btn(btFindNext);
  fr.Replace = btn(btReplace);
  fr.ReplaceAll = btn(btReplaceAll);
  QStringList& up = frame::UpdateTexts();
  AboutTexts().close = up[frame::utClose] = mb.Buttons[mbClose] = btn(btClose);
  mb.Buttons[mbIunderstand] = btn(btIunderstand);
  mc.NoShow = btn(btNoShowMsg);
  mc.ApplyForAll = GetLangCapt(kLineApplyForAll);
  up[frame::utInstall] = btn(btInstall);

  // The about dialog's texts: its caption ("About ...") on the line after
  // nrlFormAbout, then its section and row captions and the legal notice.
  if (nrlFormAbout > 0) {
    SetPosition(nrlFormAbout);
    TAboutTexts& ab = AboutTexts();
    for (QString* t : {&ab.about, &ab.software, &ab.platform, &ab.version, &ab.website, &ab.legalCaption,
                       &ab.legalNotice})
      *t = NextLangCapt();
  }

  // Update dialog: 14 lines, two of them with a second text in the hint.
  if (nrlFrmMsgUpdate > 0) {
    SetPosition(nrlFrmMsgUpdate);
    int k = frame::utTitle;
    for (int line = 0; line < 14; ++line) {
      SetNextPos();
      up[k++] = GetCurrLangCapt();
      if (line == 6 || line == 7) up[k++] = GetCurrLangHint();
    }
  }

  // Message-box captions.
  SetPosition(nrlTextsMsgDlg);
  mb.Captions[mtInformation] = mc.Information = NextLangCapt();
  mb.Captions[mtConfirmation] = mc.Confirmation = NextLangCapt();
  mb.Captions[mtWarning] = mc.Warning = NextLangCapt();
  mb.Captions[mtError] = NextLangCapt();
  mc.Thanks = NextLangCapt();

  // Find and replace.
  SetPosition(nrlFormFindReplace);
  for (QString* t : {&fr.FindCaption, &fr.ReplaceCaption, &fr.TextToFind, &fr.ReplaceWith, &fr.CaseSensitive,
                     &fr.InSelection})
    *t = NextLangCapt();

  const auto err = [this](int nr) { return GetTxtMsg(nr, nrlErr_, kFirstMsgErr, QString()); };
  const auto conf = [this](int nr) { return GetTxtMsg(nr, nrlConf_, kFirstMsgConf, QString()); };
  if (msgErrUpdErrDnlFile > 0) up[frame::utErrDownload] = err(msgErrUpdErrDnlFile);
  if (msgErrUpdErrOvrFile > 0) {
    up[frame::utErrOverwrite] = err(msgErrUpdErrOvrFile);
    up[frame::utErrDelete] = err(msgErrUpdErrOvrFile + 1);
  }
  // The refusals of a downloaded package that is not the one offered.
  up[frame::utErrChecksum] = err(kMsgErrUpdChecksum);
  up[frame::utErrNotZip] = err(kMsgErrUpdNotZip);
  // The confirmation of an installed update, and its form when the program starts again.
  up[frame::utInstalled] = GetLangCapt(kLineUpdInstalled);
  up[frame::utInstalledRestart] = GetLangHint(kLineUpdInstalled);
  if (msgErrUnableToSave > 0) mb.SaveFileError = TxtErrSaveFile = err(msgErrUnableToSave);
  // The causes and outcomes of a failed save follow the interface language.
  SaveTexts() = LanguageIsRomanian(FileName()) ? RomanianSaveTexts() : TSaveTexts{};
  if (msgUpdCnfOvrFile > 0) {
    // Open, save, delete and overwrite; rename, copy and move keep theirs.
    TxtInUse[0] = conf(msgUpdCnfOvrFile);
    TxtInUse[1] = conf(msgUpdCnfOvrFile + 1);
    TxtInUse[2] = conf(msgUpdCnfOvrFile + 2);
    TxtInUse[7] = conf(msgUpdCnfOvrFile + 3);
  }
  if (msgUpdCnfCloseCAD > 0) ct.UpdateCloseCad = conf(msgUpdCnfCloseCAD);
}

QString TLangFile::ChmFile() const {
  const QFileInfo lang(fileName_);
  const QString own = lang.path() + '/' + lang.completeBaseName() + ".chm";
  if (QFileInfo(own).isFile() || defaultFile_.isEmpty()) return own;
  return lang.path() + '/' + QFileInfo(defaultFile_).completeBaseName() + ".chm";
}

void LoadErrorCaptionOnly() {
  auto lf = std::make_shared<TLangFile>(kLangLineSourceLines);
  lf->LoadLangFromFile(LangFile().FileName());
  const QString caption = lf->GetLangCapt(kLineErrorCaption);
  if (!caption.isEmpty()) MsgTexts().Captions[ui::mtError] = caption;
  // The texts under that title (the headless routines' lines) in the same
  // language: an English text under "Eroare" reads as two languages.
  if (lf->Loaded()) SetLangLineSource([lf](int line) { return lf->GetLangCapt(line); });
}

void LoadCommonLangTexts() {
  TLangFile& lf = LangFile();
  auto& ct = CommonTexts();
  // The layers without widgets read their lines anywhere in the file: a
  // language object of the same file without the line limit, read once and
  // then only read (a reader on a worker thread may ask for a line).
  {
    auto wide = std::make_shared<TLangFile>(kLangLineSourceLines);
    wide->LoadLangFromFile(lf.FileName());
    SetLangLineSource([wide](int line) { return wide->GetLangCapt(line); });
  }
  lf.SetNrlStartMessages(kNrlMsgInfo, kNrlMsgConf, kNrlMsgAtent, kNrlMsgErr);
  lf.SetTextsInUsualFormsAndUnits(1, 75, 114, 941, 177, 200, 201, 203, 527, 531);

  const auto msg = [&lf](int nr, int nrl, int first) { return lf.GetTxtMsg(nr, nrl, first, QString()); };
  const auto err = [&](int nr) { return msg(nr, kNrlMsgErr, kFirstMsgErr); };
  const auto conf = [&](int nr) { return msg(nr, kNrlMsgConf, kFirstMsgConf); };
  const auto atent = [&](int nr) { return msg(nr, kNrlMsgAtent, kFirstMsgAtent); };
  const auto info = [&](int nr) { return msg(nr, kNrlMsgInfo, kFirstMsgInfo); };

  // The pick lists' captions and buttons.
  {
    const auto line = [&lf](int n, QString& t) {
      const QString c = lf.GetLangCapt(n);
      if (!c.isEmpty()) t = c;
    };
    ui::TDlgCheckItemTexts& ci = ui::DlgCheckItemTexts();
    ui::TDlgSelItemTexts& si = ui::DlgSelItemTexts();
    ui::TDlgCheckGridItemTexts& gi = ui::DlgCheckGridItemTexts();
    for (QString* t : {&ci.Caption, &si.Caption, &gi.Caption}) line(902, *t);
    for (QString* t : {&ci.Select, &si.Select, &gi.Select}) line(903, *t);
    for (QString* t : {&ci.Cancel, &si.Cancel, &gi.Cancel}) line(904, *t);
    for (QString* t : {&ci.Abort, &si.Abort, &gi.Abort}) line(905, *t);
    for (QString* t : {&ci.CheckAll, &gi.CheckAll}) line(906, *t);
    for (QString* t : {&ci.MoveUpHint, &si.MoveUpHint}) line(907, *t);
    for (QString* t : {&ci.MoveDownHint, &si.MoveDownHint}) line(908, *t);
    line(909, si.Delete);
    line(910, si.Edit);
    line(911, si.EditCaption);
  }

  // The file routines.
  TxtOverwritePrompt = conf(507);
  TxtAccessError = err(211);
  TxtOpenError = err(212);
  TxtPathTooLong = err(213);
  if (const QString t = LangFileWhole().GetLangCapt(9286); !t.isEmpty()) OpenFolderFailedText() = t;
  if (const QString t = LangFileWhole().GetLangCapt(9287); !t.isEmpty()) OpenFileFailedText() = t;

  // Metric area and volume abbreviations, then the five shared texts.
  lf.SetPosition(215);
  lf.SetNextCaptHint(ct.AreaMetric, ct.VolumeMetric);
  for (QString& t : ct.Misc) t = lf.NextLangCapt();

  // Filter parts; a line cannot hold ";", so filters of several patterns are
  // written there with ",".
  lf.SetPosition(184);
  for (QString& t : ct.Filters) t = lf.NextLangCapt();
  for (int line : {190, 197, 209, 210, 211, 214}) {
    QString& t = ct.Filters[line - ct.kFirstFilterLine];
    t.replace(QLatin1Char(','), QLatin1Char(';'));
  }

  lf.SetPosition(155);
  for (QString& t : ct.Titles) t = lf.NextLangCapt();

  lf.SetPosition(129);
  for (QString& t : GridMenuTexts()) t = lf.NextLangCapt();

  // The coordinate grid.
  const QString cooFilter = FillMsgAll(ct.Line(199), QStringLiteral(".coo"));
  // Filter parts end with "|"; a whole filter does not.
  ct.GridOpenFilter = JoinFilters({ct.Line(193), cooFilter, ct.Line(194), ct.Line(198), ct.Line(185)});
  ct.GridSaveFilter =
      JoinFilters({ct.Line(193), cooFilter, ct.Line(194), ct.Line(198), ct.Line(195), ct.Line(196)});
  ct.GridRtfFilter = JoinFilters({ct.Line(195)});
  ct.GridPdfFilter = JoinFilters({ct.Line(196)});
  ct.GridOpenTitle = ct.Line(161);
  ct.GridSaveTitle = ct.Line(162);
  ct.GridDeleteAll = conf(504);
  ct.GridPointTwice = atent(706);
  ct.GridNoPoints = err(192);
  ct.GridNoMemoryLoad = err(193);
  ct.GridNoMemorySave = err(194);
  ct.InputCaption = ct.Line(172);
  ct.RenumberPrompt = ct.Line(173);
  ct.RowsPrompt = ct.Line(174);
  ct.ReplacedPrompt = ct.Line(175);
  ct.NotFound = info(400);
  ct.NotFoundInSelection = info(401);
  ct.SwitchColumns = conf(521);
  ct.FewerRows = conf(522);
  ct.RestartSearch = conf(534);

  // Defaults of the configuration that depend on the language.
  TCfgLangDefaults& d = CfgLangDefaults();
  // The layers kept in a DXF copy get no default from the language file:
  // lines 1167 to 1171 hold the last messages of the radiated-point block
  // and the object-attribute block, no layer names, and a message text taken
  // for a layer name would leave every layer out of the copy. Empty keeps
  // every layer.
  for (QString& t : d.TineLay) t.clear();
  lf.SetPosition(1170);
  d.ObjectAttributeBlock = lf.NextLangCapt();
  lf.SetNextCaptHint(d.PointBlock, d.ScaleAttribute);
  QString place;
  lf.SetNextCaptHint(d.CartoucheBlock, place);
  if (!place.isEmpty()) d.CartouchePlace = place.at(0);
  for (int i = 0; i < 6; ++i) {
    const QString line = lf.NextLangCapt().trimmed();
    if (!line.isEmpty()) d.PointLayers[i] = StdLayerLines()[i] = line;
  }

  ct.TooManyRows = err(188);

  // The default labels of the electronic signature box (lines 1180 to 1183);
  // a language file without them keeps the built-in ones.
  documents::TSignLabelTexts& sl = documents::SignLabelTexts();
  lf.SetPosition(1179);
  for (QString* t : {&sl.Name, &sl.Quality, &sl.Location, &sl.Date}) {
    const QString line = lf.NextLangCapt();
    if (!line.isEmpty()) *t = line;
  }
}

QString GetLangMsg900(int nrMsg, const QString& adTxt1, const QString& adTxt2) {
  return LangFile().GetTxtMsg(nrMsg, kNrlMsg900, kFirstMsg900, adTxt1, adTxt2);
}

void ShowLangInfoMsg(int nrMsg, const QString& adTxt, bool useOwnForm, bool altButton) {
  ui::ShowInfoMsg(LangFile().GetTxtMsgInfo(nrMsg, adTxt), useOwnForm, altButton, true);
}

void ShowLangErrMsg(int nrMsg, const QString& adTxt, bool useOwnForm, bool topMost) {
  ui::ShowErrMsg(LangFile().GetTxtMsgErr(nrMsg, adTxt), useOwnForm, topMost, true);
}

void ShowLangAtentMsg(int nrMsg, const QString& adTxt, bool useOwnForm, QWidget* control, bool topMost) {
  ui::ShowAtentMsg(LangFile().GetTxtMsgAtent(nrMsg, adTxt), useOwnForm, control, topMost);
}

int ShowLangConfirmMsg(int nrMsg, const QString& adTxt, bool useOwnForm, bool withYesToAll, bool withCancel,
                       bool topMost) {
  return ui::ShowConfirmMsg(LangFile().GetTxtMsgConfirm(nrMsg, adTxt), useOwnForm, withYesToAll, withCancel,
                            topMost);
}

QString GetRomanianChmFile(const QString& fileName) {
  const QFileInfo fi(fileName);
  const QString folder = fi.absolutePath() + '/';
  const QString own = folder + fi.completeBaseName() + ".chm";
  for (const char* name : {"Plovit-româna.chm", "Plovit-romana.chm", "Plovit-română.chm", "Plovit-romanian.chm",
                           "PLV-rom.chm"}) {
    const QString candidate = folder + QString::fromUtf8(name);
    if (QFileInfo(candidate).isFile()) return candidate;
  }
  return own;
}

int LangIndexFromLngName(const QString& fileName) {
  static const char* const names[7][4] = {
      {"plovit-deutsch.lng", "plovit-german.lng"},
      {"plovit-english.lng"},
      {"plovit-espanol.lng", "plovit-español.lng", "plovit-spanish.lng"},
      {"plovit-italiano.lng", "plovit-italian.lng"},
      {"plovit-portugues.lng", "plovit-português.lng", "plovit-portugese.lng"},
      {"plovit-francais.lng", "plovit-français.lng", "plovit-french.lng"},
      {"plovit-romana.lng", "plovit-româna.lng", "plovit-română.lng", "plovit-romanian.lng"}};
  // Only the letters A to Z are compared without regard to case.
  QString name = QFileInfo(fileName).fileName();
  for (QChar& c : name)
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
  for (int k = 0; k < 7; ++k)
    for (const char* n : names[k])
      if (n && name == QString::fromUtf8(n)) return k;
  return 1;
}

void SetHelpViewer(THelpViewer viewer) { HelpViewer() = std::move(viewer); }

namespace {
// A help that cannot be shown is said, never passed over: which file, and why.
void HelpNotShown(int line, const char* def, const QString& file) {
  QString text = LangFile().GetLangCapt(line);
  if (text.isEmpty()) text = QString::fromUtf8(def);
  const QString msg = FillDots(text, {file.isEmpty() ? QStringLiteral("?") : QDir::toNativeSeparators(file)});
  std::fprintf(stderr, "%s\n", qPrintable(msg));
  MsgSink().ShowErrMsg(msg, true, false, true);
}
}  // namespace

void ShowHelp(const QString& file, const QString& topic, const QString& ext, const QString& anchor) {
  if (file.isEmpty() || !QFileInfo(file).isFile()) {
    HelpNotShown(900, "Ajutorul „...” nu este instalat: fişierul de ajutor se pune lângă program.", file);
    return;
  }
  QString path = file + "::/" + topic + ext;
  if (!anchor.isEmpty()) path += '#' + anchor;
  if (HelpViewer())
    HelpViewer()(file, path);
  else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
    HelpNotShown(901, "Ajutorul „...” nu poate fi deschis: niciun program al sistemului nu deschide fişiere de acest tip.",
                 file);
}

void ShowHelpTopic(const QString& file, const QString& topic, const QString& ext) {
  ShowHelp(file, topic, ext, QString());
}

}  // namespace plovit::frame
