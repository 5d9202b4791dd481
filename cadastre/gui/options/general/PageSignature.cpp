#include "PageSignature.h"
#include "ShellOpen.h"
#include "SignPdfToken.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>

#include "ColorBtn.h"
#include "EditReal.h"
#include "FormPlace.h"
#include "FctStr.h"
#include "FrmDlgPass.h"
#include "HintWindows.h"
#include "ImageIO.h"
#include "OptBind.h"
#include "OptPagesLang.h"
#include "OptSignImage.h"
#include "SignPdfObj.h"

namespace plovit::cadastre::gui {

namespace {

QStringList AlignItems() {
  return {QStringLiteral("Sus stânga"),    QStringLiteral("Sus centrat"),    QStringLiteral("Sus dreapta"),
          QStringLiteral("Mijloc stânga"), QStringLiteral("Mijloc centrat"), QStringLiteral("Mijloc dreapta"),
          QStringLiteral("Jos stânga"),    QStringLiteral("Jos centrat"),    QStringLiteral("Jos dreapta")};
}

// Wipes a secret in place before its memory goes back.
void Wipe(QString& s) {
  s.fill(QChar(0));
  s.clear();
}
void Wipe(QByteArray& b) {
  b.fill('\0');
  b.clear();
}

}  // namespace

TSignBackEnd DefaultSignBackEnd() {
  TSignBackEnd b;
  b.ListCertificates = [] {
    QStringList l;
    documents::FillCertNames(&l);
    return l;
  };
  b.CertTextTKN = [](const QString& name, int& errNo, QString& errText) {
    return documents::ReadCertTextToken(name, 1, errNo, errText);
  };
  b.CertTextPFX = [](const QString& file, const QByteArray& password, int& errNo, QString& errText) {
    return documents::ReadCertTextPfx(file, password, errNo, errText);
  };
  return b;
}

QString SignErrorMessage(int code, const QString& errText, const QString& persLabel) {
  if (code == 0) return errText;
  static const char* const kMessages[] = {
      "Imaginea din fişierul „...” este goală!",
      "Nu poate fi preluată imaginea din fişierul „...”!",
      "Fişierul „...” cu imaginea semnăturii electronice nu există!",
      "Nu a fost introdus numele şi prenumele persoanei pentru care se vor semna electronic documentele PDF!",
      "Nu a fost introdus certificatul semnăturii electronice!",
      "Nu a fost introdus fişierul PFX cu certificatul semnăturii electronice!",
      "Fişierul „...” cu certificatul semnăturii electronice nu există!",
      "Nu au fost identificate certificate active referitoare la semnătura electronică!",
      "Nu au fost identificat un certificat activ cu numele „...”!",
      "În numele certificatului „...” nu există numele sau prenumele persoanei „...” pentru care se vor semna "
      "electronic documentele!",
  };
  QString m = code >= 1 && code <= 10
                  ? OptPageText(QString::fromUtf8(kMessages[code - 1]))
                  : OptPageText(QStringLiteral(
                        "Nu pot fi semnate documentele PDF! Verificaţi setările referitoare la semnătura electronică."));
  if (code == 8) m += u'\n' + OptPageText(QStringLiteral("Introduceţi în portul USB dispozitivul Token."));
  // The "..." are filled in order: the error text, then the person's label
  // (the English texts quote them with plain quotes).
  for (const QString& fill : {errText, persLabel}) {
    const int at = m.indexOf(QStringLiteral("..."));
    if (at < 0) break;
    m.replace(at, 3, fill);
  }
  return m;
}

int MatchCertificate(const QStringList& names, const QString& persLabel) {
  const QString label = persLabel.trimmed();
  if (label.isEmpty() || label == QLatin1String("...")) return -1;
  const QStringList words = label.split(u' ', Qt::SkipEmptyParts);
  for (int i = 0; i < names.size(); ++i) {
    QString name = names[i];
    for (QChar c : {u'/', u'\\', u'_', u',', u';', u'.'}) name.replace(c, u' ');
    bool all = true;
    for (const QString& w : words)
      if (!HasWord(name, w, true, true, true)) {
        all = false;
        break;
      }
    if (all) return i;
  }
  return -1;
}

// The person the signature belongs to.
void TOptPageSemnElectr::BuildAssociation(QGridLayout* top) {
  auto* assoc = new QHBoxLayout;
  assoc->addWidget(new QLabel(QStringLiteral("Semnătura electronică asociată persoanei:"), this));
  LabelPersAssocSE = new QLabel(QStringLiteral("..."), this);
  LabelPersAssocSE->setObjectName(QStringLiteral("LabelPersAssocSE"));
  QFont bold = LabelPersAssocSE->font();
  bold.setBold(true);
  LabelPersAssocSE->setFont(bold);
  assoc->addWidget(LabelPersAssocSE, 1);
  top->addLayout(assoc, 0, 0, 1, 2);
}

// The signing way: none, a USB device with its certificate, or a PFX file.
void TOptPageSemnElectr::BuildOperation(QGridLayout* top) {
  auto* gOp = new QGroupBox(QStringLiteral("Selectaţi operaţia"), this);
  gOp->setObjectName(QStringLiteral("RadioGroupTipOperSemnSE"));
  auto* lo = new QVBoxLayout(gOp);
  RadioGroupTipOperSemnSE = new QButtonGroup(this);
  const char* ops[] = {"Nu se semnează documentele PDF", "Adaugă semnătura utilizând un dispozitiv conectat la USB",
                       "Adaugă semnătura utilizând un fişier PFX "};
  for (int i = 0; i < 3; ++i) {
    auto* rb = new QRadioButton(QString::fromUtf8(ops[i]), gOp);
    rb->setObjectName(QStringLiteral("RadioTipOperSemnSE%1").arg(i));
    RadioGroupTipOperSemnSE->addButton(rb, i);
    lo->addWidget(rb);
  }
  PageControlTipOperSemnSE = new QStackedWidget(gOp);
  PageControlTipOperSemnSE->setObjectName(QStringLiteral("PageControlTipOperSemnSE"));
  PageControlTipOperSemnSE->addWidget(new QWidget(PageControlTipOperSemnSE));
  auto* cert = new QWidget(PageControlTipOperSemnSE);
  auto* lc = new QGridLayout(cert);
  ComboBoxCertSE = new QComboBox(cert);
  ComboBoxCertSE->setObjectName(QStringLiteral("ComboBoxCertSE"));
  ComboBoxCertSE->setEditable(true);
  ComboBoxCertSE->setInsertPolicy(QComboBox::NoInsert);
  ButtonRefreshCertSE = new QToolButton(cert);
  ButtonRefreshCertSE->setObjectName(QStringLiteral("ButtonRefreshCertSE"));
  ButtonRefreshCertSE->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  ButtonRefreshCertSE->setToolTip(QStringLiteral("Actualizează certificatele"));
  lc->addWidget(AddLabel(ComboBoxCertSE, QStringLiteral("Certificatul calificat")), 0, 0);
  lc->addWidget(ComboBoxCertSE, 0, 1);
  lc->addWidget(ButtonRefreshCertSE, 0, 2);
  // The device's own PKCS#11 module, where its vendor did not register it
  // with the system.
  EditModulTokenSE = MakeEdit("EditModulTokenSE", 1023);
  EditModulTokenSE->setToolTip(
      QStringLiteral("Modulul PKCS#11 livrat cu dispozitivul, când nu este înregistrat în sistem (calea completă)"));
  ButtonSelModulTokenSE = new QPushButton(QStringLiteral("..."), cert);
  ButtonSelModulTokenSE->setObjectName(QStringLiteral("ButtonSelModulTokenSE"));
  ButtonSelModulTokenSE->setToolTip(QStringLiteral("Selectaţi fişierul"));
  lc->addWidget(AddLabel(EditModulTokenSE, QStringLiteral("Modulul PKCS#11 al dispozitivului")), 1, 0);
  lc->addWidget(EditModulTokenSE, 1, 1);
  lc->addWidget(ButtonSelModulTokenSE, 1, 2);
  PageControlTipOperSemnSE->addWidget(cert);
  auto* pfx = new QWidget(PageControlTipOperSemnSE);
  auto* lp = new QGridLayout(pfx);
  ButtonedEditFisPFX = MakeEdit("ButtonedEditFisPFX", 32767);
  ButtonedEditFisPFX->installEventFilter(this);
  ButtonSelFisPFX = new QPushButton(QStringLiteral("..."), pfx);
  ButtonSelFisPFX->setObjectName(QStringLiteral("ButtonSelFisPFX"));
  ButtonSelFisPFX->setToolTip(QStringLiteral("Selectaţi fişierul"));
  lp->addWidget(AddLabel(ButtonedEditFisPFX, QStringLiteral("Fişierul PFX")), 0, 0);
  lp->addWidget(ButtonedEditFisPFX, 0, 1);
  lp->addWidget(ButtonSelFisPFX, 0, 2);
  PageControlTipOperSemnSE->addWidget(pfx);
  lo->addWidget(PageControlTipOperSemnSE);
  top->addWidget(gOp, 1, 0, 1, 2);
}

// The signature text's labels, values, parts shown, background and font.
void TOptPageSemnElectr::BuildLook(QGridLayout* top) {
  auto* gLook = new QGroupBox(QStringLiteral("Aspectul textului semnăturii"), this);
  auto* ll = new QGridLayout(gLook);
  EditEtiNumeSE = MakeEdit("EditEtiNumeSE", 32);
  EditNumeSE = MakeEdit("EditNumeSE", 32767);
  EditNumeSE->setReadOnly(true);
  EditEtiLocSE = MakeEdit("EditEtiLocSE", 32);
  EditLocSE = MakeEdit("EditLocSE", 64);
  EditEtiFunctiaSE = MakeEdit("EditEtiFunctiaSE", 32);
  EditFunctiaSE = MakeEdit("EditFunctiaSE", 64);
  EditEtiDataSE = MakeEdit("EditEtiDataSE", 32);
  ll->addWidget(EditEtiNumeSE, 0, 0);
  ll->addWidget(EditNumeSE, 0, 1);
  ll->addWidget(EditEtiFunctiaSE, 1, 0);
  ll->addWidget(EditFunctiaSE, 1, 1);
  ll->addWidget(EditEtiLocSE, 2, 0);
  ll->addWidget(EditLocSE, 2, 1);
  ll->addWidget(EditEtiDataSE, 3, 0);
  CheckBoxUseTimpCurSE = MakeCheck("CheckBoxUseTimpCurSE", QStringLiteral("Semnează cu data şi ora curentă"));
  ll->addWidget(CheckBoxUseTimpCurSE, 3, 1);
  CheckBoxAddEtitSE = MakeCheck("CheckBoxAddEtitSE", QStringLiteral("Adaugă etichetele"));
  CheckBoxAddNumeSE = MakeCheck("CheckBoxAddNumeSE", QStringLiteral("Adaugă numele"));
  CheckBoxAddFunctiaSE = MakeCheck("CheckBoxAddFunctiaSE", QStringLiteral("Adaugă funcţia"));
  CheckBoxAddLocSE = MakeCheck("CheckBoxAddLocSE", QStringLiteral("Adaugă locul"));
  CheckBoxAddDataSE = MakeCheck("CheckBoxAddDataSE", QStringLiteral("Adaugă data"));
  CheckBoxAddOraSE = MakeCheck("CheckBoxAddOraSE", QStringLiteral("Adaugă ora"));
  CheckBoxFundTranspSE = MakeCheck("CheckBoxFundTranspSE", QStringLiteral("Fundal transparent"));
  int r = 4;
  for (QCheckBox* c : {CheckBoxAddEtitSE, CheckBoxAddNumeSE, CheckBoxAddFunctiaSE, CheckBoxAddLocSE, CheckBoxAddDataSE,
                       CheckBoxAddOraSE, CheckBoxFundTranspSE})
    ll->addWidget(c, r++, 0, 1, 2);
  ColorBtnCulFundSE = MakeColorBtn("ColorBtnCulFundSE");
  QLabel* lf = AddLabel(ColorBtnCulFundSE, QStringLiteral("Culoarea fundalului"), "LabelCulFundSE");
  ll->addWidget(lf, r, 0);
  ll->addWidget(ColorBtnCulFundSE, r++, 1);
  SizeButtonFontTextSE = new QPushButton(gLook);
  SizeButtonFontTextSE->setObjectName(QStringLiteral("SizeButtonFontTextSE"));
  ll->addWidget(AddLabel(SizeButtonFontTextSE, QStringLiteral("Font text")), r, 0);
  ll->addWidget(SizeButtonFontTextSE, r++, 1);
  top->addWidget(gLook, 2, 0);
}

// The scanned signature's image: its file, resolution, size, alignment and transparency.
void TOptPageSemnElectr::BuildImage(QGridLayout* top) {
  FGroupImg = new QGroupBox(this);
  FGroupImg->setObjectName(QStringLiteral("GroupBoxImgSemnSE"));
  auto* li = new QGridLayout(FGroupImg);
  CheckBoxAddImgSemnSE = MakeCheck("CheckBoxAddImgSemnSE", QStringLiteral("Adaugă imaginea semnăturii"));
  li->addWidget(CheckBoxAddImgSemnSE, 0, 0, 1, 3);
  ButtonedEditFisSemnSE = MakeEdit("ButtonedEditFisSemnSE", 32767);
  GridRow(li, 1, QStringLiteral("Fişierul cu semnătura scanată"), ButtonedEditFisSemnSE);
  QAction* openSE = ButtonedEditFisSemnSE->addAction(style()->standardIcon(QStyle::SP_FileIcon),
                                                     QLineEdit::TrailingPosition);
  openSE->setObjectName(QStringLiteral("ButtonedEditFisSemnSERightButton"));
  openSE->setToolTip(QStringLiteral("Deschideţi fişierul"));
  WatchFileEdit(ButtonedEditFisSemnSE, openSE);
  ButtonedEditFisSemnSE->installEventFilter(this);
  ButtonSelFisSemnSE = new QPushButton(QStringLiteral("..."), FGroupImg);
  ButtonSelFisSemnSE->setObjectName(QStringLiteral("ButtonSelFisSemnSE"));
  ButtonSelFisSemnSE->setToolTip(QStringLiteral("Selectaţi fişierul"));
  li->addWidget(ButtonSelFisSemnSE, 1, 2);
  connect(openSE, &QAction::triggered, this, [this] {
    const QFileInfo fi(ButtonedEditFisSemnSE->text());
    const QString ext = fi.suffix().toLower();
    // Only an existing image goes to the desktop's opener.
    if (fi.isFile() && QStringList{QStringLiteral("bmp"), QStringLiteral("tif"), QStringLiteral("tiff"),
                                   QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg")}
                           .contains(ext))
      plovit::OpenLocalPath(fi.absoluteFilePath());
  });
  connect(ButtonSelFisSemnSE, &QPushButton::clicked, this, [this] {
    const QFileInfo fi(ButtonedEditFisSemnSE->text());
    const QString chosen = QFileDialog::getOpenFileName(
        window(), OptPageText(QStringLiteral("Alege fişierul cu semnătura şi ştampila scanate")),
        QFileInfo(fi.path()).isDir() ? QDir(fi.path()).filePath(fi.fileName()) : fi.fileName(),
        QStringLiteral("*.bmp *.tif *.tiff *.png"));
    if (chosen.isEmpty()) return;
    FLastTextEditSE = ButtonedEditFisSemnSE->text();
    ButtonedEditFisSemnSE->setText(chosen);
    ButtonedEditFisSemnSEExit();
  });
  SpinEditImgResSemnSE = MakeSpin("SpinEditImgResSemnSE", 72, 4000);
  GridRow(li, 2, QStringLiteral("Rezoluţia imaginii"), SpinEditImgResSemnSE, QStringLiteral("dpi"));
  LabelImgSizeValSemnSE = new QLabel(QStringLiteral("... x ... mm"), FGroupImg);
  LabelImgSizeValSemnSE->setObjectName(QStringLiteral("LabelImgSizeValSemnSE"));
  auto* sizeLabel = new QLabel(QStringLiteral("Dimensiunea imaginii (L x Î):"), FGroupImg);
  sizeLabel->setWordWrap(true);
  li->addWidget(sizeLabel, 3, 0);
  li->addWidget(LabelImgSizeValSemnSE, 3, 1);
  ComboBoxTipAlignImgSE = new QComboBox(FGroupImg);
  ComboBoxTipAlignImgSE->setObjectName(QStringLiteral("ComboBoxTipAlignImgSE"));
  ComboBoxTipAlignImgSE->addItems(AlignItems());
  GridRow(li, 4, QStringLiteral("Aliniere imagine"), ComboBoxTipAlignImgSE);
  ColorBtnCulTranspSE = MakeColorBtn("ColorBtnCulTranspSE");
  GridRow(li, 5, QStringLiteral("Culoarea de transparenţă"), ColorBtnCulTranspSE);
  CheckBoxInFataTextSE = MakeCheck("CheckBoxInFataTextSE", QStringLiteral("Imaginea acoperă textul"));
  li->addWidget(CheckBoxInFataTextSE, 6, 0, 1, 3);
  top->addWidget(FGroupImg, 2, 1);
}

// The size of the signature text's box, computed or shown.
void TOptPageSemnElectr::BuildBoxSize(QGridLayout* top) {
  auto* gBox = new QGroupBox(QStringLiteral("Dimensiunea căsuţei cu textele semnăturii"), this);
  auto* lb = new QGridLayout(gBox);
  EditRealWboxSE = MakeEditReal("EditRealWboxSE", 4, 0, 1e6, 0);
  GridRow(lb, 0, QStringLiteral("Lăţime:"), EditRealWboxSE, QStringLiteral("mm"));
  EditRealHboxSE = MakeEditReal("EditRealHboxSE", 4, 0, 1e6, 0);
  GridRow(lb, 1, QStringLiteral("Înălţime:"), EditRealHboxSE, QStringLiteral("mm"));
  ButtonCalcBoxSE = new QToolButton(gBox);
  ButtonCalcBoxSE->setObjectName(QStringLiteral("ButtonCalcBoxSE"));
  ButtonCalcBoxSE->setToolTip(QStringLiteral("Calculează dimensiunile căsuţei cu textele semnăturii"));
  ButtonShowBoxSE = new QToolButton(gBox);
  ButtonShowBoxSE->setObjectName(QStringLiteral("ButtonShowBoxSE"));
  ButtonShowBoxSE->setToolTip(QStringLiteral("Arată căsuţa cu textele semnăturii"));
  lb->addWidget(ButtonCalcBoxSE, 0, 3);
  lb->addWidget(ButtonShowBoxSE, 1, 3);
  top->addWidget(gBox, 3, 0);
}

// The signature's kind, page and place per document kind.
void TOptPageSemnElectr::BuildPosition(QGridLayout* top) {
  auto* gPos = new QWidget(this);
  FPosArea = gPos;
  auto* lz = new QGridLayout(gPos);
  TabControlTipDocSE = new QTabBar(gPos);
  TabControlTipDocSE->setObjectName(QStringLiteral("TabControlTipDocSE"));
  for (const char* t : {"PAD", "Documentaţie cadastrală", "Fişa de date", "Opisul alfabetic", "Registrul cadastral",
                        "Alte documente"})
    TabControlTipDocSE->addTab(QString::fromUtf8(t));
  lz->addWidget(TabControlTipDocSE, 0, 0, 1, 3);
  ComboBoxTipSemnSE = new QComboBox(gPos);
  ComboBoxTipSemnSE->setObjectName(QStringLiteral("ComboBoxTipSemnSE"));
  ComboBoxTipSemnSE->addItems(
      {QStringLiteral("Semnătură vizibilă"), QStringLiteral("Semnătură invizibilă"), QStringLiteral("Nu semnează")});
  GridRow(lz, 1, QStringLiteral("Tipul semnăturii"), ComboBoxTipSemnSE);
  ComboBoxTipPagSemnSE = new QComboBox(gPos);
  ComboBoxTipPagSemnSE->setObjectName(QStringLiteral("ComboBoxTipPagSemnSE"));
  ComboBoxTipPagSemnSE->addItems(
      {QStringLiteral("Prima pagină"), QStringLiteral("Ultima pagină"), QStringLiteral("Toate paginile")});
  GridRow(lz, 2, QStringLiteral("Pagina semnăturii"), ComboBoxTipPagSemnSE);
  ComboBoxTipPozSemnSE = new QComboBox(gPos);
  ComboBoxTipPozSemnSE->setObjectName(QStringLiteral("ComboBoxTipPozSemnSE"));
  ComboBoxTipPozSemnSE->addItems({QStringLiteral("Sub textul ..."), QStringLiteral("În colţul din stânga-sus"),
                                  QStringLiteral("În colţul din dreapta-sus"), QStringLiteral("În colţul din stânga-josi"),
                                  QStringLiteral("În colţul din dreapta-jos"), QStringLiteral("Aliniat la poziţia ...")});
  GridRow(lz, 3, QStringLiteral("Poziţia semnăturii în pagină"), ComboBoxTipPozSemnSE);
  PageControlDatePozSE = new QStackedWidget(gPos);
  PageControlDatePozSE->setObjectName(QStringLiteral("PageControlDatePozSE"));
  auto* pSub = new QWidget(PageControlDatePozSE);
  auto* ls = new QGridLayout(pSub);
  EditFindText1SE = MakeEdit("EditFindText1SE", 128);
  EditFindText2SE = MakeEdit("EditFindText2SE", 128);
  QLabel* findLabel = AddLabel(EditFindText1SE, QStringLiteral("Textele căutate:"));
  findLabel->setWordWrap(true);
  ls->addWidget(findLabel, 0, 0);
  ls->addWidget(EditFindText1SE, 0, 1);
  ls->addWidget(AddLabel(EditFindText2SE, QStringLiteral("sau")), 0, 2);
  ls->addWidget(EditFindText2SE, 0, 3);
  EditRealSubTextSE = MakeEditReal("EditRealSubTextSE", 4, 0, 0, 0);
  ls->addWidget(AddLabel(EditRealSubTextSE, QStringLiteral("Sub text la:")), 1, 0);
  ls->addWidget(EditRealSubTextSE, 1, 1);
  ls->addWidget(AddLabel(EditRealSubTextSE, QStringLiteral("mm")), 1, 2);
  CheckBoxForceSetPosSE = MakeCheck("CheckBoxForceSetPosSE",
                                    QStringLiteral("Dacă textul nu este găsit poziţionează în colţul din stânga jos"));
  CheckBoxForceSetPosSE->setParent(pSub);
  ls->addWidget(CheckBoxForceSetPosSE, 2, 0, 1, 4);
  PageControlDatePozSE->addWidget(pSub);
  auto* pCorner = new QWidget(PageControlDatePozSE);
  auto* lk = new QGridLayout(pCorner);
  EditRealSpVertSE = MakeEditReal("EditRealSpVertSE", 4, 0, 1e6, 0);
  GridRow(lk, 0, QStringLiteral("Spaţiul liber pe verticală faţă de marginea paginii:"), EditRealSpVertSE,
          QStringLiteral("mm"));
  EditRealSpHorizSE = MakeEditReal("EditRealSpHorizSE", 4, 0, 1e6, 0);
  GridRow(lk, 1, QStringLiteral("Spaţiul liber pe orizontală faţă de marginea paginii:"), EditRealSpHorizSE,
          QStringLiteral("mm"));
  PageControlDatePozSE->addWidget(pCorner);
  auto* pAlign = new QWidget(PageControlDatePozSE);
  auto* lg = new QGridLayout(pAlign);
  EditRealPosYSE = MakeEditReal("EditRealPosYSE", 4, 0, 1e6, 0);
  GridRow(lg, 0, QStringLiteral("Punctul de inserţie Y:"), EditRealPosYSE, QStringLiteral("mm"));
  EditRealPosXSE = MakeEditReal("EditRealPosXSE", 4, 0, 1e6, 0);
  GridRow(lg, 1, QStringLiteral("Punctul de inserţie X:"), EditRealPosXSE, QStringLiteral("mm"));
  ComboBoxTipAlignPosSE = new QComboBox(pAlign);
  ComboBoxTipAlignPosSE->setObjectName(QStringLiteral("ComboBoxTipAlignPosSE"));
  ComboBoxTipAlignPosSE->addItems(AlignItems());
  GridRow(lg, 2, QStringLiteral("Aliniere căsuţă:"), ComboBoxTipAlignPosSE);
  PageControlDatePozSE->addWidget(pAlign);
  lz->addWidget(PageControlDatePozSE, 4, 0, 1, 3);
  top->addWidget(gPos, 3, 1);
}

// The focus watch ends before the page's controls go.
TOptPageSemnElectr::~TOptPageSemnElectr() { disconnect(FFocusWatch); }

// The page's events.
void TOptPageSemnElectr::ConnectWindow() {
  connect(RadioGroupTipOperSemnSE, &QButtonGroup::idToggled, this, [this](int, bool on) {
    if (on) RadioGroupTipOperSemnSEClick();
  });
  connect(ComboBoxCertSE, &QComboBox::currentTextChanged, this, [this] { ComboBoxCertSEChange(); });
  connect(ButtonRefreshCertSE, &QToolButton::clicked, this, [this] { ButtonRefreshCertSEClick(); });
  connect(ButtonSelModulTokenSE, &QPushButton::clicked, this, [this] {
    const QFileInfo fi(EditModulTokenSE->text());
    const QString chosen = QFileDialog::getOpenFileName(
        window(), OptPageText(QStringLiteral("Alegeţi modulul PKCS#11 al dispozitivului")),
        fi.isAbsolute() ? fi.absoluteFilePath() : QString(), QStringLiteral("*.so *.so.*"));
    if (!chosen.isEmpty()) EditModulTokenSE->setText(chosen);
  });
  connect(ButtonSelFisPFX, &QPushButton::clicked, this, [this] {
    const QFileInfo fi(ButtonedEditFisPFX->text());
    const QString chosen = QFileDialog::getOpenFileName(
        window(), OptPageText(QStringLiteral("Alege fişierul cu certificatul semnăturii electronice")),
        QFileInfo(fi.path()).isDir() ? QDir(fi.path()).filePath(fi.fileName()) : fi.fileName(),
        QStringLiteral("Fişier PFX (*.pfx)"));
    if (!chosen.isEmpty()) SetFilePFX(chosen);
  });
  connect(CheckBoxAddEtitSE, &QCheckBox::toggled, this, [this] { CheckBoxAddEtitSEClick(); });
  connect(CheckBoxAddDataSE, &QCheckBox::toggled, this, [this] { CheckBoxAddDataSEClick(); });
  connect(CheckBoxFundTranspSE, &QCheckBox::toggled, this, [this] { CheckBoxFundTranspSEClick(); });
  connect(CheckBoxAddImgSemnSE, &QCheckBox::toggled, this, [this] { CheckBoxAddImgSemnSEClick(); });
  connect(SizeButtonFontTextSE, &QPushButton::clicked, this, [this] {
    QFont f(FFontText.Name, FFontText.Size);
    f.setBold(FFontText.IsBold);
    f.setItalic(FFontText.IsItalic);
    bool ok = false;
    f = QFontDialog::getFont(&ok, f, window());
    if (!ok) return;
    FFontText.Name = f.family();
    FFontText.Size = f.pointSize();
    FFontText.IsBold = f.bold();
    FFontText.IsItalic = f.italic();
    SizeButtonFontTextSE->setText(FFontText.Name);
  });
  connect(ButtonCalcBoxSE, &QToolButton::clicked, this, [this] { ButtonCalcBoxSEClick(); });
  connect(ButtonShowBoxSE, &QToolButton::clicked, this, [this] { ButtonShowBoxSEClick(); });
  connect(TabControlTipDocSE, &QTabBar::currentChanged, this, [this] {
    TabControlTipDocSEChanging();
    TabControlTipDocSEChange();
  });
  connect(ComboBoxTipSemnSE, &QComboBox::currentIndexChanged, this, [this] { ComboBoxTipSemnSEChange(); });
  connect(ComboBoxTipPozSemnSE, &QComboBox::currentIndexChanged, this, [this] { ComboBoxTipPozSemnSEChange(); });
  connect(SpinEditImgResSemnSE, &QSpinBox::valueChanged, this, [this] {
    if (FFileHasSizeSE)
      LabelImgSizeValSemnSE->setText(SignImageSizeText(FFileWidthSE, FFileHeightSE, SpinEditImgResSemnSE->value()));
  });
}

TOptPageSemnElectr::TOptPageSemnElectr(QWidget* parent) : TOptPageBase(parent) {
  setObjectName(QStringLiteral("TabSemnElectr"));
  auto* top = new QGridLayout(this);

  BuildAssociation(top);
  BuildOperation(top);
  BuildLook(top);
  BuildImage(top);
  BuildBoxSize(top);
  BuildPosition(top);
  top->setRowStretch(4, 1);
  // The shown placement is kept when the focus leaves the tabs and their
  // controls (an edit followed by OK, or by another page, is not lost);
  // moving between the tabs' own controls keeps nothing yet.
  FFocusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    auto inside = [this](const QWidget* w) { return w && (w == FPosArea || FPosArea->isAncestorOf(w)); };
    if (inside(old) && !inside(now)) TabControlTipDocSEChanging();
  });

