// The documentation options dialog offscreen: its tree and page paths, the
// last page and scroll position restored and written at closing, the wheel
// step, the defaults with answers injected, Cancel and Escape leaving
// "VUD.ini" as it was, a check stopping OK on its page, a failed save keeping
// the dialog open and the old file, a page hook's round trip, the typed
// character filters, help topics, ShowOptVUD's result and the shared page controls.
#include <gtest/gtest.h>

#include "VclStyles.h"
#include <functional>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "FrmDlgCheckGridItem.h"
#include "FrmDlgCheckItem.h"
#include "CadWindow.h"
#include "FisLay.h"
#include "FisUtil.h"
#include "FormOptVUD.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "OptPageKit.h"
#include "OptVUDPageHook.h"
#include "OptVUDShared.h"
#include "PlovitTest.h"
#include "ProgramPaths.h"
#include "ToolPictures.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

constexpr int kVer = 24100;

// Lets the event loop run until the condition holds (bounded by a count, not by time).
template <class F>
bool Until(F cond) {
  for (int i = 0; i < 200 && !cond(); ++i) QApplication::processEvents();
  return cond();
}

void Key(QWidget* w, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

void Type(QWidget* w, const QString& text) {
  for (QChar c : text) Key(w, c.toUpper().unicode() < 128 ? c.toUpper().unicode() : int(Qt::Key_unknown), QString(c));
}

QByteArray Hash(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                     : QByteArray();
}

struct Sink : TMsgSink {
  int answer = mrNo;
  QStringList errors, questions, warnings;
  void ShowErrMsg(const QString& t, bool, bool, bool) override { errors << t; }
  int ShowConfirmMsg(const QString& t, bool, bool, bool, bool) override {
    questions << t;
    return answer;
  }
  void ShowAtentMsg(const QString& t, bool, bool) override { warnings << t; }
};

// A page library's hook: "formtxt" with the address separator, "sc_anx_fisa" tall.
class TestHook : public TOptVUDPageHook {
 public:
  QStringList Keys() const override { return {QStringLiteral("formtxt"), QStringLiteral("sc_anx_fisa")}; }
  QWidget* PageWidget(const QString& key) override {
    if (key == QLatin1String("formtxt")) {
      page3 = new QWidget;
      auto* l = new QVBoxLayout(page3);
      edit = new QLineEdit(page3);
      edit->setObjectName(QStringLiteral("EditChAdr"));
      l->addWidget(edit);
      return page3;
    }
    // A page as the libraries build them: a layout holding tall content.
    tall = new QWidget;
    tall->setObjectName(QStringLiteral("TallPage"));
    auto* l = new QVBoxLayout(tall);
    auto* content = new QWidget(tall);
    content->setMinimumHeight(3000);
    l->addWidget(content);
    return tall;
  }
  void Load(const TOptVUDWork& w, const QString& key) override {
    ++loads;
    if (key.isEmpty() || key == QLatin1String("formtxt")) edit->setText(w.Rec.ChAdr);
  }
  void Save(cadastre::TOptVUDWork& w) override {
    w.Rec.ChAdr = edit->text();
    w.ResetMsg = resetMsg;
  }
  void ReadLayout(const TIniFis& ini, const QString& s) override {
    width = ini.ReadInteger(s, QStringLiteral("GridTestCol1"), 77);
  }
  void WriteLayout(TIniFis& ini, const QString& s) override { ini.WriteInteger(s, QStringLiteral("GridTestCol1"), width + 1); }
  int width = 0;
  bool resetMsg = false;
  QWidget* page3 = nullptr;
  QWidget* tall = nullptr;
  QLineEdit* edit = nullptr;
  int loads = 0;
};
TestHook* gHook = nullptr;

class FormOptVUDTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    frame::LangFile().LoadLangFromFile(test::BinDir() + QStringLiteral("/Plovit-romana.lng"));
  }
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    cadastre::OptVUDProgFolder = dir.path();
    cadastre::OptVUDCaleBlkSymb = dir.path();
    settings = dir.filePath(QStringLiteral("Plovit.ini"));
    SetMsgSink(&sink);
    ClearOptVUDPageHooks();
    RegisterOptVUDPageHook([](TFormOptVUD&) {
      auto h = std::make_unique<TestHook>();
      gHook = h.get();
      return h;
    });
    // Everything the checks need to pass: a surveyor, block files, models.
    cadastre::TOptVUDWork w;
    cadastre::TPersAut& p = w.Rec.PersAut;
    p.Nume = QStringLiteral("Pop"), p.Prenume = QStringLiteral("Ana"), p.CnpCui = QStringLiteral("1800101221144");
    p.SerAut = QStringLiteral("RO-B-F"), p.NrAut = QStringLiteral("1"), p.CatCls = QStringLiteral("A");
    for (auto& m : w.Models) m.Path.clear(), m.LstFileModel.clear();
    w.ModelsPP.Path.clear(), w.ModelsPP.LstFileModel.clear();
    w.Rec.OptSectCad.OptContest.FisModelAnx8.clear();
    for (const char* f : {"NrPost.dwg", "NrCrt.dwg", "NrSC.dwg", "Nord1.dwg"}) {
      QFile file(dir.filePath(QLatin1String(f)));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(cadastre::SaveAllOptVUD(w, cadastre::FileOptVUDPath(), true, false, true, kVer, nullptr));
  }
  void TearDown() override {
    SetMsgSink(nullptr);
    ClearOptVUDPageHooks();
    SetOptVUDModalRunner({});
  }
  int CountNodes(QTreeWidgetItem* n) {
    int c = 1;
    for (int i = 0; i < n->childCount(); ++i) c += CountNodes(n->child(i));
    return c;
  }
  QTemporaryDir dir;
  QString settings;
  Sink sink;
};

