#include "FormCfgPlov.h"
#include "WindowFrame.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <algorithm>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <QWindow>

#include <cstdio>

#include "CfgLang.h"
#include "CfgPageKit.h"
#include "CfgPreviews.h"
#include "CfgSheetView.h"
#include "CommandTable.h"
#include "FontLst.h"
#include "FormAboutBox.h"
#include "IniFonts.h"
#include "FormPlace.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgBoxes.h"
#include "MyIniFis.h"
#include "VclStyles.h"

namespace plovit::config::gui {

using ui::ActiveStyleName;
using ui::ApplyVclStyle;
using ui::FillStyleCombo;

bool CfgReadFromFile = true;
int CfgRequestedPage = -1;
int CfgRequestedScrollVert = -1;
bool CfgDialogRunning = false;

namespace {

const QString kSection = QStringLiteral("FormCfgPlov setting");

// Side buttons and headings as the form has them.
const char* const kSideTexts[kCfgPageCount] = {"Plan",   "Puncte",   "Caroiaj",    "Suprafete",    "Tabele",
                                               "Cotari", "Planse",   "Imagini",    "Model 3D",     "Fisiere",
                                               "Instrument", "Transformari", "Unitati"};
// The lines of the block where each page's texts begin (its side button).
constexpr int kPageTextStart[kCfgPageCount] = {10, 25, 47, 66, 77, 119, 126, 159, 184, 213, 236, 254, 277};

}  // namespace

TFormCfgPlov::TFormCfgPlov(QWidget* owner, const QString& caleProg, const QString& cfgFile, const QString& iniFile)
    : QDialog(owner), FWork(std::make_unique<TCfgWork>(caleProg, cfgFile)), FIniFile(iniFile), FCfgFile(cfgFile) {
  setObjectName(QStringLiteral("FormCfgPlov"));
  setWindowTitle(QStringLiteral("Configurare Plovit"));
  setWindowFlags(windowFlags() | Qt::WindowContextHelpButtonHint);
  setMinimumHeight(480);
  QApplication::setOverrideCursor(Qt::BusyCursor);
  FWork->Create(CfgReadFromFile);
  // OK leaves the CAD's reload of the configuration for the end of the run.
  frame::PendingCadCall().clear();
  RegisterCfgPages();
  BuildFrame();
  ReadSettings();
  ApplyFonts();
  LoadLangTexts();
  if (CfgReadFromFile) LoadPages();
  if (CfgRequestedPage >= 0) {
    FLastPagActiv = CfgRequestedPage;
    FScrollPosHorz = 0;
    if (CfgRequestedScrollVert >= 0) FScrollPosVert = CfgRequestedScrollVert;
  }
  ApplyDpiLayout(logicalDpiX());
  SelectCfgPage(FLastPagActiv);
  SetPageScrollPos(FScrollPosVert, FScrollPosHorz);
  QApplication::restoreOverrideCursor();
}

TFormCfgPlov::~TFormCfgPlov() {
  if (!FModalExit) FWork->Restore();
}

void TFormCfgPlov::BuildFrame() {
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(0, 0, 0, 0);
  auto* split = new QSplitter(Qt::Horizontal, this);
  FSplit = split;
  split->setObjectName(QStringLiteral("SplitterSide"));
  auto* side = new QWidget(split);
  side->setObjectName(QStringLiteral("PanelSide"));
  auto* sideLay = new QVBoxLayout(side);
  sideLay->setContentsMargins(4, 4, 4, 4);
  FSide = new QListWidget(side);
  FSide->setObjectName(QStringLiteral("CategoryButtons"));
  for (int i = 0; i < kCfgPageCount; ++i) {
    auto* item = new QListWidgetItem(QString::fromUtf8(kSideTexts[i]), FSide);
    item->setData(Qt::UserRole, i);
  }
  sideLay->addWidget(FSide, 1);
  auto* styleLabel = new QLabel(QStringLiteral("Stilul ferestrelor"), side);
  styleLabel->setObjectName(QStringLiteral("LabelVclStyles"));
  FStyles = new QComboBox(side);
  FStyles->setObjectName(QStringLiteral("ComboBoxVclStyles"));
  styleLabel->setBuddy(FStyles);
  sideLay->addWidget(styleLabel);
  sideLay->addWidget(FStyles);
  side->setMinimumWidth(80);
  side->setMaximumWidth(400);

  FStack = new QStackedWidget(split);
  FStack->setObjectName(QStringLiteral("PageControl1"));
  FStack->setMinimumWidth(559);
  for (int i = 0; i < kCfgPageCount; ++i) {
    auto* sheet = new QWidget(FStack);
    sheet->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
    auto* lay = new QVBoxLayout(sheet);
    lay->setContentsMargins(0, 0, 0, 0);
    FHeads[size_t(i)] = new QLabel(QStringLiteral("Configurare - ") + QString::fromUtf8(kSideTexts[i]), sheet);
    FHeads[size_t(i)]->setObjectName(QStringLiteral("LabelAnt%1").arg(i + 1));
    FHeads[size_t(i)]->setContentsMargins(10, 8, 10, 8);
    lay->addWidget(FHeads[size_t(i)]);
    auto* bevel = new QFrame(sheet);
    bevel->setFrameShape(QFrame::HLine);
    lay->addWidget(bevel);
    auto* box = new QScrollArea(sheet);
    box->setObjectName(QStringLiteral("ScrollBoxTab%1").arg(i + 1));
    box->setWidgetResizable(true);
    box->setFrameShape(QFrame::NoFrame);
    FScroll[size_t(i)] = box;
    lay->addWidget(box, 1);
    const TCfgPageMaker make = CfgPageMaker(QLatin1String(PageKey(i)));
    TCfgPage* page = make ? make() : nullptr;
    if (!page) page = new TCfgPage(i);
    FPages[size_t(i)] = page;
    box->setWidget(page);
    FStack->addWidget(sheet);
  }
  split->addWidget(side);
  split->addWidget(FStack);
  split->setStretchFactor(1, 1);
  top->addWidget(split, 1);

  auto* bottom = new QWidget(this);
  bottom->setObjectName(QStringLiteral("PanelBottom"));
  auto* bl = new QHBoxLayout(bottom);
  bl->setContentsMargins(8, 6, 8, 6);
  FHelp = new QPushButton(QStringLiteral("Ajutor"), bottom);
  FHelp->setObjectName(QStringLiteral("ButtonHelp"));
  FSaveModel = new QPushButton(QStringLiteral("Salvare în fişier"), bottom);
  FSaveModel->setObjectName(QStringLiteral("ButtonSaveModel"));
  FLoadModel = new QPushButton(QStringLiteral("Încărcare din fişier"), bottom);
  FLoadModel->setObjectName(QStringLiteral("ButtonLoadModel"));
  FCancel = new QPushButton(QStringLiteral("Renunţă"), bottom);
  FCancel->setObjectName(QStringLiteral("ButtonCancel"));
  FOK = new QPushButton(QStringLiteral("OK"), bottom);
  FOK->setObjectName(QStringLiteral("ButtonOK"));
  FOK->setDefault(true);
  // The program's icon; a click shows the about box.
  FSigla = new frame::TImageSigla(bottom);
  FSigla->setObjectName(QStringLiteral("ImageSigla"));
  FSigla->setCursor(Qt::PointingHandCursor);
  FSigla->installEventFilter(this);
  bl->addWidget(FSigla);
  bl->addWidget(FHelp);
  bl->addWidget(FSaveModel);
  bl->addWidget(FLoadModel);
  bl->addStretch(1);
  bl->addWidget(FCancel);
  bl->addWidget(FOK);
  top->addWidget(bottom);
  // Both model buttons open the one models menu.
  BuildModelMenu();
  connect(FSaveModel, &QPushButton::clicked, this, [this] { PopupModelMenu(btSave); });
  connect(FLoadModel, &QPushButton::clicked, this, [this] { PopupModelMenu(btLoad); });

  connect(FSide, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) ShowCfgPage(FSide->item(row)->data(Qt::UserRole).toInt());
  });
  connect(FOK, &QPushButton::clicked, this, [this] { AcceptCfg(); });
  connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(FHelp, &QPushButton::clicked, this, &TFormCfgPlov::ShowPageHelp);

  // "Fundal negru" stands on the Plan and Points pages: either sets both,
  // and the image background follows (white to black and back).
  auto* bw1 = FPages[cpPlan]->findChild<QCheckBox*>(QStringLiteral("CheckBoxPrevPct1"));
  auto* bw2 = FPages[cpPuncte]->findChild<QCheckBox*>(QStringLiteral("CheckBoxPrevPct2"));
  auto* back = FPages[cpImagini]->findChild<QComboBox*>(QStringLiteral("ColorBoxImgCulFund"));
  if (bw1 && bw2 && back)
    for (QCheckBox* box : {bw1, bw2})
      connect(box, &QCheckBox::clicked, this, [bw1, bw2, back](bool on) {
        bw1->setChecked(on);
        bw2->setChecked(on);
        constexpr int kBlack = 0, kWhite = 15;  // in the sixteen standard colours
        if (on && back->currentIndex() == kWhite) back->setCurrentIndex(kBlack);
        else if (!on && back->currentIndex() == kBlack) back->setCurrentIndex(kWhite);
      });

  WirePointPreview();
  FillStyleCombo(FStyles, ActiveStyleName());
  FVclStyle = ActiveStyleName();
  connect(FStyles, &QComboBox::currentTextChanged, this, [this](const QString& name) { StyleChosen(name); });
  resize(820, 600);
}

