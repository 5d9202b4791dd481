// The page "Autorizat": the surveyor loaded and saved back, the
// category/class table, the date and representative rules, the associated
// person, the favourites in the options file (added once, picked, deleted
// and reordered, numbered again from 0, read by configparser), the
// representative's pick, the address through its editor's seam and the
// scanned signature's size label.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <cmath>

#include "MsgSink.h"
#include "MyIniFis.h"
#include "PageAutorizat.h"
#include "PagesTest.h"
#include "PlovitTest.h"
#include "ScreenProvider.h"

using namespace plovit;
using namespace plovit::cadastre::gui;
using pagestest::Ctl;
using pagestest::Python;
using namespace plovit::cadastre::gui;

namespace {


cadastre::TPersAut Natural(const QString& nr = QStringLiteral("1234")) {
  cadastre::TPersAut p;
  p.Nume = QStringLiteral("Popescu"), p.Prenume = QStringLiteral("Ion");
  p.IdType = 1, p.IdSeries = QStringLiteral("CJ"), p.IdNumber = QStringLiteral("123456");
  p.IdIssued = QStringLiteral("SPCLEP Cluj"), p.IdDate = 43845;
  p.CnpCui = QStringLiteral("1800101120017");
  p.Tel = QStringLiteral("+40744"), p.Email = QStringLiteral("a@b.ro");
  p.CatCls = QStringLiteral("C"), p.CatClsIdx = 2, p.SerAut = QStringLiteral("RO-CJ-F"), p.NrAut = nr;
  p.Emit = QStringLiteral("OCPI Cluj"), p.DataEmit = 44000;
  p.Adresa.IsForPerson = true;
  p.FisSemn = QStringLiteral("/nu/exista/semn.png");
  p.ResFis = 150;
  p.CulTransp = 0x00FF00FF;
  return p;
}

cadastre::TPersAut Firm() {
  cadastre::TPersAut p;
  p.TipPers = cadastre::tpaJuridica;
  p.Nume = QStringLiteral("Topo SRL"), p.Prenume = QStringLiteral("Ion Pop");
  p.IdType = 255;
  p.NrORC = QStringLiteral("J12/1/2010"), p.CnpCui = QStringLiteral("RO124");
  p.Tel = QStringLiteral("0264"), p.Email = QStringLiteral("o@t.ro");
  p.CatCls = QStringLiteral("II"), p.CatClsIdx = 1, p.SerAut = QStringLiteral("RO-B-J"), p.NrAut = QStringLiteral("77");
  p.Emit = QStringLiteral("ANCPI"), p.DataEmit = 44100;
  p.SerAutRL = QStringLiteral("RO-CJ-F"), p.NrAutRL = QStringLiteral("9"), p.CatRL = QStringLiteral("B");
  p.EmitRL = QStringLiteral("OCPI Alba"), p.DataEmitRL = 43000;
  p.Adresa.IsForPerson = true;
  p.PersSign.Quality = QStringLiteral("administrator");
  return p;
}


// The favourites of an options file as configparser reads them: "Count" and
// each section's surname and authorisation number, in file order.
QString ReadFavorites(const QString& file) {
  const char* py = R"PY(
import configparser, sys
c = configparser.ConfigParser(strict=False, interpolation=None)
c.optionxform = str
c.read(sys.argv[1], encoding='utf-16')
n = c.get('Authorized favorites', 'Count', fallback='-')
secs = [s for s in c.sections() if s.startswith('AuthorizedFav')]
print(n, ' '.join(s + ':' + c[s].get('AutNr', '?') for s in secs))
)PY";
  const auto r = test::Run(Python(), {QStringLiteral("-c"), QString::fromLatin1(py), file});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QString::fromUtf8(r.out).trimmed();
}

}  // namespace

