// The page "Semnătura electronică": the settings loaded and saved back, the
// image defaults, the operation, look and placement rules, each signing
// error's message and focus, the certificate refresh, and the PFX password:
// given to the signer as typed, never found in a file the run wrote.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>

#include "HintWindows.h"
#include "MyIniFis.h"
#include "PageAutorizat.h"
#include "PageSignature.h"
#include "PersAutVUD.h"
#include "PagesTest.h"
#include "PlovitTest.h"

using namespace plovit;
using namespace plovit::documents;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
using pagestest::Ctl;
using pagestest::Python;

namespace {


TPersSignInfo OffDefaults() {
  TPersSignInfo s;
  s.Init();
  s.TypeOperSign = tosFilePFX;
  s.CertName = QStringLiteral("Popescu Ion (Qualified)");
  s.CertTextTKN = QStringLiteral("CN=Popescu Ion, token");
  s.FilePFX = QStringLiteral("/certificate/ion.pfx");
  s.CertTextPFX = QStringLiteral("CN=Popescu Ion, file");
  s.LabelName = QStringLiteral("Semnat:");
  s.LabelQuality = QStringLiteral("Calitatea:");
  s.LabelLocation = QStringLiteral("Loc:");
  s.LabelDate = QStringLiteral("Ziua:");
  s.Quality = QStringLiteral("inginer");
  s.Location = QStringLiteral("Cluj-Napoca");
  s.UseCurrTime = false;
  s.AddLabels = false;  // the label edits disabled, still saved
  s.AddName = false;
  s.AddQuality = false;
  s.AddLocation = false;
  s.AddDate = false;
  s.AddHour = true;
  s.BkgTransp = false;
  s.BkgColor = 0x00CCDDEE;
  s.FontText.Name = QStringLiteral("DejaVu Sans");
  s.FontText.Size = 9;
  s.FontText.IsBold = true;
  s.AddImage = true;
  s.ImgFile = QStringLiteral("/nu/exista/semn.png");
  s.ImgRes = 600;
  s.TranspColor = 0x0000FF00;
  s.TypeAlignImg = tapMiddleCentr;
  s.OverlayText = false;
  s.BoxWidth = 62.5;
  s.BoxHeight = 18.25;
  return s;
}

TDocsSignInfo DefaultPlacements() {
  TDocsSignInfo d;
  d.Clear();
  InitSignatureFieldsOptions(d);
  return d;
}


}  // namespace

TEST(OptPageSemnElectr, SettingsComeBackEqualAndTheImageDefaultsWhenUnticked) {
  TOptPageSemnElectr page;
  TPersSignInfo init;
  init.Init();
  EXPECT_TRUE(page.GetPersSignInfo().IsEqualWith(init));
  EXPECT_EQ(page.GetDocsSignInfo(), DefaultPlacements());

  const TPersSignInfo off = OffDefaults();
  page.SetPersSignInfo(off);
  EXPECT_TRUE(page.GetPersSignInfo().IsEqualWith(off));
  EXPECT_FALSE(Ctl<QLineEdit>(&page, "EditEtiNumeSE")->isEnabled());
  EXPECT_EQ(Ctl<QLineEdit>(&page, "EditNumeSE")->text(), off.CertTextPFX);

  Ctl<QCheckBox>(&page, "CheckBoxAddImgSemnSE")->setChecked(false);
  const TPersSignInfo s = page.GetPersSignInfo();
  EXPECT_TRUE(s.ImgFile.isEmpty());
  EXPECT_EQ(s.ImgRes, 300);
  EXPECT_EQ(s.TranspColor, init.TranspColor);
  EXPECT_EQ(s.TypeAlignImg, tapBottomRight);
  EXPECT_TRUE(s.OverlayText);
  EXPECT_FALSE(Ctl<QLineEdit>(&page, "ButtonedEditFisSemnSE")->isEnabled());
}