  ConnectWindow();

  BackEnd = DefaultSignBackEnd();
  AskPassword = [this](const QString& user, QString& password) {
    const QString p = QGuiApplication::platformName();
    if (p == QLatin1String("offscreen") || p == QLatin1String("minimal")) return false;  // nobody to ask
    return ui::DlgPass(window(), true, user, password);
  };
  ShowError = [](const QString& t) { std::fprintf(stderr, "%s\n", t.toLocal8Bit().constData()); };
  ShowWarnHint = ShowError;
  ApplyOptPagesLang(this);
  LoadDefaults();
}

bool TOptPageSemnElectr::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && FHintWindowSign && FHintWindowSign->isVisible()) {
    FHintWindowSign->HideHint();
    qApp->removeEventFilter(this);
  }
  if (watched == ButtonedEditFisPFX && event->type() == QEvent::FocusIn) {
    FLastTextEdit = ButtonedEditFisPFX->text();
  } else if (watched == ButtonedEditFisPFX && event->type() == QEvent::FocusOut) {
    const QString t = ButtonedEditFisPFX->text();
    if (t != FLastTextEdit && !t.trimmed().isEmpty()) SetFilePFX(t);
    ButtonedEditFisPFX->setCursorPosition(ButtonedEditFisPFX->text().size());
  } else if (watched == ButtonedEditFisSemnSE && event->type() == QEvent::FocusIn) {
    FLastTextEditSE = ButtonedEditFisSemnSE->text();
  } else if (watched == ButtonedEditFisSemnSE && event->type() == QEvent::FocusOut) {
    ButtonedEditFisSemnSEExit();
  }
  return TOptPageBase::eventFilter(watched, event);
}

