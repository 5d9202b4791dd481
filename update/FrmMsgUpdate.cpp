#include "FrmMsgUpdate.h"

#include <QApplication>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScreen>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QWindow>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "CommonTexts.h"
#include "FctStr.h"
#include "FileDownLoad.h"
#include "FisSel.h"
#include "FisUtil.h"
#include "FisZip.h"
#include "LangFile.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "PlovitVersion.h"
#include "ProgressBarProc.h"

namespace plovit::update {

bool UpdateRestartFlag = false;
int UpdateCheckInterval = 0;
QString UpdateSettingsFile;
QString UpdateWhatsNewTemplate;

namespace {
// A what's-new page larger than this is not read.
constexpr qint64 kMaxPageBytes = 4 * 1024 * 1024;
}  // namespace

namespace {
QString T(frame::TUpdateText t) { return frame::UpdateTexts().value(t); }
// The what's-new page opens in the program's language (English when the
// language file names none of the seven).
int CurrentLanguageIndex() {
  const int k = frame::LangFile().LangIndex();
  return k >= 0 && k < 7 ? k : 1;
}
const char* kIntervalSection = "General setting";
const char* kIntervalKey = "UpdateCheckDays";
}  // namespace

bool ParseUpdateOffer(const QByteArray& text, TUpdateOffer& offer) {
  offer = TUpdateOffer{};
  QString* fields[] = {&offer.ver_long,       &offer.rec_date,      &offer.close_cad,
                       &offer.ver_min_patch,  &offer.dnl_link_patch, &offer.dnl_link_kit,
                       &offer.chg_ini_file,   &offer.chg_ini_sect,  &offer.chg_ini_ident,
                       &offer.chg_ini_new_val, &offer.lst_del_files, &offer.sha256_patch,
                       &offer.sha256_kit};
  const char* names[] = {"ver_long",      "rec_date",      "close_cad",    "ver_min_patch",
                         "dnl_link_patch", "dnl_link_kit", "chg_ini_file", "chg_ini_sect",
                         "chg_ini_ident", "chg_ini_new_val", "lst_del_files", "sha256_patch",
                         "sha256_kit"};
  for (const QString& line : SplitTextLines(QString::fromUtf8(text))) {
    const int eq = line.indexOf('=');
    if (eq <= 0) continue;
    const QString key = line.left(eq).trimmed();
    for (size_t i = 0; i < std::size(names); ++i)
      if (key == QLatin1String(names[i])) *fields[i] = line.mid(eq + 1).trimmed();
  }
  offer.lst_del_files.replace(QLatin1String("\\n"), QLatin1String("\n"));
  // The names the offer gives are confined to the program folder: anything
  // else is left out and said.
  QStringList kept;
  for (const QString& line : SplitTextLines(offer.lst_del_files)) {
    const QString name = line.trimmed();
    if (name.isEmpty()) continue;
    if (UpdateNameIsConfined(name))
      kept << name;
    else
      LogRefusedUpdateName(QStringLiteral("file to delete"), name);
  }
  offer.lst_del_files = kept.join(u'\n');
  if (!offer.chg_ini_file.isEmpty() && !UpdateNameIsConfined(offer.chg_ini_file)) {
    LogRefusedUpdateName(QStringLiteral("settings file to change"), offer.chg_ini_file);
    offer.chg_ini_file.clear();
    offer.chg_ini_sect.clear();
    offer.chg_ini_ident.clear();
    offer.chg_ini_new_val.clear();
  }
  return !offer.ver_long.isEmpty();
}

bool UpdateNameIsConfined(const QString& name) {
  QString n = name.trimmed();
  n.replace(u'\\', u'/');
  if (n.isEmpty() || n.endsWith(u'/') || !IsSafeEntryName(n)) return false;
  // No control character, and no "." part ("./x" is the folder itself).
  for (const QChar c : n)
    if (c.unicode() < 32 || c.unicode() == 127) return false;
  for (const QString& part : n.split(u'/'))
    if (part == QLatin1String(".")) return false;
  return true;
}

void LogRefusedUpdateName(const QString& what, const QString& name) {
  QString shown;
  for (const QChar c : name) shown += c.unicode() < 32 ? QChar(u'?') : c;
  std::fprintf(stderr, "Plovit update: the %s \"%s\" is refused: it does not stay inside the program folder.\n",
               qPrintable(what), qPrintable(shown));
}

bool QueryUpdateOffer(const QString& url, TUpdateOffer& offer, int timeoutMs) {
  if (url.isEmpty()) return false;
  QTemporaryDir dir;
  if (!dir.isValid()) return false;
  const QString file = dir.filePath("offer.txt");
  std::atomic<int> state{0};  // 1 done, 2 failed
  TFileDownLoadThread t(
      url, file, [](TFileDownLoadThread*, quint32, quint32) {}, [&](TFileDownLoadThread*) { state = 1; },
      [&](TFileDownLoadThread*, int32_t) { state = 2; }, false);
  QElapsedTimer timer;
  timer.start();
  while (state == 0 && timer.elapsed() < timeoutMs)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  t.Terminate();
  t.wait();
  if (state != 1) return false;
  QFile f(file);
  return f.open(QIODevice::ReadOnly) && ParseUpdateOffer(f.readAll(), offer);
}

// A caption label of a row with its ":" label after it.
void TFormMsgUpdate::AddCaption(QGridLayout* g, int row, frame::TUpdateText text, const char* name, const char* colon) {
  auto* c = new QLabel(T(text), this);
  c->setObjectName(QLatin1String(name));
  auto* d = new QLabel(QStringLiteral(":"), this);
  d->setObjectName(QLatin1String(colon));
  g->addWidget(c, row, 0);
  g->addWidget(d, row, 1);
}

// The installed program: name, version and the what's-new button.
void TFormMsgUpdate::BuildInstalledPanel(QVBoxLayout* top) {
  PanelPrgOld = new QWidget(this);
  auto* old = new QGridLayout(PanelPrgOld);
  old->setContentsMargins(0, 0, 0, 0);
  LabelProdName = new QLabel(QCoreApplication::applicationName(), this);
  LabelCurrVer = new QLabel(FInstalledVersion, this);
  ButtonShowNews = new QPushButton(this);
  AddCaption(old, 0, frame::utProductName, "LabelPN", "LabelDP1");
  old->addWidget(LabelProdName, 0, 2);
  AddCaption(old, 1, frame::utCurrentVersion, "LabelCV", "LabelDP2");
  old->addWidget(LabelCurrVer, 1, 2);
  old->addWidget(ButtonShowNews, 1, 3);
  old->setColumnStretch(2, 1);
  top->addWidget(PanelPrgOld);
}

// The offered version, its date, kind and page language; the up-to-date note.
void TFormMsgUpdate::BuildOfferPanel(QVBoxLayout* top) {
  PanelPrgNew = new QWidget(this);
  auto* nw = new QGridLayout(PanelPrgNew);
  nw->setContentsMargins(0, 0, 0, 0);
  LabelNewVer = new QLabel(this);
  LabelRelDate = new QLabel(this);
  LabelUpdType = new QLabel(this);
  LabelWN = new QLabel(this);
  ComboBoxLang = new QComboBox(this);
  ComboBoxLang->installEventFilter(this);
  AddCaption(nw, 0, frame::utNewVersion, "LabelNV", "LabelDP3");
  nw->addWidget(LabelNewVer, 0, 2);
  AddCaption(nw, 1, frame::utReleaseDate, "LabelRD", "LabelDP4");
  nw->addWidget(LabelRelDate, 1, 2);
  AddCaption(nw, 2, frame::utUpdateType, "LabelUT", "LabelDP5");
  nw->addWidget(LabelUpdType, 2, 2);
  nw->addWidget(LabelWN, 3, 0, 1, 2);
  nw->addWidget(ComboBoxLang, 3, 2);
  nw->setColumnStretch(2, 1);
  top->addWidget(PanelPrgNew);
  LabelLatest = new QLabel(this);
  LabelLatest->setVisible(false);
  LabelLatest->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  top->addWidget(LabelLatest);
}

// The what's-new page. Its links open in the user's browser.
void TFormMsgUpdate::BuildPagePanel(QVBoxLayout* top) {
  PanelWebBrowser = new QWidget(this);
  PanelWebBrowser->setObjectName(QStringLiteral("PanelWebBrowser"));
  auto* web = new QVBoxLayout(PanelWebBrowser);
  web->setContentsMargins(0, 0, 0, 0);
  WebBrowserDesc = new QTextBrowser(PanelWebBrowser);
  WebBrowserDesc->setObjectName(QStringLiteral("WebBrowserDesc"));
  WebBrowserDesc->setOpenLinks(false);
  WebBrowserDesc->setOpenExternalLinks(false);
  web->addWidget(WebBrowserDesc);
  top->addWidget(PanelWebBrowser, 1);
  FPageFontSize = WebBrowserDesc->font().pointSizeF();
  FBaseDPI = logicalDpiX();
  OpenExternal = [](const QUrl& url) { QDesktopServices::openUrl(url); };
  connect(WebBrowserDesc, &QTextBrowser::anchorClicked, this, [this](const QUrl& u) { PageLinkClicked(u); });
}

// The CAD note and the check interval.
void TFormMsgUpdate::BuildSettingsPanel(QVBoxLayout* top) {
  PanelSet = new QWidget(this);
  auto* set = new QVBoxLayout(PanelSet);
  set->setContentsMargins(0, 0, 0, 0);
  PanelNote = new QWidget(PanelSet);
  auto* note = new QHBoxLayout(PanelNote);
  auto* noteLabel = new QLabel(T(frame::utCloseCadNote), PanelNote);
  noteLabel->setObjectName(QStringLiteral("LabelIN"));
  noteLabel->setStyleSheet("color: #DD5555");
  note->addWidget(noteLabel);
  set->addWidget(PanelNote);

  PanelSetLeft = new QWidget(PanelSet);
  auto* every = new QHBoxLayout(PanelSetLeft);
  every->setContentsMargins(0, 0, 0, 0);
  const QString everyText = T(frame::utCheckEvery);
  const int dots = everyText.indexOf("...");
  CheckBoxCD = new QCheckBox(dots < 0 ? everyText : everyText.left(dots).trimmed(), PanelSetLeft);
  SpinEditStepDays = new QSpinBox(PanelSetLeft);
  SpinEditStepDays->setRange(1, 365);
  LabelCDum = new QLabel(dots < 0 ? QString() : everyText.mid(dots + 3).trimmed(), PanelSetLeft);
  every->addWidget(CheckBoxCD);
  every->addWidget(SpinEditStepDays);
  every->addWidget(LabelCDum);
  every->addStretch();
  set->addWidget(PanelSetLeft);
  top->addWidget(PanelSet);
}

// The download progress and the Install and Close buttons.
void TFormMsgUpdate::BuildBottomBar(QVBoxLayout* top) {
  PanelBtn = new QWidget(this);
  auto* btn = new QHBoxLayout(PanelBtn);
  btn->setContentsMargins(0, 0, 0, 0);
  PanelAct = new QWidget(PanelBtn);
  auto* act = new QVBoxLayout(PanelAct);
  LabelAct = new QLabel(T(frame::utDownloadUpdate), PanelAct);
  ProgressBarProcAct = new ui::TProgressBarProc(PanelAct);
  act->addWidget(LabelAct);
  act->addWidget(ProgressBarProcAct);
  PanelAct->setVisible(false);
  btn->addWidget(PanelAct, 1);
  PanelBtnRight = new QWidget(PanelBtn);
  auto* right = new QHBoxLayout(PanelBtnRight);
  right->setContentsMargins(0, 0, 0, 0);
  ButtonInstall = new QPushButton(T(frame::utInstall), PanelBtnRight);
  ButtonClose = new QPushButton(T(frame::utClose), PanelBtnRight);
  right->addWidget(ButtonInstall);
  right->addWidget(ButtonClose);
  btn->addStretch();
  btn->addWidget(PanelBtnRight);
  top->addWidget(PanelBtn);
}

// The controls' object names.
void TFormMsgUpdate::NameControls() {
  const std::pair<QObject*, const char*> names[] = {
      {PanelPrgOld, "PanelPrgOld"},       {LabelProdName, "LabelProdName"},   {LabelCurrVer, "LabelCurrVer"},
      {ButtonShowNews, "ButtonShowNews"}, {PanelPrgNew, "PanelPrgNew"},       {LabelNewVer, "LabelNewVer"},
      {LabelRelDate, "LabelRelDate"},     {LabelUpdType, "LabelUpdType"},     {LabelWN, "LabelWN"},
      {ComboBoxLang, "ComboBoxLang"},     {PanelSet, "PanelSet"},             {PanelNote, "PanelNote"},
      {PanelSetLeft, "PanelSetLeft"},     {CheckBoxCD, "CheckBoxCD"},         {SpinEditStepDays, "SpinEditStepDays"},
      {LabelCDum, "LabelCDum"},           {PanelBtn, "PanelBtn"},             {PanelAct, "PanelAct"},
      {LabelAct, "LabelAct"},             {ProgressBarProcAct, "ProgressBarProcAct"},
      {PanelBtnRight, "PanelBtnRight"},   {ButtonInstall, "ButtonInstall"},   {ButtonClose, "ButtonClose"}};
  for (const auto& [o, name] : names) o->setObjectName(QLatin1String(name));
}

// The timers and the window's events.
void TFormMsgUpdate::ConnectWindow() {
  TimerActClose = new QTimer(this);
  TimerActError = new QTimer(this);
  TimerActClose->setObjectName(QStringLiteral("TimerActClose"));
  TimerActError->setObjectName(QStringLiteral("TimerActError"));
  for (QTimer* t : {TimerActClose, TimerActError}) {
    t->setSingleShot(true);
    t->setInterval(10);
  }
  connect(TimerActClose, &QTimer::timeout, this, [this] { ApplyDownloaded(); });
  connect(TimerActError, &QTimer::timeout, this, [this] { ShowError(T(frame::utErrDownload)); });
  connect(ButtonInstall, &QPushButton::clicked, this, [this] { ButtonInstallClick(); });
  connect(ButtonClose, &QPushButton::clicked, this, &QDialog::reject);
  ButtonClose->installEventFilter(this);
  connect(ButtonShowNews, &QPushButton::clicked, this, [this] { ButtonShowNewsClick(); });
  connect(CheckBoxCD, &QCheckBox::toggled, this, [this](bool on) {
    SpinEditStepDays->setEnabled(on);
    LabelCDum->setEnabled(on);
  });
  connect(ComboBoxLang, &QComboBox::currentIndexChanged, this, [this] { ComboBoxLangChange(); });
}

TFormMsgUpdate::TFormMsgUpdate(QWidget* parent) : QDialog(parent) {
  FProgramFolder = QCoreApplication::applicationDirPath() + '/';
  FProgramFile = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  FInstalledVersion = QStringLiteral("%1.%2.%3.%4")
                          .arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRelease).arg(kVersionBuild);
  auto* top = new QVBoxLayout(this);
  BuildInstalledPanel(top);
  BuildOfferPanel(top);
  BuildPagePanel(top);
  BuildSettingsPanel(top);
  BuildBottomBar(top);
  NameControls();
  ConnectWindow();

