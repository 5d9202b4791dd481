// The notice before drawing in Google Earth, of both kinds, against the table
// of its controls (tests/data/formmsginige_controls.txt, read by
// testsupport/ControlTable.h) with the Romanian language file loaded; without
// a language file its built-in texts are the same.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "ControlTable.h"
#include "FormMsgIniGE.h"
#include "IniFonts.h"
#include "LangFile.h"
#include "PlovitTest.h"

using namespace plovit::cadastre::gui;
using plovit::frame::LangFile;
using plovit::frame::TLangFile;

namespace {

// The texts the notice shows, by object name.
QMap<QString, QString> Shown(TFormMsgIniGE& form) {
  QMap<QString, QString> out;
  for (QLabel* l : form.findChildren<QLabel*>())
    if (!l->objectName().isEmpty()) out.insert(l->objectName(), l->text());
  out.insert(QStringLiteral("CheckBoxNoShow"), form.CheckBoxNoShow->text());
  return out;
}

}  // namespace

TEST(MsgIniGEControls, BothKindsHoldEveryControlOfTheirTableInTheBuiltInTextsToo) {
  QTemporaryDir dir;
  MsgIniGESettingsFile = dir.filePath("Plovit.ini");
  for (const bool ge : {true, false}) {
    GeNoticeKind = ge;
    const QString window = ge ? QStringLiteral("TFormMsgIniGE") : QStringLiteral("TFormMsgIniGE/other");
    LangFile().LoadLangFromFile(plovit::test::BinDir() + "/Plovit-romana.lng");
    ASSERT_TRUE(LangFile().Loaded());
    QMap<QString, QString> fromFile;
    {
      TFormMsgIniGE form;
      EXPECT_TRUE(plovit::test::controls::HoldsItsTable(
          &form, QStringLiteral("cadastre/gui/work/tests/data/formmsginige_controls.txt"), window,
          QStringLiteral("TFormMsgIniGE")))
          << window.toStdString();
      fromFile = Shown(form);
    }
    LangFile() = TLangFile();
    TFormMsgIniGE form;
    EXPECT_EQ(Shown(form), fromFile) << window.toStdString();
    EXPECT_EQ(form.ButtonOk->text(), QStringLiteral("Ok"));
  }
  MsgIniGESettingsFile.clear();
}

// The enabling of the notice, one row a state: the kind shown, a language
// file whose note is empty, and the kind again after its box was ticked and
// "Ok" pressed (silenced, so only the other kind still shows, unticked).
TEST(MsgIniGEControls, Enabling) {
  QTemporaryDir dir;
  MsgIniGESettingsFile = dir.filePath("Plovit.ini");
  QStringList lines(120, "x;X");
  for (int i = 102; i <= 113; ++i) lines[i] = QStringLiteral("Line %1;X").arg(i);
  lines[112] = "X;X";  // an empty note
  const QString noNote = dir.filePath("t-english.lng");
  {
    QFile f(noNote);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QString text = lines.join("\r\n") + "\r\n";
    f.write("\xFF\xFE", 2);
    f.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  }
  struct Row {
    const char* state;
    bool ge;
    QString lng;
    bool tickThenOk;                 // tick the box and press "Ok"
    bool item4, note, silencedAfter;  // the fourth item and its number shown, the note shown
  } rows[] = {
      {"Google Earth kind", true, {}, false, true, true, false},
      {"other kind", false, {}, false, false, true, false},
      {"Google Earth kind, empty note", true, noNote, false, true, false, false},
      {"other kind, empty note", false, noNote, false, false, false, false},
      {"Google Earth kind, ticked and Ok", true, {}, true, true, true, true},
      {"other kind, ticked and Ok", false, {}, true, false, true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.state);
    QFile::remove(MsgIniGESettingsFile);
    if (r.lng.isEmpty()) LangFile() = TLangFile();
    else LangFile().LoadLangFromFile(r.lng);
    GeNoticeKind = r.ge;
    ASSERT_FALSE(GetMsgNoShowGE());
    TFormMsgIniGE form;
    form.show();
    EXPECT_EQ(form.LabelNr[3]->isVisibleTo(&form), r.item4);
    EXPECT_EQ(form.LabelMsg[3]->isVisibleTo(&form), r.item4);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(form.LabelMsg[i]->isVisibleTo(&form)) << i;
    EXPECT_EQ(form.LabelMsgNota->isVisibleTo(&form), r.note);
    EXPECT_TRUE(form.CheckBoxNoShow->isEnabled());
    EXPECT_FALSE(form.CheckBoxNoShow->isChecked()) << "a notice shows only while not silenced";
    EXPECT_TRUE(form.ButtonOk->isEnabled());
    EXPECT_TRUE(form.ButtonOk->isDefault());
    if (r.tickThenOk) {
      form.CheckBoxNoShow->setChecked(true);
      form.ButtonOk->click();
      EXPECT_EQ(form.result(), QDialog::Accepted);
    } else {
      form.ButtonOk->click();
    }
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(GetMsgNoShowGE(), r.silencedAfter);
    GeNoticeKind = !r.ge;
    EXPECT_FALSE(GetMsgNoShowGE()) << "the other kind is silenced on its own";
  }
  LangFile() = TLangFile();
  MsgIniGESettingsFile.clear();
}

// The notice in the window font of the program's font settings, its first
// line bold in it.
TEST(MsgIniGEControls, TakesTheWindowFont) {
  plovit::frame::TIniFonts& fonts = plovit::frame::IniFonts();
  const plovit::frame::TIniFonts saved = fonts;
  fonts.winFontName = QStringLiteral("DejaVu Serif");
  fonts.winFontSize = 13;
  GeNoticeKind = true;
  TFormMsgIniGE form;
  fonts = saved;
  for (const QWidget* w : {static_cast<const QWidget*>(&form), static_cast<const QWidget*>(form.LabelMsgRd),
                           static_cast<const QWidget*>(form.CheckBoxNoShow)}) {
    EXPECT_EQ(w->font().family(), QStringLiteral("DejaVu Serif")) << w->objectName().toStdString();
    EXPECT_EQ(w->font().pointSize(), 13) << w->objectName().toStdString();
  }
  EXPECT_TRUE(form.LabelMsgRd->font().bold());
}
