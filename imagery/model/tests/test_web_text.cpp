// A server's error page as the message shows it: words kept apart across
// lines and tags, breaks where the page breaks, entities decoded once, and
// the body decoded by media type, byte-order mark or the ANSI code page.
#include "WebText.h"

#include <gtest/gtest.h>

using namespace plovit::imagery;

namespace {

TEST(WebText, HtmlToPlainText) {
  const struct {
    const char* html;
    const char* text;
  } cases[] = {
      {"", ""},
      {"<p>Tile\nnot\r\nfound</p>", "Tile not found"},  // no words glued across lines
      {"a<br>b<br/>c</div>d", "a\r\nb\r\nc\r\nd"},
      {"<b>bold</b>text", "bold text"},
      {"x &amp;lt; y &quot;q&quot; &#x219; &#537; &bogus; &", "x &lt; y \"q\" \xC8\x99 \xC8\x99 &bogus; &"},
      {"<html><head><title>403 Forbidden</title><style>body{color:red}</style><script>alert(1)</script></head>"
       "<body><h1>Forbidden</h1><p>You\tdo  not have access.</p></body></html>",
       "403 Forbidden\r\nForbidden\r\nYou do not have access."},
      {"text <unclosed", "text"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HtmlToPlainText(QString::fromUtf8(c.html)), QString::fromUtf8(c.text)) << c.html;
}

TEST(WebText, DecodingByMediaTypeBomOrAnsi) {
  const QByteArray utf8 = "\xC8\x99"
                          "a";
  EXPECT_EQ(DecodeHttpText(utf8, "text/html; charset=utf-8"), QString::fromUtf8("șa"));
  EXPECT_EQ(DecodeHttpText("\xEF\xBB\xBF" + utf8, "text/plain"), QString::fromUtf8("șa"));
  EXPECT_EQ(DecodeHttpText(QByteArray("\xFF\xFE\x19\x02", 4), "text/plain"), QString::fromUtf8("ș"));
  EXPECT_EQ(DecodeHttpText("\xBA\xFE", "text/html"), QString::fromUtf8("şţ"));  // Windows-1250
}

}  // namespace
