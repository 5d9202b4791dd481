// The signing settings: the signer inside the surveyor and the six
// placements, read from a "VUD.ini" that python3 writes, written back by the
// records' writers and checked by python3's configparser; the stream forms,
// the enumerations and what the signing predicates follow.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include "../../vocab/tests/RegistersFixture.h"
#include "GenValueOptVUD.h"
#include "MyIniFis.h"
#include "PlovitTest.h"
#include "SignInfoVUD.h"

using namespace plovit;
using namespace plovit::documents;
using namespace plovit::cadastre;

namespace {

QString SignU(const char* s) { return QString::fromUtf8(s); }

// A company surveyor with an address, a PFX signer and six placements that
// differ from the defaults, as python3 writes the options file (UTF-16 LE
// with its mark, CR LF).
const char* kSignIniWriter = R"PY(
import sys
lines = ["[VUD options]",
 "AutTipPers=1", "AutNume=Topo Cad SRL", "AutPrenume=Ion Popescu", "AutCnpCui=RO123",
 "AutNrORC=J12/345/2010", "AutSer=RO-CJ-J", "AutNr=77", "AutCatClsIdx=1", "AutCatCls=B",
 "AutEmit=ANCPI", "AutTel=0264 000 000", "AutEmail=office@topo.ro",
 "IsOutRomania=0", "Siruta=54975", "DistrictType=-1", "StreetType=13",
 "StreetName=Principal\u0103", "PostalNumber=5", "Block=A2", "ZipCode=400001",
 "Description=l\u00e2ng\u0103 \u015fcoal\u0103\\nlinia 2",
 "AutSerRL=RO-CJ-F", "AutNrRL=9", "AutCatRL=A", "AutEmitRL=OCPI Cluj",
 "AutFisSemn=/semn/stampila.png", "AutResFis=600", "AutCulTransp=16777215",
 "SignTypeOper=2", "SignFilePFX=/cert/semn.pfx", "SignCertTextPFX=CN=Ion Popescu",
 "SignLabelName=\"Semnat de: \"", "SignQuality=\"inginer\"", "SignLocation=\"Cluj-Napoca\"",
 "SignAddHour=1", "SignBkgTransp=0", "SignBkgColor=15790320", "SignFontName=Arial",
 "SignFontSize=9", "SignFontBold=1", "SignFontColor=8388608", "SignAddImage=1",
 "SignImgFile=/semn/semn.png", "SignImgRes=600", "SignAlignImg=4", "SignOverlayText=0",
 "SignBoxWidth=60.5", "SignBoxHeight=25",
 "", "[VUD SE options]"]
for k in range(6):
    lines += ["TypeSign%d=%d" % (k, (k + 1) % 3), "TypePageSign%d=%d" % (k, k % 3),
              "TypePosSign%d=%d" % (k, (k + 2) % 6), "FindText1%d=\"Semn\u0103tura %d\"" % (k, k),
              "FindText2%d=\"alt %d\"" % (k, k), "SubText%d=%d.5" % (k, k), "ForceSetPos%d=%d" % (k, k % 2),
              "SpHoriz%d=%d" % (k, 7 + k), "SpVert%d=%d" % (k, 11 + k), "PosX%d=%d.25" % (k, 20 + k),
              "PosY%d=%d" % (k, 30 + k), "TypeAlignPos%d=%d" % (k, 8 - k)]
with open(sys.argv[1], "wb") as f:
    f.write(b"\xff\xfe" + "\r\n".join(lines + [""]).encode("utf-16-le"))
)PY";

// Every key of the written file in its section, and no key that could hold
// a password.
const char* kSignIniChecker = R"PY(
import configparser, sys
cp = configparser.RawConfigParser(strict=False)
cp.optionxform = str
with open(sys.argv[1], encoding="utf-16") as f:
    cp.read_file(f)
want = {"VUD options": ["AutTipPers", "AutNume", "Siruta", "StreetName", "AutSerRL", "SignTypeOper",
                        "SignFilePFX", "SignCertTextPFX", "SignLabelName", "SignFontName", "SignBoxWidth"],
        "VUD SE options": [f + str(k) for k in range(6) for f in
                           ("TypeSign", "TypePageSign", "TypePosSign", "FindText1", "FindText2", "SubText",
                            "ForceSetPos", "SpHoriz", "SpVert", "PosX", "PosY", "TypeAlignPos")]}
