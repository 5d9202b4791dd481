#include "FisPdf.h"

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::documents;

TEST(PdfPlacement, Table) {
  struct Case { double w, h; float pw, ph; TImgPlacement want; };
  const Case cases[] = {
      // a small picture sits at the top margin, centred across, not enlarged
      {100, 50, 210, 297, {210, 297, 55, 5, 100, 50}},
      // a tall picture over half the page is centred down the page
      {100, 200, 210, 297, {210, 297, 55, 48.5f, 100, 200}},
      // a tall picture larger than the page is scaled down to fit
      {420, 594, 210, 297, {210, 297, 0, 0, 210, 297}},
      // landscape on portrait that fits unturned: the page stays portrait
      {200, 100, 210, 297, {210, 297, 5, 5, 200, 100}},
      // landscape too wide for the portrait page: the page turns
      {297, 210, 210, 297, {297, 210, 0, 0, 297, 210}},
      {400, 200, 210, 297, {297, 210, 0, 30.75f, 297, 148.5f}},
  };
  for (const Case& c : cases) {
    const TImgPlacement p = PlaceImageOnPage(c.w, c.h, c.pw, c.ph, 5);
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    EXPECT_NEAR(p.PageW, c.want.PageW, 0.01);
    EXPECT_NEAR(p.PageH, c.want.PageH, 0.01);
    EXPECT_NEAR(p.Left, c.want.Left, 0.01);
    EXPECT_NEAR(p.Top, c.want.Top, 0.01);
    EXPECT_NEAR(p.Width, c.want.Width, 0.01);
    EXPECT_NEAR(p.Height, c.want.Height, 0.01);
  }
}

// ---- the merger against the poppler tools and qpdf ------------------------------------

#include "ImageIO.h"
#include "PdfFixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

struct MergerFiles {
  QTemporaryDir dir;
  QString base, added, jpg, png, g4, colour;
  MergerFiles() {
    base = dir.filePath("base.pdf");
    added = dir.filePath("added.pdf");
    jpg = dir.filePath("photo.jpg");
    png = dir.filePath("plan.png");
    g4 = dir.filePath("deed.tif");
    colour = dir.filePath("colour.tiff");
    pdftest::MakePdf(base, {"BASEONE", "BASETWO"});
    pdftest::MakePdf(added, {"ADDEDPAGE"});
    pdftest::MakeImage(jpg, 800, 400, 100, "JPG");   // 203 x 102 mm: fits the portrait page
    pdftest::MakeImage(png, 300, 200, 0, "PNG");     // no resolution: 96 dpi
    pdftest::MakeTiff(g4, {{1700, 2200}, {1700, 2200}, {850, 1100}}, 200, true);
    pdftest::MakeTiff(colour, {{1200, 800}, {600, 900}}, 100, false);  // 305 x 203 mm: turns the page
  }
};

}  // namespace

