// The grid popup menu, the shared image lists, the first-installation message
// and the about dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "CommandTable.h"
#include "FisLay.h"
#include "FormAboutBox.h"
#include "FormEditCod.h"
#include "FormEditLay.h"
#include "FormPlace.h"
#include "IniFonts.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "PlovitTest.h"
#include "WindowBus.h"
#include "FormMsgIni.h"
#include "PLVDataModule.h"
#include "ProcDataModule.h"
#include "ShellOpen.h"
#include "SizeControls.h"
#include "XStringGrid.h"

using namespace plovit;

namespace {

QStringList EnabledItems(gridmenu::TProcDataModule& m) {
  QStringList on;
  for (int i = 0; i < gridmenu::gmCount; ++i)
    if (m.Item(gridmenu::TGridMenuItem(i))->isEnabled()) on << m.Item(gridmenu::TGridMenuItem(i))->objectName();
  return on;
}

void FillGrid(TXStringGrid& g) {
  g.SetColCount(5);
  g.SetRowCount(4);
  for (int r = 1; r < 4; ++r)
    for (int c = 1; c < 5; ++c) g.SetCells(c, r, QString::number(r * 10 + c));
}

}  // namespace

TEST(GridMenu, EnablesItemsAsTheGridAllows) {
  gridmenu::TProcDataModule m;
  EXPECT_TRUE(EnabledItems(m).isEmpty());  // no grid: all off
  m.Click(gridmenu::gmSelectAll);                    // and the commands do nothing

  TXStringGrid empty;
  empty.SetColCount(5);
  empty.SetRowCount(2);
  empty.Options &= ~unsigned(goEditing);
  m.SetGridMenuItems(nullptr, &empty, nullptr, {});
  QStringList want{"AutoFit1", "AutoFitToContents1", "AutoFitToWindow1", "Copy1", "Selectall1"};
  if (empty.EnabledToCut()) want << "Cut1";
  if (empty.EnabledToDelete()) want << "Delete1";
  if (empty.EnabledToPaste()) want << "Paste1";
  QStringList got = EnabledItems(m);
  got.sort();
  want.sort();
  EXPECT_EQ(got, want);

  m.SetGridMenuItems(nullptr, nullptr, nullptr, {});
  EXPECT_TRUE(EnabledItems(m).isEmpty());

  TXStringGrid g;
  g.Options |= goEditing;  // an editable table, as its form asks
  FillGrid(g);
  gridmenu::TGridMenuSettings s;  // ctXYZ, renumber column 1, switch 2 and 3
  m.SetGridMenuItems(nullptr, &g, nullptr, s);
  QStringList on = EnabledItems(m);
  for (const char* name : {"Loadfromfile1", "Addfromfile1", "Savetofile1", "ExportToXL1", "Find1", "FindNext1",
                           "Replace1", "RenumPoints1", "AutoFit1", "Resize1", "InsertRow1", "Copy1", "Selectall1"})
    EXPECT_TRUE(on.contains(name)) << name;
  EXPECT_FALSE(on.contains("InvColumns1"));  // XYZ grid
  // The word-processor export follows whether a program for RTF documents is there.
  bool& word = gridmenu::WordExportAvailable();
  const bool hadWord = word;
  for (bool available : {false, true}) {
    word = available;
    m.SetGridMenuItems(nullptr, &g, nullptr, s);
    EXPECT_EQ(EnabledItems(m).contains("ExportToWD1"), available);
  }
  word = hadWord;

  struct { TCoordType type; int c1, c2; bool force; bool want; } swaps[] = {
      {ctNEH, 2, 3, false, true}, {ctXYZ, 2, 3, true, true}, {ctNEH, 2, 2, true, false},
      {ctNEH, 0, 3, false, false}, {ctNEH, 2, 9, false, false}};
  for (const auto& c : swaps) {
    s.coordType = c.type;
    s.invIdxCol1 = c.c1;
    s.invIdxCol2 = c.c2;
    s.forceUseInvCol = c.force;
    m.SetGridMenuItems(nullptr, &g, nullptr, s);
    EXPECT_EQ(m.Item(gridmenu::gmInvColumns)->isEnabled(), c.want) << c.c1 << "," << c.c2 << " " << c.force;
  }
  g.SetNumberingForCol(1);
  s.idxColRenum = 1;
  m.SetGridMenuItems(nullptr, &g, nullptr, s);
  EXPECT_FALSE(m.Item(gridmenu::gmRenumPoints)->isEnabled());
}