bad = []
for sec, keys in want.items():
    for k in keys:
        if not cp.has_option(sec, k):
            bad.append("missing %s/%s" % (sec, k))
for sec in cp.sections():
    for k in cp.options(sec):
        if any(w in k.lower() for w in ("pass", "pwd", "parol")):
            bad.append("password key %s/%s" % (sec, k))
print(cp.get("VUD options", "SignFilePFX"), cp.get("VUD SE options", "FindText15"))
if bad:
    print("\n".join(bad))
    sys.exit(1)
)PY";

QString SignScript(const QTemporaryDir& dir, const char* name, const char* text) {
  const QString path = dir.filePath(QString::fromLatin1(name));
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
  return path;
}

TPersSignInfo SignPfxSigner() {
  TPersSignInfo s;
  s.Init();
  s.TypeOperSign = tosFilePFX;
  s.FilePFX = QStringLiteral("/cert/semn.pfx");
  s.CertTextPFX = QStringLiteral("CN=Ion Popescu");
  s.Quality = SignU("inginer ş");
  s.FontText.IsBold = true;
  s.AddImage = true;
  s.ImgFile = QStringLiteral("/semn/semn.png");
  s.BoxWidth = 60.5, s.BoxHeight = 25;
  return s;
}

}  // namespace

TEST(SignInfo, OptionsFileFromPythonReadWrittenAndReadAgainEqual) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("VUD.ini"));
  const auto made = test::Run(QStringLiteral("python3"), {SignScript(dir, "w.py", kSignIniWriter), file});
  ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();

  TGenValueOptVUD o;
  o.ReadFromIniFile(file);
  const TPersAut& p = o.PersAut;
  EXPECT_EQ(p.TipPers, tpaJuridica);
  EXPECT_EQ(p.Prenume, QStringLiteral("Ion Popescu"));
  EXPECT_EQ(p.SerAutRL, QStringLiteral("RO-CJ-F"));
  EXPECT_EQ(p.Adresa.Siruta(), 54975);
  EXPECT_EQ(p.Adresa.StreetName(), SignU("Principală"));
  EXPECT_EQ(p.Adresa.Description, SignU("lângă şcoală\nlinia 2"));
  const TPersSignInfo& s = p.PersSign;
  EXPECT_EQ(s.TypeOperSign, tosFilePFX);
  EXPECT_FALSE(s.IsEmpty());
  EXPECT_EQ(s.CertTextPFX, QStringLiteral("CN=Ion Popescu"));
  EXPECT_EQ(s.LabelName, QStringLiteral("Semnat de: ")) << "quoted labels keep their blanks";
  EXPECT_EQ(s.LabelDate, SignLabelTexts().Date) << "a missing key keeps the default";
  EXPECT_TRUE(s.AddHour && !s.BkgTransp && s.FontText.IsBold && s.AddImage && !s.OverlayText);
  EXPECT_EQ(s.BkgColor, 0xF0F0F0u);
  EXPECT_EQ(s.FontText.Color, 0x800000u);
  EXPECT_EQ(s.TypeAlignImg, tapMiddleCentr);
  EXPECT_EQ(s.BoxWidth, 60.5);
  for (int k = 0; k < kCountDocSign; ++k) {
    const TDatePosSignInfo& d = o.DocsSign.DatePosSignInfo[k];
    EXPECT_EQ(d.TypeSign, TTypeSign((k + 1) % 3)) << k;
    EXPECT_EQ(d.TypePageSign, TTypePageSign(k % 3)) << k;
    EXPECT_EQ(d.TypePosSign, TTypePosSign((k + 2) % 6)) << k;
    EXPECT_EQ(d.FindText1, SignU("Semnătura ") + QString::number(k)) << k;
    EXPECT_EQ(d.FindText2, QStringLiteral("alt %1").arg(k)) << k;
    EXPECT_EQ(d.SubText, k + 0.5) << k;
    EXPECT_EQ(d.ForceSetPos, k % 2 == 1) << k;
    EXPECT_EQ(d.SpVert, 11 + k) << k;
    EXPECT_EQ(d.PosX, 20 + k + 0.25) << k;
    EXPECT_EQ(d.TypeAlignPos, TTypeAlignPos(8 - k)) << k;
  }

  // The records' writers into a new file, read back equal.
  const QString again = dir.filePath(QStringLiteral("again.ini"));
  {
    TIniFis ini(again, false);
    p.WriteToIniFile(&ini, QStringLiteral("VUD options"));
    o.DocsSign.WriteToIniFile(&ini, QStringLiteral("VUD SE options"));
    ASSERT_TRUE(ini.UpdateFile());
  }
  TGenValueOptVUD back;
  back.ReadFromIniFile(again);
  EXPECT_TRUE(back.PersAut.IsEqualWith(p, true));
  EXPECT_EQ(back.DocsSign, o.DocsSign);

  const auto checked = test::Run(QStringLiteral("python3"), {SignScript(dir, "c.py", kSignIniChecker), again});
  EXPECT_EQ(checked.exitCode, 0) << checked.out.toStdString() << checked.err.toStdString();
  EXPECT_TRUE(checked.out.startsWith("/cert/semn.pfx Semn")) << checked.out.toStdString();
}

