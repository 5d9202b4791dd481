// The address and person dialogs offscreen, over the register fixtures: a
// failed check focuses the control it names; text typed into the controls
// comes back on Ok; Cancel after edits leaves the caller's record equal
// (its stream byte for byte); an address imported from a file and one
// found by its SIRUTA code fill the controls; the person dialog opens the
// address dialog and the accepted address lands in the person; the options
// page's address button opens the address dialog once registered.
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QToolButton>
#include <gtest/gtest.h>

#include "DistinctFonts.h"
#include "IniFonts.h"
#include "FrmIntAdr.h"
#include "FrmIntPers.h"
#include "IntContestCtl.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "PersIdVUD.h"
#include "PageAutorizat.h"
#include "RecordingSink.h"
#include "RecordsEditors.h"
#include "RecordsKit.h"
#include "RegistersFixture.h"
#include "WorkPathsVUD.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

// Counts the waits between the placement's tries.
class TCountingSink : public vocabtest::TRecordingSink {
 public:
  explicit TCountingSink(int& n) : FN(n) {}
  void Sleep(int ms) override { FN += ms == 200; }

 private:
  int& FN;
};

class RecordsDialogs : public test::RegistersTest {
 protected:
  void SetUp() override {
    test::RegistersTest::SetUp();
    saved = VudIniFileName;
    VudIniFileName = dir.filePath(QStringLiteral("VUD.ini"));
    RecordsSettingsFileOverride() = dir.filePath(QStringLiteral("Plovit.ini"));
  }
  void TearDown() override {
    RecordsHooks() = TRecordsHooks();
    RecordsSettingsFileOverride().clear();
    VudIniFileName = saved;
    test::RegistersTest::TearDown();
  }
  QString Last() const { return sink.shown.isEmpty() ? QString() : sink.shown.back().text; }
  QTemporaryDir dir;
  QString saved;
  int sleeps = 0;
  TCountingSink sink{sleeps};
};

QByteArray Stream(const TAddress& rec) {
  QBuffer b;
  b.open(QIODevice::ReadWrite);
  rec.SaveToStream(&b);
  return b.data();
}
QByteArray Stream(const TPerson& rec) {
  QBuffer b;
  b.open(QIODevice::ReadWrite);
  rec.SaveToStream(b);
  return b.data();
}

void Choose(QComboBox* c, const QString& text) {
  const int i = c->findText(text);
  ASSERT_GE(i, 0) << text.toStdString();
  c->setCurrentIndex(i);
}

// Key presses as the keyboard gives them (the widgets' filters see them).
void Keys(QWidget* w, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
  }
}

void Type(QLineEdit* e, const QString& text) {
  e->setFocus();
  e->selectAll();
  Keys(e, text);
  QMetaObject::invokeMethod(e, "editingFinished");
}

TEST_F(RecordsDialogs, FailedChecksFocusTheirControl) {
  struct Case {
    TAddressType kind;
    std::function<void(TFormIntAdr&)> fill;
    int msg;
    const char* focus;
  };
  const std::vector<Case> cases = {
      {atPerson, [](TFormIntAdr& f) { f.MemoDescriere->setPlainText(QStringLiteral("lângă gară")); }, 81,
       "ComboBoxJudet"},
      {atPerson, [](TFormIntAdr& f) { Choose(f.ComboBoxJudet, "Cluj"); }, 82, "ComboBoxUAT"},
      {atLand,
       [](TFormIntAdr& f) {
         Choose(f.ComboBoxJudet, "Cluj");
         Choose(f.ComboBoxUAT, QString::fromUtf8("Floreşti"));
       },
       83, "ComboBoxDest"},
      {atPerson,
       [](TFormIntAdr& f) {
         Choose(f.ComboBoxJudet, "Cluj");
         Choose(f.ComboBoxUAT, "Cluj-Napoca");
       },
       84, "ComboBoxLoc"},
      {atPerson,
       [](TFormIntAdr& f) {
         Choose(f.ComboBoxJudet, "Cluj");
         Choose(f.ComboBoxUAT, "Cluj-Napoca");
         Choose(f.ComboBoxLoc, "Cluj-Napoca");
         Choose(f.ComboBoxTipStrada, "Strada");
       },
       88, "EditStrada"},
      {atPerson,
       [](TFormIntAdr& f) {
         Choose(f.ComboBoxJudet, "Cluj");
         Choose(f.ComboBoxUAT, "Cluj-Napoca");
         Choose(f.ComboBoxLoc, "Cluj-Napoca");
       },
       94, "EditCodPostal"},
      {atPerson,
       [](TFormIntAdr& f) {
         f.CheckBoxOutRomania->setChecked(true);
       },
       80, "MemoDescriere"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.focus);
    TFormIntAdr f(nullptr);
    f.SetAllCfgValue(k.kind, QString(), TAddress());
    f.show();
    k.fill(f);
    sink.shown.clear();
    f.ButtonOkClick();
    EXPECT_EQ(f.result(), QDialog::Rejected) << "accepted";
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(Last(), GetMsgVUD(k.msg));
    ASSERT_NE(f.focusWidget(), nullptr);
    EXPECT_EQ(f.focusWidget()->objectName(), k.focus);
    for (QComboBox* c : f.findChildren<QComboBox*>()) c->hidePopup();
  }
}