  if (UpdateCheckInterval == 0 && !UpdateSettingsFile.isEmpty())
    UpdateCheckInterval = IniReadValue(UpdateSettingsFile, kIntervalSection, kIntervalKey, 7).toInt();
  if (UpdateCheckInterval == 0) UpdateCheckInterval = 7;
  CheckBoxCD->setChecked(UpdateCheckInterval >= 0);
  SpinEditStepDays->setValue(qAbs(UpdateCheckInterval));
  SpinEditStepDays->setEnabled(CheckBoxCD->isChecked());
  LabelCDum->setEnabled(CheckBoxCD->isChecked());
  SetTexts();
  resize(804, 561);
}

TFormMsgUpdate::~TFormMsgUpdate() {
  StopDownload();
  if (FPageReply) {
    FPageReply->disconnect(this);
    FPageReply->abort();
    FPageReply = nullptr;
  }
}

void TFormMsgUpdate::ComboBoxLangChange() {
  const QString url = WhatsNewUrl();
  if (url.isEmpty()) return;
  NavigateWhatsNew(QUrl(url));
}

void TFormMsgUpdate::NavigateWhatsNew(const QUrl& url) {
  if (FPageReply) {
    QNetworkReply* old = FPageReply;
    FPageReply = nullptr;
    old->disconnect(this);
    old->abort();
    old->deleteLater();
  }
  if (url.isLocalFile()) {
    QFile f(url.toLocalFile());
    if (f.open(QIODevice::ReadOnly)) ShowPage(f.read(kMaxPageBytes), url);
    else WebBrowserDesc->setPlainText(f.errorString());
    return;
  }
  if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) return;
  if (!FNet) FNet = new QNetworkAccessManager(this);
  QNetworkRequest req(url);
  // Never from the cache, never into it.
  req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  req.setTransferTimeout(30000);
  QNetworkReply* reply = FNet->get(req);
  FPageReply = reply;
  connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 got, qint64) {
    if (got > kMaxPageBytes) reply->abort();
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply] {
    reply->deleteLater();
    if (FPageReply != reply) return;
    FPageReply = nullptr;
    if (reply->error() != QNetworkReply::NoError) {
      WebBrowserDesc->setPlainText(reply->errorString());
      return;
    }
    ShowPage(reply->readAll(), reply->url());
  });
}