void TFormCfgPlov::SetPlovCfgFile(const frame::TPlovCfgFile& cfg) {
  FWork->SetPlovCfgFile(cfg);
  LoadPages();
}

void TFormCfgPlov::LoadPages() {
  for (TCfgPage* p : FPages) {
    LoadPageCtls(p, *FWork);
    p->AfterLoad(*FWork);
  }
  DrawPointPreview();
}

// Every control of the Plan and Points pages feeds the preview: a change
// asks for one drawing once the events of the change are through.
void TFormCfgPlov::WirePointPreview() {
  const auto queue = [this] {
    if (FPreviewQueued) return;
    FPreviewQueued = true;
    QTimer::singleShot(0, this, [this] {
      FPreviewQueued = false;
      DrawPointPreview();
    });
  };
  for (int page : {int(cpPlan), int(cpPuncte)}) {
    QWidget* p = FPages[size_t(page)];
    for (auto* e : p->findChildren<QLineEdit*>()) connect(e, &QLineEdit::textChanged, this, queue);
    for (auto* c : p->findChildren<QComboBox*>()) connect(c, &QComboBox::currentIndexChanged, this, queue);
    for (auto* b : p->findChildren<QAbstractButton*>()) connect(b, &QAbstractButton::toggled, this, queue);
    for (auto* s : p->findChildren<QSpinBox*>()) connect(s, &QSpinBox::valueChanged, this, queue);
    for (auto* g : p->findChildren<QTableWidget*>()) connect(g, &QTableWidget::itemChanged, this, queue);
  }
  for (const char* n : {"CheckBoxPrevPct1", "CheckBoxPrevPct2"})
    if (auto* b = findChild<QCheckBox*>(QLatin1String(n)))
      connect(b, &QCheckBox::toggled, this, [this] { FPreviewState.BackgroundChanged = true; });
}