TEST(GridMenu, OwnerMenuIsFilledOnceThenFollowsTheEnabledStates) {
  gridmenu::TProcDataModule m;
  QMenu owner;
  TXStringGrid g;
  g.Options |= goEditing;  // an editable table, as its form asks
  FillGrid(g);
  m.SetGridMenuItems(&owner, &g, nullptr, {});
  const int count = owner.actions().size();
  EXPECT_EQ(count, 20 - 2 + 7);  // the two AutoFit items are in its sub-menu; seven separators
  m.SetGridMenuItems(&owner, nullptr, nullptr, {});
  EXPECT_EQ(owner.actions().size(), count);
  for (QAction* a : owner.actions()) {
    if (!a->isSeparator()) {
      EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    }
  }
  // The copy runs the shared command: Select all on the attached grid.
  m.SetGridMenuItems(&owner, &g, nullptr, {});
  for (QAction* a : owner.actions())
    if (a->objectName() == "Selectall1") a->trigger();
  EXPECT_TRUE(g.HasAllRowsSelected());
}

TEST(ImageLists, StyleSwitchAndResolutionRescale) {
  gridmenu::TDataModulePLV* dm = gridmenu::CreateDataModulePLV();
  bool dark = false;
  gridmenu::TProcAssocVIL::StyleIsDark() = [&dark] { return dark; };
  gridmenu::TVirtualImageList own(&dm->ImageCollect_LT, {"OpenFile", "SaveFile"});
  gridmenu::TVirtualImageList other(nullptr, {"X"});
  {
    gridmenu::TAssocVIL assoc({&own, &other});
    assoc.ChangeAll(96);  // light at the default resolution: nothing changes
    EXPECT_EQ(own.Collection(), &dm->ImageCollect_LT);
    EXPECT_EQ(own.Width(), 16);
    dark = true;
    assoc.ChangeAll(144);
    EXPECT_EQ(own.Collection(), &dm->ImageCollect_DK);
    EXPECT_EQ(dm->VIL_AddDelMove_LT_Min->Collection(), &dm->ImageCollect_DK);
    EXPECT_EQ(other.Collection(), nullptr);  // a list over another collection is left alone
    EXPECT_EQ(own.Width(), 24);
    EXPECT_EQ(dm->VIL_AddDelMove_LT_Min->Width(), 19);  // 13 at 150 %: 19
    assoc.ChangeAll(120);
    EXPECT_EQ(dm->VIL_AddDelMove_LT_Min->Width(), 16);  // 13 × 1.25 rounded
    EXPECT_EQ(own.Width(), 20);
    assoc.ChangeAll(96);
  }
  // The same name draws differently in the two styles.
  const QImage lt = dm->ImageCollect_LT.Render("MoveUp", 32, 32).toImage();
  const QImage dk = dm->ImageCollect_DK.Render("MoveUp", 32, 32).toImage();
  EXPECT_NE(lt, dk);
  EXPECT_GT(qGray(dk.pixel(16, 16)), qGray(lt.pixel(16, 16)));
  EXPECT_EQ(dm->OpenDialogAncpiFile.QtFilter().section(";;", 0, 0),
            QString::fromUtf8("Toate fişierele ANCPI cunoscute (*.CPxml *.CP *.CGxml)"));
  dm->SetVisibleCoordToFile(false);
  EXPECT_FALSE(dm->ProcDataModule()->Item(gridmenu::gmSaveToFile)->isVisible());
  gridmenu::TProcAssocVIL::StyleIsDark() = [] { return false; };
  gridmenu::FreeDataModulePLV();
}

