// The pages in the options dialog: the dialog shows the options file's values
// on this library's seven pages and takes the edited controls back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QSpinBox>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QDir>
#include <QFile>
#include <QImage>

#include <functional>

#include "FormOptVUD.h"
#include "MsgSink.h"
#include "PageAutorizat.h"
#include "PageGeneral.h"
#include "PageSignature.h"
#include "GeneralPages.h"
#include "PlovitTest.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

TEST(OptPagesHook, TheDialogShowsTheFileOnThePagesAndTakesThemBack) {
  QTemporaryDir dir;
  cadastre::OptVUDProgFolder = dir.path();
  SetAskNotice([](int, const QString&, bool*) { return false; });
  cadastre::TOptVUDWork w;
  w.Rec.NoDecUI = 3;
  w.Rec.ChsFinEnum = QStringLiteral("și");
  w.Rec.OptNrPost.NoText = QStringLiteral("F.N.");
  w.Rec.OptDrawGE.FoldPlg = QStringLiteral("Poligoane");
  w.Rec.OptRegLucr.NumeTab = QStringLiteral("Registru 2026");
  w.Rec.PersAut.Nume = QStringLiteral("Popescu");
  ASSERT_TRUE(cadastre::SaveAllOptVUD(w, cadastre::FileOptVUDPath(), true, false, true, 24100, nullptr));

  ClearOptVUDPageHooks();
  RegisterGeneralPages();
  OptPagesCoordDecimals = 2;
  {
    TFormOptVUD form(nullptr, dir.filePath(QStringLiteral("Plovit.ini")), 24100);
    auto find = [&](const char* name) { return form.FindPageControl(QString::fromLatin1(name)); };
    ASSERT_NE(find("SpinEditUMNrZecUI"), nullptr);
    EXPECT_EQ(qobject_cast<QSpinBox*>(find("SpinEditUMNrZecUI"))->value(), 3);
    EXPECT_EQ(qobject_cast<QLineEdit*>(find("EditChsFinEnum"))->text(), QStringLiteral("și"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(find("EditForNoTextNrPost"))->text(), QStringLiteral("F.N."));
    EXPECT_EQ(qobject_cast<QLineEdit*>(find("EditFoldPlgGE"))->text(), QStringLiteral("Poligoane"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(find("EditNumeTabRegLucr"))->text(), QStringLiteral("Registru 2026"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(find("EditAutNume"))->text(), QStringLiteral("Popescu"));
    ASSERT_NE(find("ComboBoxTipSemnSE"), nullptr);  // the signature page is built, its node removed
    EXPECT_TRUE(qobject_cast<QCheckBox*>(find("CheckBoxImpFixCoo"))->text().contains(QStringLiteral(" 2 ")));
    EXPECT_GE(qobject_cast<QComboBox*>(find("ComboBoxAutEmit"))->findText(QStringLiteral("ANCPI")), 0);

    // The block file takes path characters only.
    auto* blk = qobject_cast<QLineEdit*>(find("ButtonedEditBlkNrPost"));
    blk->setText(QString());
    for (QChar c : QStringLiteral("b/*x?.dwg")) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(blk, &press);
    }
    EXPECT_EQ(blk->text(), QStringLiteral("b/x.dwg"));
    // A name wider than its edit is its hint.
    blk->setText(QString(300, u'n') + QStringLiteral(".dwg"));
    EXPECT_EQ(blk->toolTip(), blk->text());
    blk->setText(QStringLiteral("NrPost.dwg"));
    EXPECT_TRUE(blk->toolTip().isEmpty());

    qobject_cast<QLineEdit*>(find("EditFoldPlgGE"))->setText(QStringLiteral("Parcele 2"));
    qobject_cast<QLineEdit*>(find("EditAutPrenume"))->setText(QStringLiteral("Ana"));
    qobject_cast<QSpinBox*>(find("SpinEditUMNrZecConstr"))->setValue(2);
    form.TakeWorkFromPages();
    EXPECT_EQ(form.Work().Rec.OptDrawGE.FoldPlg, QStringLiteral("Parcele 2"));
    EXPECT_EQ(form.Work().Rec.PersAut.Prenume, QStringLiteral("Ana"));
    EXPECT_EQ(form.Work().Rec.NoDecConstr, 2);
    EXPECT_EQ(form.Work().Rec.OptRegLucr.NumeTab, QStringLiteral("Registru 2026"));
  }
  ClearOptVUDPageHooks();
  OptPagesCoordDecimals = 3;
}

TEST(OptPagesHook, ALoadedConfigurationsFavouritesArePickedFromMemoryAndGoBack) {
  QTemporaryDir dir;
  cadastre::OptVUDProgFolder = dir.path();
  cadastre::TPersAutArray persons(2);
  persons[0].Nume = QStringLiteral("Popescu"), persons[0].NrAut = QStringLiteral("1");
  persons[1].Nume = QStringLiteral("Ionescu"), persons[1].NrAut = QStringLiteral("2");
  persons[1].TipPers = cadastre::tpaJuridica;
  persons[1].SerAutRL = QStringLiteral("RO-CJ");
  const cadastre::TFavList list = FavListOfPersons(persons);
  ASSERT_EQ(list.Sections.size(), 2);
  EXPECT_EQ(list.Sections[1].Name, QStringLiteral("AuthorizedFav1"));
  const cadastre::TPersAutArray back = PersonsOfFavList(list);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_TRUE(back[0].IsEqualWith(persons[0], true));
  EXPECT_TRUE(back[1].IsEqualWith(persons[1], true));

  ClearOptVUDPageHooks();
  RegisterGeneralPages();
  {
    TFormOptVUD form(nullptr, dir.filePath(QStringLiteral("Plovit.ini")), 24100);
    auto* aut = dynamic_cast<TOptPageAutorizat*>(form.PageWidget(QStringLiteral("autorizat")));
    ASSERT_NE(aut, nullptr);
    form.Work().Fav[0] = list;
    form.ShowWorkOnPages(QStringLiteral("autorizat"));
    QStringList offered;
    aut->PickFavorite = [&](QWidget*, const QStringList& items, int, bool) {
      offered = items;
      return TPickResult{};
    };
    aut->ToolButtonLoadAutFromFavClick();  // from memory: the file holds none
    EXPECT_EQ(offered.size(), 2);
    form.TakeWorkFromPages();
    EXPECT_EQ(form.Work().Fav[0], list);
    form.Work().Fav[0] = TFavList();
    form.ShowWorkOnPages(QStringLiteral("autorizat"));
    form.TakeWorkFromPages();
    EXPECT_TRUE(form.Work().Fav[0].IsEmpty());
    // Every page of the library in the scrolled area of its key.
    for (const char* key : {"general", "autorizat", "semn_electr", "formtxt", "nrpost", "deseneGE", "reg_lucr"}) {
      QWidget* page = form.PageWidget(QLatin1String(key));
      ASSERT_NE(page, nullptr) << key;
      EXPECT_TRUE(form.PageScrollBox(QLatin1String(key))->isAncestorOf(page)) << key;
    }
  }
  ClearOptVUDPageHooks();
}

// A signing error that asks for the PFX file puts the pointer on the file
// button while the general page's "move the mouse" box is ticked, and leaves
// it where the user had it otherwise.
TEST(OptPagesHook, ASigningErrorMovesTheMouseAsTheGeneralPageSays) {
  QTemporaryDir dir;
  cadastre::OptVUDProgFolder = dir.path();
  ClearOptVUDPageHooks();
  RegisterGeneralPages();
  {
    TFormOptVUD form(nullptr, dir.filePath(QStringLiteral("Plovit.ini")), 24100);
    form.show();
    auto* sign = dynamic_cast<TOptPageSemnElectr*>(form.PageWidget(QStringLiteral("semn_electr")));
    auto* move = qobject_cast<QCheckBox*>(form.FindPageControl(QStringLiteral("CheckBoxMutaMouse")));
    ASSERT_TRUE(sign && move);
    sign->ShowError = [](const QString&) {};
    const QPoint away(1, 1);
    for (const bool ticked : {true, false}) {
      SCOPED_TRACE(ticked);
      move->setChecked(ticked);
      QCursor::setPos(away);
      sign->ShowSignError(6, QString());
      const QWidget* button = form.FindPageControl(QStringLiteral("ButtonSelFisPFX"));
      ASSERT_NE(button, nullptr);
      if (ticked) {
        EXPECT_TRUE(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()).contains(QCursor::pos()));
      } else {
        EXPECT_EQ(QCursor::pos(), away);
      }
    }
  }
  ClearOptVUDPageHooks();
}

// OK with a value that fails its check: the control that fixes it takes the
// focus (a file edit's name selected whole, a list dropped down), and the
// pointer goes onto it (onto the file's button for the signature image)
// while the general page's "move the mouse" box is ticked, and stays where
// the user had it otherwise, but for the missing personal code, which the
// pointer always shows.
TEST(OptPagesHook, AFailedCheckFocusesItsControlAndMovesTheMouseAsTheGeneralPageSays) {
  QTemporaryDir dir;
  cadastre::OptVUDProgFolder = dir.path();
  SetAskNotice([](int, const QString&, bool*) { return false; });
  struct Sink : TMsgSink {
    QStringList errors;
    void ShowErrMsg(const QString& t, bool, bool, bool) override { errors << t; }
    void ShowAtentMsg(const QString&, bool, bool) override {}
  } sink;
  SetMsgSink(&sink);
  ClearOptVUDPageHooks();
  RegisterGeneralPages();
  struct Row {
    const char* check;
    bool ticked;
    std::function<void(TPersAut&)> breakIt;
    const char* focus;
    const char* pointer;  // nullptr: it stays
  };
  const Row rows[] = {
      {"1", true, [](TPersAut& p) { p.Nume.clear(); }, "EditAutNume", "EditAutNume"},
      {"1", false, [](TPersAut& p) { p.Nume = QStringLiteral("  "); }, "EditAutNume", nullptr},
      {"3", true, [](TPersAut& p) { p.IdType = 255, p.IdSeries = QStringLiteral("AB"); }, "ComboBoxAutTipActId",
       "ComboBoxAutTipActId"},
      {"6", true, [](TPersAut& p) { p.FisSemn = QStringLiteral("lipsa.png"); }, "ButtonedEditFisSemnAut",
       "ButtonSelFisSemnAut"},
      {"6", false, [](TPersAut& p) { p.FisSemn = QStringLiteral("lipsa.png"); }, "ButtonedEditFisSemnAut", nullptr},
      {"9", false, [](TPersAut& p) { p.CnpCui.clear(); }, "EditAutCnpCui", "EditAutCnpCui"},
      // The certificate's check, told as the signature page tells its errors.
      {"7", true, [](TPersAut& p) { p.PersSign.TypeOperSign = documents::tosFilePFX; }, "ButtonedEditFisPFX",
       "ButtonSelFisPFX"},
  };
  {
    TFormOptVUD form(nullptr, dir.filePath(QStringLiteral("Plovit.ini")), 24100);
    form.show();
    auto* move = qobject_cast<QCheckBox*>(form.FindPageControl(QStringLiteral("CheckBoxMutaMouse")));
    ASSERT_NE(move, nullptr);
    const QPoint away(1, 1);
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(r.check) + (r.ticked ? " ticked" : " unticked"));
      TPersAut& p = form.Work().Rec.PersAut;
      p.Nume = QStringLiteral("Pop"), p.Prenume = QStringLiteral("Ana"), p.CnpCui = QStringLiteral("1800101221144");
      p.IdType = 255, p.IdSeries.clear(), p.IdNumber.clear(), p.FisSemn.clear();
      p.PersSign.TypeOperSign = documents::tosNoSign, p.PersSign.FilePFX.clear();
      r.breakIt(p);
      form.ShowWorkOnPages(-1);
      move->setChecked(r.ticked);
      form.SelectPage(0);
      QCursor::setPos(away);
      sink.errors.clear();
      EXPECT_FALSE(form.AcceptOptions());
      ASSERT_TRUE(form.LastCheckFail().has_value());
      EXPECT_EQ(form.LastCheckFail()->Check, QLatin1String(r.check));
      EXPECT_EQ(sink.errors.size(), 1);
      EXPECT_EQ(form.ActivePage(), QByteArray(r.check) == "7" ? TFormOptVUD::PageOfKey(QStringLiteral("semn_electr")) : 1);
      QWidget* focus = form.FindPageControl(QLatin1String(r.focus));
      ASSERT_NE(focus, nullptr);
      QWidget* has = form.focusWidget();
      EXPECT_TRUE(has == focus || focus->isAncestorOf(has)) << (has ? has->objectName().toStdString() : "none");
      if (auto* e = qobject_cast<QLineEdit*>(focus); e && !e->text().isEmpty() && QByteArray(r.check) == "6") {
        EXPECT_EQ(e->selectedText(), e->text());
      }
      if (auto* c = qobject_cast<QComboBox*>(focus)) {
        EXPECT_NE(QApplication::activePopupWidget(), nullptr);  // its list dropped down
        c->hidePopup();
      }
      if (r.pointer) {
        const QWidget* at = form.FindPageControl(QLatin1String(r.pointer));
        ASSERT_NE(at, nullptr);
        EXPECT_TRUE(QRect(at->mapToGlobal(QPoint(0, 0)), at->size()).contains(QCursor::pos()));
      } else {
        EXPECT_EQ(QCursor::pos(), away);
      }
    }
  }
  SetMsgSink(nullptr);
  ClearOptVUDPageHooks();
}

