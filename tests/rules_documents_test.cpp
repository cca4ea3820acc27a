// The rules documents are read back with readers written here, independent of
// the code that builds them.
#include "core/formats/rules_documents.h"
#include "tests/support/ascii_case.h"
#include "tests/support/little_endian.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace acesup {
namespace {

using Bytes = std::vector<uint8_t>;

// Throws instead of recording a test failure, because the readers below return values and also run
// while the fixture is being constructed, where a fatal assertion could not stop them.
[[noreturn]] void malformed(const std::string& what, size_t where)
{
    throw std::runtime_error(what + " at byte " + std::to_string(where));
}

using bytes::get16;
using bytes::get32;

// ---------------------------------------------------------------------------
// A small Windows Write reader.

constexpr size_t Page = 128;

// A half-open range of file positions. The file stores just the end of a run; begin is filled in
// from the end of the run before it.
struct TextRun {
    uint32_t begin;
    uint32_t end;
    Bytes properties;  // the stored prefix; empty for the defaults
};

// The page members are page numbers, so they are multiplied by 128 to get byte offsets. Character
// runs lie in pages charPage up to paragraphPage, paragraph runs from there up to fontPage.
struct WriteFile {
    uint32_t endOfText = 0;
    size_t charPage = 0;
    size_t paragraphPage = 0;
    size_t fontPage = 0;
    size_t pageCount = 0;
    std::string text;
    std::vector<TextRun> charRuns;
    std::vector<TextRun> paragraphRuns;
};

// Reads the runs of pages [firstPage, endPage); they must cover the text from
// its start to its end in order, without gap or overlap.
std::vector<TextRun> readRuns(const Bytes& doc, size_t firstPage, size_t endPage, uint32_t endOfText)
{
    std::vector<TextRun> runs;
    // Text positions count from the start of the file, and the header fills the first 128 bytes,
    // so the first run must begin at 128.
    uint32_t position = 128;
    for (size_t page = firstPage; page < endPage; ++page) {
        const size_t base = page * Page;
        // A page repeats, in its first four bytes, the position where its runs begin. Comparing it
        // with the last limit catches a page that is missing or out of order.
        if (get32(doc, base) != position)
            malformed("page does not start where the previous one ended", base);
        const size_t count = doc[base + Page - 1];
        // A page holds the four-byte start, six bytes per run, the property records, and the run
        // count in its last byte. Twenty entries end at byte 124 and fit below byte 127;
        // twenty-one would end at 130.
        if (count == 0 || 4 + 6 * count > Page - 1)
            malformed("bad run count", base + Page - 1);
        for (size_t i = 0; i < count; ++i) {
            const size_t entry = base + 4 + 6 * i;
            const uint32_t limit = get32(doc, entry);
            const uint16_t offset = get16(doc, entry + 4);
            // The limit must be strictly greater than the position, so an empty run is refused as
            // well as one that goes backwards.
            if (limit <= position || limit > endOfText)
                malformed("run limit out of order", entry);
            Bytes properties;
            // The offset 0xFFFF marks a run without a record: its properties stay empty, which
            // stands for the defaults.
            if (offset != 0xFFFF) {
                // Offsets count from the first entry, not from the start of the page. With two
                // entries the lowest offset allowed is 12, which is byte 16 of the page.
                const size_t record = base + 4 + offset;
                if (offset < 6 * count || record >= base + Page - 1)
                    malformed("record offset outside the record area", entry + 4);
                const size_t length = doc[record];
                // The first byte of a record is its length, and that many property bytes follow. A
                // record at byte 120 may hold six of them, ending just before the count at byte
                // 127; seven would overlap it.
                if (record + 1 + length > base + Page - 1)
                    malformed("record runs into the run count", record);
                properties.assign(doc.begin() + long(record + 1), doc.begin() + long(record + 1 + length));
            }
            runs.push_back({position, limit, properties});
            position = limit;
        }
    }
    // The limits were already kept from passing the end of the text, so what is left to catch here
    // is runs that stop short of it.
    if (position != endOfText)
        malformed("runs end before the end of text", endPage * Page);
    return runs;
}

// Parses the header first, then the text, then both run tables, and throws at the first
// inconsistency. The size check comes before the header reads, since those need a full first page.
WriteFile readWrite(const Bytes& doc)
{
    if (doc.size() < Page || doc.size() % Page != 0)
        malformed("file is not whole pages", doc.size());
    WriteFile f;
    f.endOfText = get32(doc, 14);
    // Rounds up to the first page after the text: an end at 128 gives page 1, an end at 129 gives
    // page 2.
    f.charPage = (f.endOfText + 127) / 128;
    f.paragraphPage = get16(doc, 18);
    f.fontPage = get16(doc, 28);
    f.pageCount = get16(doc, 96);
    // The comparisons between page numbers are strict because both run tables need at least one
    // page of their own.
    if (f.endOfText < 128 || f.charPage >= f.paragraphPage || f.paragraphPage >= f.fontPage ||
        f.pageCount * Page != doc.size())
        malformed("page numbers out of order", 14);
    f.text.assign(doc.begin() + 128, doc.begin() + long(f.endOfText));
    f.charRuns = readRuns(doc, f.charPage, f.paragraphPage, f.endOfText);
    f.paragraphRuns = readRuns(doc, f.paragraphPage, f.fontPage, f.endOfText);
    return f;
}

// The text leaves out the CR LF but the range includes it, so neighbouring paragraphs touch and an
// empty paragraph still takes up two positions.
struct Paragraph {
    uint32_t begin;  // text positions, counted like the run limits
    uint32_t end;    // just after its CR LF
    std::string text;
};

// Splits at CR LF. "A", CR LF, CR LF gives "A" at 128 to 131 and an empty paragraph at 131 to 133.
// Empty text gives no paragraphs; text after the last CR LF throws.
std::vector<Paragraph> paragraphsOf(const std::string& text)
{
    std::vector<Paragraph> paragraphs;
    size_t start = 0;
    while (start < text.size()) {
        const size_t cr = text.find("\r\n", start);
        if (cr == std::string::npos)
            malformed("last paragraph without CR LF", 128 + start);
        paragraphs.push_back({uint32_t(128 + start), uint32_t(128 + cr + 2), text.substr(start, cr - start)});
        start = cr + 2;
    }
    return paragraphs;
}

// Compared with whole paragraphs, so a numbered step is not taken for a heading although both
// begin with a number. New heading wording must be entered here too.
const std::set<std::string> WriteHeadings = {
    "How to play Aces Up Solitaire", "1. Dealing your cards",
    "2. Playing through the deck", "3. Winning the game"};

// The members are initialised in the order they are declared, and each needs the one before it:
// the bytes, the parsed file, then its paragraphs. A document that cannot be parsed throws here
// and fails the tests of this fixture before their bodies run.
class RulesWriteDocumentTest : public ::testing::Test {
protected:
    const Bytes& doc = RulesWriteDocument();
    WriteFile file = readWrite(doc);
    std::vector<Paragraph> paragraphs = paragraphsOf(file.text);