TEST(FirstInstallMessage, PartsSizesFilesAndFolder) {
  QTemporaryDir dir;
  QFile(dir.filePath("libPLVak64.so")).open(QIODevice::WriteOnly);
  install::MsgIniTexts().title = "Plovit";
  install::MsgIniTexts().captionText = "First installation";
  {
    install::TFormMsgIni msg(dir.path(), false);
    EXPECT_EQ(msg.height(), 148);
    EXPECT_EQ(msg.width(), 514);
    EXPECT_TRUE(msg.PanelInfo1->isHidden());
    EXPECT_EQ(msg.windowTitle(), "Plovit - First installation");
    EXPECT_EQ(msg.EditCaleEx->text(), dir.path() + "/Samples/");
    EXPECT_FALSE(msg.ButtonOpenClick());  // no examples folder: stays open
    EXPECT_EQ(msg.result(), 0);
  }
  QDir(dir.path()).mkdir("Samples");
  install::TFormMsgIni msg(dir.path(), true);
  EXPECT_EQ(msg.height(), 301);
  EXPECT_FALSE(msg.PanelInfo1->isHidden());
  EXPECT_EQ(msg.LabelFile->text(), dir.path() + "/Plovit.lsp\n" + dir.path() + "/libPLVak64.so");
  auto* rec = new RecordingShellOpener(true);
  auto old = SetShellOpener(std::unique_ptr<ShellOpener>(rec));
  EXPECT_TRUE(msg.ButtonOpenClick());
  ASSERT_EQ(rec->opened.size(), 1);
  SetShellOpener(std::move(old));
}

TEST(AboutBox, SizesIconsAndLinks) {
  frame::TFormAboutBox box;
  EXPECT_EQ(box.size(), QSize(564, 551));
  // The shipped registers' source, as its licence asks.
  auto* source = box.findChild<QLabel*>("LabelDataSource");
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->text().contains(QString::fromUtf8("Institutul Național de Statistică (INS)")));
  EXPECT_TRUE(source->text().contains("CC BY 4.0"));
  EXPECT_EQ(box.windowTitle(), "About Plovit");
  EXPECT_TRUE(box.LabelNumeProg->text().startsWith("Plovit V"));
  frame::TImageSigla icon;
  icon.SetIconType(frame::TImageSigla::itOnlyMainWithMask);
  EXPECT_EQ(icon.IconSize(), 40);
  icon.SetIconType(frame::TImageSigla::itOnlyMain);
  EXPECT_EQ(icon.IconSize(), 32);
  icon.StopChange = true;
  icon.SetIconType(frame::TImageSigla::itOnlyMainWithMask);
  EXPECT_EQ(icon.IconSize(), 32);

  auto* rec = new RecordingShellOpener(true);
  auto old = SetShellOpener(std::unique_ptr<ShellOpener>(rec));
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "C:/x.exe", "ftp://host/x"}) {
    frame::TLinkLabel l(bad, bad);
    EXPECT_FALSE(l.Open()) << bad;
  }
  EXPECT_TRUE(rec->opened.isEmpty());
  frame::TLinkLabel web("https://example.org/p", "example.org/p");
  frame::TLinkLabel mail("mailto:support@example.org", "support@example.org");
  EXPECT_TRUE(web.Open());
  EXPECT_TRUE(mail.Open());
  EXPECT_EQ(rec->opened.size(), 2);
  SetShellOpener(std::move(old));
}

// The left band takes the buttons' highlight unless that is one of the
// window's own colours, then walks its chain of fallbacks.
TEST(AboutBox, BandColourFromTheStyle) {
  const QColor window(255, 255, 255), frame(0, 0, 0), face(240, 240, 240), shadow(160, 160, 160);
  auto palette = [&](QColor light, QColor midlight, QColor tip, QColor inactiveHi) {
    QPalette p;
    p.setColor(QPalette::Base, window);
    p.setColor(QPalette::Shadow, frame);
    p.setColor(QPalette::Button, face);
    p.setColor(QPalette::Dark, shadow);
    p.setColor(QPalette::Window, QColor(1, 2, 3));
    p.setColor(QPalette::Light, light);
    p.setColor(QPalette::Midlight, midlight);
    p.setColor(QPalette::ToolTipBase, tip);
    p.setColor(QPalette::Inactive, QPalette::Highlight, inactiveHi);
    return p;
  };
  const QColor a(10, 20, 30), b(40, 50, 60), c(70, 80, 90), d(100, 110, 120);
  struct { QPalette pal; QColor want; } cases[] = {
      {palette(a, b, c, d), a},                       // the buttons' highlight itself
      {palette(window, b, c, d), b},                  // that is the window's: the 3D light
      {palette(window, shadow, c, d), c},             // and that the shadow: the hint background
      {palette(frame, window, face, d), d},           // a button face: the inactive caption
      {palette(window, face, shadow, face), QColor(1, 2, 3)},  // nothing else: the menu bar
  };
  for (const auto& k : cases) EXPECT_EQ(frame::AboutBandColor(k.pal), k.want) << k.want.name().toStdString();
}