TEST(PdfMerger, BasePlusEveryKindCheckedByTheOracles) {
  PLOVIT_REQUIRE_TOOL("qpdf");
  PLOVIT_REQUIRE_TOOL("pdfinfo");
  PLOVIT_REQUIRE_TOOL("pdfimages");
  PLOVIT_REQUIRE_TOOL("pdftotext");
  MergerFiles f;
  TPdfMerger m(f.base, false);
  for (const QString& s : {f.added, f.jpg, f.png, f.g4, f.colour}) m.AddFile(s);
  m.AddMultiFiles(210, 297, 5);
  ASSERT_EQ(m.NrError(), 0) << m.StrError1().toStdString();
  EXPECT_EQ(m.BasePageCount(), 2);
  EXPECT_EQ(m.GetAddedPages(), 1 + 1 + 1 + 3 + 2);
  EXPECT_EQ(m.AddedPagesOf(3), 3);
  EXPECT_TRUE(m.GetFileWithNoAddedPages().isEmpty());

  const auto check = plovit::test::Run("qpdf", {"--check", f.base});
  EXPECT_EQ(check.exitCode, 0) << check.out.constData();
  int err = 0;
  EXPECT_EQ(PdfPageCount(f.base, err), 10);
  // A4 portrait in points is 595 x 842; the wide colour page turns.
  EXPECT_EQ(pdftest::PageSizes(f.base),
            QStringList({"595x842", "595x842", "595x842", "595x842", "595x842", "595x842",
                         "595x842", "595x842", "842x595", "595x842"}));
  // Every picture keeps its pixel size; the JPEG stays a JPEG.
  const QString list = pdftest::Tool("pdfimages", {"-list", f.base}).simplified();
  for (const char* row : {"image 800 400 rgb 3 8 jpeg", "image 300 200 rgb 3 8 image",
                          "image 1700 2200 gray 1 1 image", "image 850 1100 gray 1 1 image",
                          "image 1200 800 rgb 3 8 image", "image 600 900 rgb 3 8 image"})
    EXPECT_TRUE(list.contains(QLatin1String(row))) << row << "\n" << list.toStdString();
  const QString text = pdftest::Tool("pdftotext", {f.base, "-"});
  EXPECT_LT(text.indexOf("BASEONE"), text.indexOf("BASETWO"));
  EXPECT_LT(text.indexOf("BASETWO"), text.indexOf("ADDEDPAGE"));
  EXPECT_GE(text.indexOf("BASEONE"), 0);
}

TEST(PdfMerger, NoBaseAndSingleAdds) {
  MergerFiles f;
  const QString out = f.dir.filePath("new.pdf");
  {
    TPdfMerger m(out, false);
    m.AddFile(f.jpg);
    m.AddMultiFiles(210, 297, 5);
    int err = 0;
    EXPECT_EQ(PdfPageCount(out, err), 1);  // the picture's page only
    EXPECT_EQ(m.BasePageCount(), 0);
  }
  TPdfMerger s(out, false);
  int added = 0;
  s.AddSinglePdfFile(f.base, added);
  EXPECT_EQ(added, 2);
  EXPECT_EQ(s.BasePageCount(), 1);
  s.AddSingleImageFile(f.g4, 210, 297, 5, added);
  EXPECT_EQ(added, 3);
  EXPECT_EQ(s.BasePageCount(), 3);
  int err = 0;
  EXPECT_EQ(PdfPageCount(out, err), 6);
  // A page width of 0 writes nothing and sets no error.
  TPdfMerger z(out, false);
  z.AddFile(f.png);
  z.AddMultiFiles(0, 297, 5);
  EXPECT_EQ(z.NrError(), 0);
  EXPECT_EQ(PdfPageCount(out, err), 6);
}

TEST(PdfMerger, FailuresLeaveTheBaseAsItWas) {
  MergerFiles f;
  const QByteArray before = pdftest::ReadAll(f.base);
  const QString broken = f.dir.filePath("broken.pdf");
  {
    QFile b(broken);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.write("%PDF-1.4\nnot a pdf at all\n");
  }
  struct Case { QStringList files; int code; QString s1, s2; };
  const Case cases[] = {
      {{f.added, f.dir.filePath("missing.pdf")}, 5, f.base, f.dir.filePath("missing.pdf")},
      {{f.added, broken}, 7, broken, {}},
  };
  for (const Case& c : cases) {
    TPdfMerger m(f.base, false);
    for (const QString& s : c.files) m.AddFile(s);
    m.AddMultiFiles(210, 297, 5);
    EXPECT_EQ(m.NrError(), c.code);
    EXPECT_EQ(m.StrError1(), c.s1);
    EXPECT_EQ(m.StrError2(), c.s2);
    EXPECT_EQ(pdftest::ReadAll(f.base), before);
  }
  // A base that cannot be read: code 7 naming it, and it stays.
  TPdfMerger b(broken, false);
  int added = 0;
  b.AddSinglePdfFile(f.added, added);
  EXPECT_EQ(b.NrError(), 7);
  EXPECT_EQ(b.StrError1(), broken);
  EXPECT_EQ(added, 0);
  int err = 0;
  EXPECT_EQ(PdfPageCount(broken, err), 0);
  EXPECT_EQ(err, 7);
}

