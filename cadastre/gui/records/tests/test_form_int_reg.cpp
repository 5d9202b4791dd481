// The registration dialog as widgets (offscreen): the field states follow
// the part, type and right; the quota typed and left (an invalid one stays,
// marked, and OK is refused on it); persons added through the chooser; the
// registration that comes back; model mode's items, "Auto" and division.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QFile>
#include <QKeyEvent>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "DistinctFonts.h"
#include "IniFonts.h"
#include "EditReal.h"
#include "FormIntReg.h"
#include "LangFile.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "PlovitTest.h"
#include "PersonList.h"
#include "RecordsKit.h"
#include "RegistrationList.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

struct TSink : TMsgSink {
  QStringList errors;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { errors << text; }
  int ShowMsgCont(bool, bool, const QString&, bool, bool& checked) override {
    checked = false;
    return mrOk;
  }
  bool TakesFormlessMessages() const override { return true; }
};

class FormIntReg : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = VudIniFileName;
    VudIniFileName = dir.filePath(U("VUD.ini"));
    RecordsSettingsFileOverride() = dir.filePath(U("plovit.ini"));
    SetMsgSink(&sink);
    TPerson a;
    a.PersType = pkFizica, a.SetLastName(U("Pop")), a.SetFirstName(U("Ion")), a.CnpCui = U("1800101221144");
    TPerson b = a;
    b.SetLastName(U("Ilie")), b.SetFirstName(U("Ana")), b.CnpCui = U("2950315400123");
    persons.Add(a), persons.Add(b);
    TDeed d;
    d.FDeedType = 0, d.Number = U("12"), d.Data = 43500, d.Authority = U("Notar A");
    deeds.Add(d, false);
    list.SetPersStrList(persons.SaveToCsvString(u','));
    list.SetDeedStrList(deeds.SaveToCsvString(u','));
  }
  void TearDown() override {
    SetFormIntRegExec({});
    TFormIntReg::SetPersonsChooser({});
    SetMsgSink(nullptr);
    VudIniFileName = saved;
    RecordsSettingsFileOverride().clear();
  }
  bool Run(TRegistration& reg) {
    return ShowFormIntReg(nullptr, 1, 1, U("1234"), list.StrLstFileScan, {U("TEREN"), U("C1")},
                          {U("SM=500"), U("SM=100")}, {500, 100}, list.LstRefDeedReg, list.LstRefPersReg,
                          list.LstRefPersChkSum, reg);
  }
  QTemporaryDir dir;
  QString saved;
  TSink sink;
  TPersonList persons;
  TDeedList deeds;
  TRegistrationList list;
};