TEST_F(FormOptVUDTest, TreeHasANodePerPageAndPagePaths) {
  TFormOptVUD form(nullptr, settings, kVer);
  // The pick lists the pages open speak Romanian from the dialog's creation.
  EXPECT_EQ(plovit::ui::DlgCheckItemTexts().CheckAll, QString::fromUtf8("Bifaţi totul"));
  EXPECT_EQ(plovit::ui::DlgCheckGridItemTexts().Caption, QString::fromUtf8("Selectaţi din listă ..."));
  int nodes = 0;
  for (int i = 0; i < form.Tree()->topLevelItemCount(); ++i) nodes += CountNodes(form.Tree()->topLevelItem(i));
  EXPECT_EQ(form.Tree()->topLevelItemCount(), 6);
  EXPECT_EQ(nodes, 38);
  form.SelectPage(24);
  EXPECT_EQ(form.ActivePage(), 24);
  EXPECT_EQ(form.GetPagePath(), QStringLiteral("Sector cadastral - Anexe - Fişa de date"));
  EXPECT_EQ(form.PageHelpTopic(), QStringLiteral("OptVUD_sc_anx_fisa"));
  // The signing settings have their node under the general pages.
  form.SelectPage(2);
  EXPECT_EQ(form.ActivePage(), 2);
  EXPECT_EQ(form.GetPagePath(), QStringLiteral("General - Semnătura electronică"));
  form.SelectPage(38);  // out of range: ignored
  EXPECT_EQ(form.ActivePage(), 2);
  // A page no library provides says so; page 28 only groups.
  EXPECT_FALSE(qobject_cast<QLabel*>(form.PageScrollBox(28)->widget())->text().isEmpty());
  EXPECT_NE(qobject_cast<QLabel*>(form.PageScrollBox(28)->widget())->text(),
            qobject_cast<QLabel*>(form.PageScrollBox(5)->widget())->text());
  // The hook's page sits in its scrolled area, loaded from the file.
  EXPECT_EQ(form.PageScrollBox(3)->widget(), gHook->page3);
  EXPECT_EQ(gHook->edit->text(), QStringLiteral(" "));
  EXPECT_EQ(form.FindPageControl(QStringLiteral("EditChAdr")), gHook->edit);
}

// The visual style chosen for the program's windows dresses the dialog too,
// and the tree pane's width stored at another resolution is scaled to the
// dialog's.
TEST_F(FormOptVUDTest, TheChosenStyleAndTheScaledTreeWidthAreApplied) {
  QStringList styles = plovit::ui::RegisteredStyleNames();
  styles.removeAll(QStringLiteral("Windows"));
  ASSERT_FALSE(styles.isEmpty());
  const QString before = plovit::ui::ActiveStyleName();
  {
    TIniFis ini(settings, false);
    ini.WriteString(QStringLiteral("General setting"), QStringLiteral("VclStyle"), styles.first());
    ini.WriteFormBounds(QStringLiteral("FormOptVUD setting"), 192, TIniRect{0, 0, 2400, 1600}, 0);
    ini.WriteInteger(QStringLiteral("FormOptVUD setting"), QStringLiteral("LeftBtnWidth"), 600);
    ASSERT_TRUE(ini.UpdateFile());
    ini.SetOnlyRead(true);
  }
  {
    TFormOptVUD form(nullptr, settings, kVer);
    EXPECT_EQ(plovit::ui::ActiveStyleName(), styles.first());
    form.show();
    ASSERT_TRUE(Until([&] { return form.IsActivated(); }));
    EXPECT_EQ(form.Tree()->width(), 600 * form.logicalDpiX() / 192);
    form.reject();
  }
  plovit::ui::ApplyVclStyle(nullptr, before);
}