void TOptPageSemnElectr::LoadDefaults() {
  documents::TPersSignInfo s;
  s.Init();
  SetPersSignInfo(s);
  documents::TDocsSignInfo d;
  d.Clear();
  documents::InitSignatureFieldsOptions(d);
  SetDocsSignInfo(d);
}

void TOptPageSemnElectr::SetPersAssocLabel(const QString& text) {
  LabelPersAssocSE->setText(text.trimmed().isEmpty() ? QStringLiteral("...") : text);
}
QString TOptPageSemnElectr::PersAssocLabel() const { return LabelPersAssocSE->text(); }

namespace {

#define SIGN_TRIMMED(ctl, field)                           \
  {                                                        \
    "semn_electr", ctl, [](R& r, QObject* c, bool s) {   \
      Xfer(c, r.field, s);                                 \
      if (s) r.field = r.field.trimmed();                  \
    }                                                      \
  }

// The signature box's texts, switches and size; the signing operation with
// its certificate, the font and the picture follow the page's rules in code.
const std::vector<TBind<documents::TPersSignInfo>>& BindsSemnElectr() {
  using R = documents::TPersSignInfo;
  static const std::vector<TBind<R>> b = {
      SIGN_TRIMMED("EditEtiNumeSE", LabelName),
      SIGN_TRIMMED("EditEtiLocSE", LabelLocation),
      SIGN_TRIMMED("EditEtiFunctiaSE", LabelQuality),
      SIGN_TRIMMED("EditEtiDataSE", LabelDate),
      SIGN_TRIMMED("EditLocSE", Location),
      SIGN_TRIMMED("EditFunctiaSE", Quality),
      OPT_BIND("semn_electr", "CheckBoxUseTimpCurSE", UseCurrTime),
      OPT_BIND("semn_electr", "CheckBoxAddEtitSE", AddLabels),
      OPT_BIND("semn_electr", "CheckBoxAddNumeSE", AddName),
      OPT_BIND("semn_electr", "CheckBoxAddFunctiaSE", AddQuality),
      OPT_BIND("semn_electr", "CheckBoxAddLocSE", AddLocation),
      OPT_BIND("semn_electr", "CheckBoxAddDataSE", AddDate),
      OPT_BIND("semn_electr", "CheckBoxAddOraSE", AddHour),
      OPT_BIND("semn_electr", "CheckBoxFundTranspSE", BkgTransp),
      OPT_BIND("semn_electr", "EditRealWboxSE", BoxWidth),
      OPT_BIND("semn_electr", "EditRealHboxSE", BoxHeight),
  };
  return b;
}

#undef SIGN_TRIMMED

}  // namespace