TEST(AboutBox, LogoOfTheResolutionLinkOnItsBaselineAndPlacement) {
  auto cad = BusWindow::Register(QStringLiteral("CadMain"), QStringLiteral("cad"));
  ASSERT_NE(cad, nullptr);
  QList<quint64> codes;
  cad->SetHandler([&codes](const CopyDataMessage& m) {
    codes << m.code;
    return 1;
  });
  ui::SetCadCentre(true, QPoint(320, 290));  // the whole box on the 800 x 600 screen
  frame::TFormAboutBox box;
  EXPECT_LE((ui::FormBounds(&box).CenterPoint() - QPoint(320, 290)).manhattanLength(), 2);
  EXPECT_TRUE(codes.isEmpty());  // opened from within the program
  struct { int dpi; QLabel* shown; } logos[] = {
      {96, box.ImageSigla100}, {143, box.ImageSigla100}, {144, box.ImageSigla200},
      {239, box.ImageSigla200}, {240, box.ImageSigla300}};
  for (const auto& l : logos) {
    box.LayoutAbout(l.dpi);
    for (QLabel* logo : {box.ImageSigla100, box.ImageSigla200, box.ImageSigla300})
      EXPECT_EQ(!logo->isHidden(), logo == l.shown) << l.dpi;
  }
  EXPECT_EQ(frame::ProgramLogo(200).size(), frame::ProgramLogo(100).size() * 2);
  EXPECT_EQ(frame::ProgramLogo(300).size(), frame::ProgramLogo(100).size() * 3);
  // A link font larger than its caption's still stands on the same baseline.
  QFont big = box.LabelInfoWebSite->font();
  big.setPointSize(big.pointSize() * 2);
  box.LabelInfoWebSite->setFont(big);
  box.LabelInfoWebSite->adjustSize();
  box.LayoutAbout();
  EXPECT_EQ(box.LabelInfoWebSite->y() + QFontMetrics(big).ascent(),
            box.LabelWebSite->y() + QFontMetrics(box.LabelWebSite->font()).ascent());

  // The main window of an ABO run hands the CAD its window.
  frame::RunValues v;
  v.code = "ABO";
  v.cadWindow = cad->Handle();
  QTimer::singleShot(0, [] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
  });
  frame::RunAboutBox(v);
  EXPECT_EQ(codes, QList<quint64>({102}));
  frame::AboutTexts().cadWindow = 0;
  ui::SetCadCentre(false, {});
}

TEST(FirstInstallMessage, FontOfTheSettingsAndPlacedOverTheCad) {
  frame::IniFonts().winFontName = "DejaVu Serif";
  frame::IniFonts().winFontSize = 12;
  install::InitTextsMsgIni("Plovit", "/opt/plovit");
  EXPECT_EQ(install::MsgIniTexts().fontName, "DejaVu Serif");
  ui::SetCadCentre(true, QPoint(330, 270));
  {
    install::TFormMsgIni msg("/opt/plovit", true);
    EXPECT_EQ(msg.font().family(), "DejaVu Serif");
    EXPECT_EQ(msg.font().pointSize(), 12);
    EXPECT_LE((ui::FormBounds(&msg).CenterPoint() - QPoint(330, 270)).manhattanLength(), 2);
  }
  ui::SetCadCentre(false, {});
  frame::IniFonts() = frame::TIniFonts{};
  install::MsgIniTexts().fontName.clear();
  install::MsgIniTexts().fontSize = 0;
}