// Every node of the tree shows its page's picture once the dialog shows;
// pages of one kind under the different editors share theirs.
TEST_F(FormOptVUDTest, EveryTreeNodeShowsItsPagesPicture) {
  plovit::ui::GivePicturesToShownWindows(QCoreApplication::instance());
  TFormOptVUD form(nullptr, settings, kVer);
  form.show();
  QStringList bare;
  std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* n) {
    if (n->icon(0).isNull()) bare << n->text(0);
    for (int i = 0; i < n->childCount(); ++i) walk(n->child(i));
  };
  for (int i = 0; i < form.Tree()->topLevelItemCount(); ++i) walk(form.Tree()->topLevelItem(i));
  EXPECT_TRUE(bare.isEmpty()) << bare.join(u',').toStdString();
  const QString tree = form.Tree()->objectName();
  for (int page : {14, 18, 35}) EXPECT_EQ(plovit::ui::TreeNodePictureName(tree, page), QStringLiteral("edit-find"));
  EXPECT_NE(plovit::ui::TreeNodePictureName(tree, 0), plovit::ui::TreeNodePictureName(tree, 1));
  form.close();
}

// The page and scroll position of the last closing come back at the first
// activation; closing writes them with the tree's width; the wheel scrolls by
// 40 × resolution / 96.
TEST_F(FormOptVUDTest, LastPageAndScrollAreRestoredAndWrittenAtClosing) {
  {
    TIniFis ini(settings, false);
    ini.WriteInteger(QStringLiteral("FormOptVUD setting"), QStringLiteral("LastPagActiv"), 24);
    ini.WriteInteger(QStringLiteral("FormOptVUD setting"), QStringLiteral("ScrollPosVert"), 400);
    ASSERT_TRUE(ini.UpdateFile());
    ini.SetOnlyRead(true);
  }
  {
    TFormOptVUD form(nullptr, settings, kVer);
    form.show();
    ASSERT_TRUE(Until([&] { return form.IsActivated(); }));
    EXPECT_EQ(form.ActivePage(), 24);
    EXPECT_EQ(form.Tree()->currentItem()->text(0), QStringLiteral("Fişa de date"));
    EXPECT_EQ(form.GetPageScrollPos(), 400);
    EXPECT_TRUE(form.ShowConfirm());

    QScrollArea* box = form.GetPageScrollBox();
    const QPoint at = box->viewport()->rect().center();
    QWheelEvent down(at, box->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(box->viewport(), &down);
    EXPECT_EQ(form.GetPageScrollPos(), 400 + form.WheelStep());
    EXPECT_EQ(form.WheelStep(), 40 * form.logicalDpiY() / 96);
    form.SelectPage(3);
    form.reject();
  }
  const TIniFis ini(settings, true);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("FormOptVUD setting"), QStringLiteral("LastPagActiv"), -1), 3);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("FormOptVUD setting"), QStringLiteral("ScrollPosVert"), -1), 0);
  EXPECT_GE(ini.ReadInteger(QStringLiteral("FormOptVUD setting"), QStringLiteral("LeftBtnWidth"), 0), 150);
  // Pages by key; a caller's first page wins over the last one, at the page's top.
  EXPECT_EQ(TFormOptVUD::PageOfKey(QStringLiteral("semn_electr")), 2);
  EXPECT_EQ(TFormOptVUD::PageOfKey(QStringLiteral("sc_anx_fisa")), 24);
  EXPECT_EQ(TFormOptVUD::PageOfKey(QStringLiteral("no such page")), -1);
  EXPECT_EQ(TFormOptVUD::PageKey(37), QStringLiteral("uat_savedocs"));
  TFormOptVUD again(nullptr, settings, kVer);
  again.SetFirstPage(QStringLiteral("semn_electr"));
  again.show();
  ASSERT_TRUE(Until([&] { return again.IsActivated(); }));
  EXPECT_EQ(again.ActivePage(), 2);
  EXPECT_EQ(again.Tree()->currentItem()->data(0, Qt::UserRole).toInt(), 2);
  EXPECT_EQ(again.GetPageScrollPos(), 0);
  again.reject();
}