void TFormMsgUpdate::ShowPage(const QByteArray& bytes, const QUrl& url) {
  // The page's own encoding (its byte-order mark or meta tag), else UTF-8.
  QStringDecoder decode = QStringDecoder::decoderForHtml(bytes);
  const QString html = decode.isValid() ? QString(decode(bytes)) : QString::fromUtf8(bytes);
  WebBrowserDesc->document()->setMetaInformation(QTextDocument::DocumentUrl, url.toString());
  WebBrowserDesc->setHtml(html);
  ZoomWhatsNewPage();
}

void TFormMsgUpdate::PageLinkClicked(const QUrl& link) {
  const QUrl base(WebBrowserDesc->document()->metaInformation(QTextDocument::DocumentUrl));
  const QUrl url = base.resolved(link);
  // A place in the page itself is scrolled to.
  if (link.toString().startsWith(u'#') || (url.matches(base, QUrl::RemoveFragment) && url.hasFragment())) {
    WebBrowserDesc->scrollToAnchor(url.fragment());
    return;
  }
  const QString scheme = url.scheme();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
    OpenExternal(url);
}

void TFormMsgUpdate::ZoomWhatsNewPage() {
  const int dpi = logicalDpiX();
  const qreal zoom = FBaseDPI > 0 && dpi != FBaseDPI ? qreal(dpi) / FBaseDPI : 1.0;
  if (FPageFontSize <= 0) return;
  QFont f = WebBrowserDesc->font();
  f.setPointSizeF(FPageFontSize * zoom);
  WebBrowserDesc->setFont(f);
}