TEST_F(RecordsDialogs, TypedAddressComesBackAndCancelLeavesTheRecordEqual) {
  TAddress given;
  given.AddrId = 31;
  given.SetAddressSiruta(202);
  given.StreetType = 13;
  given.SetStreetName(QStringLiteral("Lunii"));
  given.PostalNumber = QStringLiteral("5");
  given.ZipCode = QStringLiteral("407281");
  given.IsForPerson = true;
  const QByteArray before = Stream(given);
  // Cancel after edits: the record as it was, byte for byte.
  RecordsHooks().Exec = [](QDialog& d) {
    auto& f = dynamic_cast<TFormIntAdr&>(d);
    Choose(f.ComboBoxJudet, "Cluj");
    Type(f.EditBloc, "C7");
    f.MemoDescriere->setPlainText(QStringLiteral("altceva"));
    f.ButtonCancel->click();
    return f.result();
  };
  TAddress a = given;
  EXPECT_FALSE(ShowFormIntAdr(nullptr, atPerson, QStringLiteral("Address person setting"), QString(), a));
  EXPECT_EQ(Stream(a), before);
  EXPECT_EQ(a.AddrId, 31);
  // Typed and accepted: what was typed, the identifier as given, the
  // locality remembered for the section.
  RecordsHooks().Exec = [](QDialog& d) {
    auto& f = dynamic_cast<TFormIntAdr&>(d);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Introduceţi adresa persoanei"));
    EXPECT_EQ(f.ComboBoxLoc->currentText(), QString::fromUtf8("Luna de Sus"));
    EXPECT_EQ(f.EditStrada->text(), "Lunii");
    Choose(f.ComboBoxUAT, "Cluj-Napoca");
    EXPECT_FALSE(f.EditBloc->isEnabled()) << "no locality chosen yet";
    Choose(f.ComboBoxLoc, "Cluj-Napoca");
    Choose(f.ComboBoxTipStrada, "Strada");
    Type(f.EditStrada, "horea");
    Type(f.EditNrPostal, "12");
    Type(f.EditBloc, "B3");
    Type(f.EditScara, "2");
    Type(f.EditEtaj, "4");
    Type(f.EditApartament, "17");
    Type(f.EditCodPostal, "400300");
    f.ButtonOkClick();
    return f.result();
  };
  a = given;
  ASSERT_TRUE(ShowFormIntAdr(nullptr, atPerson, QStringLiteral("Address person setting"), QString(), a))
      << Last().toStdString();
  EXPECT_EQ(a.AddrId, 31);
  EXPECT_EQ(a.Siruta(), 101);
  EXPECT_EQ(a.StreetType, 13);
  EXPECT_EQ(a.StreetName().toLower(), "horea");
  EXPECT_EQ(a.PostalNumber, "12");
  EXPECT_EQ(a.Block, "B3");
  EXPECT_EQ(a.Entry, "2");
  EXPECT_EQ(a.Floor, "4");
  EXPECT_EQ(a.ApNo, "17");
  EXPECT_EQ(a.ZipCode, "400300");
  EXPECT_TRUE(a.IsForPerson);
  EXPECT_EQ(TIniFis(VudIniFileName, true).ReadInteger(QStringLiteral("Address person setting"),
                                                                  QStringLiteral("SelSiruta"), 0),
            101);
}