TEST(OptPageAutorizat, PersonsComeBackEqualAndTheRepresentativeOnlyForACompany) {
  TOptPageAutorizat page;
  for (const cadastre::TPersAut& p : {Natural(), Firm()}) {
    page.SetPersAut(p);
    const cadastre::TPersAut back = page.GetPersAut();
    EXPECT_TRUE(back.IsEqualWith(p, true)) << p.Nume.toStdString();
  }
  // A natural person keeps no representative, whatever the page holds.
  cadastre::TPersAut n = Natural();
  n.SerAutRL = QStringLiteral("X");
  n.EmitRL = QStringLiteral("ANCPI");
  page.SetPersAut(n);
  EXPECT_FALSE(Ctl<QGroupBox>(&page, "GroupBoxAutRL")->isEnabled());
  EXPECT_TRUE(page.GetPersAut().SerAutRL.isEmpty());
  EXPECT_EQ(page.GetPersAut().DataEmitRL, 0);
  // An issuer left empty stores no date; a date of 0 shows today.
  cadastre::TPersAut e = Natural();
  e.IdIssued.clear();
  e.IdDate = 0;
  page.SetPersAut(e);
  EXPECT_FALSE(Ctl<QDateEdit>(&page, "DateTimePickerAutActIdData")->isEnabled());
  EXPECT_EQ(Ctl<QDateEdit>(&page, "DateTimePickerAutActIdData")->date(), QDate::currentDate());
  EXPECT_EQ(page.GetPersAut().IdDate, 0);
  EXPECT_EQ(Ctl<QDateEdit>(&page, "DateTimePickerAutActIdData")->displayFormat(), QStringLiteral("dd.MM.yyyy"));
  // The defaults: a cleared person.
  page.LoadDefaults();
  const cadastre::TPersAut d = page.GetPersAut();
  EXPECT_EQ(d.TipPers, cadastre::tpaFizica);
  EXPECT_TRUE(d.Nume.isEmpty() && d.CnpCui.isEmpty() && d.FisSemn.isEmpty());
  EXPECT_EQ(d.IdType, 255);
  EXPECT_EQ(d.ResFis, 300);
  EXPECT_EQ(d.CulTransp, 0xFFFFFFu);
  // A person without a category or class stays so: no "A" chosen for it.
  cadastre::TPersAut cleared;
  cleared.Clear();
  page.SetPersAut(cleared);
  EXPECT_EQ(Ctl<QComboBox>(&page, "ComboBoxAutCatCls")->currentIndex(), -1);
  EXPECT_TRUE(page.GetPersAut().CatCls.isEmpty());
  EXPECT_TRUE(page.GetPersAut().IsEqualWith(cleared, true));
}

TEST(OptPageAutorizat, CategoryAndClassCarryOverWhenTheKindChanges) {
  const int rows[][3] = {{0, 1, 3}, {1, 2, 0}, {2, 2, 1}, {3, 0, -1}, {-1, -1, -1}};
  for (const auto& r : rows) {
    EXPECT_EQ(CatClsIndexAfterSwitch(r[0], true), r[1]) << r[0];
    EXPECT_EQ(CatClsIndexAfterSwitch(r[0], false), r[2]) << r[0];
  }
  TOptPageAutorizat page;
  auto* cat = Ctl<QComboBox>(&page, "ComboBoxAutCatCls");
  auto* person = Ctl<QRadioButton>(&page, "RadioAutTipPers0");
  auto* company = Ctl<QRadioButton>(&page, "RadioAutTipPers1");
  const std::pair<QString, QString> trips[] = {
      {QStringLiteral("A"), QStringLiteral("II")}, {QStringLiteral("D"), QStringLiteral("I")},
      {QStringLiteral("C"), QStringLiteral("III")}};
  for (const auto& [from, to] : trips) {
    person->click();
    cat->setCurrentText(from);
    company->click();
    EXPECT_EQ(cat->currentText(), to) << from.toStdString();
    EXPECT_EQ(cat->count(), 3);
    person->click();
  }
  EXPECT_EQ(cat->currentText(), QStringLiteral("B"));  // III back to B
  // The kind's handler run again without a change of kind keeps the category.
  cat->setCurrentText(QStringLiteral("A"));
  page.RadioGroupAutTipPersClick();
  EXPECT_EQ(cat->currentText(), QStringLiteral("A"));
  EXPECT_EQ(page.LabelsOf(Ctl<QLineEdit>(&page, "EditAutCnpCui")).first()->text(), QStringLiteral("CNP"));
  company->click();
  EXPECT_EQ(page.LabelsOf(Ctl<QLineEdit>(&page, "EditAutCnpCui")).first()->text(), QStringLiteral("CUI"));
}

TEST(OptPageAutorizat, AssociatedPersonAndTheAddButtonRule) {
  TOptPageAutorizat page;
  QString shown;
  page.OnPersAssocChanged = [&](const QString& t) { shown = t; };
  cadastre::TPersAut f = Firm();
  f.Prenume.clear();
  page.SetPersAut(f);
  EXPECT_EQ(shown, QStringLiteral("..."));
  cadastre::TPersAut n = Natural();
  n.Prenume.clear();
  page.SetPersAut(n);
  EXPECT_EQ(shown, QStringLiteral("Popescu"));
  Ctl<QLineEdit>(&page, "EditAutPrenume")->setText(QStringLiteral("Ion"));
  EXPECT_EQ(shown, QStringLiteral("Popescu Ion"));

  page.SetPersAut(Natural());
  EXPECT_TRUE(Ctl<QToolButton>(&page, "ToolButtonAddAutToFav")->isEnabled());
  cadastre::TPersAut bad = Natural();
  bad.CnpCui = QStringLiteral("1800101120018");  // control digit wrong
  page.SetPersAut(bad);
  EXPECT_FALSE(Ctl<QToolButton>(&page, "ToolButtonAddAutToFav")->isEnabled());
  page.SetPersAut(Natural());
  Ctl<QComboBox>(&page, "ComboBoxAutCatCls")->setCurrentIndex(-1);
  EXPECT_FALSE(Ctl<QToolButton>(&page, "ToolButtonAddAutToFav")->isEnabled());
}