void TFormMsgUpdate::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A move to a screen of another resolution zooms the page again.
  if (!FScreenHooked && windowHandle()) {
    FScreenHooked = true;
    connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen*) { ZoomWhatsNewPage(); });
  }
}

void TFormMsgUpdate::SetProgramFolder(const QString& folder) {
  FProgramFolder = folder.endsWith('/') ? folder : folder + '/';
}

void TFormMsgUpdate::SetTexts() {
  setWindowTitle(QCoreApplication::applicationName() + " - " + T(frame::utTitle));
  ButtonShowNews->setText(T(frame::utShowWhatsNew));
  LabelWN->setText(T(frame::utWhatsNew) + ":");
}

bool TFormMsgUpdate::IsNewVersion() const {
  return VersionToInt4(FInstalledVersion) < VersionToInt4(FOffer.ver_long);
}

void TFormMsgUpdate::SetAllValues(const TUpdateOffer& offer) {
  FOffer = offer;
  FCloseCAD = offer.close_cad == QLatin1String("1");
  FLstDelFiles = SplitTextLines(offer.lst_del_files);
  // A newer version with nothing to download is no offer: the dialog says the
  // program is up to date rather than show an Install that does nothing.
  const bool installable = !offer.dnl_link_patch.isEmpty() || !offer.dnl_link_kit.isEmpty();
  if (IsNewVersion() && installable) {
    ButtonShowNews->setVisible(false);
    LabelNewVer->setText("<b>" + offer.ver_long.toHtmlEscaped() + "</b>");
    LabelRelDate->setText(offer.rec_date);
    if (!offer.dnl_link_patch.isEmpty())
      LabelUpdType->setText(T(frame::utPatchVersion));
    else if (!offer.dnl_link_kit.isEmpty())
      LabelUpdType->setText(T(frame::utUpdateVersion));
    PanelNote->setVisible(FCloseCAD);
    ShowNewVersionRows(true);
    PanelPrgNew->setVisible(true);
    PanelWebBrowser->setVisible(true);
    PanelSet->setVisible(true);
    LabelLatest->setVisible(false);
    FillLanguageCombo();
    ButtonInstall->setFocus();
  } else {
    // Up to date: the program's rows, the message and Close; no page, no
    // version rows, no setting of the checks.
    ButtonShowNews->setVisible(true);
    ShowNewVersionRows(false);
    PanelPrgNew->setVisible(false);
    PanelWebBrowser->setVisible(false);
    PanelNote->setVisible(false);
    PanelSet->setVisible(false);
    ButtonInstall->setVisible(false);
    ButtonClose->setDefault(true);
    ButtonClose->setFocus();
    LabelLatest->setText(QString(T(frame::utLatestVersion)).replace("...", QCoreApplication::applicationName()));
    LabelLatest->setVisible(true);
    // The message fills the window while no page is shown.
    if (auto* top = qobject_cast<QBoxLayout*>(layout())) top->setStretchFactor(LabelLatest, 1);
  }
}