void TOptPageSemnElectr::SetPersSignInfo(const documents::TPersSignInfo& s) {
  FCertTextTKN = s.CertTextTKN;
  FCertTextPFX = s.CertTextPFX;
  if (QAbstractButton* b = RadioGroupTipOperSemnSE->button(int(s.TypeOperSign))) b->setChecked(true);
  RadioGroupTipOperSemnSEClick();
  {
    // Setting the stored name never asks the certificate store (step 3 runs
    // the change handler, which only sets the hint before the first showing).
    const bool act = FIsActivated;
    FIsActivated = false;
    ComboBoxCertSE->setEditText(s.CertName);
    ComboBoxCertSEChange();
    FIsActivated = act;
  }
  ButtonedEditFisPFX->setText(s.FilePFX);
  ButtonedEditFisPFX->setCursorPosition(s.FilePFX.size());
  EditModulTokenSE->setText(documents::SignTokenModule());
  LoadBinds(this, BindsSemnElectr(), s);
  CheckBoxAddEtitSEClick();
  CheckBoxAddDataSEClick();
  CheckBoxFundTranspSEClick();
  ColorBtnCulFundSE->SetSelectedColor(TColorToQColor(s.BkgColor));
  FFontText = s.FontText;
  SizeButtonFontTextSE->setText(FFontText.Name);
  FFileWidthSE = FFileHeightSE = 0;
  FFileHasSizeSE = true;
  CheckBoxAddImgSemnSE->setChecked(s.AddImage);
  ButtonedEditFisSemnSE->setText(s.ImgFile);
  ButtonedEditFisSemnSE->setCursorPosition(s.ImgFile.size());
  {
    const QSignalBlocker block(SpinEditImgResSemnSE);
    SpinEditImgResSemnSE->setValue(s.ImgRes);
  }
  const TSignImageInfo info = ReadSignImageInfo(s.ImgFile, s.ImgRes);
  if (info.Readable) {
    FFileWidthSE = info.Width;
    FFileHeightSE = info.Height;
  } else {
    FFileHasSizeSE = false;
    LabelImgSizeValSemnSE->setText(info.Exists ? QStringLiteral("Imagine incompatibilă")
                                               : (s.ImgFile.isEmpty() ? QString() : QStringLiteral("Fişier inexistent")));
  }
  {
    const QSignalBlocker block(SpinEditImgResSemnSE);
    SpinEditImgResSemnSE->setValue(s.ImgRes);  // the stored resolution wins
  }
  if (FFileHasSizeSE)
    LabelImgSizeValSemnSE->setText(SignImageSizeText(FFileWidthSE, FFileHeightSE, SpinEditImgResSemnSE->value()));
  ColorBtnCulTranspSE->SetSelectedColor(TColorToQColor(s.TranspColor));
  ComboBoxTipAlignImgSE->setCurrentIndex(int(s.TypeAlignImg));
  CheckBoxInFataTextSE->setChecked(s.OverlayText);
  CheckBoxAddImgSemnSEClick();
}