TEST(OptPageSemnElectr, OperationAndLookRules) {
  TOptPageSemnElectr page;
  TPersSignInfo s = OffDefaults();
  s.TypeOperSign = tosNoSign;
  page.SetPersSignInfo(s);
  EXPECT_FALSE(Ctl<QToolButton>(&page, "ButtonCalcBoxSE")->isEnabled());
  EXPECT_FALSE(Ctl<QToolButton>(&page, "ButtonShowBoxSE")->isEnabled());
  EXPECT_TRUE(Ctl<QLineEdit>(&page, "EditNumeSE")->text().isEmpty());
  Ctl<QAbstractButton>(&page, "RadioTipOperSemnSE1")->click();
  EXPECT_EQ(Ctl<QLineEdit>(&page, "EditNumeSE")->text(), s.CertTextTKN);
  EXPECT_TRUE(Ctl<QToolButton>(&page, "ButtonCalcBoxSE")->isEnabled());
  EXPECT_EQ(Ctl<QStackedWidget>(&page, "PageControlTipOperSemnSE")->currentIndex(), 1);

  struct Row {
    const char* box;
    bool ticked;
    const char* follower;
    bool enabled;
  };
  const Row rows[] = {{"CheckBoxAddEtitSE", true, "EditEtiDataSE", true},
                      {"CheckBoxAddEtitSE", false, "EditEtiDataSE", false},
                      {"CheckBoxAddDataSE", false, "CheckBoxAddOraSE", false},
                      {"CheckBoxAddDataSE", true, "CheckBoxAddOraSE", true},
                      {"CheckBoxFundTranspSE", true, "ColorBtnCulFundSE", false},
                      {"CheckBoxFundTranspSE", false, "ColorBtnCulFundSE", true},
                      {"CheckBoxAddImgSemnSE", false, "ComboBoxTipAlignImgSE", false},
                      {"CheckBoxAddImgSemnSE", true, "ComboBoxTipAlignImgSE", true}};
  for (const Row& r : rows) {
    auto* box = Ctl<QCheckBox>(&page, r.box);
    box->setChecked(!r.ticked);
    box->setChecked(r.ticked);
    EXPECT_EQ(Ctl<QWidget>(&page, r.follower)->isEnabled(), r.enabled) << r.box << " " << r.ticked;
  }
  EXPECT_TRUE(Ctl<QCheckBox>(&page, "CheckBoxAddImgSemnSE")->isEnabled());
}

TEST(OptPageSemnElectr, TabChangesStoreTheirPlacement) {
  TOptPageSemnElectr page;
  page.SetDocsSignInfo(DefaultPlacements());
  auto* tabs = Ctl<QTabBar>(&page, "TabControlTipDocSE");
  Ctl<QLineEdit>(&page, "EditFindText1SE")->setText(QStringLiteral("Semnătura şi ştampila"));
  Ctl<QComboBox>(&page, "ComboBoxTipPagSemnSE")->setCurrentIndex(tpsLastPage);
  tabs->setCurrentIndex(3);  // the PAD's placement stored
  EXPECT_EQ(Ctl<QStackedWidget>(&page, "PageControlDatePozSE")->currentIndex(), 1);  // a corner: the margins
  Ctl<QComboBox>(&page, "ComboBoxTipAlignPosSE")->setCurrentIndex(tapMiddleRight);
  // Not stored until the tab changes or the focus leaves the tabs.
  TDocsSignInfo d = page.GetDocsSignInfo();
  EXPECT_EQ(d.DatePosSignInfo[0].FindText1, QStringLiteral("Semnătura şi ştampila"));
  EXPECT_EQ(d.DatePosSignInfo[0].TypePageSign, tpsLastPage);
  EXPECT_EQ(d.DatePosSignInfo[3], DefaultPlacements().DatePosSignInfo[3]);
  tabs->setCurrentIndex(0);
  d = page.GetDocsSignInfo();
  EXPECT_EQ(d.DatePosSignInfo[3].TypeAlignPos, tapMiddleRight);
  EXPECT_EQ(Ctl<QLineEdit>(&page, "EditFindText1SE")->text(), QStringLiteral("Semnătura şi ştampila"));

  struct Row {
    int pos, stack;
  };
  for (const Row& r : {Row{tpzSubText, 0}, Row{tpzCornerRightBottom, 1}, Row{tpzAlignPos, 2}}) {
    Ctl<QComboBox>(&page, "ComboBoxTipPozSemnSE")->setCurrentIndex(r.pos);
    EXPECT_EQ(Ctl<QStackedWidget>(&page, "PageControlDatePozSE")->currentIndex(), r.stack) << r.pos;
  }
  page.show();
  for (int t : {tsInvisible, tsNoSign, tsVisible}) {
    Ctl<QComboBox>(&page, "ComboBoxTipSemnSE")->setCurrentIndex(t);
    EXPECT_EQ(Ctl<QComboBox>(&page, "ComboBoxTipPagSemnSE")->isEnabled(), t == tsVisible) << t;
    EXPECT_EQ(Ctl<QComboBox>(&page, "ComboBoxTipPozSemnSE")->isEnabled(), t == tsVisible) << t;
    EXPECT_EQ(Ctl<QStackedWidget>(&page, "PageControlDatePozSE")->isVisible(), t == tsVisible) << t;
  }
}