TEST(SignInfo, EnumerationsClearAndInit) {
  struct Row {
    int value, expected;
  } rows[] = {{tosNoSign, 0},       {tosTokenUSB, 1},          {tosFilePFX, 2},          {tsVisible, 0},
              {tsInvisible, 1},     {tsNoSign, 2},             {tpsFirstPage, 0},        {tpsLastPage, 1},
              {tpsAllPages, 2},     {tpzSubText, 0},           {tpzCornerLeftTop, 1},    {tpzCornerRightTop, 2},
              {tpzCornerLeftBottom, 3}, {tpzCornerRightBottom, 4}, {tpzAlignPos, 5},     {tapTopLeft, 0},
              {tapTopCentr, 1},     {tapTopRight, 2},          {tapMiddleLeft, 3},       {tapMiddleCentr, 4},
              {tapMiddleRight, 5},  {tapBottomLeft, 6},        {tapBottomCentr, 7},      {tapBottomRight, 8},
              {tdsPAD, 0},          {tdsDocSporadic, 1},       {tdsFisaDate, 2},         {tdsOpisAlfa, 3},
              {tdsRegCad, 4},       {tdsAlteDoc, 5}};
  for (const Row& r : rows) EXPECT_EQ(r.value, r.expected);

  TPersSignInfo c;
  EXPECT_TRUE(c.LabelName.isEmpty() && c.ImgRes == 0 && c.BkgColor == 0 && !c.UseCurrTime);
  EXPECT_TRUE(c.FontText.HasColor) << "the font's colour flag is on even when cleared";
  TPersSignInfo i;
  i.Init();
  EXPECT_EQ(i.LabelName, SignLabelTexts().Name);
  EXPECT_TRUE(i.UseCurrTime && i.AddLabels && i.AddName && i.AddQuality && i.AddLocation && i.AddDate && i.BkgTransp);
  EXPECT_FALSE(i.AddHour || i.AddImage);
  EXPECT_EQ(i.FontText.Name, QStringLiteral("Arial Narrow"));
  EXPECT_EQ(i.FontText.Size, 11);
  EXPECT_EQ(i.ImgRes, 300);
  EXPECT_EQ(i.BkgColor, 0xFFFFFFu);
  EXPECT_EQ(i.TypeAlignImg, tapBottomRight);
  EXPECT_TRUE(i.OverlayText);
  // The labels follow the language.
  const TSignLabelTexts keep = SignLabelTexts();
  SignLabelTexts().Name = SignU("Semnat electronic de:");
  TPersSignInfo ro;
  ro.Init();
  EXPECT_EQ(ro.LabelName, SignU("Semnat electronic de:"));
  SignLabelTexts() = keep;

  // Empty and compared as the signing needs.
  TPersSignInfo s = SignPfxSigner();
  EXPECT_FALSE(s.IsEmpty());
  EXPECT_TRUE(s.HasOperSign());
  TPersSignInfo t = s;
  t.CertTextPFX.clear();
  EXPECT_TRUE(t.IsEmpty()) << "a PFX signer needs its certificate text";
  t = s, t.TypeOperSign = tosTokenUSB;
  EXPECT_TRUE(t.IsEmpty()) << "a USB signer needs its certificate name";
  t.CertName = QStringLiteral("Ion"), t.CertTextTKN = QStringLiteral("CN=Ion");
  EXPECT_FALSE(t.IsEmpty());
  t = s, t.BoxWidth += 0.000005, t.FontText.HasColor = false;
  EXPECT_TRUE(t.IsEqualWith(s)) << "the box within 0.00001 mm; the colour flag is not compared";
  t.BoxWidth += 0.0001;
  EXPECT_FALSE(t.IsEqualWith(s));
}