documents::TPersSignInfo TOptPageSemnElectr::GetPersSignInfo() const {
  documents::TPersSignInfo s;
  s.Init();
  s.TypeOperSign = documents::TTypeOperSign(std::max(0, RadioGroupTipOperSemnSE->checkedId()));
  s.CertName = ComboBoxCertSE->currentText();
  s.CertTextTKN = FCertTextTKN;
  s.CertTextPFX = FCertTextPFX;
  s.FilePFX = ButtonedEditFisPFX->text();
  // The module file is the signing back end's setting, stored with the
  // signer (TPersSignInfo::WriteToIniFile).
  documents::SignTokenSetModule(EditModulTokenSE->text());
  SaveBinds(this, BindsSemnElectr(), s);
  s.BkgColor = QColorToTColor(ColorBtnCulFundSE->SelectedColor());
  s.FontText = FFontText;
  s.FontText.HasColor = true;
  s.AddImage = CheckBoxAddImgSemnSE->isChecked();
  if (s.AddImage) {
    s.ImgFile = ButtonedEditFisSemnSE->text();
    s.ImgRes = SpinEditImgResSemnSE->value();
    s.TranspColor = QColorToTColor(ColorBtnCulTranspSE->SelectedColor());
    s.TypeAlignImg = documents::TTypeAlignPos(std::max(0, ComboBoxTipAlignImgSE->currentIndex()));
    s.OverlayText = CheckBoxInFataTextSE->isChecked();
  }
  return s;
}