TEST_F(RecordsDialogs, ImportAndSirutaSearchFillTheControls) {
  const QString data = test::SourceDir() + QStringLiteral("/cadastre/model/tests/data/ancpi_cp.cpxml");
  QString title, filter;
  QStringList offered;
  RecordsHooks().OpenFile = [&](QWidget*, const QString& t, const QString&, const QString& f) {
    title = t, filter = f;
    return data;
  };
  RecordsHooks().Pick = [&](const QString&, const QString&, const QStringList& items) {
    offered = items;
    for (int i = 0; i < items.size(); ++i)
      if (items[i].contains("Lunii")) return i;
    return -1;
  };
  RecordsHooks().Input = [](const QString& caption, const QString& prompt, QString& value) {
    EXPECT_EQ(caption, QString::fromUtf8("Caută localitate"));
    EXPECT_EQ(prompt, QString::fromUtf8("Introduceţi codul SIRUTA:"));
    EXPECT_EQ(value, "202") << "prefilled with the selected code";
    value = QStringLiteral("101");
    return true;
  };
  TFormIntAdr f(nullptr);
  f.SetAllCfgValue(atPerson, QString(), TAddress());
  f.show();
  f.ToolButtonLoadFileClick();
  EXPECT_EQ(title, QString::fromUtf8("Alegeţi fişierul cu formatul ANCPI"));
  EXPECT_TRUE(filter.contains("*.CP ")) << filter.toStdString();
  EXPECT_FALSE(offered.isEmpty());
  EXPECT_EQ(f.ComboBoxJudet->currentText(), "Cluj");
  EXPECT_EQ(f.EditStrada->text(), "Lunii");
  EXPECT_EQ(f.EditCodPostal->text(), "407281");
  EXPECT_TRUE(f.EditCodPostal->isEnabled());
  EXPECT_EQ(f.ComboBoxLoc->toolTip(), "SIRUTA: 202");
  f.ToolButtonFindSirutaClick();
  EXPECT_EQ(f.ComboBoxLoc->currentText(), "Cluj-Napoca");
  EXPECT_EQ(f.ComboBoxUAT->toolTip(), "SIRUTA: 100");
  EXPECT_TRUE(sink.shown.isEmpty()) << Last().toStdString();
}

TEST_F(RecordsDialogs, PersonDialogEditsTheAddressAndCancelLeavesThePersonEqual) {
  TPerson given;
  given.PersId = 5;
  given.AddrId = 9;
  given.PersType = pkFizica;
  given.SetLastName(QStringLiteral("Pop"));
  given.SetFirstName(QStringLiteral("Ana"));
  given.CnpCui = QStringLiteral("1800101221144");
  given.Email = QStringLiteral("ana_pop@example.ro");
  const QByteArray before = Stream(given);
  bool openDuring = false;
  RecordsHooks().Exec = [&](QDialog& d) {
    openDuring = FormIntPersIsOpen;
    auto& f = dynamic_cast<TFormIntPers&>(d);
    Type(f.EditNume, "Ionescu");
    f.RadioTipPers[1]->setChecked(true);
    f.ButtonCancel->click();
    return f.result();
  };
  TPerson p = given;
  EXPECT_FALSE(ShowFormIntPers(nullptr, false, QStringLiteral("Address person setting"), -1, 0, QString(), p));
  EXPECT_TRUE(openDuring);
  EXPECT_FALSE(FormIntPersIsOpen);
  EXPECT_EQ(Stream(p), before);
  EXPECT_EQ(p.PersId, 5);

  // Ok without an address: message 118 and the address button focused;
  // then the address dialog, its accepted address in the person.
  RecordsHooks().Exec = [&](QDialog& d) {
    if (auto* a = dynamic_cast<TFormIntAdr*>(&d)) {
      Choose(a->ComboBoxJudet, "Cluj");
      Choose(a->ComboBoxUAT, "Cluj-Napoca");
      Choose(a->ComboBoxLoc, "Cluj-Napoca");
      Type(a->EditCodPostal, "400300");
      a->ButtonOkClick();
      return a->result();
    }
    auto& f = dynamic_cast<TFormIntPers&>(d);
    EXPECT_EQ(f.EditEmail->text(), "ana_pop@example.ro");
    sink.shown.clear();
    f.ButtonOkClick();
    EXPECT_EQ(Last(), GetMsgVUD(118));
    EXPECT_EQ(f.focusWidget(), f.ButtonEditAdresa);
    f.ButtonEditAdresa->click();
    EXPECT_FALSE(f.MemoAdresa->toPlainText().isEmpty());
    f.ButtonOkClick();
    return f.result();
  };
  p = given;
  ASSERT_TRUE(ShowFormIntPers(nullptr, false, QStringLiteral("Address person setting"), -1, 0, QString(), p))
      << Last().toStdString();
  EXPECT_EQ(p.Address.Siruta(), 101);
  EXPECT_EQ(p.Address.ZipCode, "400300");
  EXPECT_TRUE(p.Address.IsForPerson);
  EXPECT_EQ(p.Email, "ana_pop@example.ro") << "the e-mail keeps its underscore";
  EXPECT_EQ(p.PersId, 5);
  EXPECT_EQ(p.AddrId, 9);
  // The placement was written on closing.
  EXPECT_TRUE(TIniFis(RecordsSettingsFile(), true).SectionExists(QString::fromUtf16(kFormIntPersSection)));
}