// The rows of the new version (its number, date and kind) and the what's-new
// title with its language list.
void TFormMsgUpdate::ShowNewVersionRows(bool shown) {
  for (const char* name : {"LabelNV", "LabelDP3", "LabelRD", "LabelDP4", "LabelUT", "LabelDP5"})
    if (auto* l = findChild<QLabel*>(QLatin1String(name))) l->setVisible(shown);
  for (QWidget* w : {static_cast<QWidget*>(LabelNewVer), static_cast<QWidget*>(LabelRelDate),
                     static_cast<QWidget*>(LabelUpdType), static_cast<QWidget*>(LabelWN),
                     static_cast<QWidget*>(ComboBoxLang)})
    w->setVisible(shown);
}

void TFormMsgUpdate::ButtonShowNewsClick() {
  LabelWN->setVisible(true);
  ComboBoxLang->setVisible(true);
  PanelPrgNew->setVisible(true);
  if (auto* top = qobject_cast<QBoxLayout*>(layout())) top->setStretchFactor(LabelLatest, 0);
  PanelWebBrowser->setVisible(true);
  ButtonShowNews->setVisible(false);
  FillLanguageCombo();
}

void TFormMsgUpdate::FillLanguageCombo() {
  {
    const QSignalBlocker b(ComboBoxLang);
    ComboBoxLang->clear();
    ComboBoxLang->addItems({"Deutsch", "English", "Espanol", "Français", "Italiano", "Portugues", "Română"});
    ComboBoxLang->setCurrentIndex(CurrentLanguageIndex());
  }
  ComboBoxLangChange();
}