void TFormCfgPlov::DrawPointPreview() {
  if (!FActivated) return;
  auto* one = FPages[cpPlan]->findChild<QLabel*>(QStringLiteral("ImagePrevPct1"));
  auto* two = FPages[cpPuncte]->findChild<QLabel*>(QStringLiteral("ImagePrevPct2"));
  if (!one || !two) return;
  const TPtPreviewInput in = PointPreviewInput(*this);
  if (!FPreviewState.NeedsDrawing(in)) return;
  const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  const QImage img = DrawPointPreviewImage(in, one->contentsRect().size(), dpi / 96.0, font());
  one->setPixmap(QPixmap::fromImage(img));
  two->setPixmap(QPixmap::fromImage(img));
  ++FPreviewDrawings;
}

void TFormCfgPlov::StorePages() {
  for (TCfgPage* p : FPages) {
    StorePageCtls(p, *FWork);
    p->BeforeStore(*FWork);
  }
}

void TFormCfgPlov::SwitchUnits(int to) {
  // The pages are shown again in the new units; the sheet's zoom is a view
  // choice, not a loaded setting, and stays as it was.
  auto* zoom = FPages[cpPlanse]->findChild<QCheckBox*>(QStringLiteral("CheckBoxPlnZoomPag"));
  const bool zoomed = zoom && zoom->isChecked();
  StorePages();
  FWork->SwitchUnitSystem(to);
  LoadPages();
  if (zoom) zoom->setChecked(zoomed);
}

