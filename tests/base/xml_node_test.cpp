// The XML reader, as event messages and makers' answers use it: parse, look up, change, write back.
#include "base/xml_node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorix {
namespace {

// Parses a copy of the text in a buffer of exactly its size, so that a read past the end shows under the
// address sanitizer.
CXmlNode ParseExact(std::string_view text, XmlParseResult* result = nullptr) {
  // A std::string would keep a zero byte behind its last character and hide a read one byte too
  // far. The buffer is gone once this returns, so the node must own whatever callers read from it
  // later.
  const std::vector<char> bytes(text.begin(), text.end());
  return CXmlNode::Parse(std::string_view(bytes.data(), bytes.size()), result);
}

std::vector<std::string> Names(const CXmlNode& node) {
  std::vector<std::string> names;
  for (const auto& child : node.Children()) names.emplace_back(child.Name());
  return names;
}

// Besides the expected error and place, kept tells whether a node comes back at all; some errors
// still hand over what was read.
struct ParseCase {
  const char* text;
  XmlParseResult expected;
  bool kept;
};

class XmlParseResultTest : public testing::TestWithParam<ParseCase> {};

TEST_P(XmlParseResultTest, ReportsErrorAndPosition) {
  const auto& c = GetParam();
  // Each field starts at -1, a value no row expects, so a parser that leaves one unset fails even
  // where 0 is expected.
  XmlParseResult result{.error = -1, .line = -1, .column = -1};
  const auto node = ParseExact(c.text, &result);
  EXPECT_EQ(result.error, c.expected.error);
  EXPECT_EQ(result.line, c.expected.line);
  EXPECT_EQ(result.column, c.expected.column);
  EXPECT_EQ(!node.IsEmpty(), c.kept);
}

// In this table errors 1 and 2 still return a node, and the higher codes lose the whole tree.
// Columns start at 1 and count characters, not bytes: a three-character tag followed by a two-byte
// and a three-byte character ends at column 6, where bytes would give 9. A reference to 300 is
// well formed but too large for a byte and gets 13; malformed or unknown ones get 12.
INSTANTIATE_TEST_SUITE_P(
    Texts, XmlParseResultTest,
    testing::Values(
        ParseCase{"<a><b>1</b></a>", {0, 0, 0}, true},
        ParseCase{"<?xml version=\"1.0\"?>\r\n<a x='1' y/>\r\n", {0, 0, 0}, true},
        ParseCase{"<a/>trailing", {0, 0, 0}, true},
        // Nothing but text, or nothing at all: the document node comes back.
        ParseCase{"", {2, 1, 1}, true}, ParseCase{"hello", {2, 1, 6}, true},
        // A wrong end tag closes up to the element it names; the place is just after it.
        ParseCase{"<a><b></a>", {1, 1, 11}, true}, ParseCase{"<a><b><c></b></a>", {1, 1, 14}, true},
        // Left open: the end of the text, counted in characters and lines.
        ParseCase{"<a>\n<b>\xC3\xA9\xE2\x82\xAC", {1, 2, 6}, true}, ParseCase{"<a x=", {1, 1, 6}, true},
        ParseCase{"<", {4, 1, 2}, false}, ParseCase{"< >", {4, 1, 3}, false},
        ParseCase{"<a></ >", {5, 1, 7}, false}, ParseCase{"<a></a b>", {5, 1, 8}, false},
        ParseCase{"</a>", {6, 1, 5}, false}, ParseCase{"<a><b></c></a>", {6, 1, 11}, false},
        ParseCase{"<a><!-- x", {7, 1, 4}, false}, ParseCase{"<a><![CDATA[x]]", {7, 1, 4}, false},
        ParseCase{"<!DOCTYPE x", {7, 1, 1}, false}, ParseCase{"<!DOCTYPE x [<!ENTITY>", {7, 1, 1}, false},
        ParseCase{"<a = >", {8, 1, 4}, false}, ParseCase{"<a x=>", {8, 1, 6}, false},
        ParseCase{"<a <!--c-->/>", {8, 1, 4}, false},
        // A bad reference is placed at its ampersand, in text and in attribute values alike.
        ParseCase{"<a>\n  \xC3\xA9&bogus;</a>", {12, 2, 4}, false},
        ParseCase{"<a>&#300;</a>", {13, 1, 4}, false}, ParseCase{"<a x='&#x1G;'/>", {12, 1, 7}, false},
        ParseCase{"<a>&#12</a>", {12, 1, 4}, false}, ParseCase{"<a x=&amp/>", {12, 1, 6}, false}));

TEST(XmlParseTest, NoTextIsErrorNine) {
  XmlParseResult result{.error = -1, .line = -1, .column = -1};
  // A null pointer has its own error and gives an empty handle. With no text to point into, line
  // and column are set to 0 and not left at -1.
  EXPECT_TRUE(CXmlNode::Parse(static_cast<const char*>(nullptr), &result).IsEmpty());
  EXPECT_EQ(result.error, kXmlNoText);
  EXPECT_EQ(result.line, 0);
  EXPECT_EQ(result.column, 0);
}

TEST(XmlParseTest, TextEndsAtItsFirstZeroByte) {
  XmlParseResult result;
  // The length 11 makes the view reach past the zero: eight characters of element, the zero, and
  // two of an unfinished tag. Were those two read, the parse would end in an error.
  const auto node = CXmlNode::Parse(std::string_view("<a>1</a>\0<b", 11), &result);
  EXPECT_EQ(result.error, kXmlOk);
  EXPECT_EQ(node.Name(), "a");
}

TEST(XmlParseTest, SingleTopElementIsTheAnswerAndDetached) {
  const auto a = CXmlNode::Parse("<a><b>1</b></a>");
  ASSERT_EQ(a.Name(), "a");
  EXPECT_TRUE(a.Parent().IsEmpty());
  const auto b = a.ChildByPath("b");
  ASSERT_NE(b.FirstText(), nullptr);
  EXPECT_EQ(*b.FirstText(), "1");
  EXPECT_EQ(b.Parent().Name(), "a");
}

// A caller after the root element has to look among the children here, since the declaration is
// the node returned and what follows is filed beneath it. Attribute lookup ignores case, as
// ENCODING shows.
TEST(XmlParseTest, TopLevelDeclarationHoldsTheElementsAfterIt) {
  const auto node = CXmlNode::Parse("<?xml version=\"1.0\" encoding='UTF-8'?>\n<a/><b/>");
  EXPECT_TRUE(node.IsDeclaration());
  EXPECT_EQ(node.Name(), "xml");
  ASSERT_EQ(node.Attributes().size(), 2U);
  EXPECT_EQ(*node.AttributeValue("version"), "1.0");
  EXPECT_EQ(*node.AttributeValue("ENCODING"), "UTF-8");
  EXPECT_EQ(Names(node), (std::vector<std::string>{"a", "b"}));
}

TEST(XmlParseTest, DeclarationInsideAnElementHoldsNothing) {
  const auto a = CXmlNode::Parse("<a><?pi x=\"1\"?><b/></a>");
  EXPECT_EQ(Names(a), (std::vector<std::string>{"pi", "b"}));
  EXPECT_TRUE(a.Child(0).IsDeclaration());
  EXPECT_EQ(*a.Child(0).AttributeValue("x"), "1");
  EXPECT_EQ(a.Child(0).ChildCount(), 0U);
}

TEST(XmlParseTest, SeveralTopItemsGiveTheDocumentNode) {
  const auto document = CXmlNode::Parse("<a/><b/>");
  EXPECT_EQ(document.Name(), "");
  EXPECT_EQ(Names(document), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(document.Child(0).Parent().Name(), "");
}

// A null value means either an attribute without a value or no attribute at all; only the list
// from Attributes() tells the two apart.
TEST(XmlParseTest, AttributesKeepOrderValuesAndBareNames) {
  const auto a = CXmlNode::Parse("<a b=\"1\" c d='&lt;2' e=3 F=\"x\"/>");
  std::vector<std::string> names;
  for (const auto& attribute : a.Attributes()) names.push_back(attribute.name);
  EXPECT_EQ(names, (std::vector<std::string>{"b", "c", "d", "e", "F"}));
  EXPECT_EQ(*a.AttributeValue("B"), "1");
  EXPECT_EQ(a.AttributeValue("c"), nullptr);  // present without a value
  EXPECT_EQ(*a.AttributeValue("d"), "<2");
  EXPECT_EQ(*a.AttributeValue("e"), "3");
  EXPECT_EQ(*a.AttributeValue("f"), "x");
  EXPECT_EQ(a.AttributeValue("missing"), nullptr);
}

// Texts, children and clear sections are handed out in separate lists, and Order() ties them
// together. Without it the five items here could be written back only grouped by kind.
TEST(XmlParseTest, ContentKeepsDocumentOrder) {
  const auto a = CXmlNode::Parse("<a> t1 <b/>t2<![CDATA[raw]]><c/></a>");
  std::vector<XmlItem::Kind> kinds;
  for (const auto& item : a.Order()) kinds.push_back(item.kind);
  EXPECT_EQ(kinds, (std::vector<XmlItem::Kind>{XmlItem::kText, XmlItem::kChild, XmlItem::kText,
                                               XmlItem::kClear, XmlItem::kChild}));
  EXPECT_EQ(a.Texts()[0], "t1");  // trimmed
  EXPECT_EQ(a.Clears()[0].value, "raw");
}

// The comment leaves no trace here because text stands on both sides of it. One between a text and
// an element is kept, as the write cases below show.
TEST(XmlParseTest, CommentBetweenTextsJoinsThem) {
  const auto a = CXmlNode::Parse("<a>x<!-- note -->y</a>");
  ASSERT_EQ(a.Texts().size(), 1U);
  EXPECT_EQ(a.Texts()[0], "xy");
  EXPECT_TRUE(a.Clears().empty());
  EXPECT_EQ(a.Order().size(), 1U);
  // Only a comment joins; a CDATA section stays between its texts.
  EXPECT_EQ(CXmlNode::Parse("<a>x<![CDATA[c]]>y</a>").Texts().size(), 2U);
}

// Element b is closed in place of its missing end tag, so the error comes with a usable tree. A
// caller has to check the result, not only the handle, to notice.
TEST(XmlParseTest, WrongEndTagKeepsTheTree) {
  XmlParseResult result;
  const auto a = CXmlNode::Parse("<a><b></a>", &result);
  EXPECT_EQ(result.error, kXmlNotClosed);
  ASSERT_EQ(Names(a), (std::vector<std::string>{"b"}));
  EXPECT_TRUE(a.Child(0).Order().empty());
}

TEST(XmlParseTest, ClearSectionsKeepRawText) {
  const auto a = CXmlNode::Parse("<a><![CDATA[x<y &amp;]]></a>");
  ASSERT_EQ(a.Clears().size(), 1U);
  EXPECT_EQ(a.Clears()[0].value, "x<y &amp;");
  EXPECT_TRUE(a.Texts().empty());

  // The end of the inner entity declaration does not end the section, because the open square
  // bracket waits for its own close. The value stops before that closing text, which is kept
  // beside it for writing back.
  const auto subset = CXmlNode::Parse("<!DOCTYPE a [<!ENTITY x 'y'>]><a/>");
  ASSERT_EQ(subset.Clears().size(), 1U);
  EXPECT_EQ(subset.Clears()[0].value, " a [<!ENTITY x 'y'>");
  EXPECT_EQ(subset.Clears()[0].closing, "]>");

  // An empty section leaves nothing behind.
  EXPECT_TRUE(CXmlNode::Parse("<a><!----></a>").Order().empty());
}

TEST(XmlParseTest, NestingIsBoundedAtTheMaximumDepth) {
  std::string text;
  for (int i = 0; i < kXmlMaxDepth; ++i) text += "<a>";
  XmlParseResult result;
  auto node = CXmlNode::Parse(text, &result);
  EXPECT_EQ(result.error, kXmlNotClosed);
  int depth = 0;
  // Assigning the child drops the handle to its parent, so the levels above are let go on the way
  // down. The loop ends at the empty handle that Child(0) gives for a leaf.
  for (; !node.IsEmpty(); node = node.Child(0)) ++depth;
  EXPECT_EQ(depth, kXmlMaxDepth);

  text += "<a>";
  EXPECT_TRUE(CXmlNode::Parse(text, &result).IsEmpty());
  EXPECT_EQ(result.error, kXmlBadToken);
  // Each opening tag takes three columns, so the first one over the limit starts at three times
  // the limit plus one.
  EXPECT_EQ(result.column, 3 * kXmlMaxDepth + 1);  // at the element too many

  // Far deeper than any stack would take.
  EXPECT_TRUE(CXmlNode::Parse(std::string(3 * 1000 * 1000, '<'), &result).IsEmpty());
  EXPECT_EQ(result.error, kXmlNoName);
  std::string deep;
  for (int i = 0; i < 1000 * 1000; ++i) deep += "<a>";
  EXPECT_TRUE(CXmlNode::Parse(deep, &result).IsEmpty());
  EXPECT_EQ(result.error, kXmlBadToken);
}

// A text that ends inside a character is never read past its end, wherever the end falls.
TEST(XmlParseTest, TextEndingInsideACharacterStaysWithinTheText) {
  for (const char* text : {"<a>x\xE2", "<a\xF0\x9F", "<a b=\"\xF0\x9F", "<a b=\xE2\x82", "<a>\"\xE2",
                           "<!DOCTYPE \xE2", "<a><!--\xE2\x82", "\xC3"}) {
    XmlParseResult result;
    ParseExact(text, &result);
    EXPECT_NE(result.error, kXmlOk) << text;
  }
  const auto a = ParseExact("<a>\xE2\x82");
  ASSERT_NE(a.FirstText(), nullptr);
  EXPECT_EQ(*a.FirstText(), "\xE2\x82");
}

// Single-byte code pages reach us too: a byte that starts no whole sequence does not hide the markup after
// it.
TEST(XmlParseTest, BrokenSequenceDoesNotSwallowMarkup) {
  XmlParseResult result;
  // Read as UTF-8, \xE9 announces two more bytes. Skipped blindly, they would take the quote and
  // bracket that end the attribute, and the beginning of the end tag in the text.
  const auto a = CXmlNode::Parse("<a n='caf\xE9'>caf\xE9</a>", &result);
  EXPECT_EQ(result.error, kXmlOk);
  EXPECT_EQ(*a.FirstText(), "caf\xE9");
  EXPECT_EQ(*a.AttributeValue("n"), "caf\xE9");
  EXPECT_EQ(CXmlNode::Parse("<a>caf\xE9 1</a>").ToXmlText(), "<a>caf\xE9 1</a>");
}

struct WriteCase {
  const char* text;
  const char* written;
};

class XmlWriteTest : public testing::TestWithParam<WriteCase> {};

TEST_P(XmlWriteTest, WritesCompactForm) {
  XmlParseResult result;
  const auto node = CXmlNode::Parse(GetParam().text, &result);
  ASSERT_EQ(result.error, kXmlOk) << GetParam().text;
  EXPECT_EQ(node.ToXmlText(), GetParam().written);
}

// References are decoded on reading and encoded afresh on writing, so a numeric reference to a
// letter returns as the letter. Clear sections pass through untouched. The answer for the bare
// declaration is split into two literals because two question marks before a closing bracket could
// be taken for a trigraph.
INSTANTIATE_TEST_SUITE_P(
    Documents, XmlWriteTest,
    testing::Values(
        WriteCase{"<a b=\"1\">x</a>", "<a b=\"1\">x</a>"}, WriteCase{"<a></a>", "<a/>"},
        WriteCase{"<a flag x = '2' />", "<a flag x=\"2\"/>"},
        WriteCase{"<?xml version=\"1.0\"?>\n<a>\n  <b>1</b>\n  <c/>\n</a>\n",
                  "<?xml version=\"1.0\"?><a><b>1</b><c/></a>"},
        WriteCase{"<?xml?>",
                  "<?xml?"
                  "?>"},
        WriteCase{"<a x='say \"hi\"' y=\"it's\">1 &lt; 2 &amp;&amp; 3 &gt; 2</a>",
                  "<a x=\"say &quot;hi&quot;\" y=\"it&apos;s\">1 &lt; 2 &amp;&amp; 3 &gt; 2</a>"},
        WriteCase{"<a>&#65;&#x42;&#X43;&QUOT;</a>", "<a>ABC&quot;</a>"},
        WriteCase{"<a><![CDATA[x<y]]></a>", "<a><![CDATA[x<y]]></a>"},
        WriteCase{"<a>t<!--c--><b/><PRE> p </PRE></a>", "<a>t<!--c--><b/><PRE> p </PRE></a>"},
        WriteCase{"<!DOCTYPE a [<!ENTITY x 'y'>]><a/>", "<!DOCTYPE a [<!ENTITY x 'y'>]><a/>"},
        WriteCase{"<a/>\n<b>x</b>", "<a/><b>x</b>"},
        WriteCase{"<a>\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80</a>",
                  "<a>\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80</a>"},
        // A decoded byte that starts a sequence does not carry the special character after it out raw.
        WriteCase{"<a>&#195;&lt;</a>", "<a>\xC3&lt;</a>"}));

TEST(XmlWriteTest, AttributeQuoteAndTextLessThanBecomeEntities) {
  auto a = CXmlNode::Parse("<a/>");
  // SetText takes plain text and ToXmlText does the escaping, so a caller that escapes beforehand
  // would get its ampersands escaped twice.
  a.SetText("1 < 2");
  EXPECT_EQ(a.ToXmlText(), "<a>1 &lt; 2</a>");
  EXPECT_EQ(CXmlNode::Parse("<a v='\"'/>").ToXmlText(), "<a v=\"&quot;\"/>");
}

TEST(XmlWriteTest, EmptyHandleWritesNothing) { EXPECT_EQ(CXmlNode().ToXmlText(), ""); }

struct PathCase {
  const char* path;
  const char* found;  // name of the node found, nullptr for the empty handle
};

class XmlPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(XmlPathTest, FollowsNamesWithoutRegardToCase) {
  const auto root = CXmlNode::Parse("<root><b><c>1</c></b><b><d/></b></root>");
  const auto node = root.ChildByPath(GetParam().path);
  if (GetParam().found) {
    EXPECT_EQ(node.Name(), GetParam().found);
  } else {
    EXPECT_TRUE(node.IsEmpty());
  }
}

// An empty path is the node itself, but an empty step is not skipped: a leading, trailing or
// doubled slash finds nothing.
INSTANTIATE_TEST_SUITE_P(Paths, XmlPathTest,
                         testing::Values(PathCase{"", "root"}, PathCase{"b", "b"}, PathCase{"B/C", "c"},
                                         PathCase{"b/d", nullptr},  // only the first b is searched
                                         PathCase{"x", nullptr}, PathCase{"x/c", nullptr},
                                         PathCase{"/b", nullptr}, PathCase{"b/", nullptr},
                                         PathCase{"b//c", nullptr}, PathCase{"b/c/e", nullptr}));

// Lookups on an empty handle give another empty handle or a null pointer, so a chain of them needs
// one check at its end. SetText creates no node and returns null.
TEST(XmlNodeTest, EmptyHandleFindsAndChangesNothing) {
  CXmlNode empty;
  EXPECT_TRUE(empty.ChildByName("a").IsEmpty());
  EXPECT_TRUE(empty.ChildByPath("a/b").IsEmpty());
  EXPECT_TRUE(empty.ChildByPath("").IsEmpty());
  EXPECT_TRUE(empty.Child(0).IsEmpty());
  EXPECT_EQ(empty.FirstText(), nullptr);
  EXPECT_EQ(empty.AttributeValue("a"), nullptr);
  EXPECT_EQ(empty.SetText("x"), nullptr);
  EXPECT_EQ(empty.ChildCount(), 0U);
}

TEST(XmlNodeTest, SetTextReplacesTheFirstTextOrAddsOne) {
  auto root = CXmlNode::Parse("<r><a>old<x/>second</a><b><x/></b></r>");
  auto a = root.ChildByName("a");
  EXPECT_EQ(*a.SetText("new&"), "new&");
  EXPECT_EQ(a.Texts().size(), 2U);
  auto b = root.ChildByName("b");
  // Element b has a child but no text, so the new text goes behind the existing content.
  b.SetText("added");
  EXPECT_EQ(root.ToXmlText(), "<r><a>new&amp;<x/>second</a><b><x/>added</b></r>");
}

// A handle is a counted reference, and a const one does not protect the node: text set through one
// handle shows through the other, and the tree under the const root changes with it.
TEST(XmlNodeTest, CopiesShareOneNode) {
  const auto root = CXmlNode::Parse("<r><a>1</a></r>");
  auto first = root.ChildByName("a");
  auto second = root.ChildByPath("A");
  EXPECT_EQ(first.UseCount(), 3);  // the parent's, and two handles
  second.SetText("2");
  EXPECT_EQ(*first.FirstText(), "2");
  second.ReleaseNode();
  EXPECT_TRUE(second.IsEmpty());
  EXPECT_EQ(first.UseCount(), 2);
}

// Releasing the root lets its tree go but not a, which a handle still holds; a's parent link is
// cleared. What hangs below a stays joined to it, so b still finds its parent.
TEST(XmlNodeTest, HeldChildSurvivesItsTreeDetached) {
  auto root = CXmlNode::Parse("<r><a k='v'>1<b/></a><c/></r>");
  const auto a = root.ChildByName("a");
  const auto b = a.ChildByName("b");
  root.ReleaseNode();
  EXPECT_TRUE(a.Parent().IsEmpty());
  EXPECT_EQ(a.UseCount(), 1);
  EXPECT_EQ(a.ToXmlText(), "<a k=\"v\">1<b/></a>");
  EXPECT_EQ(b.Parent().Name(), "a");
}

struct DecodeCase {
  const char* text;
  const char* decoded;  // nullptr: none
};

class XmlDecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(XmlDecodeTest, DecodesFiveEntitiesAndSmallReferences) {
  const auto decoded = CXmlNode::DecodeEntities(GetParam().text);
  if (GetParam().decoded) {
    ASSERT_TRUE(decoded.has_value()) << GetParam().text;
    EXPECT_EQ(*decoded, GetParam().decoded);
  } else {
    EXPECT_FALSE(decoded.has_value()) << GetParam().text;
  }
}

// A numeric reference stands for one byte, so 255 is the largest and gives \xFF, not a two-byte
// UTF-8 form. The twenty-digit number would overflow a 64-bit integer and has to be refused, not
// wrapped.
INSTANTIATE_TEST_SUITE_P(
    Texts, XmlDecodeTest,
    testing::Values(DecodeCase{"a&amp;b&lt;&gt;&quot;&apos;", "a&b<>\"'"}, DecodeCase{"&AMP;&Lt;", "&<"},
                    DecodeCase{"&#65;&#x42;&#xff;&#255;", "AB\xFF\xFF"}, DecodeCase{"", ""},
                    DecodeCase{"\xE2\x82", "\xE2\x82"}, DecodeCase{"&#256;", nullptr},
                    DecodeCase{"&#99999999999999999999;", nullptr}, DecodeCase{"&#xZ;", nullptr},
                    DecodeCase{"&#1a;", nullptr}, DecodeCase{"&#;", nullptr}, DecodeCase{"&#x;", nullptr},
                    DecodeCase{"&#65", nullptr}, DecodeCase{"&amp", nullptr}, DecodeCase{"&nbsp;", nullptr},
                    DecodeCase{"&", nullptr}, DecodeCase{"&#", nullptr}));

TEST(XmlEncodeTest, EscapesSpecialsAndKeepsWholeCharacters) {
  EXPECT_EQ(CXmlNode::EncodeEntities("&<>\"'"), "&amp;&lt;&gt;&quot;&apos;");
  EXPECT_EQ(CXmlNode::EncodeEntities("\xC3\xA9\xF0\x9F\x98\x80"), "\xC3\xA9\xF0\x9F\x98\x80");
  EXPECT_EQ(CXmlNode::EncodeEntities("caf\xE9 ok"), "caf\xE9 ok");
}

// A first byte whose character the end of the text cuts short becomes '_', one byte for one.
TEST(XmlEncodeTest, CharacterCutByTheEndBecomesUnderscore) {
  // Only the count of bytes left decides. In the third row one byte follows where two are due, so
  // the first byte is replaced and the z stays; in the test above, \xE9 has three bytes behind it
  // and passes unchanged.
  for (const auto& [text, encoded] : {std::pair{"ab\xE2\x82", "ab_\x82"}, std::pair{"\xF0", "_"},
                                      std::pair{"x\xE2z", "x_z"}, std::pair{"\xC3", "_"}}) {
    const std::vector<char> exact(text, text + std::char_traits<char>::length(text));
    EXPECT_EQ(CXmlNode::EncodeEntities(std::string_view(exact.data(), exact.size())), encoded);
  }
  auto a = CXmlNode::Parse("<a/>");
  a.SetText("x\xE2\x82");
  // The end that counts is that of the text itself; measured on the whole output, the end tag
  // would seem to supply the missing byte.
  EXPECT_EQ(a.ToXmlText(), "<a>x_\x82</a>");
}

}  // namespace
}  // namespace quorix