TEST(PdfMerger, UnwritableFolderIsCode4WithoutStrayFiles) {
  MergerFiles f;
  const QString sub = f.dir.filePath("locked");
  ASSERT_TRUE(QDir().mkpath(sub));
  const QString base = sub + "/base.pdf";
  ASSERT_TRUE(QFile::copy(f.base, base));
  const QByteArray before = pdftest::ReadAll(base);
  // root writes into read-only folders: a folder replaced by a file stands in.
  const bool root = ::geteuid() == 0;
  QString target = base;
  if (root) target = f.dir.filePath("plain.txt") + "/base.pdf";
  if (root) {
    QFile p(f.dir.filePath("plain.txt"));
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
  } else {
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  }
  TPdfMerger m(target, false);
  m.AddFile(f.added);
  m.AddMultiFiles(210, 297, 5);
  EXPECT_EQ(m.NrError(), 4);
  EXPECT_EQ(m.StrError1(), target);
  QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(QDir(sub).entryList(QDir::Files), QStringList{"base.pdf"});
  EXPECT_EQ(pdftest::ReadAll(base), before);
}

TEST(ImageIO, SizesResolutionsAndTiffFrames) {
  MergerFiles f;
  int w = 0, h = 0, dx = 0, dy = 0;
  ASSERT_TRUE(GetImgSizeResGdip(f.jpg, w, h, dx, dy));
  EXPECT_EQ(QList<int>({w, h, dx, dy}), QList<int>({800, 400, 100, 100}));
  EXPECT_FALSE(GetImgSizeResGdip(f.dir.filePath("none.png"), w, h, dx, dy));
  TTiffImage t(f.g4);
  ASSERT_EQ(t.FrameCount(), 3);
  ASSERT_TRUE(t.GetFrameSize(2, w, h, dx, dy));
  EXPECT_EQ(QList<int>({w, h, dx, dy}), QList<int>({850, 1100, 200, 200}));
  EXPECT_FALSE(t.GetFrameSize(3, w, h, dx, dy));
}

namespace {

std::string Sha256(const QString& file) {
  return QCryptographicHash::hash(pdftest::ReadAll(file), QCryptographicHash::Sha256).toHex().toStdString();
}

}  // namespace

// A picture that does not decode whole is an error naming it; the base stays
// byte for byte as it was.
TEST(PdfMerger, UnreadableOrTruncatedScanStopsTheBatchAndNamesIt) {
  MergerFiles f;
  const QString unreadable = f.dir.filePath("act-07.jpg"), truncated = f.dir.filePath("act-13.jpg");
  {
    QFile u(unreadable);
    ASSERT_TRUE(u.open(QIODevice::WriteOnly));
    u.write("\xFF\xD8\xFF\xE0 not the rest of a picture");
  }
  pdftest::MakeImage(truncated, 600, 800, 150, "JPG");
  const QByteArray whole = pdftest::ReadAll(truncated);
  {
    QFile t(truncated);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write(whole.left(whole.size() * 2 / 3));
  }
  QStringList batch;
  for (int i = 0; i < 20; ++i) {
    const QString scan = f.dir.filePath(QStringLiteral("act-%1.jpg").arg(i, 2, 10, QChar('0')));
    if (scan != unreadable && scan != truncated) pdftest::MakeImage(scan, 120, 160, 100, "JPG");
    batch << scan;
  }
  struct Case { const char* what; QStringList files; QString named; };
  const Case cases[] = {
      {"twenty scans, the first bad one named", batch, unreadable},
      {"the truncated one alone", {f.jpg, truncated}, truncated},
      {"the unreadable one alone", {unreadable}, unreadable},
  };
  const std::string before = Sha256(f.base);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPdfMerger m(f.base, false);
    for (const QString& s : c.files) m.AddFile(s);
    m.AddMultiFiles(210, 297, 5);
    EXPECT_EQ(m.NrError(), 7);
    EXPECT_EQ(m.StrError1(), c.named);
    EXPECT_EQ(Sha256(f.base), before);
  }
  // The other kinds whose readers give what they read of a damaged file.
  const QString bmp = f.dir.filePath("scan.bmp"), gif = f.dir.filePath("scan.gif"), png = f.dir.filePath("scan.png");
  pdftest::MakeImage(bmp, 300, 400, 100, "BMP");
  pdftest::MakeImage(png, 300, 400, 100, "PNG");
  {
    TBitmap b;
    ASSERT_TRUE(TImageIO(bmp).LoadImgFromFile(b));
    ASSERT_TRUE(TImageIO(gif).SaveBmpToImgFile(&b, false));
  }
  for (const QString& whole : {bmp, gif, png, f.colour}) {
    SCOPED_TRACE(whole.toStdString());
    const QString cut = f.dir.filePath("cut-" + QFileInfo(whole).fileName());
    const QByteArray bytes = pdftest::ReadAll(whole);
    QFile c(cut);
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    c.write(bytes.left(bytes.size() / 2));
    c.close();
    TPdfMerger ok(f.dir.filePath("whole.pdf"), false);
    ok.AddFile(whole);
    ok.AddMultiFiles(210, 297, 5);
    EXPECT_EQ(ok.NrError(), 0);
    TPdfMerger m(f.base, false);
    m.AddFile(cut);
    m.AddMultiFiles(210, 297, 5);
    EXPECT_EQ(m.NrError(), 7);
    EXPECT_EQ(m.StrError1(), cut);
    EXPECT_EQ(Sha256(f.base), before);
  }
  // A single picture added on its own: the same error, the base unchanged.
  TPdfMerger s(f.base, false);
  int added = 5;
  s.AddSingleImageFile(truncated, 210, 297, 5, added);
  EXPECT_EQ(s.NrError(), 7);
  EXPECT_EQ(s.StrError1(), truncated);
  EXPECT_EQ(added, 0);
  EXPECT_EQ(Sha256(f.base), before);
}