// ---- pages and help --------------------------------------------------------------

void TFormCfgPlov::SelectCfgPage(int index) {
  if (index < 0 || index >= FSide->count() || index >= kCfgPageCount) index = 0;
  FSide->setCurrentRow(index);
  ShowCfgPage(index);
}

void TFormCfgPlov::ShowCfgPage(int index) {
  if (index >= 0 && index < FStack->count()) FStack->setCurrentIndex(index);
}

int TFormCfgPlov::ActivePage() const { return FStack->currentIndex(); }

QScrollArea* TFormCfgPlov::ActivePageScrollBox() const { return PageScrollBox(ActivePage()); }

QScrollArea* TFormCfgPlov::PageScrollBox(int page) const {
  return page >= 0 && page < kCfgPageCount ? FScroll[size_t(page)] : nullptr;
}

void TFormCfgPlov::SetPageScrollPos(int vert, int horz) {
  if (QScrollArea* box = ActivePageScrollBox()) {
    box->verticalScrollBar()->setValue(vert);
    box->horizontalScrollBar()->setValue(horz);
  }
}

void TFormCfgPlov::GetPageScrollPos(int& vert, int& horz) const {
  vert = horz = 0;
  if (QScrollArea* box = ActivePageScrollBox()) {
    vert = box->verticalScrollBar()->value();
    horz = box->horizontalScrollBar()->value();
  }
}

QString TFormCfgPlov::PageHelpTopicShown() const {
  return PageHelpTopic(FSide->currentRow());
}

void TFormCfgPlov::ShowPageHelp() {
  const QString topic = PageHelpTopicShown();
  frame::ShowHelpTopic(frame::LangFile().ChmFile(), topic.chopped(4), QStringLiteral(".htm"));
}

void TFormCfgPlov::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ShowPageHelp();
    return;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // Enter is OK, from any control (the spin edits included).
    AcceptCfg();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool TFormCfgPlov::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) ApplyDpiLayout(logicalDpiX());
  if (e->type() == QEvent::EnterWhatsThisMode) {
    QWhatsThis::leaveWhatsThisMode();
    ShowPageHelp();
    return true;
  }
  return QDialog::event(e);
}

void TFormCfgPlov::HookScreen(QScreen* screen) {
  disconnect(FScreenDpi);
  if (screen)
    FScreenDpi = connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] { ApplyDpiLayout(logicalDpiX()); });
}