TEST(ButtonImages, MarginsScaledAndImagesAs32BitPictures) {
  QWidget form;
  ui::SetFormDpi(&form, 144);
  auto* withText = new QPushButton(QIcon(QPixmap(8, 8)), "Save", &form);
  auto* imageOnly = new QPushButton(QIcon(QPixmap(8, 8)), "", &form);
  auto* glyph = new gridmenu::TSizeBitBtn(&form);
  glyph->setIcon(QIcon(QPixmap(8, 8)));
  glyph->setText("Open");
  gridmenu::TProcDataModule::SetButtonImageMargin({withText, nullptr, imageOnly, glyph}, 6, 3);
  EXPECT_EQ(withText->property("imageMarginLeft").toInt(), 9);
  EXPECT_EQ(withText->property("imageMarginRight").toInt(), 5);  // 4.5 rounds away from zero
  EXPECT_FALSE(imageOnly->property("imageMarginLeft").isValid());  // a centred image
  EXPECT_EQ(glyph->Margin, 9);

  gridmenu::TDataModulePLV* dm = gridmenu::CreateDataModulePLV();
  QImage img;
  ASSERT_TRUE(gridmenu::TProcDataModule::GetBitmap32bit(dm->VIL_AddDelMove_LT_Min.get(), 0, img));
  EXPECT_EQ(img.size(), QSize(13, 13));
  EXPECT_TRUE(img.hasAlphaChannel());
  int clear = 0, solid = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const int a = qAlpha(img.pixel(x, y));
      clear += a == 0;
      solid += a == 255;
    }
  EXPECT_GT(clear, 0);
  EXPECT_GT(solid, 0);
  EXPECT_FALSE(gridmenu::TProcDataModule::GetBitmap32bit(dm->VIL_AddDelMove_LT_Min.get(), 4, img));
  EXPECT_TRUE(img.isNull());
  gridmenu::FreeDataModulePLV();
}

// PLOVIT_SHOT_DIR=<folder> saves pictures of the two windows for a look by eye
// (run once as it is and once with QT_SCALE_FACTOR=1.5 for 144 dpi).
namespace {
// Saves the window's picture and checks that it was written and shows
// something (more than one colour).
void FrameShot(QWidget& w, const QString& file) {
  const QImage img = w.grab().toImage();
  ASSERT_FALSE(img.isNull()) << file.toStdString();
  bool drawn = false;
  const QRgb first = img.pixel(0, 0);
  for (int y = 0; y < img.height() && !drawn; y += 3)
    for (int x = 0; x < img.width() && !drawn; x += 3) drawn = img.pixel(x, y) != first;
  EXPECT_TRUE(drawn) << "blank picture " << file.toStdString();
  EXPECT_TRUE(img.save(file)) << file.toStdString();
  EXPECT_GT(QFileInfo(file).size(), 0) << file.toStdString();
}
}  // namespace

// Without PLOVIT_SHOT_DIR the pictures go to a folder of the test; they are
// checked to be written and not blank either way.
TEST(FrameDialogPictures, SavedWhenAsked) {
  QTemporaryDir shots;
  QString dir = qEnvironmentVariable("PLOVIT_SHOT_DIR");
  if (dir.isEmpty()) dir = shots.path();
  const QString tag = QString::number(qRound(qEnvironmentVariable("QT_FONT_DPI", "96").toDouble() *
                                             qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble()));
  install::MsgIniTexts().captionText = "First installation";
  install::MsgIniTexts().installText = "To load this program into the CAD, use the APPLOAD command and load the file:";
  install::MsgIniTexts().examplesText = "To see how the program works, open the examples installed with it in the folder:";
  install::MsgIniTexts().openText = "Open";
  for (bool install : {true, false}) {
    install::TFormMsgIni msg("/opt/plovit", install);
    msg.show();
    FrameShot(msg, QDir(dir).filePath(QString("msgini-%1-%2.png").arg(install ? "H" : "MSG", tag)));
  }
  frame::TFormAboutBox box;
  box.show();
  FrameShot(box, QDir(dir).filePath(QString("about-%1.png").arg(tag)));
  // The two editors on small files, with the shared images.
  QTemporaryDir files;
  const QString cod = files.filePath("p.cod"), lay = files.filePath("p.lay");
  for (auto [name, text] : {std::pair{cod, QByteArray("Group>Roads\nR1=Road=2=lin=DASH=0.5\nR2=Kerb==blk=K1=1\n")},
                            std::pair{lay, QByteArray("DIM,Y,Dims,1,Y,Y\nCAR,Y,Roads,3,N,Y\nPLAN,N,Houses,250,Y,N\n")}}) {
    QFile f(name);
    f.open(QIODevice::WriteOnly);
    f.write(text);
  }
  gridmenu::CreateDataModulePLV();
  fileeditors::EditCod().fileName = cod;
  fileeditors::EditLay().fileName = lay;
  LayTableLoaded() = false;
  {
    fileeditors::TFormEditCod c;
    c.resize(c.logicalDpiX() * 640 / 96, c.logicalDpiX() * 300 / 96);
    c.show();
    c.AdaptToStyleAndDpi(c.logicalDpiX());
    FrameShot(c, QDir(dir).filePath(QString("editcod-%1.png").arg(tag)));
    fileeditors::TFormEditLay l;
    l.resize(l.logicalDpiX() * 760 / 96, l.logicalDpiX() * 240 / 96);
    l.show();
    l.AdaptToStyleAndDpi(l.logicalDpiX());
    FrameShot(l, QDir(dir).filePath(QString("editlay-%1.png").arg(tag)));
  }
  gridmenu::FreeDataModulePLV();
}

