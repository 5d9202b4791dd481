// The lists of document models: the built-in lists by operation type, the
// four switches on built-in and stored lists, the "§" form of an item and
// its missing parts, a list written and read back, the settings file read by
// python3, and where a model's file is found.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "../../../common/tests/FakeSink.h"
#include "DocModels.h"
#include "MyIniFis.h"
#include "PlovitTest.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

namespace {

QString DmU(const char* s) { return QString::fromUtf8(s); }

QStringList DmNames(const TLstFileModel& l) {
  QStringList r;
  for (const auto& it : l) r += it.FileName;
  return r;
}

QStringList DmOff(const TLstFileModel& l) {
  QStringList r;
  for (const auto& it : l)
    if (it.Save == QLatin1String("Nu")) r += it.FileName;
  return r;
}

const char* const kDmKeys = "abcdefghijklmno";
const char* const kDmFiles[] = {"../0 - Coperta.rtf",
                                "1 - Cerere de receptie si inscriere.rtf",
                                "1 - Cerere incepere sau receptie lucrare.rtf",
                                "2 - Declaratie identificare imobil.rtf",
                                "2 - Memoriu tehnic.rtf",
                                "3 - Memoriu tehnic.rtf",
                                "Cerere solicitare informatii.rtf",
                                "../1 - Proces verbal primire documente.rtf",
                                "../2 - Proces verbal restituire documente.rtf",
                                "../3 - Proces verbal predare documentatie.rtf",
                                "../4 - Proces verbal de trasare.rtf",
                                "../5 - Proces verbal de vecinatate.rtf",
                                "../Contract prestari servicii.rtf",
                                "../Cerere certificat de urbanism.rtf",
                                "../Cerere emitere acte primarie.rtf"};

QStringList DmKeysToFiles(const char* keys) {
  QStringList r;
  for (const char* k = keys; *k; ++k) r += QString::fromLatin1(kDmFiles[QByteArray(kDmKeys).indexOf(*k)]);
  return r;
}

}  // namespace

TEST(DocModels, BuiltInListsByOperationType) {
  const struct {
    std::initializer_list<int> types;
    const char* keys;
  } lists[] = {
      {{1, 3, 7}, "abdfhijm"},       {{4, 8}, "abdfhijmno"},           {{2, 5}, "abdfghijkmno"},
      {{0, 6, 11, 12}, "abdfghijklmno"}, {{9}, "acehijm"},          {{13}, "aceghijklmno"},
      {{10, 14, -1, 15, 99}, ""},
  };
  TIniFis ini(QString(), true);
  for (const auto& l : lists)
    for (int type : l.types) {
      const TLstFileModel lst = ReadModelFilesSection(ini, QStringLiteral("GridFilesDocsModels"), type, true, true,
                                                      true, true);
      EXPECT_EQ(DmNames(lst), DmKeysToFiles(l.keys)) << type;
      for (const auto& it : lst) {
        EXPECT_EQ(it.Format, QStringLiteral("NUME_MODEL (TOT_NUME_FIS)"));
        EXPECT_EQ(it.Save, QStringLiteral("Da"));
      }
    }
  const TLstFileModel t0 = DefaultModelList(0);
  EXPECT_EQ(t0[4].Folder, QStringLiteral("Info"));
  EXPECT_EQ(t0[5].Folder, QStringLiteral("PV"));
  EXPECT_EQ(t0[10].Folder, QStringLiteral("Acte"));
  EXPECT_EQ(t0[12].Folder, QStringLiteral("CU"));
  EXPECT_TRUE(t0[0].Folder.isEmpty());
  const TLstFileModel pp = ReadFileModelList(ini, QStringLiteral("GridFilesModelsDocsPP"));
  ASSERT_EQ(pp.size(), 6u);
  EXPECT_EQ(pp[2].FileName, QStringLiteral("Cerere solicitare informatii plan parcelar.rtf"));
  EXPECT_EQ(pp[2].Folder, QStringLiteral("Doc"));
  EXPECT_EQ(pp[5].FileName, QStringLiteral("Adeverinta certificare destinatii si categorii.rtf"));
  EXPECT_EQ(pp[5].Folder, QStringLiteral("Adv"));
  EXPECT_EQ(pp[0].Format, QStringLiteral("NUME_MODEL (TOT_TARLA_FIS)"));
  EXPECT_EQ(OperModelFolder(-1), QString());
  EXPECT_EQ(OperModelFolder(5), QStringLiteral("Dezmembrare imobil"));
  EXPECT_EQ(OperModelFolder(14), QStringLiteral("Cadastru general"));
  EXPECT_EQ(OperModelFolder(15), QString());
}