QString TFormMsgUpdate::WhatsNewUrl() const {
  static const char* codes[] = {"de", "en", "es", "fr", "it", "po", "ro"};
  const int i = ComboBoxLang->currentIndex();
  QString tpl = UpdateWhatsNewTemplate;
  if (i < 0 || i >= 7 || tpl.isEmpty()) return {};
  const QString tag = QStringLiteral("%1-V%2%3").arg(QCoreApplication::applicationName()).arg(kVersionMajor).arg(kVersionMinor);
  return FillMsgArgs(tpl, {tag, QString::fromLatin1(codes[i])}, true);
}

QString TFormMsgUpdate::ChosenLink(bool* isPatch) const {
  QString link = FOffer.dnl_link_kit;
  if (!FOffer.ver_min_patch.isEmpty() && !FOffer.dnl_link_patch.isEmpty() &&
      VersionToInt4(FInstalledVersion) >= VersionToInt4(FOffer.ver_min_patch))
    link = FOffer.dnl_link_patch;
  const QString file = QString(link).replace('\\', '/').section('/', -1);
  if (isPatch) *isPatch = file.endsWith(".zip", Qt::CaseInsensitive) && link == FOffer.dnl_link_patch;
  return link;
}

bool TFormMsgUpdate::Downloading() const { return FThread && FThread->isRunning(); }

bool TFormMsgUpdate::AskCloseCad() {
  while (const WindowHandle cad = FindCadMainWindow(0)) {
    CadMainWnd = cad;
    const quint8 kind = GetCadKindFromTitle(cad);
    // The CAD named by its kind's title word; an unknown kind generically.
    const QString name = kind < kCadKindUnknown ? CadTitleWords().value(kind) : QStringLiteral("CAD");
    QString text = frame::CommonTexts().UpdateCloseCad;
    if (text.contains(QLatin1String("..."))) text = FillDots(text, {name});
    if (MsgSink().ShowConfirmMsg(text, true, false, false, false) != mrYes) return false;
  }
  return true;
}