TEST(SignInfo, StreamFormsRoundTripAndCutStreams) {
  const TPersSignInfo s = SignPfxSigner();
  QByteArray bytes = test::StreamBytes(s);
  // operation, ten texts, eight flags, colour, font name, size, colour, two
  // flags, image flag, image file, resolution, colour, alignment, overlay, box.
  EXPECT_EQ(uint8_t(bytes[0]), 2);
  TPersSignInfo back;
  bool oom = false;
  {
    QBuffer b(&bytes);
    b.open(QIODevice::ReadOnly);
    ASSERT_TRUE(back.LoadFromStream(&b, oom));
    EXPECT_TRUE(b.atEnd());
  }
  EXPECT_TRUE(back.IsEqualWith(s));
  for (int n : {0, 1, 5, int(bytes.size()) - 1}) {
    QByteArray cut = bytes.left(n);
    QBuffer b(&cut);
    b.open(QIODevice::ReadOnly);
    TPersSignInfo q = s;
    EXPECT_FALSE(q.LoadFromStream(&b, oom)) << n;
    if (n == 0) EXPECT_TRUE(q.IsEqualWith(s)) << "nothing to read leaves the record";
    else EXPECT_EQ(q.BoxHeight, 0) << "a cut stream leaves the record cleared with what was read";
  }
  QByteArray foreign = bytes;
  foreign[0] = char(3);
  QBuffer fb(&foreign);
  fb.open(QIODevice::ReadOnly);
  TPersSignInfo q;
  EXPECT_FALSE(q.LoadFromStream(&fb, oom)) << "no such operation";

  TDocsSignInfo d;
  InitSignatureFieldsOptions(d);
  d.DatePosSignInfo[tdsAlteDoc].TypeAlignPos = tapBottomCentr;
  d.DatePosSignInfo[tdsRegCad].PosY = 12.5;
  QByteArray db = test::StreamBytes(d);
  TDocsSignInfo dback;
  {
    QBuffer b(&db);
    b.open(QIODevice::ReadOnly);
    ASSERT_TRUE(dback.LoadFromStream(&b, oom));
  }
  EXPECT_EQ(dback, d);
  QByteArray dcut = db.left(db.size() - 1);
  QBuffer b(&dcut);
  b.open(QIODevice::ReadOnly);
  EXPECT_FALSE(dback.LoadFromStream(&b, oom));
  EXPECT_EQ(dback, TDocsSignInfo()) << "one placement cut clears all six";
}

TEST(SignInfo, PredicatesFollowTheSigner) {
  TGenValueOptVUD o;
  o.ReadFromIniFile(QString());
  for (TTypeOperSign op : {tosNoSign, tosTokenUSB, tosFilePFX}) {
    o.PersAut.PersSign.TypeOperSign = op;
    const bool on = op != tosNoSign;
    EXPECT_EQ(o.GetSignPadCP(), on) << op;
    EXPECT_EQ(o.GetSignDocCadCP(), on) << op;
    EXPECT_EQ(o.GetSignRegCad(), on) << op;
    EXPECT_EQ(o.GetSignOpisAlfa(), on) << op;
    EXPECT_EQ(o.GetSignFisaDate(), on) << op;
    EXPECT_EQ(o.GetSignFilesSC(true), on) << op;
    EXPECT_FALSE(o.GetSignFilesSC(false)) << op;
  }
  o.DocsSign.DatePosSignInfo[tdsDocSporadic].TypeSign = tsNoSign;
  EXPECT_FALSE(o.GetSignDocCadCP());
  o.DocsSign.DatePosSignInfo[tdsDocSporadic].TypeSign = tsInvisible;
  EXPECT_TRUE(o.GetSignDocCadCP()) << "an invisible signature is still a signature";
}