void TFormCfgPlov::ApplyDpiLayout(int dpi) {
  if (dpi <= 0) dpi = 96;
  frame::IniFonts().SetScreenFontsAt(dpi);
  for (TCfgPage* p : FPages)
    if (p) p->ApplyDpiLayout(dpi);
  UpdateStyleComboWidth();
  // The preview's sizes follow the resolution; a new one forces a drawing.
  if (dpi != FPreviewDpi) {
    FPreviewDpi = dpi;
    for (const char* n : {"ImagePrevPct1", "ImagePrevPct2"})
      if (auto* l = findChild<QLabel*>(QLatin1String(n)))
        l->setFixedSize(ui::MulDivScale(kPreviewWidth96, dpi, 96), ui::MulDivScale(kPreviewHeight96, dpi, 96));
    FPreviewState.Signature.clear();
    FPreviewState.BackgroundChanged = true;
    DrawPointPreview();
  }
}

void TFormCfgPlov::UpdateStyleComboWidth() {
  // The whole name as hint when it does not fit; the list at least 164 + 20
  // pixels (96 dpi) wide, and as wide as its longest name.
  const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  const QFontMetrics fm(FStyles->font());
  const int room = FStyles->width() - FStyles->iconSize().width() - ui::MulDivScale(24, 96, dpi);
  FStyles->setToolTip(fm.horizontalAdvance(FStyles->currentText()) > room ? FStyles->currentText() : QString());
  int widest = 0;
  for (int i = 0; i < FStyles->count(); ++i) widest = std::max(widest, fm.horizontalAdvance(FStyles->itemText(i)));
  FStyles->view()->setMinimumWidth(std::max(ui::MulDivScale(164 + 20, 96, dpi), widest + ui::MulDivScale(20, 96, dpi)));
}

void TFormCfgPlov::StyleChosen(const QString& name) {
  if (name.isEmpty() || name == ActiveStyleName()) return;
  if (FChangeStyleInUse) {
    // The first switch is not painted yet: the list goes back to the active style.
    const QSignalBlocker block(FStyles);
    FStyles->setCurrentIndex(FStyles->findText(ActiveStyleName()));
    UpdateStyleComboWidth();
    return;
  }
  FChangeStyleInUse = true;
  UpdateStyleComboWidth();
  ApplyVclStyle(this, name);
  ApplyDpiLayout(logicalDpiX());  // the images and colours of a light or dark style
  update();
}

bool TFormCfgPlov::eventFilter(QObject* o, QEvent* e) {
  if (o == FSigla && e->type() == QEvent::MouseButtonRelease) {
    auto* m = static_cast<QMouseEvent*>(e);
    if (m->button() == Qt::LeftButton && FSigla->rect().contains(m->position().toPoint())) {
      frame::ShowAboutBox(this);
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void TFormCfgPlov::paintEvent(QPaintEvent* e) {
  FChangeStyleInUse = false;
  QDialog::paintEvent(e);
}

void TFormCfgPlov::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!FScreenHooked && windowHandle()) {
    FScreenHooked = true;
    connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* s) {
      HookScreen(s);
      ApplyDpiLayout(logicalDpiX());
    });
    HookScreen(windowHandle()->screen());
  }
  if (!FActivated) {
    FActivated = true;
    // Wholly on its screen, its frame too (the designed size is larger than
    // a small screen at a large scale): once more when it is framed.
    ui::FitFormToWorkArea(this);
    DrawPointPreview();
    // Unless the user left it narrower, the side panel shows the longest
    // style name whole (the designed width was the designed font's).
    if (!FSideWidthStored) {
      const QMargins m = FStyles->parentWidget()->layout()->contentsMargins();
      FSideWidth = std::clamp(std::max(FSideWidth, FStyles->sizeHint().width() + m.left() + m.right()), 80, 400);
    }
    FSplit->setSizes({FSideWidth, std::max(559, FSplit->width() - FSideWidth)});
    QTimer::singleShot(0, this, [this] { FSide->setFocus(); });
  }
}