void TOptPageSemnElectr::RadioGroupTipOperSemnSEClick() {
  const int op = std::max(0, RadioGroupTipOperSemnSE->checkedId());
  PageControlTipOperSemnSE->setCurrentIndex(op);
  ButtonCalcBoxSE->setEnabled(op != documents::tosNoSign);
  ButtonShowBoxSE->setEnabled(op != documents::tosNoSign);
  EditNumeSE->setText(op == documents::tosTokenUSB ? FCertTextTKN : op == documents::tosFilePFX ? FCertTextPFX : QString());
}

void TOptPageSemnElectr::ComboBoxCertSEChange() {
  const QString name = ComboBoxCertSE->currentText();
  if (FIsActivated) {
    if (!name.isEmpty()) {
      int errNo = -1;
      QString errText;
      const QByteArray text = BackEnd.CertTextTKN(name, errNo, errText);
      if (text.isEmpty() || errNo >= 0) {
        // An unusable certificate is never kept; a back end that answers
        // nothing without a code still says so.
        ShowSignError(errNo >= 0 ? errNo : 11, errText);
        FCertTextTKN.clear();
        const QSignalBlocker block(ComboBoxCertSE);
        ComboBoxCertSE->setEditText(QString());
      } else {
        FCertTextTKN = QString::fromUtf8(text);
      }
    } else {
      FCertTextTKN.clear();
    }
    if (RadioGroupTipOperSemnSE->checkedId() == documents::tosTokenUSB) EditNumeSE->setText(FCertTextTKN);
  }
  ComboBoxCertSE->setToolTip(ComboBoxCertSE->currentText());
}

void TOptPageSemnElectr::ButtonRefreshCertSEClick() {
  documents::SignTokenSetModule(EditModulTokenSE->text());
  // The module the user named cannot be loaded: said by its name.
  if (QString why; !documents::SignTokenModule().isEmpty() && !documents::SignTokenRefresh(why)) {
    ShowError(why);
    return;
  }
  const QStringList certs = BackEnd.ListCertificates ? BackEnd.ListCertificates() : QStringList();
  if (certs.isEmpty()) {
    ShowError(OptPageText(QStringLiteral("Nu au fost identificate certificate active referitoare la semnătura "
                                         "electronică!")) +
              u'\n' +
              OptPageText(QStringLiteral("Înainte de apăsarea butonului de actualizare introduceţi în portul USB "
                                         "dispozitivul Token.")));
    return;
  }
  ShowWarnHint(OptPageText(QStringLiteral("Număr de certificate active identificate: %1")).arg(certs.size()));
  const QSignalBlocker block(ComboBoxCertSE);
  ComboBoxCertSE->clear();
  ComboBoxCertSE->addItems(certs);
  const int i = MatchCertificate(certs, LabelPersAssocSE->text());
  ComboBoxCertSE->setCurrentIndex(i);
  if (i < 0) ComboBoxCertSE->setEditText(QString());
  ComboBoxCertSEChange();
}