// Cancel and Escape change nothing in "VUD.ini", whatever was typed or
// reset by the defaults (the table texts included).
TEST_F(FormOptVUDTest, CancelAndEscapeLeaveTheOptionsFileAsItWas) {
  {
    TIniFis ini(cadastre::FileOptVUDPath(), false);
    ini.WriteStringGhili(QStringLiteral("GridTextsAnxPAD"), QStringLiteral("Text0"), QStringLiteral("Mine"));
    ASSERT_TRUE(ini.UpdateFile());
    ini.SetOnlyRead(true);
  }
  const QByteArray h = Hash(cadastre::FileOptVUDPath());
  for (bool escape : {false, true}) {
    TFormOptVUD form(nullptr, settings, kVer);
    form.show();
    ASSERT_TRUE(Until([&] { return form.IsActivated(); }));
    gHook->edit->setText(QStringLiteral(";"));
    sink.answer = mrYes;
    form.LoadDefaults(false);
    if (escape)
      Key(&form, Qt::Key_Escape);
    else
      form.Button(QStringLiteral("ButtonCancel"))->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(Hash(cadastre::FileOptVUDPath()), h) << (escape ? "Escape" : "Cancel");
  }
}

// The defaults ask first: No changes nothing, Yes sets every page's defaults
// (the surveyor kept); the current-section item is disabled on page 1.
TEST_F(FormOptVUDTest, DefaultsAskAndFollowTheAnswer) {
  TFormOptVUD form(nullptr, settings, kVer);
  gHook->edit->setText(QStringLiteral(";"));
  sink.answer = mrNo;
  form.LoadDefaults(false);
  EXPECT_EQ(sink.questions.size(), 1);
  EXPECT_EQ(gHook->edit->text(), QStringLiteral(";"));
  sink.answer = mrYes;
  form.SelectPage(3);
  form.LoadDefaults(true);
  EXPECT_TRUE(sink.questions.last().contains(QStringLiteral("General - Format texte")));
  EXPECT_EQ(gHook->edit->text(), QStringLiteral(" "));
  EXPECT_EQ(form.Work().Rec.PersAut.Nume, QStringLiteral("Pop"));
  form.SelectPage(1);
  emit form.Button(QStringLiteral("ButtonLoadDef"))->menu()->aboutToShow();
  EXPECT_FALSE(form.OnlyForActiveTabAction()->isEnabled());
  form.SelectPage(28);
  emit form.Button(QStringLiteral("ButtonLoadDef"))->menu()->aboutToShow();
  EXPECT_TRUE(form.OnlyForActiveTabAction()->isEnabled());
}

// OK: a failing check shows its page and focuses its control, the file stays;
// a read-only file gives an error and an open dialog, the old file intact;
// then OK writes what the page shows.
TEST_F(FormOptVUDTest, OkStopsAtAFailedCheckOrSaveAndOtherwiseWrites) {
  const QByteArray h = Hash(cadastre::FileOptVUDPath());
  TFormOptVUD form(nullptr, settings, kVer);
  form.show();
  ASSERT_TRUE(Until([&] { return form.IsActivated(); }));
  form.SelectPage(0);
  gHook->edit->clear();
  form.Button(QStringLiteral("ButtonOK"))->click();
  EXPECT_TRUE(form.isVisible());
  ASSERT_TRUE(form.LastCheckFail().has_value());
  EXPECT_EQ(form.LastCheckFail()->Check, QStringLiteral("15"));
  EXPECT_EQ(form.ActivePage(), 3);
  EXPECT_EQ(QApplication::focusWidget(), gHook->edit);
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(QStringLiteral("caracterul de despărţire a textelor")));
  EXPECT_EQ(Hash(cadastre::FileOptVUDPath()), h);

  gHook->edit->setText(QStringLiteral(" - "));
  QFile::setPermissions(cadastre::FileOptVUDPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  form.Button(QStringLiteral("ButtonOK"))->click();
  EXPECT_TRUE(form.isVisible());
  EXPECT_FALSE(form.LastSaveError().isEmpty());
  EXPECT_EQ(sink.errors.size(), 2);  // one report of the failed save, not the file's and the dialog's
  EXPECT_EQ(Hash(cadastre::FileOptVUDPath()), h);

  QFile::setPermissions(cadastre::FileOptVUDPath(), QFile::ReadOwner | QFile::WriteOwner);
  form.Button(QStringLiteral("ButtonOK"))->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.ModalExit(), 1);
  cadastre::TGenValueOptVUD read;
  read.ReadFromIniFile(cadastre::FileOptVUDPath());
  EXPECT_EQ(read.ChAdr, QStringLiteral(" - "));
}