// Qt sends no event for a caption or glyph set directly: the next paint refits.
TEST(CaptionFitting, ACaptionWrittenDirectlyOrANewGlyphIsFittedAgain) {
  QWidget host;
  auto* button = new gridmenu::TSizeBitBtn(&host);
  auto* box = new gridmenu::TSizeCheckBox(&host);
  button->setGeometry(0, 0, 220, 30);
  box->setGeometry(0, 40, 400, 20);
  button->Margin = 2;
  host.show();
  const QString whole = "Salvaţi coordonatele";
  button->SetCaptionBase(whole);
  box->SetCaptionBase(whole);
  button->grab();
  box->grab();
  ASSERT_EQ(button->text(), whole);
  ASSERT_EQ(box->text(), whole);

  button->setText("Altceva");
  box->setText("Altceva");
  button->grab();
  box->grab();
  EXPECT_EQ(button->text(), whole);
  EXPECT_EQ(box->text(), whole);

  // A glyph that leaves less room cuts the caption and offers it as the hint.
  QPixmap wide(160, 16);
  wide.fill(Qt::blue);
  button->setIconSize(QSize(160, 16));
  button->setIcon(QIcon(wide));
  button->grab();
  EXPECT_TRUE(button->text().endsWith(QChar(0x2026))) << button->text().toStdString();
  EXPECT_EQ(button->toolTip(), whole);
}

TEST(CaptionFitting, CutsWithEllipsisAndOffersTheWholeText) {
  auto width = [](const QString& s) { return int(s.size()) * 10; };  // 10 pixels a character
  struct { const char* text; int room; const char* want; bool fits; } cases[] = {
      {"Abcdef", 60, "Abcdef", true},          // exactly the room
      {"Abcdef", 59, "Abcd\u2026", false},
      {"Abcdef", 10, "\u2026", false},
      {"Abcdef", 9, "", false},                // not even the ellipsis
  };
  for (const auto& c : cases) {
    bool fits = !c.fits;
    EXPECT_EQ(gridmenu::FitCaption(c.text, c.room, width, fits), QString::fromUtf8(c.want)) << c.text << " " << c.room;
    EXPECT_EQ(fits, c.fits);
  }
  gridmenu::TSizeBitBtn hidden;
  hidden.SetCaptionBase("Whole caption");
  EXPECT_EQ(hidden.CaptionBase(), "Whole caption");
  EXPECT_EQ(hidden.text(), "");  // follows on the first paint

  QWidget host;
  gridmenu::TSizeCheckBox box(&host);
  box.resize(600, 20);
  host.show();
  box.SetCaptionBase("Short");
  box.grab();  // the first paint
  EXPECT_EQ(box.text(), "Short");
  EXPECT_EQ(box.width(), box.GetLng("Short"));  // narrowed to text + box
  box.SetCaptionBase("A much longer caption than the box can hold now");
  EXPECT_TRUE(box.text().endsWith(QChar(0x2026)));
  EXPECT_EQ(box.toolTip(), "A much longer caption than the box can hold now");
  EXPECT_EQ(box.width(), box.GetLng("Short"));  // does not grow back by itself

  gridmenu::TComboTxtCol combo;
  combo.addItems({"a", "b", "c"});
  const QColor font = combo.GetTxtColor(0);
  combo.SetTxtColor(5, Qt::red);
  combo.SetTxtColor(1, QColor(10, 200, 30));
  EXPECT_EQ(combo.GetTxtColor(1), QColor(10, 200, 30));
  EXPECT_EQ(combo.GetTxtColor(2), font);
  EXPECT_EQ(combo.GetTxtColor(7), font);
}