// In the dialog the surveyor page's errors are error boxes: a grey level
// outside 0 to 255 for cleaning the scanned signature's background is told
// to the user, and the file stays as it was.
TEST(OptPagesHook, AWrongGreyLevelForTheSignaturesBackgroundIsAnErrorBox) {
  QTemporaryDir dir;
  cadastre::OptVUDProgFolder = dir.path();
  struct Sink : TMsgSink {
    QStringList errors;
    void ShowErrMsg(const QString& t, bool, bool, bool) override { errors << t; }
    void ShowAtentMsg(const QString&, bool, bool) override {}
  } sink;
  SetMsgSink(&sink);
  ClearOptVUDPageHooks();
  RegisterGeneralPages();
  {
    TFormOptVUD form(nullptr, dir.filePath(QStringLiteral("Plovit.ini")), 24100);
    auto* page = dynamic_cast<TOptPageAutorizat*>(form.PageWidget(QStringLiteral("autorizat")));
    ASSERT_NE(page, nullptr);
    const QString png = dir.filePath(QStringLiteral("semn.png"));
    QImage img(30, 15, QImage::Format_RGB32);
    img.fill(Qt::white);
    ASSERT_TRUE(img.save(png));
    const QByteArray before = [&] {
      QFile f(png);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    qobject_cast<QLineEdit*>(form.FindPageControl(QStringLiteral("ButtonedEditFisSemnAut")))->setText(png);
    page->AskThreshold = [](QString* answer) { return *answer = QStringLiteral("300"), true; };
    page->ButtonClearFundImgClick();
    ASSERT_EQ(sink.errors.size(), 1);
    EXPECT_EQ(sink.errors[0], QString::fromUtf8("Introduceţi o valoare întreagă între 0 şi 255!"));
    QFile f(png);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*Original*")}, QDir::Files).size(), 0);
  }
  SetMsgSink(nullptr);
  ClearOptVUDPageHooks();
}