TEST_F(RecordsDialogs, PersonKindsShowTheirFieldsAndTheCnpErrorFocusesTheCode) {
  TFormIntPers f(nullptr);
  f.SetAllCfgValue(false, QString(), -1, 0, TPerson());
  f.show();
  EXPECT_TRUE(f.EditPrenume->isVisible());
  EXPECT_TRUE(f.GroupBoxActId->isVisible());
  EXPECT_FALSE(f.GroupBoxLegal->isVisible());
  EXPECT_FALSE(f.RadioTipPers[3]->isVisible()) << "offered only in a systematic work";
  f.RadioTipPers[1]->setChecked(true);
  EXPECT_FALSE(f.EditPrenume->isVisible());
  EXPECT_TRUE(f.GroupBoxLegal->isVisible());
  EXPECT_EQ(f.LabelNume->text(), QString::fromUtf8("De&numire"));
  f.RadioTipPers[0]->setChecked(true);
  Type(f.EditNume, "Pop");
  Type(f.EditPrenume, "Ana");
  Type(f.EditCnpCui, "1800101221145");
  sink.shown.clear();
  f.ButtonOkClick();
  EXPECT_EQ(Last(), CnpErrMsg(9));
  EXPECT_EQ(f.focusWidget(), f.EditCnpCui);
  // The phone takes digits and "+" only.
  f.EditTelefon->setFocus();
  Keys(f.EditTelefon, QStringLiteral("+40 7a4-0"));
  EXPECT_EQ(f.EditTelefon->text(), "+40740");
}

TEST_F(RecordsDialogs, OptionsPageAddressButtonOpensTheAddressDialog) {
  RegisterRecordsEditors();
  RecordsHooks().Exec = [](QDialog& d) {
    auto& f = dynamic_cast<TFormIntAdr&>(d);
    EXPECT_TRUE(f.CheckBoxOutRomania->isVisible());
    f.CheckBoxOutRomania->setChecked(true);
    f.MemoDescriere->setPlainText(QStringLiteral("Wien, Ring 1"));
    f.ButtonOkClick();
    return f.result();
  };
  gui::TOptPageAutorizat page;
  auto* button = page.findChild<QToolButton*>(QStringLiteral("ToolButtonAutAdrEdit"));
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isEnabled());
  button->click();
  EXPECT_TRUE(page.GetPersAut().Adresa.IsOutRomania);
  EXPECT_EQ(page.GetPersAut().Adresa.Description, "Wien, Ring 1");
  gui::SetOptAddressEditor(nullptr);
}

TEST_F(RecordsDialogs, PlacementThatCannotBeWrittenIsToldOnceAndNeverHoldsTheDialog) {
  // The settings file is a folder: every try fails, one error is shown.
  const QString blocked = dir.filePath(QStringLiteral("Plovit.ini"));
  ASSERT_TRUE(QDir().mkpath(blocked));
  RecordsSettingsFileOverride() = blocked;
  RecordsHooks().Exec = [](QDialog& d) {
    d.reject();
    return d.result();
  };
  TPerson p;
  p.SetLastName(QStringLiteral("Pop"));
  const TPerson before = p;
  EXPECT_FALSE(ShowFormIntPers(nullptr, false, QString(), -1, 0, QString(), p));
  EXPECT_FALSE(FormIntPersIsOpen);
  EXPECT_EQ(Stream(p), Stream(before));
  int errors = 0;
  for (const auto& m : sink.shown) errors += m.kind == QLatin1String("error");
  EXPECT_EQ(errors, 1) << [&] { QString t; for (const auto& m : sink.shown) t += m.text + "\n"; return t.toStdString(); }();
  EXPECT_EQ(sleeps, 2) << "three tries, 200 ms apart";
}