TEST(OptPageAutorizat, FavouritesAreAddedOncePickedAndNumberedFromZero) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  const QString ini = dir.filePath(QStringLiteral("VUD.ini"));
  TOptPageAutorizat page;
  page.SetOptFile(ini);
  QStringList hints;
  page.ShowWarnHint = [&](const QString& h) { hints << h; };
  EXPECT_FALSE(Ctl<QToolButton>(&page, "ToolButtonLoadAutFromFav")->isEnabled());
  auto* beeper = new CountingBeeper;
  auto previous = SetBeeper(std::unique_ptr<Beeper>(beeper));

  page.SetPersAut(Natural(QStringLiteral("1")));
  page.ToolButtonAddAutToFavClick();
  page.ToolButtonAddAutToFavClick();  // the same person: a beep, nothing written
  EXPECT_EQ(beeper->Count(), 1);
  cadastre::TPersAut signedOther = Natural(QStringLiteral("1"));
  signedOther.PersSign.Location = QStringLiteral("Cluj");  // differs only in its signature settings
  page.SetPersAut(signedOther);
  page.ToolButtonAddAutToFavClick();
  page.SetPersAut(Natural(QStringLiteral("3")));
  page.ToolButtonAddAutToFavClick();
  cadastre::TPersAut firm = Firm();
  firm.CnpCui = QStringLiteral("RO124");
  page.SetPersAut(firm);
  page.ToolButtonAddAutToFavClick();
  ASSERT_EQ(hints.size(), 5);
  EXPECT_EQ(hints[1], QStringLiteral("Persoana autorizată există deja salvată în lista cu autorizaţii favoriţi!"));
  EXPECT_TRUE(Ctl<QToolButton>(&page, "ToolButtonLoadAutFromFav")->isEnabled());
  EXPECT_EQ(ReadFavorites(ini), QStringLiteral("4 AuthorizedFav0:1 AuthorizedFav1:1 AuthorizedFav2:3 AuthorizedFav3:77"));

  // The representative's pick: natural persons only, the one with the same
  // authorisation preselected.
  page.SetPersAut(Firm());  // representative RO-CJ-F 9: none preselected
  QStringList offered;
  int preselected = -2;
  page.PickFavorite = [&](QWidget*, const QStringList& items, int pre, bool editable) {
    offered = items;
    preselected = pre;
    EXPECT_FALSE(editable);
    TPickResult r;
    r.Accepted = true;
    r.Chosen = 2;
    return r;
  };
  page.ToolButtonLoadAutFromFavRLClick();
  EXPECT_EQ(offered.size(), 3);
  EXPECT_EQ(preselected, -1);
  EXPECT_EQ(page.GetPersAut().NrAutRL, QStringLiteral("3"));
  EXPECT_EQ(page.GetPersAut().CatRL, QStringLiteral("C"));
  page.ToolButtonLoadAutFromFavRLClick();
  EXPECT_EQ(preselected, 2);

  // Delete the first two, move the firm up, choose the natural person now last.
  page.PickFavorite = [&](QWidget*, const QStringList& items, int, bool editable) {
    EXPECT_EQ(items.size(), 4);
    EXPECT_TRUE(editable);
    TPickResult r;
    r.Accepted = true;
    r.Changed = true;
    r.Order = {3, 2};
    r.Chosen = 2;
    return r;
  };
  page.ToolButtonLoadAutFromFavClick();
  EXPECT_EQ(page.GetPersAut().NrAut, QStringLiteral("3"));
  EXPECT_EQ(page.GetPersAut().TipPers, cadastre::tpaFizica);
  EXPECT_EQ(ReadFavorites(ini), QStringLiteral("2 AuthorizedFav0:77 AuthorizedFav1:3"));
  SetBeeper(std::move(previous));
}