void TFormMsgUpdate::ButtonInstallClick() {
  const QString link = ChosenLink(&FIsPatch);
  if (link.isEmpty() || Downloading()) return;
  // A full package replaces files the CAD may hold: close it first.
  if (!FIsPatch && FCloseCAD && !AskCloseCad()) return;
  FExpectedSha = link == FOffer.dnl_link_patch ? FOffer.sha256_patch : FOffer.sha256_kit;
  QString name = QString(link).replace('\\', '/').section('/', -1).section('?', 0, 0);
  name = QFileInfo(name).fileName();  // never a folder part from the address
  if (name.isEmpty() || name == ".." || name == ".") name = QStringLiteral("package.zip");
  QString folder = FDownloadFolder;
  if (folder.isEmpty()) {
    // A patch is unpacked by this run: it goes to the run's private folder
    // (never the shared /tmp). A full kit goes where the user keeps downloads.
    const auto where = FIsPatch ? QList<QStandardPaths::StandardLocation>{}
                                : QList<QStandardPaths::StandardLocation>{QStandardPaths::DownloadLocation,
                                                                          QStandardPaths::DesktopLocation,
                                                                          QStandardPaths::DocumentsLocation,
                                                                          QStandardPaths::HomeLocation};
    for (auto loc : where) {
      const QString f = QStandardPaths::writableLocation(loc);
      if (!f.isEmpty() && QFileInfo(f).isDir()) {
        folder = f;
        break;
      }
    }
    if (folder.isEmpty()) folder = GetTempDir(QString());
    if (folder.isEmpty()) {
      ShowError(T(frame::utErrDownload));
      return;
    }
  }
  if (!folder.endsWith('/')) folder += '/';
  FDnlFile = folder + name;
  if (QFileInfo::exists(FDnlFile)) QFile::remove(FDnlFile);
  if (QFileInfo::exists(FDnlFile)) FDnlFile = MakeUniqueFileName(FDnlFile);
  LabelAct->setText(FIsPatch ? T(frame::utDownloadUpdate) : FillDots(T(frame::utDownloadInstaller), {FDnlFile}));
  ButtonInstall->setEnabled(false);
  PanelAct->setVisible(true);
  FFileIsComplete = false;
  FLastError.clear();
  ProgressBarProcAct->InitProces(100, 0, true);
  FThread.reset();
  FThread = std::make_unique<TFileDownLoadThread>(
      link, FDnlFile,
      [this](TFileDownLoadThread*, quint32 got, quint32 max) {
        if (max > 0 && int(max) != ProgressBarProcAct->maximum()) ProgressBarProcAct->setMaximum(int(qMin<quint32>(max, INT32_MAX)));
        ProgressBarProcAct->setValue(int(qMin<quint32>(got, INT32_MAX)));
      },
      [this](TFileDownLoadThread*) {
        QMetaObject::invokeMethod(this, [this] {
          ProgressBarProcAct->GoToFinalProces();
          if (QFileInfo::exists(FDnlFile)) {
            FFileIsComplete = true;
            TimerActClose->start();
          } else {
            DownloadFailed();
          }
        }, Qt::QueuedConnection);
      },
      [this](TFileDownLoadThread*, int32_t) {
        QMetaObject::invokeMethod(this, [this] { DownloadFailed(); }, Qt::QueuedConnection);
      },
      true);
  FThread->Start();
}

void TFormMsgUpdate::DownloadFailed() {
  if (FClosed) return;
  PanelAct->setVisible(false);
  ButtonInstall->setEnabled(true);
  ProgressBarProcAct->GoToFinalProces();
  TimerActError->start();
}

void TFormMsgUpdate::ShowError(const QString& text) {
  FLastError = text;
  MsgSink().ShowErrMsg(text, true, false, false);
}

namespace {

// The delete list: each line a file of the program folder, or a mask.
// Lines that would reach outside the folder are skipped.
bool DeleteListedFiles(const QStringList& lines, const QString& folder) {
  for (QString line : lines) {
    line = line.trimmed();
    if (line.isEmpty()) continue;
    line.replace('\\', '/');
    const QString full = folder + line;
    if (!UpdateNameIsConfined(line) || !PathIsInside(full, folder)) {
      LogRefusedUpdateName(QStringLiteral("file to delete"), line);
      continue;
    }
    QStringList files;
    if (line.contains('*')) {
      const QFileInfo fi(full);
      FindFilesMask(fi.absolutePath(), fi.fileName(), false, files);
    } else if (QFileInfo(full).isFile()) {
      files << full;
    }
    for (const QString& f : files)
      if (!DeleteFileIfFree(f) || QFileInfo::exists(f)) return false;
  }
  return true;
}

}  // namespace