TEST(OptPageSemnElectr, EachSigningErrorShowsItsMessageAndFocus) {
  TOptPageSemnElectr page;
  page.show();
  page.SetPersAssocLabel(QStringLiteral("Popescu Ion"));
  QStringList shown;
  int selected = 0;
  page.ShowError = [&](const QString& m) { shown << m; };
  page.SelectPage = [&] { ++selected; };
  // With the "move the mouse" option on, the pointer goes where the error is fixed.
  bool moveMouse = true;
  page.MoveMouse = [&] { return moveMouse; };
  struct Row {
    int code;
    int oper;
    const char* message;
    const char* focus;  // nullptr: none
    const char* mouse;  // where the pointer goes; nullptr: it stays
  };
  const Row rows[] = {
      {0, tosFilePFX, "eroare internă", nullptr, nullptr},
      {1, tosFilePFX, "Imaginea din fişierul „x.png” este goală!", nullptr, nullptr},
      {2, tosFilePFX, "Nu poate fi preluată imaginea din fişierul „x.png”!", nullptr, nullptr},
      {3, tosFilePFX, "Fişierul „x.png” cu imaginea semnăturii electronice nu există!", nullptr, nullptr},
      {4, tosFilePFX, "Nu a fost introdus numele şi prenumele persoanei pentru care se vor semna electronic documentele PDF!", nullptr, nullptr},
      {5, tosTokenUSB, "Nu a fost introdus certificatul semnăturii electronice!", "ComboBoxCertSE", "ComboBoxCertSE"},
      {6, tosFilePFX, "Nu a fost introdus fişierul PFX cu certificatul semnăturii electronice!", "ButtonedEditFisPFX", "ButtonSelFisPFX"},
      {7, tosFilePFX, "Fişierul „x.pfx” cu certificatul semnăturii electronice nu există!", "ButtonedEditFisPFX", "ButtonSelFisPFX"},
      {8, tosTokenUSB, "Nu au fost identificate certificate active referitoare la semnătura electronică!\nIntroduceţi în portul USB dispozitivul Token.", nullptr, nullptr},
      {9, tosTokenUSB, "Nu au fost identificat un certificat activ cu numele „Ion”!", "ComboBoxCertSE", "ComboBoxCertSE"},
      {10, tosTokenUSB, "În numele certificatului „CN=X” nu există numele sau prenumele persoanei „Popescu Ion” pentru care se vor semna electronic documentele!", "ComboBoxCertSE", "ComboBoxCertSE"},
      {10, tosFilePFX, "În numele certificatului „CN=X” nu există numele sau prenumele persoanei „Popescu Ion” pentru care se vor semna electronic documentele!", "ButtonedEditFisPFX", "ButtonedEditFisPFX"},
      {11, tosFilePFX, "Nu pot fi semnate documentele PDF! Verificaţi setările referitoare la semnătura electronică.", nullptr, nullptr},
  };
  const QPoint away(1, 1);
  const char* texts[] = {"eroare internă", "x.png", "x.png", "x.png", "", "", "", "x.pfx", "", "Ion", "CN=X", "CN=X", ""};
  int i = 0;
  for (const Row& r : rows) {
    shown.clear();
    Ctl<QAbstractButton>(&page, r.oper == tosTokenUSB ? "RadioTipOperSemnSE1" : "RadioTipOperSemnSE2")->click();
    Ctl<QWidget>(&page, "EditLocSE")->setFocus();
    QCursor::setPos(away);
    page.ShowSignError(r.code, QString::fromUtf8(texts[i++]));
    ASSERT_EQ(shown.size(), 1) << r.code;
    if (r.mouse) {
      const QWidget* at = Ctl<QWidget>(&page, r.mouse);
      EXPECT_TRUE(QRect(at->mapToGlobal(QPoint(0, 0)), at->size()).contains(QCursor::pos()))
          << r.code << " " << r.mouse;
    } else {
      EXPECT_EQ(QCursor::pos(), away) << r.code;
    }
    EXPECT_EQ(shown[0], QString::fromUtf8(r.message)) << r.code;
    QWidget* focus = page.focusWidget();
    if (r.focus) {
      QWidget* want = Ctl<QWidget>(&page, r.focus);
      EXPECT_TRUE(focus == want || want->isAncestorOf(focus)) << r.code;
    } else {
      EXPECT_EQ(focus, Ctl<QWidget>(&page, "EditLocSE")) << r.code;
    }
  }
  // With the option off the pointer stays where the user left it.
  moveMouse = false;
  QCursor::setPos(away);
  page.ShowSignError(6, QString());
  EXPECT_EQ(QCursor::pos(), away);
  shown.clear();
  page.ShowSignError(-1, QStringLiteral("x"));  // only the page
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_EQ(selected, int(std::size(rows)) + 2);
}