TEST(OptPageAutorizat, AddressThroughItsEditorAndTheSignatureSizeLabel) {
  {
    TOptPageAutorizat page;
    EXPECT_FALSE(Ctl<QToolButton>(&page, "ToolButtonAutAdrEdit")->isEnabled());
  }
  SetOptAddressEditor([](QWidget*, cadastre::TAddress& a) {
    a.IsOutRomania = true;
    a.Description = QStringLiteral("Str. Memorandumului 28");
    return true;
  });
  TOptPageAutorizat page;
  auto* adr = Ctl<QToolButton>(&page, "ToolButtonAutAdrEdit");
  EXPECT_TRUE(adr->isEnabled());
  adr->click();
  EXPECT_TRUE(Ctl<QPlainTextEdit>(&page, "MemoAutAdr")->toPlainText().contains(QStringLiteral("Memorandumului")));
  EXPECT_TRUE(page.GetPersAut().Adresa.IsForPerson);
  SetOptAddressEditor(nullptr);

  QTemporaryDir dir;
  const QString png = dir.filePath(QStringLiteral("semn.png"));
  QImage img(300, 150, QImage::Format_RGB32);
  img.fill(Qt::white);
  ASSERT_TRUE(QImageWriter(png, "png").write(img));
  cadastre::TPersAut p = Natural();
  p.FisSemn = png;
  p.ResFis = 150;  // the stored resolution wins when the options are loaded
  page.SetPersAut(p);
  auto* label = Ctl<QLabel>(&page, "LabelImgSizeValSemnAut");
  EXPECT_EQ(Ctl<QSpinBox>(&page, "SpinEditImgResSemnAut")->value(), 150);
  EXPECT_EQ(label->text(), QStringLiteral("50.8 x 25.4 mm"));
  EXPECT_TRUE(Ctl<QPushButton>(&page, "ButtonClearFundImg")->isEnabled());
  Ctl<QSpinBox>(&page, "SpinEditImgResSemnAut")->setValue(300);
  EXPECT_EQ(label->text(), QStringLiteral("25.4 x 12.7 mm"));
  // A PNG chosen now takes 300 dpi.
  Ctl<QSpinBox>(&page, "SpinEditImgResSemnAut")->setValue(96);
  Ctl<QLineEdit>(&page, "ButtonedEditFisSemnAut")->setText(png + QStringLiteral(" "));
  Ctl<QLineEdit>(&page, "ButtonedEditFisSemnAut")->setText(png);
  page.LoadSignImageInfo();
  EXPECT_EQ(Ctl<QSpinBox>(&page, "SpinEditImgResSemnAut")->value(), 300);
  Ctl<QLineEdit>(&page, "ButtonedEditFisSemnAut")->setText(dir.filePath(QStringLiteral("lipsa.png")));
  page.LoadSignImageInfo();
  EXPECT_EQ(label->text(), QStringLiteral("Fişier inexistent"));
  EXPECT_FALSE(label->isEnabled());
  EXPECT_FALSE(Ctl<QPushButton>(&page, "ButtonClearFundImg")->isEnabled());
  // Only image files go to the desktop's opener.
  QStringList opened;
  page.OpenImageFile = [&](const QString& f) { opened << f; };
  QFile txt(dir.filePath(QStringLiteral("run.sh")));
  ASSERT_TRUE(txt.open(QIODevice::WriteOnly));
  txt.close();
  Ctl<QLineEdit>(&page, "ButtonedEditFisSemnAut")->setText(txt.fileName());
  page.ButtonedEditFisSemnAutRightButtonClick();
  Ctl<QLineEdit>(&page, "ButtonedEditFisSemnAut")->setText(png);
  page.ButtonedEditFisSemnAutRightButtonClick();
  EXPECT_EQ(opened, QStringList{png});
}

namespace {
// Counts the errors the file routines show; their waits take no time.
class CountingErrors : public TMsgSink {
 public:
  void ShowErrMsg(const QString&, bool, bool, bool) override { ++Errors; }
  void Sleep(int) override {}
  int Errors = 0;
};
}  // namespace

// A favourites file that cannot be written is reported once, and nothing
// says the person was added.
TEST(OptPageAutorizat, AFavouriteThatCannotBeWrittenIsReportedOnce) {
  QTemporaryDir dir;
  const QString notADir = dir.filePath(QStringLiteral("plain"));
  QFile f(notADir);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  TOptPageAutorizat page;
  page.SetOptFile(notADir + QStringLiteral("/VUD.ini"));
  QStringList hints, errors;
  page.ShowWarnHint = [&](const QString& h) { hints << h; };
  page.ShowError = [&](const QString& e) { errors << e; };
  CountingErrors sink;
  SetMsgSink(&sink);
  page.SetPersAut(Natural());
  page.ToolButtonAddAutToFavClick();
  SetMsgSink(nullptr);
  EXPECT_EQ(sink.Errors + errors.size(), 1) << "shown by the writer: " << sink.Errors << ", by the page: "
                                            << errors.size();
  EXPECT_TRUE(hints.isEmpty());
  EXPECT_FALSE(Ctl<QToolButton>(&page, "ToolButtonLoadAutFromFav")->isEnabled());
}