TEST(DocModels, SwitchesOnBuiltInAndStoredLists) {
  TIniFis ini(QString(), true);
  const QString sec = QStringLiteral("GridFilesDocsModels");
  EXPECT_EQ(DmOff(ReadModelFilesSection(ini, sec, 0, true, false, true, true)),
            QStringList{QStringLiteral("../5 - Proces verbal de vecinatate.rtf")});
  EXPECT_EQ(DmOff(ReadModelFilesSection(ini, sec, 0, false, false, false, false)),
            DmKeysToFiles("glno"));
  // A stored list: names folded to 7 bits and upper-cased first.
  ini.WriteInteger(sec + u'6', QStringLiteral("CountFiles"), 4);
  ini.WriteString(sec + u'6', QStringLiteral("FileIndex0"), DmU("C:\\Modele\\Cerere informaţii.rtf§Info§§Da"));
  ini.WriteString(sec + u'6', QStringLiteral("FileIndex1"), DmU("pv Vecinătate.html§PV§NUME_MODEL§Da"));
  ini.WriteString(sec + u'6', QStringLiteral("FileIndex2"), DmU("Urbanism.txt§§§"));
  ini.WriteString(sec + u'6', QStringLiteral("FileIndex3"), DmU("..\\Memoriu.rtf§§§"));
  const TLstFileModel l = ReadModelFilesSection(ini, sec, 6, false, false, true, false);
  EXPECT_EQ(DmOff(l), (QStringList{DmU("C:\\Modele\\Cerere informaţii.rtf"), DmU("pv Vecinătate.html")}));
  EXPECT_EQ(DmOff(ReadModelFilesSection(ini, sec, 6, true, true, false, true)), QStringList{QStringLiteral("Urbanism.txt")});
}

TEST(DocModels, StoredItemsAndMissingParts) {
  const struct {
    const char* value;
    const char* file;
    const char* folder;
    const char* format;
    const char* save;
  } cases[] = {
      {"a.rtf§§§", "a.rtf", "", "", "Da"},
      {"a.rtf§§§Nu", "a.rtf", "", "", "Nu"},
      {" a.rtf § PV § NUME_MODEL (x) § nu ", "a.rtf", "PV", "NUME_MODEL (x)", "Da"},
      {"a.rtf", "a.rtf", "", "", "Da"},
      {"", "", "", "", "Da"},
  };
  for (const auto& c : cases) {
    TItemFileModel it;
    it.Save = QStringLiteral("Nu");
    it.SetValuesFromString(DmU(c.value), QChar(kFileModelSep));
    EXPECT_EQ(it.FileName, DmU(c.file)) << c.value;
    EXPECT_EQ(it.Folder, DmU(c.folder)) << c.value;
    EXPECT_EQ(it.Format, DmU(c.format)) << c.value;
    EXPECT_EQ(it.Save, DmU(c.save)) << c.value;
  }
  TIniFis ini(QString(), true);
  const QString sec = QStringLiteral("GridFilesDocsModels");
  ini.WriteInteger(sec + u'3', QStringLiteral("CountFiles"), 0);
  EXPECT_TRUE(ReadModelFilesSection(ini, sec, 3, true, true, true, true).empty());
  ini.WriteInteger(sec + u'4', QStringLiteral("CountFiles"), 2);
  ini.WriteString(sec + u'4', QStringLiteral("FileIndex1"), DmU("b.rtf§§§Nu"));
  const TLstFileModel l = ReadModelFilesSection(ini, sec, 4, true, true, true, true);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0], TItemFileModel{});
  EXPECT_EQ(l[1].Save, QStringLiteral("Nu"));
  TItemFileModel viaSid;
  viaSid.LoadFromIniFis(ini, sec, int8_t(4), 1);
  EXPECT_EQ(viaSid.FileName, QStringLiteral("b.rtf"));
}