// An edit of the shown placement is kept when the focus leaves the tabs and
// their controls for another control (as the dialog's OK takes it), not only
// when the tab bar itself loses the focus.
TEST(OptPageSemnElectr, APlacementEditedIsKeptWhenTheFocusLeavesTheTabs) {
  TOptPageSemnElectr page;
  page.SetDocsSignInfo(DefaultPlacements());
  page.show();
  page.activateWindow();
  for (int i = 0; i < 200 && QApplication::activeWindow() != &page; ++i) QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), &page);
  Ctl<QTabBar>(&page, "TabControlTipDocSE")->setCurrentIndex(3);
  auto* align = Ctl<QComboBox>(&page, "ComboBoxTipPozSemnSE");
  align->setFocus();
  align->setCurrentIndex(tpzAlignPos);
  auto* find = Ctl<QLineEdit>(&page, "EditFindText1SE");
  find->setFocus();  // inside the tabs: nothing kept yet
  find->setText(QStringLiteral("Opis"));
  EXPECT_EQ(page.GetDocsSignInfo().DatePosSignInfo[3], DefaultPlacements().DatePosSignInfo[3]);
  Ctl<QWidget>(&page, "EditLocSE")->setFocus();  // out of the tabs
  const TDocsSignInfo d = page.GetDocsSignInfo();
  EXPECT_EQ(d.DatePosSignInfo[3].TypePosSign, tpzAlignPos);
  EXPECT_EQ(d.DatePosSignInfo[3].FindText1, QStringLiteral("Opis"));
  EXPECT_EQ(d.DatePosSignInfo[0], DefaultPlacements().DatePosSignInfo[0]);
}

TEST(OptPageSemnElectr, CertificateRefreshChoosesByWholeWords) {
  const QStringList names{QStringLiteral("Ionescu Maria"), QStringLiteral("POPESCU_ION.qualified"),
                          QStringLiteral("Ştefan Popescu Ionuţ")};
  EXPECT_EQ(MatchCertificate(names, QStringLiteral("Popescu Ion")), 1);
  EXPECT_EQ(MatchCertificate(names, QStringLiteral("stefan ionut")), 2);  // case and diacritics ignored
  EXPECT_EQ(MatchCertificate(names, QStringLiteral("Pop Ion")), -1);      // whole words only
  EXPECT_EQ(MatchCertificate(names, QStringLiteral("...")), -1);

  TOptPageSemnElectr page;
  QStringList errors, hints, asked;
  page.ShowError = [&](const QString& m) { errors << m; };
  page.ShowWarnHint = [&](const QString& m) { hints << m; };
  QStringList store;
  page.BackEnd.ListCertificates = [&] { return store; };
  page.BackEnd.CertTextTKN = [&](const QString& n, int& errNo, QString&) {
    asked << n;
    errNo = -1;
    return n == QLatin1String("Broken") ? QByteArray() : ("CN=" + n).toUtf8();
  };
  TPersSignInfo s;
  s.Init();
  s.TypeOperSign = tosTokenUSB;
  s.CertName = QStringLiteral("Stored");
  s.CertTextTKN = QStringLiteral("CN=Stored");
  page.SetPersSignInfo(s);  // before the first showing: nothing asked, the stored text stays
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_EQ(page.GetPersSignInfo().CertTextTKN, QStringLiteral("CN=Stored"));
  page.SetActivated(true);
  page.SetPersAssocLabel(QStringLiteral("Popescu Ion"));
  page.ButtonRefreshCertSEClick();  // a USB device gives no certificates here
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Nu au fost identificate certificate active")));
  EXPECT_EQ(Ctl<QComboBox>(&page, "ComboBoxCertSE")->currentText(), QStringLiteral("Stored"));
  store = names;
  page.ButtonRefreshCertSEClick();
  EXPECT_EQ(hints, QStringList{QStringLiteral("Număr de certificate active identificate: 3")});
  EXPECT_EQ(page.GetPersSignInfo().CertName, QStringLiteral("POPESCU_ION.qualified"));
  EXPECT_EQ(page.GetPersSignInfo().CertTextTKN, QStringLiteral("CN=POPESCU_ION.qualified"));
  // A certificate whose text comes back empty without a code is not kept.
  Ctl<QComboBox>(&page, "ComboBoxCertSE")->setEditText(QStringLiteral("Broken"));
  EXPECT_EQ(errors.last(),
            QStringLiteral("Nu pot fi semnate documentele PDF! Verificaţi setările referitoare la semnătura electronică."));
  EXPECT_TRUE(page.GetPersSignInfo().CertName.isEmpty());
  EXPECT_TRUE(page.GetPersSignInfo().CertTextTKN.isEmpty());
}