// OK by the Enter key of an edit first takes the focus, so that what the
// edit does when it is left (a tag normalised, a placement kept) is in the
// options saved.
TEST_F(FormOptVUDTest, OkByEnterCommitsTheEditBeingTypedIn) {
  TFormOptVUD form(nullptr, settings, kVer);
  form.show();
  ASSERT_TRUE(Until([&] { return form.IsActivated(); }));
  form.activateWindow();
  ASSERT_TRUE(Until([&] { return QApplication::activeWindow() == &form; }));
  form.SelectPage(3);
  QLineEdit* edit = gHook->edit;
  struct OnExit : QObject {
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::FocusOut) static_cast<QLineEdit*>(o)->setText(QStringLiteral(";"));
      return false;
    }
  } onExit;
  edit->installEventFilter(&onExit);
  edit->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), edit);
  edit->setText(QStringLiteral(","));
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(edit, &press);
  ASSERT_TRUE(Until([&] { return !form.isVisible(); }));
  edit->removeEventFilter(&onExit);
  EXPECT_EQ(form.ModalExit(), 1);
  cadastre::TGenValueOptVUD read;
  read.ReadFromIniFile(cadastre::FileOptVUDPath());
  EXPECT_EQ(read.ChAdr, QStringLiteral(";"));
}

