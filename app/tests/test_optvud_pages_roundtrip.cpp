// The options file through every page of the dialog: a file whose every
// switch is off its default, shown on all the pages (the three page
// libraries' hooks) and taken back, saves the same keys and values, but for
// the few the pages change by their rules (listed with their reasons).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "FormOptVUD.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "GeneralPages.h"
#include "OptVUDPageHook.h"
#include "OptVUDWork.h"
#include "DocumentationPages.h"
#include "WorkPages.h"
#include "WorkPageTexts.h"
#include "PlovitTest.h"

using namespace plovit;
using namespace plovit::documents;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

struct QuietSink : TMsgSink {
  void ShowErrMsg(const QString&, bool, bool, bool) override {}
  int ShowConfirmMsg(const QString&, bool, bool, bool, bool) override { return mrNo; }
  void ShowAtentMsg(const QString&, bool, bool) override {}
};

QMap<QString, QString> Keys(const QString& file) {
  QMap<QString, QString> out;
  const TIniFis ini(file, true);
  QStringList sections;
  ini.ReadSections(sections);
  for (const QString& s : sections) {
    QStringList keys;
    ini.ReadSection(s, keys);
    for (const QString& k : keys) out.insert(s + QStringLiteral("/") + k, ini.ReadString(s, k, QString()));
  }
  return out;
}

}  // namespace

TEST(OptVUDPagesRoundTrip, EverySwitchOffItsDefaultComesBackThroughAllPages) {
  QTemporaryDir dir;
  cadastre::OptVUDProgFolder = dir.path();
  QuietSink sink;
  SetMsgSink(&sink);
  const QString a = dir.filePath("a.ini"), norm = dir.filePath("norm.ini"), b = dir.filePath("b.ini");
  {
    cadastre::TOptVUDWork w;
    ASSERT_TRUE(cadastre::SaveAllOptVUD(w, a, true, false, true, 24100, nullptr, true));
  }
  // Every switch the other way round.
  int flipped = 0;
  {
    TIniFis ini(a, false);
    QStringList sections;
    ini.ReadSections(sections);
    for (const QString& s : sections) {
      QStringList keys;
      ini.ReadSection(s, keys);
      for (const QString& k : keys) {
        const QString v = ini.ReadString(s, k, QString());
        if (v == QStringLiteral("0") || v == QStringLiteral("1")) {
          ini.WriteString(s, k, v == QStringLiteral("0") ? QStringLiteral("1") : QStringLiteral("0"));
          ++flipped;
        }
      }
    }
    ASSERT_TRUE(ini.UpdateFile());
    ini.SetOnlyRead(true);
  }
  ASSERT_GT(flipped, 300);
  // The file as the records read and write it, without the pages.
  {
    cadastre::TOptVUDWork w;
    LoadAllOptVUD(w, a, true, 24100);
    ASSERT_TRUE(cadastre::SaveAllOptVUD(w, norm, true, false, true, 24100, nullptr, true));
  }
  ClearOptVUDPageHooks();
  RegisterGeneralPages();
  RegisterDocumentationPages();
  RegisterWorkPages();
  {
    cadastre::gui::TFormOptVUD form(nullptr, dir.filePath("Plovit.ini"), 24100);
    form.LoadAllOptVUD(a, true);
    // The pages alone carry the values back: the working copy starts again
    // from the defaults before they are taken.
    form.Work() = cadastre::TOptVUDWork();
    form.TakeWorkFromPages();
    ASSERT_TRUE(cadastre::SaveAllOptVUD(form.Work(), b, true, false, true, 24100, nullptr, true));
  }
  cadastre::gui::ClearOptVUDPageHooks();
  SetMsgSink(nullptr);
  // What the pages change by design. The flip also turns a few reals of 1
  // into 0, below their edits' ranges, which the edits then hold at their least.
  const QMap<QString, QString> byRule = {
      {"CfgTabNCA/Wtxt", "real below its edit's range"},
      {"VUD GE options/NrPostEtiScale", "real below its edit's range"},
      {"VUD GE options/PlgEtiScale", "real below its edit's range"},
      {"VUD options/WtxtHbDr", "real below its edit's range"},
      {"VUD SC options/AccTextObsAnx3", "the memo is saved without its empty lines"},
      {"VUD SC options/FiltrMentParc", "the memo is saved without its empty lines"},
      {"VUD UAT options/SelMsgFile", "no control: it keeps its Init value"},
      {"VUD options/AutCatClsIdx", "a category index without its text shows and saves no category"},
  };
  // A message filter entry that the group's list has no item for is saved off.
  auto noItem = [](const QString& key) {
    const struct {
      const char* section;
      const cadastre::gui::TOmitErrItems& (*items)();
    } groups[] = {{"VUD CM options/OmitErr", cadastre::gui::OmitErrItemsCM},
                  {"VUD SC options/OmitErr", cadastre::gui::OmitErrItemsSC},
                  {"VUD UAT options/OmitErr", cadastre::gui::OmitErrItemsUAT}};
    for (const auto& g : groups)
      if (key.startsWith(QLatin1String(g.section))) {
        const int i = key.mid(int(qstrlen(g.section))).toInt();
        return i >= 0 && i < cadastre::kOmitErrCount && g.items()[size_t(i)] < 0;
      }
    return false;
  };
  const QMap<QString, QString> want = Keys(norm), got = Keys(b);
  QStringList diffs;
  for (auto it = want.cbegin(); it != want.cend(); ++it)
    if (got.value(it.key(), QStringLiteral("<none>")) != it.value() && !byRule.contains(it.key()) && !noItem(it.key()))
      diffs << it.key() + QStringLiteral(": ") + it.value() + QStringLiteral(" -> ") + got.value(it.key(), QStringLiteral("<none>"));
  for (auto it = got.cbegin(); it != got.cend(); ++it)
    if (!want.contains(it.key())) diffs << it.key() + QStringLiteral(": <none> -> ") + it.value();
  EXPECT_GT(want.size(), 1000);
  for (auto it = byRule.cbegin(); it != byRule.cend(); ++it)
    EXPECT_TRUE(want.contains(it.key())) << "no such key any more: " << it.key().toStdString();
  EXPECT_TRUE(diffs.isEmpty()) << diffs.size() << " keys differ:\n" << diffs.join(u'\n').toStdString();
}