TEST(OptPageSemnElectr, ThePfxPasswordGoesAsTypedAndIntoNoFile) {
  PLOVIT_REQUIRE_TOOL("openssl");
  QTemporaryDir dir;
  const QString key = dir.filePath("k.pem"), cert = dir.filePath("c.pem"), pfx = dir.filePath("ion.pfx");
  // "ș" (s with comma below) is in no 8-bit Windows code page of the program.
  const QString password = QStringLiteral("parolă-ș7");
  auto r = test::Run("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                                 "-keyout", key, "-out", cert, "-subj", "/CN=Popescu Ion", "-days", "2"});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  r = test::Run("openssl", {"pkcs12", "-export", "-inkey", key, "-in", cert, "-out", pfx, "-passout",
                            QStringLiteral("pass:") + password});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  QFile::remove(key);

  QTemporaryDir run;
  TOptPageSemnElectr page;
  QStringList errors;
  page.ShowError = [&](const QString& m) { errors << m; };
  int asks = 0;
  QString answer = password;
  bool accept = true;
  page.AskPassword = [&](const QString& user, QString& p) {
    ++asks;
    EXPECT_EQ(user, QStringLiteral("Popescu Ion"));
    p = answer;
    return accept;
  };
  page.SetPersAssocLabel(QStringLiteral("Popescu Ion"));
  Ctl<QAbstractButton>(&page, "RadioTipOperSemnSE2")->click();
  page.SetFilePFX(pfx);  // before the first showing nothing is asked
  EXPECT_EQ(asks, 0);
  page.SetActivated(true);
  page.SetFilePFX(pfx);
  EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
  TPersSignInfo s = page.GetPersSignInfo();
  EXPECT_EQ(s.FilePFX, pfx);
  EXPECT_TRUE(s.CertTextPFX.contains(QStringLiteral("Popescu Ion"))) << s.CertTextPFX.toStdString();
  EXPECT_EQ(Ctl<QLineEdit>(&page, "EditNumeSE")->text(), s.CertTextPFX);

  // Everything the run keeps: the record in an options file and its streams.
  cadastre::TPersAut p;
  p.Nume = QStringLiteral("Popescu");
  p.PersSign = s;
  p.WriteToIniFile(run.filePath("VUD.ini"), QStringLiteral("VUD options"));
  QFile stream(run.filePath("pers.bin"));
  ASSERT_TRUE(stream.open(QIODevice::WriteOnly));
  s.SaveToStream(&stream);
  stream.close();
  const QByteArray utf8 = password.toUtf8();
  const QByteArray utf16(reinterpret_cast<const char*>(password.utf16()), password.size() * 2);
  for (QDirIterator it(run.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    QFile f(it.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray all = f.readAll();
    EXPECT_FALSE(all.contains(utf8)) << f.fileName().toStdString();
    EXPECT_FALSE(all.contains(utf16)) << f.fileName().toStdString();
  }

  // A wrong password: the error, the file name emptied.
  answer = QStringLiteral("greşit");
  page.SetFilePFX(pfx);
  EXPECT_EQ(errors.size(), 1);
  EXPECT_TRUE(page.GetPersSignInfo().FilePFX.isEmpty());
  EXPECT_TRUE(page.GetPersSignInfo().CertTextPFX.isEmpty());
  // Cancelled: the name stays, the certificate text goes.
  Ctl<QLineEdit>(&page, "ButtonedEditFisPFX")->setText(pfx);
  answer = password;
  page.SetFilePFX(pfx);
  accept = false;
  page.SetFilePFX(pfx);
  EXPECT_EQ(page.GetPersSignInfo().FilePFX, pfx);
  EXPECT_TRUE(page.GetPersSignInfo().CertTextPFX.isEmpty());
  EXPECT_TRUE(Ctl<QLineEdit>(&page, "EditNumeSE")->text().isEmpty());
}

TEST(OptPageSemnElectr, TheSurveyorPageCarriesItsSignatureSettings) {
  TOptPageAutorizat aut;
  TOptPageSemnElectr semn;
  JoinSignaturePage(aut, semn);
  cadastre::TPersAut p;
  p.Nume = QStringLiteral("Popescu");
  p.Prenume = QStringLiteral("Ana");
  p.PersSign = OffDefaults();
  aut.SetPersAut(p);
  EXPECT_EQ(semn.PersAssocLabel(), QStringLiteral("Popescu Ana"));
  EXPECT_TRUE(semn.GetPersSignInfo().IsEqualWith(p.PersSign));
  Ctl<QLineEdit>(&semn, "EditLocSE")->setText(QStringLiteral("Alba Iulia"));
  EXPECT_EQ(aut.GetPersAut().PersSign.Location, QStringLiteral("Alba Iulia"));
}

TEST(OptPageSemnElectr, TheBoxSizeFollowsItsTextAndTheBoxIsShownBesideItsButton) {
  TOptPageSemnElectr page;
  page.show();
  TPersSignInfo s = OffDefaults();
  s.TypeOperSign = tosFilePFX;
  s.AddImage = false;
  s.AddLabels = s.AddName = s.AddQuality = s.AddLocation = true;
  s.AddDate = false;
  page.SetPersSignInfo(s);
  page.ButtonCalcBoxSEClick();
  const TPersSignInfo three = page.GetPersSignInfo();
  EXPECT_GT(three.BoxWidth, 1.4);
  EXPECT_GT(three.BoxHeight, 0);
  // One more line of text: a taller box, no narrower.
  Ctl<QCheckBox>(&page, "CheckBoxAddDataSE")->setChecked(true);
  page.ButtonCalcBoxSEClick();
  const TPersSignInfo four = page.GetPersSignInfo();
  EXPECT_GT(four.BoxHeight, three.BoxHeight);
  EXPECT_GE(four.BoxWidth, three.BoxWidth);
  // A longer place widens it.
  Ctl<QLineEdit>(&page, "EditLocSE")->setText(QStringLiteral("Cluj-Napoca, strada Memorandumului nr. 28"));
  page.ButtonCalcBoxSEClick();
  EXPECT_GT(page.GetPersSignInfo().BoxWidth, four.BoxWidth);

  page.ButtonShowBoxSEClick();
  ASSERT_NE(page.BoxWindow(), nullptr);
  EXPECT_TRUE(page.BoxWindow()->isVisible());
  QMouseEvent click(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(Ctl<QWidget>(&page, "EditLocSE"), &click);
  EXPECT_FALSE(page.BoxWindow()->isVisible());
}

TEST(OptPageSemnElectr, TheBoxImageSizeLabelFollowsItsFile) {
  QTemporaryDir dir;
  const QString png = dir.filePath(QStringLiteral("s.png"));
  QImage img(600, 300, QImage::Format_RGB32);
  img.fill(Qt::white);
  ASSERT_TRUE(img.save(png));
  TOptPageSemnElectr page;
  TPersSignInfo s = OffDefaults();
  s.ImgFile = png;
  s.ImgRes = 150;  // the stored resolution wins when the settings are shown
  page.SetPersSignInfo(s);
  auto* label = Ctl<QLabel>(&page, "LabelImgSizeValSemnSE");
  EXPECT_EQ(label->text(), QStringLiteral("101.6 x 50.8 mm"));
  EXPECT_TRUE(label->isEnabled());
  auto* edit = Ctl<QLineEdit>(&page, "ButtonedEditFisSemnSE");
  edit->setText(dir.filePath(QStringLiteral("lipsa.png")));
  page.ButtonedEditFisSemnSEExit();
  EXPECT_EQ(label->text(), QStringLiteral("Fişier inexistent"));
  EXPECT_FALSE(label->isEnabled());
  edit->setText(png);  // chosen now: a PNG takes 300 dpi
  page.ButtonedEditFisSemnSEExit();
  EXPECT_EQ(label->text(), QStringLiteral("50.8 x 25.4 mm"));
  EXPECT_EQ(page.GetPersSignInfo().ImgRes, 300);
}