// The program's options font on the dialog, for its resolution (the screen's
// menu and hint fonts keep the window font's name through changes of the
// desktop's fonts): every control that keeps its parent's font takes it, the
// point-layer grid too;
// the page headings take the system's window-title font; the side buttons
// are twice the font's height.
void TFormCfgPlov::ApplyFonts() {
  frame::TIniFonts& fonts = frame::IniFonts();
  fonts.SetEventChangeScreenFonts();
  fonts.pixelsPerInch = logicalDpiY();
  QFont opt = font();
  fonts.SetFontToOpt(opt);
  setFont(opt);
  if (auto* grid = findChild<QTableWidget*>(QStringLiteral("XStringGridLayPct"))) grid->setFont(opt);
  // The sheet legend takes the option font's name at its own small size.
  if (auto* legend = findChild<TFrameLegenda*>()) legend->SetFontName(opt.family());
  QFont head = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  head.setBold(true);
  head.setPointSizeF(head.pointSizeF() + 2);
  for (QLabel* h : FHeads) h->setFont(head);
  const int side = FSide->fontMetrics().height() * 2;
  for (int i = 0; i < FSide->count(); ++i) FSide->item(i)->setSizeHint(QSize(100, side));
}

// ---- OK, Cancel and closing -------------------------------------------------------

bool TFormCfgPlov::AcceptCfg() {
  if (FOK->isEnabled()) FOK->setFocus();
  FLastFault = {};
  FLastCommit = {};
  StorePages();
  if (!FWork->StorePagesToCfg(&FLastFault)) {
    ShowFault();
    return false;
  }
  FLastCommit = FWork->Commit(CfgReadFromFile);
  if (!FLastCommit.Ok) {
    std::fprintf(stderr, "Plovit CFG: \"%s\" was not written: %s\n", qPrintable(FLastCommit.File),
                 qPrintable(FLastCommit.Reason));
    ui::ShowErrMsg(FLastCommit.File + QStringLiteral(": ") + FLastCommit.Reason);
    return false;
  }
  // Saved; a default file of the CAD that is not there is named once.
  for (const QString& f : FWork->MissingDefaults()) {
    std::fprintf(stderr, "Plovit CFG: %s\n", qPrintable(frame::LangFile().GetTxtMsgErr(113, f)));
    ui::ShowAtentMsg(frame::LangFile().GetTxtMsgErr(113, f));
  }
  frame::PendingCadCall() = QStringLiteral("(SetPlovCfg)");
  FVclStyle = ActiveStyleName();
  FModalExit = true;
  accept();
  return true;
}

// The page of the faulty value, its message and the control focused.
void TFormCfgPlov::ShowFault() {
  SelectCfgPage(FLastFault.Page);
  LoadPageCtls(FPages[size_t(FLastFault.Page)], *FWork);
  std::fprintf(stderr, "Plovit CFG: message %d %s (%s)\n", FLastFault.Msg, qPrintable(FLastFault.Added),
               qPrintable(FLastFault.Ctl));
  frame::ShowLangErrMsg(FLastFault.Msg, FLastFault.Added);
  if (auto* w = FPages[size_t(FLastFault.Page)]->findChild<QWidget*>(FLastFault.Ctl)) {
    FScroll[size_t(FLastFault.Page)]->ensureWidgetVisible(w);
    w->setFocus();
  }
}

void TFormCfgPlov::done(int r) {
  if (!FClosed) {
    FClosed = true;
    WriteSettings();
    if (!FModalExit) FWork->Restore();
  }
  QDialog::done(FModalExit ? QDialog::Accepted : r == QDialog::Accepted ? QDialog::Rejected : r);
}

void TFormCfgPlov::closeEvent(QCloseEvent* e) {
  QDialog::closeEvent(e);
}