// Tab walks the address fields top to bottom, left to right, skipping the
// ones that take no input.
TEST_F(RecordsDialogs, TabWalksTheAddressFieldsInTheirOrder) {
  TAddress a;
  a.SetAddressSiruta(101);
  TFormIntAdr f(nullptr);
  f.SetAllCfgValue(atPerson, QString(), a);
  f.show();
  QStringList walked;
  QWidget* w = f.ComboBoxJudet;
  for (int i = 0; i < 60 && (walked.isEmpty() || w != f.ComboBoxJudet); ++i, w = w->nextInFocusChain())
    if (w->isVisibleTo(&f) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty() &&
        !w->objectName().startsWith("ToolButton") && !walked.contains(w->objectName()))
      walked << w->objectName();
  const QStringList expected = {"ComboBoxJudet", "ComboBoxUAT",  "ComboBoxLoc",    "ComboBoxTipDistrict",
                                "ComboBoxTipStrada", "EditNrPostal", "EditTronson", "EditBloc",
                                "EditScara",     "EditEtaj",     "EditApartament", "EditCodPostal",
                                "MemoDescriere", "ButtonOk",     "ButtonCancel"};
  EXPECT_EQ(walked.mid(0, expected.size()), expected) << walked.join(' ').toStdString();
}

TEST_F(RecordsDialogs, TabWalksThePersonFieldsInTheirOrder) {
  TFormIntPers f(nullptr);
  f.SetAllCfgValue(true, QString(), -1, 0, TPerson());
  f.show();
  QStringList walked;
  QWidget* w = f.RadioTipPers[0];
  for (int i = 0; i < 120 && (walked.isEmpty() || w != f.RadioTipPers[0]); ++i, w = w->nextInFocusChain())
    if (w->isVisibleTo(&f) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty() &&
        !w->objectName().startsWith("ToolButton") && !w->objectName().startsWith("Radio") &&
        !walked.contains(w->objectName()))
      walked << w->objectName();
  const QStringList expected = {"EditNume",  "EditPrenume", "EditInitTata",  "EditNumeAnt", "EditCnpCui",
                                "ComboBoxCetatenie", "ComboBoxTipAct", "EditSerie", "EditNumar", "EditEmis",
                                "EditTelefon", "EditEmail",  "MemoObs",       "MemoAdresa", "ButtonEditAdresa",
                                "EditScan",  "ButtonOk",    "ButtonCancel"};
  QStringList seen;
  for (const QString& n : walked)
    if (expected.contains(n)) seen << n;
  EXPECT_EQ(seen, expected) << walked.join(' ').toStdString();
}