void TOptPageSemnElectr::SetFilePFX(const QString& fileName) {
  if (!FIsActivated) return;
  QString password;
  if (AskPassword && AskPassword(LabelPersAssocSE->text(), password)) {
    // The password goes to the signer as typed (empty for a file without
    // one), for this one call.
    QByteArray bytes = password.toUtf8();
    Wipe(password);
    int errNo = -1;
    QString errText;
    const QByteArray text = BackEnd.CertTextPFX(fileName, bytes, errNo, errText);
    Wipe(bytes);
    if (!text.isEmpty() && errNo < 0) {
      FCertTextPFX = QString::fromUtf8(text);
      ButtonedEditFisPFX->setText(fileName);
      ButtonedEditFisPFX->setCursorPosition(fileName.size());
    } else {
      FCertTextPFX.clear();
      ShowSignError(errNo >= 0 ? errNo : 11, errText);
      ButtonedEditFisPFX->clear();
    }
  } else {
    Wipe(password);
    FCertTextPFX.clear();
  }
  EditNumeSE->setText(FCertTextPFX);
}

void TOptPageSemnElectr::FocusAndSelect(QWidget* w) {
  w->setFocus();
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
  if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) c->lineEdit()->selectAll();
}

void TOptPageSemnElectr::ShowSignError(int code, const QString& errText) {
  if (SelectPage) SelectPage();
  if (code < 0) return;
  ShowError(SignErrorMessage(code, errText, LabelPersAssocSE->text()));
  const bool usb = RadioGroupTipOperSemnSE->checkedId() == documents::tosTokenUSB;
  // With the options' "move the mouse" box ticked the pointer follows the
  // focus onto what fixes the error: the file's button when a PFX file is
  // to be chosen.
  const bool move = MoveMouse && MoveMouse();
  if (code == 5 || code == 9 || (code == 10 && usb)) {
    FocusAndSelect(ComboBoxCertSE);
    ui::MoveMouseToControl(ComboBoxCertSE, move, 2);
  } else if (code == 6 || code == 7) {
    FocusAndSelect(ButtonedEditFisPFX);
    ui::MoveMouseToControl(ButtonSelFisPFX, move, 2);
  } else if (code == 10) {
    FocusAndSelect(ButtonedEditFisPFX);
    ui::MoveMouseToControl(ButtonedEditFisPFX, move, 1);
  }
}

void TOptPageSemnElectr::CheckBoxAddEtitSEClick() {
  const bool on = CheckBoxAddEtitSE->isChecked();
  for (QLineEdit* e : {EditEtiNumeSE, EditEtiLocSE, EditEtiFunctiaSE, EditEtiDataSE}) e->setEnabled(on);
}

void TOptPageSemnElectr::CheckBoxAddDataSEClick() { CheckBoxAddOraSE->setEnabled(CheckBoxAddDataSE->isChecked()); }

void TOptPageSemnElectr::CheckBoxFundTranspSEClick() { EnableCtl(ColorBtnCulFundSE, !CheckBoxFundTranspSE->isChecked()); }

void TOptPageSemnElectr::CheckBoxAddImgSemnSEClick() {
  const bool on = CheckBoxAddImgSemnSE->isChecked();
  for (QWidget* w : FGroupImg->findChildren<QWidget*>())
    if (w != CheckBoxAddImgSemnSE) w->setEnabled(on);
  LabelImgSizeValSemnSE->setEnabled(on && FFileHasSizeSE);
}

void TOptPageSemnElectr::LoadSignImageInfoSE() {
  FFileWidthSE = FFileHeightSE = 0;
  FFileHasSizeSE = true;
  const QString f = ButtonedEditFisSemnSE->text();
  const TSignImageInfo i = ReadSignImageInfo(f, SpinEditImgResSemnSE->value());
  if (i.Readable) {
    FFileWidthSE = i.Width;
    FFileHeightSE = i.Height;
    const QSignalBlocker block(SpinEditImgResSemnSE);
    SpinEditImgResSemnSE->setValue(i.Res);
    LabelImgSizeValSemnSE->setText(SignImageSizeText(i.Width, i.Height, i.Res));
  } else {
    FFileHasSizeSE = false;
    LabelImgSizeValSemnSE->setText(i.Exists ? OptPageText(QStringLiteral("Imagine incompatibilă"))
                                            : (f.isEmpty() ? QString() : OptPageText(QStringLiteral("Fişier inexistent"))));
  }
  LabelImgSizeValSemnSE->setEnabled(CheckBoxAddImgSemnSE->isChecked() && FFileHasSizeSE);
}

void TOptPageSemnElectr::ButtonedEditFisSemnSEExit() {
  const QString t = ButtonedEditFisSemnSE->text();
  if (t != FLastTextEditSE && !t.trimmed().isEmpty()) LoadSignImageInfoSE();
  FLastTextEditSE = t;
  ButtonedEditFisSemnSE->setCursorPosition(t.size());
}

void TOptPageSemnElectr::SetDocsSignInfo(const documents::TDocsSignInfo& d) {
  FDatePosSignInfo = d.DatePosSignInfo;
  const QSignalBlocker block(TabControlTipDocSE);
  TabControlTipDocSE->setCurrentIndex(0);
  FShownTab = 0;
  ShowDatePosSignInfo(FDatePosSignInfo[0]);
}

documents::TDocsSignInfo TOptPageSemnElectr::GetDocsSignInfo() const {
  documents::TDocsSignInfo d;
  d.Clear();
  d.DatePosSignInfo = FDatePosSignInfo;
  return d;
}

void TOptPageSemnElectr::TabControlTipDocSEChanging() {
  if (FShownTab >= 0 && FShownTab < documents::kCountDocSign) FDatePosSignInfo[size_t(FShownTab)] = ReadDatePosSignInfo();
}

void TOptPageSemnElectr::TabControlTipDocSEChange() {
  FShownTab = TabControlTipDocSE->currentIndex();
  if (FShownTab >= 0 && FShownTab < documents::kCountDocSign) ShowDatePosSignInfo(FDatePosSignInfo[size_t(FShownTab)]);
}

void TOptPageSemnElectr::ShowDatePosSignInfo(const documents::TDatePosSignInfo& d) {
  ComboBoxTipSemnSE->setCurrentIndex(int(d.TypeSign));
  ComboBoxTipSemnSEChange();
  ComboBoxTipPagSemnSE->setCurrentIndex(int(d.TypePageSign));
  ComboBoxTipPozSemnSE->setCurrentIndex(int(d.TypePosSign));
  ComboBoxTipPozSemnSEChange();
  EditFindText1SE->setText(d.FindText1);
  EditFindText2SE->setText(d.FindText2);
  EditRealSubTextSE->SetValueReal(d.SubText);
  CheckBoxForceSetPosSE->setChecked(d.ForceSetPos);
  EditRealSpHorizSE->SetValueReal(d.SpHoriz);
  EditRealSpVertSE->SetValueReal(d.SpVert);
  EditRealPosXSE->SetValueReal(d.PosX);
  EditRealPosYSE->SetValueReal(d.PosY);
  ComboBoxTipAlignPosSE->setCurrentIndex(int(d.TypeAlignPos));
}