bool TFormMsgUpdate::ApplyDownloaded() {
  TimerActClose->stop();
  if (!QFileInfo::exists(FDnlFile)) return false;
  auto fail = [this](const QString& text, bool dropPackage) {
    if (dropPackage) QFile::remove(FDnlFile);
    PanelAct->setVisible(false);
    ButtonInstall->setEnabled(true);
    ShowError(text);
    return false;
  };
  // Only the package that was offered, whole and safe, changes anything.
  QFile f(FDnlFile);
  QCryptographicHash sha(QCryptographicHash::Sha256);
  if (FExpectedSha.isEmpty() || !f.open(QIODevice::ReadOnly) || !sha.addData(&f) ||
      sha.result().toHex() != FExpectedSha.trimmed().toLower().toLatin1())
    return fail(T(frame::utErrChecksum), true);
  f.close();
  if (!ZipPackageIsSound(FDnlFile)) {
    // Only ZIP packages are installed here; anything else (an installer
    // program for another system, say) is named as such.
    QFile head(FDnlFile);
    const QByteArray magic = head.open(QIODevice::ReadOnly) ? head.read(4) : QByteArray();
    const bool zip = magic == QByteArray("PK\x03\x04", 4) || magic == QByteArray("PK\x05\x06", 4);
    return fail(zip ? T(frame::utErrOverwrite) : FillDots(T(frame::utErrNotZip), {QFileInfo(FDnlFile).fileName()}), true);
  }
  if (!DeleteListedFiles(FLstDelFiles, FProgramFolder)) return fail(T(frame::utErrDelete), false);
  if (!FOffer.chg_ini_file.isEmpty()) {
    QString rel = FOffer.chg_ini_file;
    rel.replace('\\', '/');
    const QString ini = FProgramFolder + rel;
    // The settings file is written through any link it is: the file it names
    // must be inside the folder too.
    const QString real = QFileInfo(ini).canonicalFilePath();
    const bool inside = UpdateNameIsConfined(rel) && PathIsInside(ini, FProgramFolder) && !real.isEmpty() &&
                        PathIsInside(real, FProgramFolder);
    if (!inside) LogRefusedUpdateName(QStringLiteral("settings file to change"), rel);
    if (inside && QFileInfo(ini).isFile() && !FOffer.chg_ini_sect.isEmpty()) {
      if (!FOffer.chg_ini_ident.isEmpty()) {
        IniWriteValue(ini, FOffer.chg_ini_sect, FOffer.chg_ini_ident, FOffer.chg_ini_new_val);
      } else {
        QStringList sections;
        IniGetSectionsLike(ini, FOffer.chg_ini_sect, sections);
        for (const QString& s : sections) IniEraseSection(ini, s);
      }
    }
  }
  LabelAct->setText(T(frame::utInstallUpdate));
  bool restart = false;
  if (!UpdateFilesFromZip(FDnlFile, FProgramFolder, FIsPatch, FProgramFile, restart, ".LNG", ".LSP",
                          ".MDB", FLispFile))
    return fail(T(frame::utErrOverwrite), true);
  UpdateRestartFlag = restart;
  if (!FLispFile.isEmpty()) {
    // The LISP file learns where the program is, and the CAD loads it anew.
    const QString lsp = FProgramFolder + FLispFile;
    AddSetqLineToLspFile(FProgramFolder + FProgramFile, QStringLiteral("DEXE"), lsp);
    TSendCadCmd sender;
    sender.AddLoadLspFile(lsp);
    sender.Execute();
  }
  if (FIsPatch) QFile::remove(FDnlFile);
  PanelAct->setVisible(false);
  ButtonInstall->setEnabled(true);
  // The user learns that it worked (and that the program starts again).
  MsgSink().ShowInfoMsg(T(restart ? frame::utInstalledRestart : frame::utInstalled), true, false, true);
  accept();
  return true;
}

void TFormMsgUpdate::StopDownload() {
  if (!FThread) return;
  ProgressBarProcAct->GoToFinalProces();
  PanelAct->setVisible(false);
  ButtonInstall->setEnabled(true);
  FThread->Terminate();
  FThread->wait();
}

void TFormMsgUpdate::StoreInterval() {
  UpdateCheckInterval = CheckBoxCD->isChecked() ? SpinEditStepDays->value() : -SpinEditStepDays->value();
  if (!UpdateSettingsFile.isEmpty())
    IniWriteValue(UpdateSettingsFile, kIntervalSection, kIntervalKey, UpdateCheckInterval);
}

bool TFormMsgUpdate::eventFilter(QObject* watched, QEvent* e) {
  // Ctrl+U in the language box offers the installation also when up to date.
  if (watched == ComboBoxLang && e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_U && (k->modifiers() & Qt::ControlModifier)) {
      ButtonInstall->setVisible(true);
      return true;
    }
  }
  // Over Close, which stops a download, the pointer is the arrow; off it the
  // hourglass of the download comes back while Install waits for its end.
  if (watched == ButtonClose && (e->type() == QEvent::Enter || e->type() == QEvent::Leave) &&
      QApplication::overrideCursor()) {
    const bool busy = e->type() == QEvent::Leave && !ButtonInstall->isEnabled();
    QApplication::changeOverrideCursor(busy ? Qt::WaitCursor : Qt::ArrowCursor);
  }
  return QDialog::eventFilter(watched, e);
}

void TFormMsgUpdate::done(int r) {
  if (!FClosed) {
    FClosed = true;
    StopDownload();
    if (!FFileIsComplete && !FDnlFile.isEmpty() && QFileInfo::exists(FDnlFile)) QFile::remove(FDnlFile);
    StoreInterval();
  }
  QDialog::done(r);
}

bool ShowUpdateDialog(const TUpdateOffer& offer) {
  UpdateRestartFlag = false;
  TFormMsgUpdate dlg;
  dlg.SetAllValues(offer);
  return dlg.exec() == QDialog::Accepted;
}

}  // namespace plovit::update