// The scanned file: kept relative to the attach folder, its icon shown and
// the open button enabled only for an existing file of a scan kind.
TEST_F(RecordsDialogs, ScanFileRelativeWithItsIconAndOpenedOnlyWhenSafe) {
  const QString saved1 = BaseDirAttach1;
  BaseDirAttach1 = dir.path();
  for (const char* name : {"act.pdf", "run.sh"}) {
    QFile f(dir.filePath(QLatin1String(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  QFile::setPermissions(dir.filePath("run.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  TFormIntPers f(nullptr);
  f.SetAllCfgValue(true, QString(), -1, 0, TPerson());
  f.show();
  QAction* icon = f.EditScan->actions().value(0);
  ASSERT_NE(icon, nullptr);
  Type(f.EditScan, "act.pdf");
  EXPECT_TRUE(icon->isVisible()) << "a relative name resolved in the attach folder";
  Type(f.EditScan, dir.filePath("act.pdf"));
  EXPECT_EQ(f.EditScan->text(), "act.pdf") << "kept relative to the attach folder";
  EXPECT_TRUE(icon->isVisible());
  EXPECT_TRUE(f.ToolButtonOpenScan->isEnabled());
  Type(f.EditScan, "run.sh");
  EXPECT_FALSE(f.ToolButtonOpenScan->isEnabled()) << "a program is never opened";
  Type(f.EditScan, "missing.pdf");
  EXPECT_FALSE(icon->isVisible());
  EXPECT_FALSE(f.ToolButtonOpenScan->isEnabled());
  // The select button asks through the program's scanned-deeds dialog,
  // preset at the field's file, else at the attach folder.
  QStringList starts, filters;
  RecordsHooks().OpenFile = [&](QWidget*, const QString& t, const QString& start, const QString& filter) {
    EXPECT_EQ(t, QString::fromUtf8("Alegeţi fişierul cu actul scanat"));
    starts << start, filters << filter;
    return QString();
  };
  f.ToolButtonSelectScan->click();
  Type(f.EditScan, "act.pdf");
  f.ToolButtonSelectScan->click();
  RecordsHooks().OpenFile = {};
  ASSERT_EQ(starts.size(), 2);
  EXPECT_EQ(QFileInfo(starts[0]).canonicalFilePath(), QFileInfo(dir.path()).canonicalFilePath());
  EXPECT_EQ(QFileInfo(starts[1]).canonicalFilePath(), QFileInfo(dir.filePath("act.pdf")).canonicalFilePath());
  EXPECT_TRUE(filters[0].startsWith(QString::fromUtf8("Toate fişierele cunoscute (*.pdf *.PDF"))) << filters[0].toStdString();
  EXPECT_TRUE(filters[0].contains(QString::fromUtf8(";;Imagine PNG (*.png *.PNG)")));
  BaseDirAttach1 = saved1;
}

TEST_F(RecordsDialogs, TheContestationDialogsOtherPersonIsEditedInThePersonDialog) {
  RegisterRecordsEditors();
  ASSERT_TRUE(ContestPersonEditor());
  QString caption;
  RecordsHooks().Exec = [&caption](QDialog& d) {
    auto& f = dynamic_cast<TFormIntPers&>(d);
    caption = f.windowTitle();
    f.reject();
    return f.result();
  };
  TPerson p;
  p.SetLastName(QStringLiteral("Pop"));
  const TPerson before = p;
  EXPECT_FALSE(ContestPersonEditor()(p, -1, 0));
  EXPECT_EQ(caption, QStringLiteral("Introduceţi contestatarul"));
  EXPECT_EQ(p.LastName(), before.LastName());
  SetContestPersonEditor(nullptr);
  gui::SetOptAddressEditor(nullptr);
}

// Without the SIRUTA register the county list does not stand empty and
// mute: the box names the missing file and where it goes.
TEST_F(RecordsDialogs, NoRegisterNamesTheMissingFile) {
  ResetVocabRegisters();
  QTemporaryDir empty;
  LoadVocabRegisters(empty.path() + QLatin1Char('/'));
  TFormIntAdr f(nullptr);
  f.SetAllCfgValue(atPerson, QString(), TAddress());
  EXPECT_EQ(f.ComboBoxJudet->count(), 0);
  EXPECT_TRUE(f.ComboBoxJudet->placeholderText().contains(QStringLiteral("Siruta (2018).csv")))
      << f.ComboBoxJudet->placeholderText().toStdString();
  EXPECT_TRUE(f.ComboBoxJudet->toolTip().contains(QDir::toNativeSeparators(empty.filePath(QStringLiteral("Siruta (2018).csv")))))
      << f.ComboBoxJudet->toolTip().toStdString();
}

// The address dialog's fields by the address's kind and what is chosen: the
// unit after a county, the destination only for a building or a land, the
// locality's fields inside the built-up area (the district name after its
// type, the street name after its type, section and block for all but a
// land, staircase, floor and apartment for a person or an apartment), only
// county, unit and destination outside it, nothing but the description
// outside Romania; each label with its field, the office shown but for a
// person.
TEST_F(RecordsDialogs, TheAddressFieldsFollowTheKindAndWhatIsChosen) {
  // County, UAT, Dest, Loc, DistrictType, DistrictName, StreetType, StreetName,
  // PostalNumber, Section, Block, Entry, Floor, ApNo, ZipCode.
  struct Case {
    const char* what;
    TAddressType kind;
    int32_t siruta;  // 0: nothing chosen
    bool out, street, district, extravilan;
    const char* on;
    bool office;
  } cases[] = {
      {"a person in a locality, a street chosen", atPerson, 101, false, true, false, false, "110110111111111", false},
      {"a person outside Romania", atPerson, 101, true, true, false, false, "000000000000000", false},
      {"a building in a locality, a district chosen", atBuilding, 101, false, false, true, false, "111111101110001",
       true},
      {"a land in a locality", atLand, 101, false, true, false, false, "111110111000001", true},
      {"a land outside the built-up area", atLand, 100, false, false, false, true, "111000000000000", true},
      {"an apartment, nothing chosen", atApartment, 0, false, false, false, false, "100100101000000", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TAddress a;
    if (c.siruta) a.SetAddressSiruta(c.siruta);
    if (c.street) a.StreetType = 13, a.SetStreetName(QStringLiteral("Horea"));
    if (c.district) a.DistrictType = 1, a.SetDistrictName(QStringLiteral("Grigorescu"));
    a.IsOutRomania = c.out;
    if (c.out) a.Description = QStringLiteral("Germania");
    a.IsForPerson = c.kind == atPerson;
    TFormIntAdr f(nullptr);
    f.SetAllCfgValue(c.kind, QString(), a);
    if (c.extravilan) f.ComboBoxDest->setCurrentIndex(0);
    QWidget* fields[] = {f.ComboBoxJudet, f.ComboBoxUAT,         f.ComboBoxDest,     f.ComboBoxLoc,  f.ComboBoxTipDistrict,
                         f.EditNumeDistrict, f.ComboBoxTipStrada, f.EditStrada,       f.EditNrPostal, f.EditTronson,
                         f.EditBloc,      f.EditScara,           f.EditEtaj,         f.EditApartament, f.EditCodPostal};
    QLabel* labels[] = {f.LabelJudet,   f.LabelUAT,     f.LabelDest,  f.LabelLoc,    f.LabelTipDistrict,
                        f.LabelNumeDistrict, f.LabelTipStrada, f.LabelStrada, f.LabelNrPostal, f.LabelTronson,
                        f.LabelBloc,    f.LabelScara,   f.LabelEtaj,  f.LabelApartament, f.LabelCodPostal};
    for (int i = 0; i < 15; ++i) {
      EXPECT_EQ(fields[i]->isEnabled(), c.on[i] == '1') << fields[i]->objectName().toStdString();
      EXPECT_EQ(labels[i]->isEnabled(), c.on[i] == '1') << labels[i]->objectName().toStdString();
    }
    EXPECT_EQ(f.ToolButtonFindZip->isEnabled(), c.on[14] == '1') << "the postal-code search goes with its field";
    EXPECT_TRUE(f.MemoDescriere->isEnabled());
    EXPECT_EQ(f.LabelDescriere->font().bold(), c.out) << "the description is required outside Romania";
    EXPECT_EQ(f.LabelBcpi->isVisibleTo(&f), c.office);
    EXPECT_EQ(f.CheckBoxOutRomania->isVisibleTo(&f), c.kind == atPerson);
  }
}

// The address and person dialogs take the options font of the program's font
// settings, their fields with them; the note under them and the address's
// office label the window font.
TEST_F(RecordsDialogs, TheDialogsTakeTheOptionsFontAndTheNoteTheWindowFont) {
  test::TDistinctFonts distinct(frame::IniFonts());
  TFormIntAdr a(nullptr);
  TFormIntPers p(nullptr);
  distinct.Restore();
  for (QDialog* d : {static_cast<QDialog*>(&a), static_cast<QDialog*>(&p)}) {
    SCOPED_TRACE(d->objectName().toStdString());
    EXPECT_EQ(d->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(d->font().pointSize(), 13);
    EXPECT_EQ(d->findChild<QPushButton*>(QStringLiteral("ButtonOk"))->font().pointSize(), 13);
  }
  EXPECT_EQ(a.ComboBoxJudet->font().pointSize(), 13);
  EXPECT_TRUE(a.ComboBoxJudet->font().bold());
  EXPECT_EQ(a.LabelJudet->font().family(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(a.EditStrada->font().pointSize(), 13);
  EXPECT_EQ(a.LabelNota->font().pointSize(), 14);
  EXPECT_EQ(a.LabelBcpi->font().pointSize(), 14);
  EXPECT_EQ(p.LabelNota->font().pointSize(), 14);
  EXPECT_EQ(p.LabelNota->font().family(), QStringLiteral("DejaVu Serif"));
}

}  // namespace