documents::TDatePosSignInfo TOptPageSemnElectr::ReadDatePosSignInfo() const {
  documents::TDatePosSignInfo d;
  d.TypeSign = documents::TTypeSign(std::max(0, ComboBoxTipSemnSE->currentIndex()));
  d.TypePageSign = documents::TTypePageSign(std::max(0, ComboBoxTipPagSemnSE->currentIndex()));
  d.TypePosSign = documents::TTypePosSign(std::max(0, ComboBoxTipPozSemnSE->currentIndex()));
  d.FindText1 = EditFindText1SE->text();
  d.FindText2 = EditFindText2SE->text();
  d.SubText = EditRealSubTextSE->ValueReal();
  d.ForceSetPos = CheckBoxForceSetPosSE->isChecked();
  d.SpHoriz = EditRealSpHorizSE->ValueReal();
  d.SpVert = EditRealSpVertSE->ValueReal();
  d.PosX = EditRealPosXSE->ValueReal();
  d.PosY = EditRealPosYSE->ValueReal();
  d.TypeAlignPos = documents::TTypeAlignPos(std::max(0, ComboBoxTipAlignPosSE->currentIndex()));
  return d;
}

void TOptPageSemnElectr::ComboBoxTipSemnSEChange() {
  const bool visible = ComboBoxTipSemnSE->currentIndex() == 0;
  EnableCtl(ComboBoxTipPagSemnSE, visible);
  EnableCtl(ComboBoxTipPozSemnSE, visible);
  PageControlDatePozSE->setVisible(visible);
}

void TOptPageSemnElectr::ComboBoxTipPozSemnSEChange() {
  const int p = ComboBoxTipPozSemnSE->currentIndex();
  PageControlDatePozSE->setCurrentIndex(p == documents::tpzSubText ? 0 : p == documents::tpzAlignPos ? 2 : 1);
}


namespace {

QFont FontOfProp(const TFontProp& p) {
  QFont f(p.Name);
  f.setPointSize(p.Size > 0 ? p.Size : 11);
  f.setBold(p.IsBold);
  f.setItalic(p.IsItalic);
  return f;
}

}  // namespace

void TOptPageSemnElectr::ButtonCalcBoxSEClick() {
  const documents::TPersSignInfo s = GetPersSignInfo();
  const QString text = QString::fromUtf8(documents::PersSignGetText(s));
  const double d = 96.0, f = logicalDpiX() > 0 ? logicalDpiX() : 96.0;
  auto scale = [&](double v) { return v * f / d; };
  const QFontMetrics fm(FontOfProp(FFontText));
  QRect r = fm.boundingRect(QRect(0, 0, int(std::lround(scale(760))), 1 << 20), Qt::TextWordWrap, text);
  const int dx = int(std::lround(scale(1))) + 1, dy = int(std::lround(scale(5)));
  r.adjust(-dx, -dy, dx, dy);
  EditRealWboxSE->SetValueReal(std::round(scale(r.width()) * 25.4 * 720 / (d * d)) / 10 + 1.4);
  EditRealHboxSE->SetValueReal(std::round(scale(r.height()) * 25.4 * 720 / (d * d)) / 10 - 0.5);
}

void TOptPageSemnElectr::ButtonShowBoxSEClick() {
  const documents::TPersSignInfo s = GetPersSignInfo();
  const QString text = QString::fromUtf8(documents::PersSignGetText(s));
  const double d = 96.0, f = logicalDpiX() > 0 ? logicalDpiX() : 96.0;
  auto toPixels = [&](double mm) { return int(std::lround(std::lround(mm / 25.4 * d * d / 72) * d / f)); };
  if (!FHintWindowSign) FHintWindowSign = new ui::TAlphaHintWindow(window());
  ui::TAlphaHintWindow* w = FHintWindowSign;
  w->SetHintFont(FontOfProp(FFontText));
  w->StopChgSize = true;
  w->SetAlphaBlend(255);
  w->SetWindowColor(s.BkgTransp ? QColor(Qt::white) : TColorToQColor(s.BkgColor));
  w->SetTranspBkg(s.BkgTransp);
  w->OffsetX = int(std::lround(f / d));
  w->OffsetY = int(std::lround(5 * f / d)) - 1;
  w->LoadImageFromPng(nullptr);
  ui::TRect box{0, 0, toPixels(s.BoxWidth - 1.4), toPixels(s.BoxHeight + 0.5)};
  if (s.AddImage && QFileInfo(s.ImgFile).isFile()) {
    QImage png;
    documents::TImageIO io(s.ImgFile);
    if (io.LoadImgFromFile(true, QColorToTColor(TColorToQColor(s.TranspColor)), png) && !png.isNull()) {
      const int iw = int(std::lround(std::lround(png.width() / double(s.ImgRes) * d * d / 72) * d / f));
      const int ih = int(std::lround(std::lround(png.height() / double(s.ImgRes) * d * d / 72) * d / f));
      w->LoadImageFromPng(&png);
      const QRect ir = documents::PersSignGetImgRect(s, QRect(0, 0, box.Width(), box.Height()), iw, ih);
      w->ImageRect = ui::TRect{ir.left(), ir.top(), ir.left() + ir.width(), ir.top() + ir.height()};
      w->ImageInFront = s.OverlayText;
    }
  }
  // Beside the button, its bottom level with the button's bottom.
  const QPoint br = ButtonShowBoxSE->mapToGlobal(QPoint(ButtonShowBoxSE->width(), ButtonShowBoxSE->height()));
  const ui::TRect at{br.x() + 1, br.y() - box.Height(), br.x() + 1 + box.Width(), br.y()};
  w->ActivateHint(at, text);
  // The next click anywhere hides it.
  qApp->installEventFilter(this);
}

}  // namespace plovit::cadastre::gui

#include "PageAutorizat.h"

namespace plovit::cadastre::gui {

void JoinSignaturePage(TOptPageAutorizat& aut, TOptPageSemnElectr& semn) {
  aut.GetPersSignInfo = [&semn] { return semn.GetPersSignInfo(); };
  aut.SetPersSignInfo = [&semn](const documents::TPersSignInfo& s) { semn.SetPersSignInfo(s); };
  aut.OnPersAssocChanged = [&semn](const QString& t) { semn.SetPersAssocLabel(t); };
  semn.SetPersAssocLabel(aut.PersAssocText());
}

}  // namespace plovit::cadastre::gui