    // Takes a file position, as the runs do, not an index into the text. The CR LF that ends a
    // heading counts as part of it.
    bool isHeading(uint32_t position) const
    {
        for (const Paragraph& p : paragraphs)
            if (position >= p.begin && position < p.end)
                return WriteHeadings.count(p.text) == 1;
        ADD_FAILURE() << "position " << position << " outside every paragraph";
        return false;
    }
};

TEST_F(RulesWriteDocumentTest, HeaderFieldsFollowFromTheTextLength)
{
    EXPECT_EQ(get16(doc, 0), 0xBE31);
    EXPECT_EQ(get16(doc, 2), 0);
    EXPECT_EQ(get16(doc, 4), 0xAB00);
    EXPECT_EQ(file.endOfText, 128 + file.text.size());
    // The font page was itself read from byte 28, so this loop ties the words at 20 to 26 to that
    // value.
    for (size_t field : {20, 22, 24, 26, 28})
        EXPECT_EQ(get16(doc, field), file.fontPage) << "field at byte " << field;
    // The font table takes exactly one page, and it is the last.
    EXPECT_EQ(file.pageCount, file.fontPage + 1);
    EXPECT_EQ(doc.size(), file.pageCount * 128);
    for (size_t at : {6, 8, 10, 12})
        EXPECT_EQ(get16(doc, at), 0) << "reserved word at byte " << at;
    // The gap between this loop and the next is the word at byte 96, which holds the page count.
    for (size_t at = 30; at < 96; ++at)
        EXPECT_EQ(doc[at], 0) << "reserved byte " << at;
    for (size_t at = 98; at < 128; ++at)
        EXPECT_EQ(doc[at], 0) << "reserved byte " << at;
    // Runs to the next page boundary, and not at all when the text ends exactly on one.
    for (size_t at = file.endOfText; at < file.charPage * 128; ++at)
        EXPECT_EQ(doc[at], 0) << "padding byte " << at;
}

TEST_F(RulesWriteDocumentTest, TextIsParagraphsOfEightBitTextWithCrLf)
{
    for (size_t i = 0; i < file.text.size(); ++i) {
        const char c = file.text[i];
        EXPECT_NE(c, '\t') << "tab at text byte " << i;
        EXPECT_NE(c, '\0') << "zero at text byte " << i;
        // Looking one past a CR is valid even at the last character, since a std::string yields a
        // zero there; a closing bare CR therefore fails the comparison.
        if (c == '\r') {
            EXPECT_EQ(file.text[i + 1], '\n') << "bare CR at text byte " << i;
        }
        if (c == '\n') {
            EXPECT_TRUE(i > 0 && file.text[i - 1] == '\r') << "bare LF at text byte " << i;
        }
    }
    ASSERT_GE(paragraphs.size(), 4u);
    EXPECT_EQ(paragraphs[0].text, "How to play Aces Up Solitaire");
    EXPECT_TRUE(paragraphs[1].text.empty());
    EXPECT_GT(paragraphs[2].text.size(), 40u) << "introduction";
}

// Headings "1. ..." to "3. ..." in order, each followed by its numbered steps
// with an empty paragraph after the heading and after every step.
TEST_F(RulesWriteDocumentTest, SectionsHoldTheirNumberedSteps)
{
    const std::vector<std::string> headings = {
        "1. Dealing your cards", "2. Playing through the deck", "3. Winning the game"};
    const std::vector<size_t> stepCounts = {3, 4, 3};
    // Paragraphs 0 to 2 are the title, an empty one and the introduction. From here on, i stands
    // on the empty paragraph before the next heading or step, and moves by two.
    size_t i = 3;
    for (size_t s = 0; s < headings.size(); ++s) {
        ASSERT_LT(i + 1, paragraphs.size());
        EXPECT_TRUE(paragraphs[i].text.empty()) << "paragraph " << i;
        EXPECT_EQ(paragraphs[i + 1].text, headings[s]);
        i += 2;
        for (size_t step = 1; step <= stepCounts[s]; ++step) {
            ASSERT_LT(i + 1, paragraphs.size());
            EXPECT_TRUE(paragraphs[i].text.empty()) << "paragraph " << i;
            const std::string number = std::to_string(step) + ". ";
            EXPECT_EQ(paragraphs[i + 1].text.substr(0, number.size()), number) << "paragraph " << i + 1;
            EXPECT_GT(paragraphs[i + 1].text.size(), number.size() + 10);
            i += 2;
        }
    }
    // Three headings and ten steps make 13 pairs, so i ends at 3 + 26 = 29. One empty paragraph
    // must remain there, 30 in all.
    ASSERT_EQ(i + 1, paragraphs.size());
    EXPECT_TRUE(paragraphs[i].text.empty());
}

TEST_F(RulesWriteDocumentTest, TitleAndHeadingsAloneAreBoldAt14Points)
{
    // The size is stored in half points, so 28 is 14 points and 20 is 10. In the second property
    // byte the lowest bit is bold and the upper six bits are the font number. The length is
    // asserted first because the checks below index up to byte 2.
    for (const TextRun& run : file.charRuns) {
        ASSERT_GE(run.properties.size(), 3u) << "run from " << run.begin;
        const bool heading = isHeading(run.begin);
        // Tests the whole run, not just its start, so that a run reaching from a heading into
        // plain text is caught.
        for (uint32_t at = run.begin; at < run.end; ++at)
            ASSERT_EQ(isHeading(at), heading) << "run from " << run.begin << " mixes at " << at;
        EXPECT_EQ(run.properties[1] & 1, heading ? 1 : 0) << "bold, run from " << run.begin;
        EXPECT_EQ(run.properties[1] >> 2, 0) << "font number, run from " << run.begin;
        EXPECT_EQ(run.properties[2], heading ? 28 : 20) << "size, run from " << run.begin;
    }
    // One bold run for the title and one for each of the three headings; a heading split over two
    // runs would make the count differ.
    size_t boldRuns = 0;
    for (const TextRun& run : file.charRuns)
        boldRuns += run.properties[1] & 1;
    EXPECT_EQ(boldRuns, 4u);
}

TEST_F(RulesWriteDocumentTest, ParagraphRunsEndWithParagraphsAndCentreHeadings)
{
    // A paragraph run may span several paragraphs, but it has to stop where one of them ends, so
    // its limit is looked up among these positions.
    std::set<uint32_t> paragraphEnds;
    for (const Paragraph& p : paragraphs)
        paragraphEnds.insert(p.end);
    size_t centred = 0;
    for (const TextRun& run : file.paragraphRuns) {
        EXPECT_EQ(paragraphEnds.count(run.end), 1u) << "run ends inside a paragraph at " << run.end;
        if (!run.properties.empty()) {
            EXPECT_EQ(run.properties[0], 60) << "run from " << run.begin;
        }
        // A record may be cut short, leaving the rest at the defaults. Fewer than two bytes
        // therefore means not centred, and the size is tested before the byte is read.
        const bool isCentred = run.properties.size() >= 2 && run.properties[1] == 1;
        if (run.properties.size() >= 2) {
            EXPECT_LE(run.properties[1], 1) << "justification, run from " << run.begin;
        }
        const bool heading = isHeading(run.begin);
        for (uint32_t at = run.begin; at < run.end; ++at)
            ASSERT_EQ(isHeading(at), heading) << "run from " << run.begin << " mixes at " << at;
        EXPECT_EQ(isCentred, heading) << "run from " << run.begin;
        centred += isCentred;
    }
    EXPECT_EQ(centred, 4u);
}

TEST_F(RulesWriteDocumentTest, FontTableNamesArialWithoutSerifs)
{
    const size_t base = file.fontPage * 128;
    EXPECT_EQ(get16(doc, base), 1);
    EXPECT_EQ(get16(doc, base + 2), 7);
    EXPECT_EQ(doc[base + 4], 0x20);
    // The explicit length 6 keeps the terminating zero in the comparison; built from the literal
    // alone, the string would stop before it. The name fills bytes 5 to 10, so the closing word
    // comes at 11.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&doc[base + 5]), 6), std::string("Arial\0", 6));
    EXPECT_EQ(get16(doc, base + 11), 0) << "end of the table";
}

// ---------------------------------------------------------------------------
// A small HTML tokenizer.

struct Token {
    enum Kind { Start, End, Text } kind;
    std::string name;  // tag name, lower case; the text for Text
    // Keyed by name, so the order of attributes in a tag does not matter.
    std::map<std::string, std::string> attributes;
};

// Turns the page into a flat list of tags and texts. Text is trimmed at both ends and dropped when
// only blanks and line ends remain, so the line layout between tags has no effect on the walk
// below.
std::vector<Token> tokenize(const std::string& html)
{
    std::vector<Token> tokens;
    size_t at = 0;
    while (at < html.size()) {
        if (html[at] != '<') {
            // With no further tag, find gives npos, and min turns that into the end of the page.
            const size_t next = std::min(html.find('<', at), html.size());
            std::string text = html.substr(at, next - at);
            const size_t first = text.find_first_not_of(" \r\n");
            if (first != std::string::npos)
                tokens.push_back({Token::Text, text.substr(first, text.find_last_not_of(" \r\n") - first + 1), {}});
            at = next;
            continue;
        }
        const size_t close = html.find('>', at);
        if (close == std::string::npos)
            malformed("unclosed tag", at);
        std::string inside = html.substr(at + 1, close - at - 1);
        Token token{Token::Start, "", {}};
        if (!inside.empty() && inside[0] == '/') {
            token.kind = Token::End;
            inside.erase(0, 1);
        }
        size_t pos = inside.find(' ');
        // The name keeps the case it has in the page, so an upper-case tag will not match the
        // lower-case names the walker asks for.
        token.name = inside.substr(0, pos);
        // For a href="#x" the blank is at 1, the equals sign at 6 and the closing quote at 10,
        // giving the key href and the value #x. The search resumes at the closing quote, so blanks
        // inside a value do no harm.
        while (pos != std::string::npos) {
            const size_t eq = inside.find("=\"", pos);
            // Passes npos on, so the one test below covers both a missing equals sign and a
            // missing closing quote.
            const size_t quote = eq == std::string::npos ? eq : inside.find('"', eq + 2);
            if (quote == std::string::npos)
                malformed("bad attribute", at);
            token.attributes[inside.substr(pos + 1, eq - pos - 1)] = inside.substr(eq + 2, quote - eq - 2);
            pos = inside.find(' ', quote);
        }
        tokens.push_back(token);
        at = close + 1;
    }
    return tokens;
}

// A cursor over the tokens. The start, end and text calls consume one token or throw, so they must
// be made in page order; atStart and done look without consuming.
class TokenWalker {
public:
    explicit TokenWalker(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    // The attribute names must match the given set exactly, so a surplus one throws just like a
    // missing one; by default none are allowed. The returned reference points into the walker and
    // lives no longer than it.
    const Token& start(const std::string& name, const std::set<std::string>& attributes = {})
    {
        const Token& t = next(Token::Start, name);
        std::set<std::string> present;
        for (const auto& [key, value] : t.attributes)
            present.insert(key);
        if (present != attributes)
            fail("unexpected attributes on <" + name + ">");
        return t;
    }
    void end(const std::string& name) { next(Token::End, name); }
    std::string text() { return next(Token::Text, "").name; }
    void text(const std::string& expected)
    {
        if (text() != expected)
            fail("text differs from \"" + expected + "\"");
    }
    bool atStart(const std::string& name) const
    {
        return at_ < tokens_.size() && tokens_[at_].kind == Token::Start && tokens_[at_].name == name;
    }
    bool done() const { return at_ == tokens_.size(); }

private:
    const Token& next(Token::Kind kind, const std::string& name)
    {
        if (at_ >= tokens_.size())
            fail("page ends early");
        const Token& t = tokens_[at_];
        // For a text token the name holds the text itself, so only the kind is compared here;
        // checking the wording is left to the caller.
        if (t.kind != kind || (kind != Token::Text && t.name != name))
            fail("expected " + std::string(kind == Token::End ? "</" : "<") + name + ">, found \"" + t.name + "\"");
        // Moves on only after a match, so a mismatch found above is reported with the index of the
        // offending token.
        ++at_;
        return t;
    }
    [[noreturn]] void fail(const std::string& what) const
    {
        throw std::runtime_error(what + " at token " + std::to_string(at_));
    }

    std::vector<Token> tokens_;
    size_t at_ = 0;
};

struct HtmlSection {
    std::string id;
    std::string heading;
    std::vector<std::string> steps;
};

struct HtmlPage {
    std::vector<std::pair<std::string, std::string>> links;  // href, text
    std::string introduction;
    std::vector<HtmlSection> sections;
};

// Walks the page's whole element sequence; throws at the first difference.
HtmlPage readHtml(const std::string& html)
{
    // Repeated elements are read with loops that accept any number of them, leaving the counts to
    // the tests; the rest of the structure is fixed here.
    TokenWalker w(tokenize(html));
    HtmlPage page;
    w.start("html");
    w.start("head");
    w.start("title");
    w.text("Quorlane Aces Up Help");
    w.end("title");
    w.end("head");
    w.start("body");
    w.start("center");
    w.start("h1");
    w.text("Aces Up Solitaire Rules");
    w.end("h1");
    w.end("center");
    w.start("p");
    w.start("ul");
    while (w.atStart("li")) {
        w.start("li");
        const std::string href = w.start("a", {"href"}).attributes.at("href");
        page.links.emplace_back(href, w.text());
        w.end("a");
        w.end("li");
    }
    w.end("ul");
    w.end("p");
    w.start("p");
    page.introduction = w.text();
    w.end("p");
    // The introduction and the sections all open with a p tag, so the introduction must be
    // consumed before this loop. It ends at the closing body tag.
    while (w.atStart("p")) {
        w.start("p");
        HtmlSection section;
        section.id = w.start("h1", {"id"}).attributes.at("id");
        section.heading = w.text();
        w.end("h1");
        w.start("br");
        w.start("ol");
        while (w.atStart("li")) {
            w.start("li");
            section.steps.push_back(w.text());
            w.end("li");
        }
        w.end("ol");
        w.end("p");
        page.sections.push_back(section);
    }
    w.end("body");
    w.end("html");
    // A final line end is no obstacle, since blank text yields no token.
    if (!w.done())
        throw std::runtime_error("content after </html>");
    return page;
}

std::string htmlText()
{
    const Bytes& page = RulesHtmlPage();
    return std::string(page.begin(), page.end());
}

TEST(RulesHtmlPageTest, ElementsLinksAndStepsAreInPlace)
{
    const HtmlPage page = readHtml(htmlText());
    using Link = std::pair<std::string, std::string>;
    EXPECT_EQ(page.links, (std::vector<Link>{{"#dealing", "Dealing Your Cards"},
                                             {"#playing", "Playing Through the Deck"},
                                             {"#winning", "Winning the Game"}}));
    EXPECT_GT(page.introduction.size(), 40u);
    ASSERT_EQ(page.sections.size(), 3u);
    // The same step counts as in the Write document.
    const std::vector<size_t> stepCounts = {3, 4, 3};
    for (size_t s = 0; s < 3; ++s) {
        // Each link leads to the section it names.
        EXPECT_EQ("#" + page.sections[s].id, page.links[s].first);
        EXPECT_EQ(page.sections[s].heading, page.links[s].second);
        EXPECT_EQ(page.sections[s].steps.size(), stepCounts[s]) << page.sections[s].id;
        for (const std::string& step : page.sections[s].steps)
            EXPECT_GT(step.size(), 10u) << page.sections[s].id;
    }
}

TEST(RulesHtmlPageTest, IsPlainAsciiWithCrLfLineEnds)
{
    const std::string html = htmlText();
    // Asserted so that the subtraction below cannot wrap around on a very short page.
    ASSERT_GE(html.size(), 2u);
    EXPECT_EQ(html.substr(html.size() - 2), "\r\n");
    for (size_t i = 0; i < html.size(); ++i) {
        const auto c = static_cast<unsigned char>(html[i]);
        ASSERT_TRUE(c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7F)) << "byte " << i;
        if (c == '\r') {
            ASSERT_EQ(html[i + 1], '\n') << "bare CR at byte " << i;
        }
        if (c == '\n') {
            ASSERT_EQ(html[i - 1], '\r') << "bare LF at byte " << i;
        }
    }
    // Lowered first so that tags in capitals are found too. Barring the ampersand keeps out
    // character entities, which the tokenizer would not decode.
    const std::string lower = lowerAscii(html);
    for (const char* banned : {"<style", "style=", "<script", "<img", "charset", "<meta", "&"})
        EXPECT_EQ(lower.find(banned), std::string::npos) << banned;
}

// Both documents tell the same rules.
TEST(RulesDocumentsTest, WriteStepsMatchThePageSteps)
{
    const HtmlPage page = readHtml(htmlText());
    const std::vector<Paragraph> paragraphs = paragraphsOf(readWrite(RulesWriteDocument()).text);
    EXPECT_EQ(paragraphs.at(2).text, page.introduction);
    std::vector<std::string> writeSteps;
    // Index 4 is the first heading, after the title, the introduction and the empty paragraph
    // behind each. Headings and empty paragraphs are skipped, and the step number is cut off, so
    // "2. Deal" would become "Deal", because the page leaves numbering to its ol lists.
    for (size_t i = 4; i < paragraphs.size(); ++i) {
        const std::string& t = paragraphs[i].text;
        if (!t.empty() && WriteHeadings.count(t) == 0)
            writeSteps.push_back(t.substr(t.find(". ") + 2));
    }
    std::vector<std::string> pageSteps;
    for (const HtmlSection& section : page.sections)
        pageSteps.insert(pageSteps.end(), section.steps.begin(), section.steps.end());
    EXPECT_EQ(writeSteps, pageSteps);
}

// The 64-bit FNV-1a hash: each byte is mixed in by xor before the multiplication, and the order
// matters. Overflow wraps modulo 2^64, as unsigned arithmetic guarantees.
uint64_t fnv1a(const Bytes& bytes)
{
    uint64_t hash = 0xcbf29ce484222325ull;
    for (uint8_t b : bytes) {
        hash ^= b;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// Pins the shipped bytes: a change to the wording or the layout must be
// deliberate, and then these values are updated with it.
TEST(RulesDocumentsTest, BytesAreUnchanged)
{
    // Two calls must return the same object, not equal copies.
    EXPECT_EQ(&RulesWriteDocument(), &RulesWriteDocument());
    // 2432 bytes are 19 pages of 128, so a new size pinned here must again be a multiple of 128.
    EXPECT_EQ(RulesWriteDocument().size(), 2432u);
    EXPECT_EQ(fnv1a(RulesWriteDocument()), 5130026285841218228ull);
    EXPECT_EQ(RulesHtmlPage().size(), 2209u);
    EXPECT_EQ(fnv1a(RulesHtmlPage()), 421393033360036446ull);
}

}  // namespace
}  // namespace acesup