// A save that fails is told in the interface language: with the Romanian
// interface the box of a read-only options file names the file, the cause
// and what became of the file in Romanian, no English sentence of the save
// among them.
TEST_F(FormOptVUDTest, AFailedSaveIsToldInTheInterfaceLanguage) {
  frame::LoadCommonLangTexts();  // the program's start with the Romanian language file
  TFormOptVUD form(nullptr, settings, kVer);
  form.show();
  ASSERT_TRUE(Until([&] { return form.IsActivated(); }));
  gHook->edit->setText(QStringLiteral(" - "));
  QFile::setPermissions(FileOptVUDPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  form.Button(QStringLiteral("ButtonOK"))->click();
  QFile::setPermissions(FileOptVUDPath(), QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_TRUE(form.isVisible());
  ASSERT_EQ(sink.errors.size(), 1);
  const QString shown = sink.errors[0];
  EXPECT_TRUE(shown.contains(QString::fromUtf8("„VUD.ini”"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QString::fromUtf8("doar pentru citire"))) << shown.toStdString();
  for (const char* english : {"read-only", "replaced", "The file", "Cannot", "saved"})
    EXPECT_FALSE(shown.contains(QLatin1String(english))) << english << ": " << shown.toStdString();
}

// A configuration chosen onto the options file itself is refused with one
// message of the interface language, and the options file stays as it was.
TEST_F(FormOptVUDTest, AConfigurationOntoTheOptionsFileIsRefusedInTheInterfaceLanguage) {
  const QByteArray h = Hash(FileOptVUDPath());
  TFormOptVUD form(nullptr, settings, kVer);
  form.ChooseCfgFile = [&](bool save, const QString&) { return save ? FileOptVUDPath() : QString(); };
  form.Button(QStringLiteral("ButtonSaveCfg"))->click();
  ASSERT_EQ(sink.errors.size(), 1);
  const QString shown = sink.errors[0];
  EXPECT_TRUE(shown.startsWith(QString::fromUtf8("O configuraţie nu se salvează peste fişierul de opţiuni „")))
      << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QString::fromUtf8("VUD.ini”. Alegeţi alt fişier."))) << shown.toStdString();
  for (const char* english : {"configuration", "cannot", "options file"})
    EXPECT_FALSE(shown.contains(QLatin1String(english))) << english << ": " << shown.toStdString();
  EXPECT_EQ(Hash(FileOptVUDPath()), h);
}

// ShowOptVUD: an operation type out of range shows type 6; OK returns the
// record the reader reads back; Cancel leaves the record; the modal flag is
// reset after the dialog.
TEST_F(FormOptVUDTest, ShowOptVUDReturnsTheAcceptedRecord) {
  for (int type : {-1, 14, 3}) {
    SetOptVUDModalRunner([type](TFormOptVUD& f) {
      EXPECT_TRUE(cadastre::OptVUDModal);
      EXPECT_EQ(f.Work().TipOperCad, type == 3 ? 3 : 6);
      f.reject();
      return int(QDialog::Rejected);
    });
    cadastre::TGenValueOptVUD v;
    v.ChAdr = QStringLiteral("unchanged");
    EXPECT_FALSE(ShowOptVUD(nullptr, type, dir.path(), 280.0, v, settings, kVer));
    EXPECT_EQ(v.ChAdr, QStringLiteral("unchanged"));
    EXPECT_FALSE(cadastre::OptVUDModal);
    EXPECT_FALSE(cadastre::OptVUDUpdateCfg);
  }
  SetOptVUDModalRunner([](TFormOptVUD& f) {
    gHook->edit->setText(QStringLiteral(" / "));
    f.Button(QStringLiteral("ButtonOK"))->click();
    return f.result();
  });
  cadastre::TGenValueOptVUD v;
  ASSERT_TRUE(ShowOptVUD(nullptr, 6, dir.path(), 280.0, v, settings, kVer));
  cadastre::TGenValueOptVUD read;
  read.ReadFromIniFile(cadastre::FileOptVUDPath());
  read.FisDocFinCP = read.FisDocFinCP.trimmed();
  EXPECT_EQ(v.ChAdr, QStringLiteral(" / "));
  EXPECT_TRUE(v == read);
  EXPECT_FALSE(cadastre::OptVUDModal);
}

// Typed characters: "?" is refused in a path with the hint, ":" passes there
// and is refused in a file name.
TEST_F(FormOptVUDTest, TypedCharacterFiltersShowTheHint) {
  TFormOptVUD form(nullptr, settings, kVer);
  form.show();
  ASSERT_TRUE(Until([&] { return form.IsActivated(); }));
  form.SelectPage(3);
  auto* path = gHook->edit;
  InstallPathCharFilter(path, &form);
  path->clear();
  path->setFocus();
  Type(path, QStringLiteral("a?b:c"));
  EXPECT_EQ(path->text(), QStringLiteral("ab:c"));
  EXPECT_TRUE(form.WarnHintShown());
  EXPECT_EQ(form.WarnHintText(), QStringLiteral("Caracter neacceptat!"));
  form.HideOptHints();
  auto* name = new QLineEdit(gHook->page3);
  InstallFileNameCharFilter(name, &form);
  Type(name, QStringLiteral("x:y/z\\ş"));
  EXPECT_EQ(name->text(), QStringLiteral("xyzş"));
  EXPECT_TRUE(form.WarnHintShown());
  // Editing keys are not typed characters: Backspace deletes, Ctrl+A and
  // Ctrl+X / Ctrl+V reach the edit in both filters.
  form.HideOptHints();
  path->setText(QStringLiteral("abc"));
  path->end(false);
  const auto press = [](QWidget* w, int key, Qt::KeyboardModifiers mods, char16_t text) {
    QKeyEvent ev(QEvent::KeyPress, key, mods, QString(QChar(text)));
    QApplication::sendEvent(w, &ev);
  };
  press(path, Qt::Key_Backspace, Qt::NoModifier, u'\b');
  EXPECT_EQ(path->text(), QStringLiteral("ab"));
  press(name, Qt::Key_Backspace, Qt::NoModifier, u'\b');
  EXPECT_EQ(name->text(), QStringLiteral("xyz"));
  press(name, Qt::Key_A, Qt::ControlModifier, 0x01);
  press(name, Qt::Key_X, Qt::ControlModifier, 0x18);
  EXPECT_TRUE(name->text().isEmpty());
  press(name, Qt::Key_V, Qt::ControlModifier, 0x16);
  EXPECT_EQ(name->text(), QStringLiteral("xyz"));
  EXPECT_FALSE(form.WarnHintShown());
  // The grid menu outside any grid: every action disabled and doing nothing.
  form.UpdateGridMenu(form.PageScrollBox(3));
  for (QAction* a : form.GridMenu()->actions())
    if (!a->isSeparator()) { EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString(); }
}

// The shared page controls: the driver rows, the colour of a layer's colour name,
// the annex font button over an injected font dialog, the symbol menu.
TEST(OptVUDShared, DriverRowsColoursFontsAndSymbols) {
  frame::LangFile().LoadLangFromFile(test::BinDir() + QStringLiteral("/Plovit-romana.lng"));
  std::array<QString, 4> rows;
  ApplyPrintDriver(rows, 1);
  EXPECT_EQ(rows[0], QLatin1String(PdfPlotDrivers[1].config));
  EXPECT_EQ(rows[1], GetPaperNameA4(1));
  EXPECT_EQ(rows[3], QStringLiteral("monochrome.ctb"));
  EXPECT_EQ(PrintDriverItems().size(), 5);
  EXPECT_TRUE(PrintDriverItems()[0].startsWith(QLatin1String(PdfPlotDrivers[0].config) + " ("));

  // The layer grids name colours 1 to 7 in the interface's language, as the
  // layer editor does (its lines 36-42); the others by their numbers.
  ASSERT_EQ(CadColourItems().size(), 255);
  EXPECT_EQ(CadColourItems()[0], QStringLiteral("roşu"));
  EXPECT_EQ(CadColourItems()[2], QStringLiteral("verde"));
  EXPECT_EQ(CadColourItems()[6], QStringLiteral("alb"));
  EXPECT_EQ(CadColourItems()[7], QStringLiteral("8"));
  EXPECT_EQ(CadColourOfName(QStringLiteral("roşu")), QColor(255, 0, 0));
  EXPECT_FALSE(CadColourOfName(QStringLiteral("no such colour")).isValid());

  QPushButton b;
  SetChooseFont([](QWidget*, QFont& f) {
    f.setFamily(QStringLiteral("DejaVu Serif"));
    f.setPointSize(14);
    return true;
  });
  EXPECT_TRUE(ChooseAnnexFont(&b));
  EXPECT_EQ(b.font().pointSize(), 14);
  EXPECT_EQ(b.text(), b.font().family());
  SetChooseFont([](QWidget*, QFont&) { return false; });
  EXPECT_FALSE(ChooseAnnexFont(&b));
  EXPECT_EQ(b.font().pointSize(), 14);

  int chosen = -1;
  QWidget parent;
  QMenu* m = MakeSymbolMenu(&parent, {}, [&](int i) { chosen = i; });
  ASSERT_EQ(m->actions().size(), 12);
  m->findChild<QAction*>(QStringLiteral("Symb7"))->trigger();
  EXPECT_EQ(chosen, 7);
}

// The pages' one font button opens the font dialog on the font it keeps,
// its size included (accepting the dialog unchanged keeps the stored font),
// takes back what was chosen with the colour it had, and shows the face at
// the page's size; a cancelled dialog changes nothing.
TEST_F(FormOptVUDTest, TheFontButtonOpensTheDialogOnItsKeptFont) {
  TFontButton b;
  const int pageSize = b.font().pointSize();
  TFontProp stored;
  stored.Name = QStringLiteral("DejaVu Sans"), stored.Size = pageSize + 7, stored.IsBold = true;
  stored.Color = 0x0000FF, stored.HasColor = true;
  b.SetFont(stored);
  QFont seen;
  SetChooseFont([&](QWidget*, QFont& f) {
    seen = f;
    return true;
  });
  b.Choose();
  EXPECT_EQ(seen.family(), stored.Name);
  EXPECT_EQ(seen.pointSize(), stored.Size);
  EXPECT_TRUE(seen.bold());
  EXPECT_TRUE(b.Font() == stored);
  SetChooseFont([](QWidget*, QFont& f) {
    f.setFamily(QStringLiteral("DejaVu Serif"));
    f.setPointSize(9);
    f.setBold(false);
    f.setItalic(true);
    return true;
  });
  b.Choose();
  EXPECT_EQ(b.Font().Name, QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(b.Font().Size, 9);
  EXPECT_FALSE(b.Font().IsBold);
  EXPECT_TRUE(b.Font().IsItalic);
  EXPECT_EQ(b.Font().Color, stored.Color);
  EXPECT_EQ(b.text(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(b.font().pointSize(), pageSize);
  const TFontProp chosen = b.Font();
  SetChooseFont([](QWidget*, QFont&) { return false; });
  b.Choose();
  EXPECT_TRUE(b.Font() == chosen);
}

// Configurations: saving asks 410 only when the options file has favourites
// and writes a fresh file; loading asks 411 only when the chosen file has
// favourites, warns (594) for an old file and shows its values; a cancelled
// file dialog changes nothing.
TEST_F(FormOptVUDTest, ConfigurationsAreSavedAndLoadedWithTheirQuestions) {
  TFormOptVUD form(nullptr, settings, kVer);
  const QString cfg = dir.filePath(QStringLiteral("a.GDCcfg"));
  QString start = QStringLiteral("unset");
  form.ChooseCfgFile = [&](bool, const QString& s) {
    start = s;
    return QString();
  };
  form.Button(QStringLiteral("ButtonSaveCfg"))->click();
  EXPECT_TRUE(start.isEmpty());
  EXPECT_FALSE(QFile::exists(cfg));
  EXPECT_TRUE(sink.questions.isEmpty());  // no favourites in the options file

  form.ChooseCfgFile = [&](bool save, const QString&) { return save ? cfg : QString(); };
  gHook->edit->setText(QStringLiteral(" + "));
  form.Button(QStringLiteral("ButtonSaveCfg"))->click();
  ASSERT_TRUE(QFile::exists(cfg));
  EXPECT_EQ(form.LastCfgFile(), cfg);
  {
    TIniFis ini(cfg, false);
    ini.WriteInteger(QStringLiteral("VUD options"), QStringLiteral("Version"), kVer - 2);
    ini.WriteString(QStringLiteral("Loc favorites"), QStringLiteral("Count"), QStringLiteral("1"));
    ini.WriteString(QStringLiteral("LocFav0"), QStringLiteral("Name"), QStringLiteral("Arad"));
    ASSERT_TRUE(ini.UpdateFile());
    ini.SetOnlyRead(true);
  }
  gHook->edit->setText(QStringLiteral(";"));
  form.ChooseCfgFile = [&](bool save, const QString&) { return save ? QString() : cfg; };
  sink.answer = mrCancel;
  form.Button(QStringLiteral("ButtonLoadCfg"))->click();
  EXPECT_EQ(sink.questions.size(), 1);
  EXPECT_EQ(gHook->edit->text(), QStringLiteral(";"));  // cancelled: nothing loaded
  sink.answer = mrYes;
  form.Button(QStringLiteral("ButtonLoadCfg"))->click();
  EXPECT_EQ(gHook->edit->text(), QStringLiteral(" + "));
  EXPECT_EQ(form.Work().Fav[1].Sections.size(), 1);
  ASSERT_EQ(sink.warnings.size(), 1);
  EXPECT_TRUE(sink.warnings[0].contains(QStringLiteral("a.GDCcfg")));
}

// The dialog an editor opens saves a configuration too: its file dialog
// offers the configurations, starts in the program's configurations folder
// and adds the extension to the name typed.
TEST_F(FormOptVUDTest, TheEditorsDialogSavesAConfigurationThroughItsFileDialog) {
  const QString typed = dir.filePath(QStringLiteral("mine"));
  QStringList filters;
  QString folder;
  QTimer answer;
  answer.setInterval(10);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
        answer.stop();
        filters = d->nameFilters();
        folder = d->directory().absolutePath();
        d->selectFile(typed);
        QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
        return;
      }
  });
  SetOptVUDModalRunner([&](TFormOptVUD& f) {
    answer.start();
    f.Button(QStringLiteral("ButtonSaveCfg"))->click();
    answer.stop();
    f.reject();
    return int(QDialog::Rejected);
  });
  cadastre::TGenValueOptVUD v;
  EXPECT_FALSE(ShowOptVUD(nullptr, 6, dir.path(), 280.0, v, settings, kVer));
  EXPECT_EQ(filters, QStringList{QStringLiteral("Configurare VUD (*.GDCcfg)")});
  EXPECT_EQ(folder, QDir(NearestExistingDir(frame::DerivePaths(QCoreApplication::applicationFilePath()).caleConfigurations))
                        .absolutePath());
  EXPECT_TRUE(QFile::exists(typed + QStringLiteral(".GDCcfg")));
}

// Closing by Cancel with the reset box ticked re-enables the Google Earth
// notice; the pages' own layout keys are read at creation and written at closing.
TEST_F(FormOptVUDTest, ClosingWritesThePagesLayoutAndTheNoticeReset) {
  {
    TFormOptVUD form(nullptr, settings, kVer);
    EXPECT_EQ(gHook->width, 77);
    gHook->resetMsg = true;
    form.reject();
  }
  {
    const TIniFis ini(settings, true);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("FormOptVUD setting"), QStringLiteral("GridTestCol1"), 0), 78);
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("FormMsgIniGE setting"), QStringLiteral("MsgNoShowGE"), true));
  }
  TFormOptVUD again(nullptr, settings, kVer);
  EXPECT_EQ(gHook->width, 78);
}

