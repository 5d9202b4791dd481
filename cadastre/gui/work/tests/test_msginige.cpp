// The notice shown before drawing in Google Earth (and its second kind): the
// kinds are silenced separately, the texts follow the kind and the language
// file, and an empty note shortens the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariant>

#include "../../../cadlink/tests/CadHostProcess.h"
#include "../../../frame/tests/CadBehindFixture.h"
#include "FormMsgIniGE.h"
#include "LangFile.h"
#include "MyIniFis.h"
#include "PlovitTest.h"

using namespace plovit::cadastre::gui;
using plovit::frame::LangFile;
using plovit::frame::TLangFile;

namespace {

struct Fixture {
  QTemporaryDir dir;
  QString ini;
  Fixture() {
    ini = dir.filePath("Plovit.ini");
    MsgIniGESettingsFile = ini;
  }
  ~Fixture() { MsgIniGESettingsFile.clear(); }
  void WriteIni(const QByteArray& text) {
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
};

QString Folder() { return QCoreApplication::applicationDirPath() + "/Transformations/"; }

// Writes a language file (UTF-16 LE with byte-order mark) whose line n is lines[n].
QString WriteLng(const QString& path, const QStringList& lines) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return {};
  const QString text = lines.join("\r\n") + "\r\n";
  f.write("\xFF\xFE", 2);
  f.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  return path;
}

}  // namespace

TEST(MsgIniGE, EachKindIsSilencedOnItsOwn) {
  Fixture fx;
  fx.WriteIni("[FormMsgIniGE setting]\r\nMsgNoShowGE=1\r\n");
  GeNoticeKind = true;
  EXPECT_TRUE(GetMsgNoShowGE());
  GeNoticeKind = false;
  EXPECT_FALSE(GetMsgNoShowGE());

  // The silenced kind shows nothing; the other one shows the notice. A
  // timer closes every notice that comes up.
  int shown = 0;
  QTimer closer;
  closer.setInterval(200);
  QObject::connect(&closer, &QTimer::timeout, [&shown] {
    if (auto* w = dynamic_cast<TFormMsgIniGE*>(QApplication::activeModalWidget())) {
      ++shown;
      w->reject();
    }
  });
  closer.start();
  ShowFormMsgIniGE(nullptr, true);
  EXPECT_TRUE(GeNoticeKind);
  EXPECT_EQ(shown, 0);
  ShowFormMsgIniGE(nullptr, false);
  EXPECT_FALSE(GeNoticeKind);
  EXPECT_EQ(shown, 1);
  closer.stop();

  // Ticked and "Ok": only the kind shown is silenced, the other keeps its flag.
  fx.WriteIni("");
  GeNoticeKind = false;
  {
    TFormMsgIniGE form;
    form.CheckBoxNoShow->setChecked(true);
    form.ButtonOk->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
  }
  EXPECT_TRUE(plovit::IniReadValue(fx.ini, "FormMsgIniGE setting", "MsgNoShowTC", false).toBool());
  EXPECT_FALSE(plovit::IniReadValue(fx.ini, "FormMsgIniGE setting", "MsgNoShowGE", false).toBool());
  GeNoticeKind = true;
  EXPECT_FALSE(GetMsgNoShowGE());
  // Not ticked: "Ok" writes the flag back off.
  GeNoticeKind = false;
  {
    TFormMsgIniGE form;
    form.ButtonOk->click();
  }
  EXPECT_FALSE(GetMsgNoShowGE());
}

TEST(MsgIniGE, TextsFollowTheKindAndTheLanguageFile) {
  Fixture fx;
  LangFile().LoadLangFromFile(plovit::test::BinDir() + "/Plovit-english.lng");
  ASSERT_TRUE(LangFile().Loaded());
  const TLangFile& lf = LangFile();

  GeNoticeKind = true;
  {
    TFormMsgIniGE form;
    EXPECT_EQ(form.windowTitle(), "Plovit");
    EXPECT_EQ(form.LabelMsgRd->text(), lf.GetLangCapt(102));
    EXPECT_EQ(form.LabelMsgIn->text(), lf.GetLangCapt(103));
    EXPECT_EQ(form.LabelMsg[0]->text(), lf.GetLangCapt(104));
    // The second item names the program's transformation folder.
    EXPECT_TRUE(form.LabelMsg[1]->text().contains('"' + Folder() + '"')) << form.LabelMsg[1]->text().toStdString();
    EXPECT_FALSE(form.LabelMsg[1]->text().contains("..."));
    EXPECT_EQ(form.LabelMsg[3]->text(), lf.GetLangCapt(107));
    EXPECT_FALSE(form.LabelMsg[3]->isHidden());
    // The note: caption, a blank and the hint of the same line.
    EXPECT_EQ(form.LabelMsgNota->text(), lf.GetLangCapt(112) + ' ' + lf.GetLangHint(112));
    EXPECT_EQ(form.CheckBoxNoShow->text(), "Do not show this message next time");
    EXPECT_EQ(form.ButtonOk->text(), lf.GetBtnCapt(0));
  }
  GeNoticeKind = false;
  {
    TFormMsgIniGE form;
    EXPECT_EQ(form.LabelMsgRd->text(), lf.GetLangCapt(102));
    EXPECT_EQ(form.LabelMsgIn->text(), lf.GetLangCapt(108));
    EXPECT_TRUE(form.LabelMsg[0]->text().contains('"' + Folder() + '"'));
    EXPECT_EQ(form.LabelMsg[2]->text(), lf.GetLangCapt(111));
    // Three items: the fourth and its number are emptied.
    EXPECT_TRUE(form.LabelMsg[3]->text().isEmpty());
    EXPECT_TRUE(form.LabelNr[3]->text().isEmpty());
    EXPECT_TRUE(form.LabelMsg[3]->isHidden());
    EXPECT_EQ(form.LabelMsgNota->text(), lf.GetLangCapt(112));
  }
  LangFile() = TLangFile();
}