// A PNG's transparent pixels show the page through them, as a viewer shows
// the PNG: white here, whatever colour they hold.
TEST(PdfMerger, PngTransparencyKept) {
  PLOVIT_REQUIRE_TOOL("pdftoppm");
  PLOVIT_REQUIRE_TOOL("pdfimages");
  MergerFiles f;
  const QString png = f.dir.filePath("stamp.png"), out = f.dir.filePath("stamp.pdf");
  QImage img(200, 100, QImage::Format_ARGB32);
  img.fill(QColor(0, 0, 0, 0));  // clear black
  for (int y = 0; y < 100; ++y)
    for (int x = 100; x < 200; ++x) img.setPixelColor(x, y, QColor(200, 30, 30, x < 150 ? 255 : 128));
  img.setDotsPerMeterX(qRound(72 / 0.0254));
  img.setDotsPerMeterY(qRound(72 / 0.0254));
  ASSERT_TRUE(img.save(png));
  TPdfMerger m(out, false);
  m.AddFile(png);
  m.AddMultiFiles(210, 297, 5);
  ASSERT_EQ(m.NrError(), 0);
  EXPECT_TRUE(pdftest::Tool("pdfimages", {"-list", out}).contains(QRegularExpression("smask\\s+200\\s+100")));
  ASSERT_EQ(plovit::test::Run("pdftoppm", {"-r", "72", "-png", "-singlefile", out, f.dir.filePath("page")}).exitCode, 0);
  const QImage page(f.dir.filePath("page.png"));
  ASSERT_FALSE(page.isNull());
  // 72 dpi: a pixel a point; the picture is centred across, 5 mm from the top.
  const int left = (page.width() - 200) / 2, top = qRound(5 / 25.4 * 72);
  auto at = [&](int x, int y) { return page.pixelColor(left + x, top + y); };
  EXPECT_EQ(at(50, 50), QColor(255, 255, 255));
  const QColor opaque = at(120, 50), half = at(180, 50);
  EXPECT_NEAR(opaque.red(), 200, 3);
  EXPECT_NEAR(opaque.green(), 30, 3);
  EXPECT_NEAR(half.red(), (200 + 255) / 2, 4);
  EXPECT_NEAR(half.green(), (30 + 255) / 2, 4);
}