// Help opens the help file beside the language file when there is one (the
// page's topic in it), and the button is hidden when there is none.
TEST_F(FormOptVUDTest, HelpOpensTheHelpFileOrIsHidden) {
  QStringList opened;
  frame::SetHelpViewer([&](const QString& file, const QString& path) { opened << file + QStringLiteral("|") + path; });
  {
    TFormOptVUD form(nullptr, settings, kVer);
    form.show();
    ASSERT_TRUE(Until([&] { return form.IsActivated(); }));
    EXPECT_FALSE(form.Button(QStringLiteral("ButtonHelp"))->isVisible());
    Key(&form, Qt::Key_F1);
    EXPECT_TRUE(opened.isEmpty());
    form.reject();
  }
  const QString lng = dir.filePath(QStringLiteral("Plovit-romana.lng")), chm = dir.filePath(QStringLiteral("Plovit-romana.chm"));
  ASSERT_TRUE(QFile::copy(test::BinDir() + QStringLiteral("/Plovit-romana.lng"), lng));
  QFile help(chm);
  ASSERT_TRUE(help.open(QIODevice::WriteOnly));
  help.close();
  frame::LangFile().LoadLangFromFile(lng);
  {
    TFormOptVUD form(nullptr, settings, kVer);
    form.show();
    ASSERT_TRUE(Until([&] { return form.IsActivated(); }));
    form.SelectPage(24);
    QPushButton* b = form.Button(QStringLiteral("ButtonHelp"));
    EXPECT_TRUE(b->isVisible());
    b->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], chm + QStringLiteral("|") + chm + QStringLiteral("::/OptVUD_sc_anx_fisa.htm"));
    form.reject();
  }
  frame::SetHelpViewer({});
  frame::LangFile().LoadLangFromFile(test::BinDir() + QStringLiteral("/Plovit-romana.lng"));
}

}  // namespace
