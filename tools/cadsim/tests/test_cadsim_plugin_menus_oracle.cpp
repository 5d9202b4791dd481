// The customization package and single file of qqcm, checked by python3's
// zipfile and xmllint: entries, marks, line ends, declarations, cross
// references, dates, indentation, each host kind and format, the ribbon off,
// hidden toolbars, the language names; build faults leave the old output.
#include "PluginSimTest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include "TestDataDir.h"

using cadsimtest::PluginSim;

namespace {

void MenuWrite(const QString& path, const QStringList& lines) {
  QByteArray b("\xFF\xFE", 2);
  for (const QString& l : lines) {
    const QString t = l + QStringLiteral("\r\n");
    b.append(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
  }
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(b);
}

struct MenuFixture {
  QTemporaryDir dir;
  PluginSim sim{"PLVak64"};
  QString templ;
  MenuFixture() {
    MenuWrite(dir.filePath("menu.txt"), {"ID_MAIN [->Tools;x", "ID_A;]^C^C_PLV_A", "[--];", "ID_B [<-;]^C^C_PLV_B",
                                         "", "ID_C;]^C^C_PLV_C", "[--]"});
    MenuWrite(dir.filePath("bars.txt"), {"**TB_ALIAS", "ID_TB1;_Toolbar;;;,,,10,20", "ID_A;;;;ICA", "ID_C;;;;ICC",
                                         ";;;;", "ID_B;;;;CR", "ID_TB2;_Toolbar;;;,,,30,40", "ID_C;;;;ICC2"});
    MenuWrite(dir.filePath("ribbon.txt"),
              {"tab;id_tb1;main panel", "  cfg;ID_A", "  row", "    btn;ID_A;large;withtext;vert;spltext",
               "    linsepvert", "    splbtn;ID_C;small;notext;horiz;cuttext", "      btn;ID_C;small;withtext;horiz;",
               "    endsplbtn", "  endrow", "endtab", "tab;ID_NONE;ghost", "  row", "  endrow", "endtab"});
    MenuWrite(dir.filePath("lang.txt"), {"Plovit & Co;main hint", "Main bar;bar hint", "Three word caption;alpha hint",
                                         "Gamma <C>;gamma hint", "skipped;x", "Beta \"B\";beta hint", "Second bar;x",
                                         "Gamma again;x", "spare;x"});
    sim.host.answers.searchFolders << dir.path();
    EXPECT_EQ(sim.Eval("(qqlm \"lang.txt\" 1)"), "nil");
    templ = dir.filePath("template.cuix");
    const auto r = plovit::test::Run(
        cadsimtest::Python(),
        {"-c", "import sys,zipfile\nz=zipfile.ZipFile(sys.argv[1],'w')\nz.writestr('images/PLV_16_ICA_x.png','png')\n"
               "z.writestr('RibbonRoot.cui','old')\nz.writestr('extra.txt','kept')\nz.close()",
         templ});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  }
  QString Qqcm(int kind, int version, const QString& out, bool ribbon = true, bool hide = false, int first = 0,
               const QString& menu = "menu.txt", const QString& bars = "bars.txt", const QString& ribbonFile = "ribbon.txt") {
    return sim.Eval(QStringLiteral("(qqcm %1 %2 %3 %4 %5 %6 %7 \"x\" %8 %9 %10)")
                        .arg(kind)
                        .arg(version)
                        .arg(cadsimtest::Lisp(dir.filePath(menu)), cadsimtest::Lisp(dir.filePath(bars)),
                             cadsimtest::Lisp(dir.filePath(ribbonFile)), cadsimtest::Lisp(templ), cadsimtest::Lisp(out))
                        .arg(ribbon ? "T" : "nil", hide ? "T" : "nil")
                        .arg(first));
  }
  QString Check(const QString& out, const QString& templateNames, const QJsonObject& expect) {
    const QString e = dir.filePath("expect.json");
    QFile f(e);
    if (!f.open(QIODevice::WriteOnly)) return "no expect file";
    f.write(QJsonDocument(expect).toJson());
    f.close();
    const auto r = plovit::test::Run(cadsimtest::Python(),
                                     {plovit::test::TestDataDir() + "/menus_check.py", out,
                                      templateNames, e});
    return QString::fromUtf8(r.out + r.err).trimmed();
  }
};

QJsonArray MenuArr(const QStringList& l) { return QJsonArray::fromStringList(l); }

const QString kTemplateNames = QStringLiteral("images/PLV_16_ICA_x.png,RibbonRoot.cui,extra.txt");

}  // namespace

TEST(CadsimPluginMenus, PackageForEachHostKind) {
  PLOVIT_REQUIRE_TOOL("xmllint");
  MenuFixture m;
  ASSERT_TRUE(m.sim.loaded);
  const QString out = m.dir.filePath("Plovit english.CuiX");
  ASSERT_EQ(m.Qqcm(1, 250000, out), "T");
  QJsonObject e;
  e["lines"] = MenuArr({"    <WorkspaceRoot>", "      <PopMenuRoot>", "      <ToolbarRoot>", "      <RibbonRoot>",
                        "    <MacroGroup Name = \"PlovitMacros\">", "  <MenuGroup Name=\"Plovit\" DisplayName=\"Plovit\">",
                        "      <MenuMacro UID=\"ID_A\">", "          <Name xlate=\"true\">Main bar</Name>",
                        "            <Name xlate=\"true\">Three word caption</Name>",
                        "          <Command>^C^C_PLV_A</Command>",
                        "          <WSPop Display=\"1\" MenuGroup=\"Plovit\" pUID=\"ID_PM_PLV\"/>",
                        "          <WSToolbar Display=\"1\" MenuGroup=\"Plovit\" ToolbarOrient=\"floating\" pUID=\"ID_TB1\" "
                        "xval=\"10\" yval=\"20\"/>",
                        "          <PopMenuRef pUID=\"ID_MAIN\" />",
                        "          <Name xlate=\"true\">Plovit Main bar</Name>", "          <Alias>TB_ALIAS</Alias>",
                        "          <Alias></Alias>",
                        "              <RibbonCommandButton MenuMacroID=\"ID_A\" ButtonStyle=\"LargeWithText\" "
                        "Text=\"Three word&#xD; caption\" />",
                        "              <RibbonSplitButton Text=\"Gamma\xE2\x80\xA6\" ButtonStyle=\"SmallWithoutText\" "
                        "Behavior=\"SplitFollow\">"});
  e["contains"] = MenuArr({"Plovit &amp; Co", "Gamma &lt;C&gt;", "Beta &quot;B&quot;", "<PopMenu UID=\"ID_MAIN\">",
                           "<PopMenuItem IsSeparator=\"true\" />", "PanelId=\"ID_TB1_RBN\""});
  e["absent"] = MenuArr({"ID_NONE", "ghost", "<PopMenu UID=\"ID_A\""});
  e["images"] = MenuArr({"PLV_16_ICA_x.png", "PLV_32_ICA_x.png", "PLV_16_ICC_x.png", "PLV_32_ICC_x.png"});
  EXPECT_EQ(m.Check(out, kTemplateNames, e), "ok");

  // the old output stays when a build fails: codes 1 to 6
  const QByteArray before = cadsimtest::ReadAll(out);
  EXPECT_EQ(m.Qqcm(1, 250000, out, true, false, 0, "missing.txt"), "nil");
  MenuWrite(m.dir.filePath("empty.txt"), {});
  EXPECT_EQ(m.Qqcm(1, 250000, out, true, false, 0, "empty.txt"), "nil");
  EXPECT_EQ(m.Qqcm(1, 250000, out, true, false, 0, "menu.txt", "missing.txt"), "nil") << "no toolbar file";
  EXPECT_EQ(m.Qqcm(1, 250000, out, true, false, 0, "menu.txt", "bars.txt", "empty.txt"), "nil") << "an empty ribbon file";
  EXPECT_EQ(m.Qqcm(1, 250000, out, true, false, 50), "nil") << "fewer entries than the first index";
  EXPECT_EQ(cadsimtest::ReadAll(out), before);
  MenuWrite(m.dir.filePath("lang2.txt"), {"a;b", "c"});
  m.sim.Eval("(qqlm \"lang2.txt\" 1)");
  EXPECT_EQ(m.Qqcm(1, 250000, out), "T") << "a caption line without hint has an empty hint";
  m.sim.Eval("(qqlm \"missing-lang.txt\" 1)");
  EXPECT_EQ(m.Qqcm(1, 250000, out), "nil") << "empty lists";
  EXPECT_EQ(cadsimtest::ReadAll(out).size() > 0, true);
  m.sim.Eval("(qqlm \"lang.txt\" 1)");

  // ZWCAD: submenus first, unique ribbon UIDs, no workspace toolbars
  const QString zw = m.dir.filePath("zw.cuix");
  ASSERT_EQ(m.Qqcm(2, 20250, zw), "T");
  QJsonObject z;
  z["zwUids"] = true;
  z["absent"] = MenuArr({"<WSToolbar "});
  z["contains"] = MenuArr({"Id=\"ZwRibbonCommandButton\"", "<PopMenuRef pUID=\"ID_MAIN\" UID=\"ID_RBN_"});
  EXPECT_EQ(m.Check(zw, kTemplateNames, z), "ok");

  // hidden toolbars, ribbon off, a density of 144
  m.sim.host.answers.dpi = 144;
  const QString hid = m.dir.filePath("hidden.cuix");
  ASSERT_EQ(m.Qqcm(3, 2025, hid, false, true), "T");
  QJsonObject h;
  h["contains"] = MenuArr({"ToolbarVisible=\"hide\""});
  h["absent"] = MenuArr({"<WSToolbar ", "ToolbarVisible=\"show\"", "<RibbonRoot>"});
  h["images"] = MenuArr({"PLV_24_ICA_x.png", "PLV_48_ICA_x.png", "PLV_24_ICC_x.png", "PLV_48_ICC_x.png"});
  EXPECT_EQ(m.Check(hid, kTemplateNames, h), "ok");
  const auto r = plovit::test::Run(cadsimtest::Python(),
                                   {"-c", "import sys,zipfile\nprint(repr(zipfile.ZipFile(sys.argv[1]).read('RibbonRoot.cui')))",
                                    hid});
  EXPECT_EQ(QString::fromUtf8(r.out).trimmed(),
            "b'\\xef\\xbb\\xbf<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\\r\\n'");
  // a template that cannot be read: nil, no package
  QFile::remove(m.templ);
  EXPECT_EQ(m.Qqcm(1, 250000, m.dir.filePath("none.cuix")), "nil");
  EXPECT_FALSE(QFile::exists(m.dir.filePath("none.cuix")));
}

TEST(CadsimPluginMenus, SingleFilesByFormatAndLanguage) {
  PLOVIT_REQUIRE_TOOL("xmllint");
  MenuFixture m;
  ASSERT_TRUE(m.sim.loaded);
  struct {
    const char* name;
    const char* lang;
  } names[] = {{"Meniu Rom\u00e2na.cui", "ro-RO"}, {"romana.cui", "ro-RO"}, {"rom\u00e2n.cui", "en-US"},
               {"Deutsch.cui", "de-DE"},          {"english.cui", "en-US"}, {"ESPANOL.cui", "es-ES"},
               {"Fran\u00e7ais.cui", "fr-FR"},    {"francais.cui", "fr-FR"}, {"italiano.cui", "it-IT"},
               {"portugues.cui", "pt-PT"},       {"other.cui", "en-US"}};
  for (const auto& n : names) {
    SCOPED_TRACE(n.name);
    const QString out = m.dir.filePath(QString::fromUtf8(n.name));
    ASSERT_EQ(m.Qqcm(1, 250000, out), "T");
    QJsonObject e;
    e["lang"] = n.lang;
    e["images"] = MenuArr({"PLV_16_ICA_x", "PLV_32_ICA_x", "PLV_16_ICC_x", "PLV_32_ICC_x"});
    EXPECT_EQ(m.Check(out, "", e), "ok");
  }
  // AutoCAD up to 170200: the older format
  const QString older = m.dir.filePath("older.cui");
  ASSERT_EQ(m.Qqcm(0, 170200, older), "T");
  QJsonObject o;
  o["lang"] = "en-US";
  o["contains"] = MenuArr({"<FileVersion MajorVersion=\"0\"", "<Ribbon>", "<CommonConfiguration>",
                           "aw:RibbonPanelSource Id=\"ID_TB1_RBN\"", "ID_Item150"});
  o["lines"] = MenuArr({"                <RibbonTabSource Id=\"ID_PLV_RBN\" Title=\"Plovit\" Name=\"Plovit\" "
                        "Alias=\"ID_PLV_RBN\" MajorVersion=\"17\" MinorVersion=\"2\" UserVersion=\"1\">"});
  o["absent"] = MenuArr({"<RibbonRoot>", "DialogBoxLauncher"});
  EXPECT_EQ(m.Check(older, "", o), "ok");
  const QString newer = m.dir.filePath("newer.cui");
  ASSERT_EQ(m.Qqcm(0, 170201, newer), "T");
  QJsonObject n;
  n["lang"] = "en-US";
  n["contains"] = MenuArr({"<RibbonRoot>", "<DialogBoxLauncher CommandID=\"ID_A\" CommandType=\"Macro\" />"});
  n["absent"] = MenuArr({"<FileVersion", "<Ribbon>"});
  EXPECT_EQ(m.Check(newer, "", n), "ok");
}