TEST_F(FormIntReg, TypedRegistrationComesBack) {
  TFormIntReg::SetPersonsChooser([](QWidget*, const QStringList& lines) {
    EXPECT_EQ(lines.size(), 2);
    return std::vector<int>{1, 0};
  });
  SetFormIntRegExec([&](TFormIntReg& f) {
    EXPECT_TRUE(FormIntRegIsOpen);
    EXPECT_FALSE(f.TypeCombo()->isEnabled()) << "no part yet";
    EXPECT_EQ(f.DeedCombo()->count(), 1);
    EXPECT_EQ(f.RefList()->topLevelItem(0)->text(1), U("CADGENNO=1234; SM=500mp"));
    f.DeedCombo()->setCurrentIndex(0);
    f.RefList()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(f.CheckAllBox()->checkState(), Qt::PartiallyChecked);
    f.Part2Button()->click();
    EXPECT_TRUE(f.TypeCombo()->isEnabled());
    EXPECT_FALSE(f.RightCombo()->isEnabled());
    f.TypeCombo()->setCurrentIndex(0);
    f.RightCombo()->setCurrentIndex(3);
    EXPECT_TRUE(f.AcqCombo()->isEnabled());
    EXPECT_FALSE(f.NotesMemo()->isEnabled());
    EXPECT_TRUE(f.findChild<QLabel*>(U("LabelQuota"))->font().bold());
    f.AcqCombo()->setCurrentIndex(8);
    f.QuotaTypeCombo()->setCurrentIndex(0);
    f.QuotaEdit()->setText(U("3/2"));
    emit f.QuotaEdit()->textEdited(U("3/2"));
    emit f.QuotaEdit()->editingFinished();
    EXPECT_EQ(f.QuotaEdit()->text(), U("3/2")) << "kept as typed";
    EXPECT_FALSE(f.QuotaEdit()->styleSheet().isEmpty()) << "and marked";
    f.AddPersButton()->click();
    EXPECT_EQ(f.PersList()->topLevelItemCount(), 2);
    f.OkButton()->click();
    EXPECT_TRUE(f.isVisible()) << "OK refused on the invalid quota";
    EXPECT_TRUE(sink.errors.last().contains(U("supraunitară")));
    f.QuotaEdit()->setText(U("2/4"));
    emit f.QuotaEdit()->textEdited(U("2/4"));
    EXPECT_EQ(f.QuotaEdit()->toolTip(), U("1/2"));
    f.QuotaTypeCombo()->setCurrentIndex(2);
    EXPECT_EQ(f.QuotaEdit()->text(), U("250 din 500")) << "the area form of the checked land";
    f.QuotaTypeCombo()->setCurrentIndex(0);
    f.OkButton()->click();
    return f.result();
  });
  TRegistration reg;
  ASSERT_TRUE(Run(reg)) << sink.errors.join(U("|")).toStdString();
  EXPECT_FALSE(FormIntRegIsOpen);
  EXPECT_EQ(reg.LBPartType, 2);
  EXPECT_EQ(reg.RightIndex, 3);
  EXPECT_EQ(reg.TitleType, 8);
  EXPECT_EQ(reg.Quota, U("2/4"));
  EXPECT_EQ(reg.LstRefParc, QStringList{U("TEREN")});
  EXPECT_EQ(reg.RefDeedChkSum, deeds.GetDeed(0).GetIdChkSum());
  EXPECT_EQ(reg.LstRefPersIndex, (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(reg.AppNo, 0);
}

// The value is the program's real-number edit: 2 decimals, whole numbers
// without them, none shown empty; what is typed is filtered (letters refused,
// the comma read as the point) and, once left, shown and kept rounded.
TEST_F(FormIntReg, TheValueIsARealNumberEdit) {
  struct Case {
    double stored;
    const char* shown;
    const char* typed;
    const char* left;
    double value;
  } cases[] = {{2500, "2500", "12x34,567", "1234.57", 1234.57},
               {0, "", "7,5", "7.5", 7.5},
               {0.00001, "", "3", "3", 3},
               {12.3, "12.3", "", "", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TRegistration reg;
    reg.LBPartType = 3, reg.RegType = 0, reg.RightIndex = 6, reg.CurrencyType = 0, reg.CurrencyAmount = c.stored;
    SetFormIntRegExec([&](TFormIntReg& f) {
      f.show();
      TEditReal* e = f.ValueEdit();
      EXPECT_TRUE(e->isEnabled());
      EXPECT_EQ(e->text(), U(c.shown));
      e->setFocus();
      e->selectAll();
      QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
      QApplication::sendEvent(e, &del);
      for (const QChar ch : U(c.typed)) {
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(e, &k);
      }
      QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
      QApplication::sendEvent(e, &out);
      EXPECT_EQ(e->text(), U(c.left));
      EXPECT_DOUBLE_EQ(f.Ctl().Value, c.value);
      f.reject();
      return f.result();
    });
    Run(reg);
  }
}

TEST_F(FormIntReg, CancelLeavesTheRegistration) {
  TRegistration reg;
  reg.Position = 4;
  SetFormIntRegExec([](TFormIntReg& f) {
    EXPECT_EQ(f.PositionSpin()->value(), 4);
    f.PositionSpin()->setValue(9);
    f.reject();
    return f.result();
  });
  EXPECT_FALSE(Run(reg));
  EXPECT_EQ(reg.Position, 4);
}

TEST_F(FormIntReg, ModelMode) {
  SetFormIntRegExec([](TFormIntReg& f) {
    EXPECT_EQ(f.windowTitle(), U("Introduceţi înscrierea model"));
    EXPECT_EQ(f.DeedCombo()->count(), 10);
    EXPECT_EQ(f.DeedCombo()->itemText(9), U("Înscrie actul cu numărul 10 din lista de acte"));
    EXPECT_EQ(f.PositionSpin()->text(), U("Auto"));
    EXPECT_FALSE(f.PositionSpin()->isEnabled());
    EXPECT_TRUE(f.QuotaEdit()->isHidden());
    EXPECT_FALSE(f.DivisionCombo()->isHidden());
    EXPECT_FALSE(f.PersList()->isEnabled());
    f.DeedCombo()->setCurrentIndex(2);
    f.RefList()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    f.Part2Button()->click();
    f.TypeCombo()->setCurrentIndex(0);
    f.RightCombo()->setCurrentIndex(3);
    f.AcqCombo()->setCurrentIndex(0);
    f.QuotaTypeCombo()->setCurrentIndex(0);
    f.OkButton()->click();
    EXPECT_TRUE(f.DivisionCombo()->hasFocus() || f.isVisible()) << "the division is still needed";
    f.DivisionCombo()->setCurrentIndex(0);
    EXPECT_TRUE(f.DivisionCombo()->toolTip().startsWith(U("Pentru parte întreagă")));
    f.OkButton()->click();
    return f.result();
  });
  TRegistration reg;
  ASSERT_TRUE(ShowFormIntRegModel(nullptr, {U("TEREN"), U("C1")}, reg));
  EXPECT_EQ(reg.RefDeedIndex, 2);
  EXPECT_EQ(reg.RefDeedChkSum, 0);
  EXPECT_EQ(reg.QuotaPartsType, 0);
  EXPECT_TRUE(reg.LstRefPersIndex.empty());
}

// The deed's scanned file: another type shows the desktop's icon of it, a PDF
// (any letter case) and a missing file the PDF picture of the program's
// images; the property kinds are shown in the interface language.
TEST_F(FormIntReg, ScanIconAndPropertyKindWords) {
  struct Case {
    const char* Scan;
    bool Enabled, Pdf;
  } cases[] = {{"act.txt", true, false}, {"act.PDF", true, true}, {"act2.pdf", true, true}, {"missing.txt", false, true}};
  for (const Case& k : cases) {
    const QString file = dir.filePath(U(k.Scan));
    if (!QString::fromUtf8(k.Scan).startsWith(U("missing"))) {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("x");
    }
    list.StrLstFileScan = {file};
    SetFormIntRegExec([&](TFormIntReg& f) {
      f.DeedCombo()->setCurrentIndex(0);
      auto* b = f.findChild<QToolButton*>(U("ButtonOpenScan"));
      EXPECT_EQ(b->isEnabled(), k.Enabled) << k.Scan;
      EXPECT_FALSE(b->icon().isNull()) << k.Scan;
      const QImage shown = b->icon().pixmap(QSize(16, 16), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
      const QImage pdf =
          ScanPdfPicture(96).pixmap(QSize(16, 16), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
      EXPECT_EQ(shown == pdf, k.Pdf) << k.Scan;
      return 0;
    });
    TRegistration reg;
    Run(reg);
  }
  // At 1.5 times the resolution the picture is drawn at 24 pixels.
  EXPECT_EQ(ScanPdfPicture(144).availableSizes().value(0), QSize(24, 24));
  list.StrLstFileScan.clear();

  struct Lang {
    const char* File;
    const char* Land;
    const char* Building;
    const char* Type;
    const char* Right;
  } langs[] = {{"Plovit-english.lng", "Land", "Building", "Registration of title", "Ownership"},
               {"Plovit-romana.lng", "Teren", "Construcţie", "Intabulare", "Proprietate"}};
  for (const Lang& k : langs) {
    const QString path = test::BinDir() + QLatin1Char('/') + QLatin1String(k.File);
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    frame::LangFile().LoadLangFromFile(path);
    SetFormIntRegExec([&](TFormIntReg& f) {
      EXPECT_EQ(f.RefList()->topLevelItem(0)->text(2), U(k.Land));
      // The type and right lists in the language too; the choice stays a code.
      auto* type = f.findChild<QComboBox*>(U("ComboBoxRegType"));
      auto* right = f.findChild<QComboBox*>(U("ComboBoxRightType"));
      if (type && right) {
        f.findChild<QRadioButton*>(U("RadioButtonPart2"))->click();
        EXPECT_EQ(type->itemText(0), U(k.Type));
        EXPECT_EQ(right->itemText(3), U(k.Right));
      } else {
        ADD_FAILURE() << "type or right list not found";
      }
      EXPECT_EQ(f.RefList()->topLevelItem(1)->text(2), U(k.Building));
      return 0;
    });
    TRegistration reg;
    Run(reg);
  }
  frame::LangFile().LoadLangFromFile(QString());
}

// The detail fields by the part, the registration type and the right: which
// accept input (each label with its field), which captions are bold as
// mandatory, and the notes' button only for part 2 with the notes open.
TEST_F(FormIntReg, TheDetailFieldsFollowThePartTheTypeAndTheRight) {
  // The detail fields in the order of the masks below.
  const char* fields[] = {"MemoRightComment", "ComboBoxTitleType", "ComboBoxQuotaType", "SymbEditQuota",
                          "ComboBoxCurrency", "EditValue",        "MemoNotes",         "MemoComments"};
  const char* labels[] = {"LabelRightComment", "LabelTitleType", "LabelQuotaType", "LabelQuota",
                          "LabelCurrency",     "LabelValue",     "LabelNotes",     "LabelComments"};
  constexpr const char* kAll = "11111101", *kNone = "00000000", *kNotes = "00000011";
  struct Case {
    const char* what;
    int part, type, right;  // 0: no part; -1: no choice
    bool typeOn, rightOn;
    const char* on;    // per detail field, enabled
    const char* bold;  // per detail label, bold
    bool addNote;
  } cases[] = {
      {"no part chosen", 0, -1, -1, false, false, kNone, "00000000", false},
      {"part 2, no type", 2, -1, -1, true, false, kNone, "00000000", false},
      {"part 2, a notation", 2, 1, -1, true, false, kNotes, "00000010", true},
      {"part 3, a notation", 3, 1, -1, true, false, kNotes, "00000010", false},
      {"part 2, an entry without a right", 2, 0, -1, true, true, kNone, "00000000", false},
      {"part 2, ownership", 2, 0, 3, true, true, kAll, "01110000", false},
      {"part 3, a mortgage", 3, 0, 6, true, true, kAll, "00001100", false},
      {"part 3, a real-estate privilege", 3, 3, 9, true, true, kAll, "00001100", false},
      {"part 3, a usufruct", 3, 0, 13, true, true, kAll, "00110000", false},
      {"part 3, a life usufruct", 3, 3, 14, true, true, kAll, "00110000", false},
      {"part 2, another right", 2, 0, 1, true, true, kAll, "00000000", false},
      {"part 2, possession", 2, 2, 3, true, false, kAll, "01110000", false},
  };
  SetFormIntRegExec([&](TFormIntReg& f) -> int {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      // From no part each time: a fresh part resets the lists below it.
      f.TypeCombo()->setCurrentIndex(-1);
      if (c.part == 2) f.Part2Button()->click();
      if (c.part == 3) f.Part3Button()->click();
      if (c.part) {
        f.TypeCombo()->setCurrentIndex(c.type);
        if (c.right >= 0 && c.type != 2) f.RightCombo()->setCurrentIndex(c.right);
        if (c.type == 2) { EXPECT_EQ(f.RightCombo()->currentIndex(), c.right) << "possession is of the ownership"; }
      }
      EXPECT_EQ(f.TypeCombo()->isEnabled(), c.typeOn);
      EXPECT_EQ(f.RightCombo()->isEnabled(), c.rightOn);
      for (int i = 0; i < 8; ++i) {
        auto* w = f.findChild<QWidget*>(U(fields[i]));
        auto* l = f.findChild<QLabel*>(U(labels[i]));
        EXPECT_TRUE(w && l) << fields[i];
        if (!w || !l) continue;
        EXPECT_EQ(w->isEnabled(), c.on[i] == '1') << fields[i];
        EXPECT_EQ(l->isEnabled(), c.on[i] == '1') << labels[i];
        EXPECT_EQ(l->font().bold(), c.bold[i] == '1') << labels[i];
      }
      auto* addNote = f.findChild<QToolButton*>(U("ButtonAddNote"));
      EXPECT_TRUE(addNote);
      if (addNote) { EXPECT_EQ(addNote->isEnabled(), c.addNote); }
    }
    return QDialog::Rejected;
  });
  TRegistration reg;
  Run(reg);
}

// The registration's import asks for a CGxml file through the program's
// CGxml dialog (its title and filter), in the nearest existing folder of the
// exchange files' last folder, which then follows the chosen file; a file of
// another kind is not read.
TEST_F(FormIntReg, ImportAsksThroughTheCGxmlFilesDialog) {
  const QString savedLast = RecordsLastAncpiDir();
  RecordsLastAncpiDir() = dir.filePath(U("sters/inca"));
  const QString other = dir.filePath(U("alt/inscrieri.xml"));
  QString title, start, filter;
  RecordsHooks().OpenFile = [&](QWidget*, const QString& t, const QString& s, const QString& f) {
    title = t, start = s, filter = f;
    return other;
  };
  SetFormIntRegExec([](TFormIntReg& f) {
    f.FromFileButton()->click();
    return QDialog::Rejected;
  });
  TRegistration reg;
  Run(reg);
  const QString last = RecordsLastAncpiDir();
  RecordsHooks() = TRecordsHooks();
  RecordsLastAncpiDir() = savedLast;
  EXPECT_EQ(title, U("Alegeţi fişierul CGxml"));
  EXPECT_TRUE(filter.startsWith(U("Fişier CGxml 1.0 (*.CGxml"))) << filter.toStdString();
  EXPECT_EQ(QFileInfo(start).canonicalFilePath(), QFileInfo(dir.path()).canonicalFilePath());
  EXPECT_EQ(last, QFileInfo(other).absolutePath());
  EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join(u'|').toStdString();
}

// A registration without its persons is refused with 210: the persons list
// takes the focus and, with the pointer guidance on, the pointer goes onto
// the button that adds them.
TEST_F(FormIntReg, NoPersonsPointsAtTheAddButton) {
  const bool savedMove = GMutaMouse;
  GMutaMouse = true;
  TFormIntReg::SetPersonsChooser([](QWidget*, const QStringList&) { return std::vector<int>{}; });
  QPoint pointer, addCentre;
  bool listFocused = false;
  SetFormIntRegExec([&](TFormIntReg& f) {
    f.activateWindow();
    QApplication::processEvents();
    f.DeedCombo()->setCurrentIndex(0);
    f.RefList()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    f.Part2Button()->click();
    f.TypeCombo()->setCurrentIndex(0);
    f.RightCombo()->setCurrentIndex(3);
    f.AcqCombo()->setCurrentIndex(8);
    f.QuotaTypeCombo()->setCurrentIndex(0);
    f.QuotaEdit()->setText(U("1/1"));
    emit f.QuotaEdit()->textEdited(U("1/1"));
    QCursor::setPos(0, 0);
    f.OkButton()->click();
    pointer = QCursor::pos();
    addCentre = f.AddPersButton()->mapToGlobal(f.AddPersButton()->rect().center());
    listFocused = f.PersList()->hasFocus() || f.focusWidget() == f.PersList();
    return QDialog::Rejected;
  });
  TRegistration reg;
  Run(reg);
  GMutaMouse = savedMove;
  ASSERT_FALSE(sink.errors.isEmpty());
  EXPECT_EQ(sink.errors.last(), GetMsgVUD(210));
  EXPECT_TRUE(listFocused);
  EXPECT_EQ(pointer, addCentre);
}

// The dialog, its groups and lists take the options font of the program's
// font settings; the note under them the window font's name at that size.
TEST_F(FormIntReg, TakesTheOptionsFontAndTheNoteTheWindowFontsName) {
  test::TDistinctFonts distinct(frame::IniFonts());
  frame::TIniFonts& fonts = frame::IniFonts();
  fonts.winFontName = QStringLiteral("DejaVu Sans");
  fonts.winFontSize = 14;
  SetFormIntRegExec([&distinct](TFormIntReg& f) {
    distinct.Restore();
    EXPECT_EQ(f.font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(f.font().pointSize(), 13);
    EXPECT_EQ(f.PositionSpin()->font().pointSize(), 13);
    auto* deed = f.findChild<QComboBox*>(QStringLiteral("ComboBoxRefAct"));
    EXPECT_TRUE(deed && deed->font().pointSize() == 13);
    auto* note = f.findChild<QLabel*>(QStringLiteral("LabelNote"));
    EXPECT_TRUE(note && note->font().family() == QStringLiteral("DejaVu Sans") && note->font().pointSize() == 13);
    f.reject();
    return f.result();
  });
  TRegistration reg;
  Run(reg);
}

}  // namespace