void TFormCfgPlov::ReadSettings() {
  if (FIniFile.isEmpty() || !QFileInfo(FIniFile).isFile()) return;
  TIniFis ini(FIniFile, true);
  // The visual style stored in the settings is the dialog's own, whoever
  // started it; the list shows the one in force.
  const QString style = ini.ReadString(QStringLiteral("General setting"), QStringLiteral("VclStyle"), ActiveStyleName());
  if (!style.isEmpty() && style != ActiveStyleName()) ApplyVclStyle(this, style);
  FVclStyle = ActiveStyleName();
  {
    const QSignalBlocker quiet(FStyles);
    FillStyleCombo(FStyles, FVclStyle);
  }
  TIniRect r;
  int32_t state = 0;
  ini.ReadFormBounds(kSection, r, state);
  // A stored rectangle is placed over the CAD window; none keeps the
  // designed size, fitted to its monitor and placed the same way.
  ui::TRect rect{r.Left, r.Top, r.Right, r.Bottom};
  const bool stored = !rect.IsEmpty();
  if (!stored) rect = ui::TRect{x(), y(), x() + width(), y() + height()};
  ui::PlaceFormOverCad(this, rect);
  // Left maximised, it opens maximised over that normal rectangle.
  if (stored && state == 2) setWindowState(windowState() | Qt::WindowMaximized);
  // Pixel values stored at the resolution of their "DPI".
  const int dpi = ini.ReadInteger(kSection, QStringLiteral("DPI"), logicalDpiX());
  const auto scaled = [&](const char* key, int def) {
    return ini.ReadIntegerScaled(kSection, QLatin1String(key), def, logicalDpiX(), dpi > 0 ? dpi : logicalDpiX());
  };
  FSideWidth = std::clamp(scaled("LeftBtnWidth", 151), 80, 400);
  FSideWidthStored = ini.ValueExists(kSection, QStringLiteral("LeftBtnWidth"));
  FLastPagActiv = ini.ReadInteger(kSection, QStringLiteral("LastPagActiv"), 0);
  FScrollPosVert = scaled("ScrollPosVert", 0);
  FScrollPosHorz = scaled("ScrollPosHorz", 0);
  // The CAD font folder of an earlier run gives the font lists when this
  // run loaded no catalogue.
  if (!FontLst().FontLoaded()) {
    const QString folder = ini.ReadString(kSection, QStringLiteral("FontCaleCad"), QString());
    if (!folder.isEmpty()) FontLst().LoadFonts(folder, true, false, 31);
  }
}

void TFormCfgPlov::WriteSettings() {
  if (FIniFile.isEmpty()) return;
  int vert = 0, horz = 0;
  GetPageScrollPos(vert, horz);
  TIniFis ini(FIniFile, false);
  if (ini.MemoryOnly()) {
    ini.SetOnlyRead(true);
    return;
  }
  ini.WriteString(QStringLiteral("General setting"), QStringLiteral("VclStyle"), FVclStyle);
  // A maximised dialog keeps its normal rectangle for the next start.
  const QRect g = isMaximized() ? normalGeometry().marginsAdded(WindowFrameMargins(this)) : WindowFrameGeometry(this);
  ini.WriteFormBounds(kSection, logicalDpiX(), TIniRect{g.left(), g.top(), g.right() + 1, g.bottom() + 1},
                      isMaximized() ? 2 : 0);
  ini.WriteInteger(kSection, QStringLiteral("LeftBtnWidth"), FSplit->sizes().value(0));
  ini.WriteInteger(kSection, QStringLiteral("LastPagActiv"), FSide->currentRow());
  ini.WriteInteger(kSection, QStringLiteral("ScrollPosVert"), vert);
  ini.WriteInteger(kSection, QStringLiteral("ScrollPosHorz"), horz);
  if (FontLst().FontLoaded() && QFileInfo(CadFontFolder()).isDir())
    ini.WriteString(kSection, QStringLiteral("FontCaleCad"), CadFontFolder());
  ini.UpdateFile();
}

// ---- texts ------------------------------------------------------------------------