TEST(MsgIniGE, EmptyNoteIsHiddenAndShortensTheWindow) {
  Fixture fx;
  QStringList lines(120, "x;X");
  for (int i = 102; i <= 113; ++i) lines[i] = QStringLiteral("Line %1;X").arg(i);
  lines[112] = "Note;more";
  LangFile().LoadLangFromFile(WriteLng(fx.dir.filePath("t-english.lng"), lines));
  GeNoticeKind = true;
  int withNote = 0;
  {
    TFormMsgIniGE form;
    EXPECT_EQ(form.LabelMsgNota->text(), "Note more");
    EXPECT_FALSE(form.LabelMsgNota->isHidden());
    withNote = form.height();
  }
  lines[112] = "X;X";
  LangFile().LoadLangFromFile(WriteLng(fx.dir.filePath("t-english.lng"), lines));
  {
    TFormMsgIniGE form;
    EXPECT_TRUE(form.LabelMsgNota->isHidden());
    EXPECT_LT(form.height(), withNote);
  }

  // Without a language file the built-in (Romanian) texts stand.
  LangFile() = TLangFile();
  {
    TFormMsgIniGE form;
    EXPECT_EQ(form.CheckBoxNoShow->text(), QString::fromUtf8("Nu mai arăta acest mesaj data viitoare"));
    EXPECT_TRUE(form.LabelMsgNota->text().startsWith(QString::fromUtf8("Pentru utilizatorii din România:")));
    EXPECT_TRUE(form.LabelMsg[1]->text().contains(Folder()));
  }
}

// Each kind is as tall as its texts: the note follows the last item with no
// empty band between, and the check box and the button stay inside.
TEST(MsgIniGE, TheNoticeIsAsTallAsItsTexts) {
  Fixture fx;
  LangFile() = TLangFile();
  for (const bool ge : {true, false}) {
    SCOPED_TRACE(ge ? "Google Earth kind" : "other kind");
    GeNoticeKind = ge;
    TFormMsgIniGE form;
    form.show();
    QApplication::processEvents();
    QLabel* last = form.LabelMsg[ge ? 3 : 2];
    const int itemsEnd = last->mapTo(&form, QPoint(0, last->height())).y();
    const int noteTop = form.LabelMsgNota->mapTo(&form, QPoint(0, 0)).y();
    EXPECT_LE(noteTop - itemsEnd, 2 * form.layout()->spacing() + 2) << "an empty band of " << noteTop - itemsEnd;
    for (QWidget* w : {static_cast<QWidget*>(form.LabelMsgNota), static_cast<QWidget*>(form.CheckBoxNoShow),
                       static_cast<QWidget*>(form.ButtonOk)})
      EXPECT_TRUE(form.rect().contains(QRect(w->mapTo(&form, QPoint(0, 0)), w->size())));
    EXPECT_GE(last->height(), last->heightForWidth(last->width())) << "the last item is cut";
  }
}

// Shown for the CAD, the notice is the run's main form on its own bus window
// (the one the CAD was told about); activated, the CAD goes right behind it.
class MsgIniGECad : public plovit::test::CadBehindFixture {};

TEST_F(MsgIniGECad, NoticeOfTheCadKeepsTheCadRightBehindIt) {
  plovit::test::CadHostProcess cad(dir, QStringLiteral("AutoCAD 2024 - [a.dwg]"));
  ASSERT_NE(cad.Handle(), 0u);
  plovit::CadWndParam = cad.Handle();
  MsgIniGESettingsFile = dir.filePath("Plovit.ini");
  {
    TFormMsgIniGE form(nullptr, cad.Handle());
    ASSERT_EQ(plovit::ui::MainForm(), &form);
    const plovit::WindowHandle formWindow = plovit::ui::MainFormWindow();
    ASSERT_NE(formWindow, 0u);
    EXPECT_EQ(Order().size(), 2u);
    ASSERT_TRUE(plovit::RequestActivateWindow(cad.Handle()));
    const std::vector<plovit::WindowHandle> behindForm{formWindow, cad.Handle()};
    EXPECT_EQ(ActivateAndWait(form, behindForm), behindForm);
  }
  MsgIniGESettingsFile.clear();
  EXPECT_EQ(plovit::ui::MainForm(), nullptr);
}