TEST(DocModels, WrittenAndReadBackAndReadByPython) {
  test::FakeSink sink;
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("VUD.ini"));
  const QString models = QStringLiteral("/opt/Plovit/Documente model cadastru/Rectificare");
  TLstFileModel lst = DefaultModelList(12);
  lst[1].FileName = models + QStringLiteral("/sub/Cerere ţ.rtf");
  lst[2].FileName = QStringLiteral("C:\\Alte modele\\Memoriu.html");
  lst[3].Save = QStringLiteral("Nu");
  lst[3].Folder = QStringLiteral(" Acte ");
  {
    TIniFis ini(file, false);
    ini.WriteInteger(QStringLiteral("GridFilesDocsModels12"), QStringLiteral("CountFiles"), 40);
    ini.WriteString(QStringLiteral("GridFilesDocsModels12"), QStringLiteral("FileIndex30"), QStringLiteral("old§§§"));
    WriteFileModelList(ini, QStringLiteral("GridFilesDocsModels"), QStringLiteral("12"), lst, models);
    WriteFileModelList(ini, QStringLiteral("GridFilesModelsDocsPP"), QString(), DefaultParcelPlanModelList(), {});
  }
  EXPECT_TRUE(sink.errors.isEmpty());
  TIniFis ini(file, true);
  const TLstFileModel back = ReadModelFilesSection(ini, QStringLiteral("GridFilesDocsModels"), 12, true, true, true, true);
  TLstFileModel want = lst;
  want[1].FileName = DmU("sub/Cerere ţ.rtf");  // relative to the models folder
  want[3].Folder = QStringLiteral("Acte");
  EXPECT_EQ(back, want);
  EXPECT_FALSE(ini.ValueExists(QStringLiteral("GridFilesDocsModels12"), QStringLiteral("FileIndex30")));
  EXPECT_EQ(ReadFileModelList(ini, QStringLiteral("GridFilesModelsDocsPP")), DefaultParcelPlanModelList());
  // Another program reads the file: UTF-16 with its mark, the "§" form.
  PLOVIT_REQUIRE_TOOL("python3");
  const QString py = QStringLiteral(
      "import configparser,sys\n"
      "raw=open(sys.argv[1],'rb').read()\n"
      "assert raw[:2]==b'\\xff\\xfe', raw[:4]\n"
      "c=configparser.ConfigParser(interpolation=None,strict=False)\n"
      "c.optionxform=str\n"
      "c.read_string(raw.decode('utf-16'))\n"
      "s=c['GridFilesDocsModels12']\n"
      "print(s['CountFiles'])\n"
      "print(s['FileIndex1'])\n"
      "print(s['FileIndex3'])\n");
  const auto r = test::Run(QStringLiteral("python3"), {QStringLiteral("-c"), py, file});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList lines = QString::fromUtf8(r.out).split(u'\n');
  EXPECT_EQ(lines.value(0), QStringLiteral("13"));
  EXPECT_EQ(lines.value(1), DmU("sub/Cerere ţ.rtf§§NUME_MODEL (TOT_NUME_FIS)§Da"));
  EXPECT_EQ(lines.value(2), DmU("3 - Memoriu tehnic.rtf§Acte§NUME_MODEL (TOT_NUME_FIS)§Nu"));
}

TEST(DocModels, ModelFilesOnDisk) {
  const QString folder = QStringLiteral("/p/Documente model cadastru/Rectificare");
  EXPECT_EQ(ModelFilePath(folder, QStringLiteral("..\\0 - Coperta.rtf")),
            QStringLiteral("/p/Documente model cadastru/0 - Coperta.rtf"));
  EXPECT_EQ(ModelFilePath(folder, QStringLiteral("sub\\a.rtf")), folder + QStringLiteral("/sub/a.rtf"));
  EXPECT_EQ(ModelFilePath(folder, QStringLiteral("C:\\Modele\\a.rtf")), QStringLiteral("C:/Modele/a.rtf"));
  EXPECT_EQ(ModelFilePath(folder, QStringLiteral("/abs/a.rtf")), QStringLiteral("/abs/a.rtf"));
}