void TFormCfgPlov::LoadLangTexts() {
  const frame::TLangFile& prog = frame::LangFile();
  if (prog.Loaded()) {
    prog.SetBtnCapt(FOK, 0);
    prog.SetBtnCapt(FCancel, 1);
    prog.SetBtnCapt(FHelp, 6);
    prog.SetBtnCapt(FSaveModel, 24);
    prog.SetBtnCapt(FLoadModel, 22);
  }
  frame::TLangFile& L = CfgLangFile();
  // A language file without the dialog's block keeps the form's texts.
  if (L.LineCount() <= kCfgLangLast) return;
  L.SetPosition(kCfgLangStart);
  L.SetNextCapt(this);
  // The application's display name is left alone: this platform appends it
  // to the title of every window, so a name made of the program's name and
  // this caption showed the caption twice in the title bar (and on every
  // dialog opened after it). The window's own title is the caption.
  L.SetNextCapt(findChild<QLabel*>(QStringLiteral("LabelVclStyles")));
  // The models menu: its items in order, the separators skipped.
  for (QAction* a : FModelMenu->actions())
    if (!a->isSeparator()) a->setText(L.NextLangCapt());
  for (int i = 0; i < kCfgPageCount; ++i) {
    L.SetPosition(CfgLine(kPageTextStart[i]));
    FSide->item(i)->setText(L.GetCurrLangCapt());
    FHeads[size_t(i)]->setText(L.GetCurrLangHint());
    FPages[size_t(i)]->LoadTexts();
  }
}

// ---- the entry of the other dialogs -----------------------------------------------

namespace {
TCfgModalRunner& ModalRunner() {
  static TCfgModalRunner r;
  return r;
}
}  // namespace

void SetCfgModalRunner(TCfgModalRunner runner) { ModalRunner() = std::move(runner); }
int RunCfgForm(TFormCfgPlov& form) { return ModalRunner() ? ModalRunner()(form) : form.exec(); }

bool ShowFormCfgPlov(QWidget* owner, frame::TImageSigla* sigla, bool& styleChanged, frame::TPlovCfgFile& cfg,
                     bool readFromFile, const QString& caleProg, const QString& cfgFile, const QString& iniFile) {
  CfgDialogRunning = true;
  styleChanged = false;
  CfgReadFromFile = readFromFile;
  bool ok = false;
  const QString styleBefore = ActiveStyleName();
  const auto release = [sigla] {
    if (!sigla) return;
    sigla->StopChange = false;
    sigla->Refresh();
  };
  try {
    TFormCfgPlov form(owner, caleProg, cfgFile, iniFile);
    // Over the calling dialog: centred on it, on its monitor.
    if (owner && owner->window() != &form) ui::CenterFormOnPoint(&form, ui::FormBounds(owner->window()).CenterPoint());
    if (!readFromFile) form.SetPlovCfgFile(cfg);
    if (sigla) sigla->StopChange = true;
    RunCfgForm(form);
    ok = form.Accepted();
    if (ok) {
      if (ActiveStyleName() != styleBefore) {
        // The owner is styled and laid out again for the style kept, its
        // client size unchanged; its icon follows the style.
        release();
        const QSize ownerSize = owner ? owner->size() : QSize();
        ApplyVclStyle(owner, ActiveStyleName());
        if (owner) {
          if (owner->layout()) owner->layout()->activate();
          owner->resize(ownerSize);
          owner->update();
        }
        styleChanged = true;
      }
      cfg.CopyFrom(form.Work().Cfg());
    } else if (ActiveStyleName() != styleBefore) {
      ApplyVclStyle(owner, styleBefore);
    }
  } catch (...) {
    release();
    CfgDialogRunning = false;
    CfgReadFromFile = true;
    throw;
  }
  release();
  CfgDialogRunning = false;
  CfgReadFromFile = true;
  return ok;
}

bool ShowFormCfgPlov(QWidget* owner, bool& styleChanged, frame::TPlovCfgFile& cfg, bool readFromFile,
                     const QString& caleProg, const QString& cfgFile, const QString& iniFile) {
  return ShowFormCfgPlov(owner, nullptr, styleChanged, cfg, readFromFile, caleProg, cfgFile, iniFile);
}

}  // namespace plovit::config::gui
