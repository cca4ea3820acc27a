/*
 * Turns one shared set of rules into two byte buffers, a paged Write document and an HTML page,
 * each built on first use and then kept. For the Write document, the text goes in after a blank
 * header page while runs of equal formatting are collected. PropertyPage then packs those runs
 * into 128-byte pages, characters first and paragraphs next, and a font page closes the document.
 * The header is filled last, because the page numbers it holds are known only once the other parts
 * are in place.
 */
#include "core/formats/rules_documents.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace acesup {

namespace {

// ---------------------------------------------------------------------------
// The rules text, shared by both documents so that they never disagree.

struct RulesSection {
    std::string_view anchor;       // HTML anchor name
    std::string_view htmlHeading;  // heading and link text in the page
    // The number is typed by hand, so a section added in the middle means renumbering those after
    // it.
    std::string_view writeHeading; // numbered heading in the Write document
    std::vector<std::string_view> steps;
};

constexpr std::string_view WriteTitle = "How to play Aces Up Solitaire";
constexpr std::string_view HtmlTitle = "Quorlane Aces Up Help";
constexpr std::string_view HtmlTopHeading = "Aces Up Solitaire Rules";

constexpr std::string_view Introduction =
    "Aces Up is a patience game for one player with a single deck of 52 cards. "
    "The aim is to clear away every card except the four aces, which rank "
    "highest of all. You play with the mouse or with the keyboard, and the "
    "game keeps the score for you.";

const std::vector<RulesSection>& rulesSections()
{
    // The views point at string literals, which last as long as the program, so the sections need
    // no copies.
    static const std::vector<RulesSection> sections = {
        {"dealing", "Dealing Your Cards", "1. Dealing your cards",
         {"The deck is shuffled and four cards are dealt face up, one onto each "
          "of the four piles A, B, C and D.",
          "The other 48 cards lie face down as the stock. Each deal from the "
          "stock puts four more cards face up, one onto each pile, on top of "
          "the cards already there.",
          "You may deal whenever you like: click the stock or press the space "
          "bar. Once the stock is empty, no more cards can be dealt."}},
        {"playing", "Playing Through the Deck", "2. Playing through the deck",
         {"Only the top card of a pile can be played. When another pile shows a "
          "higher card of the same suit on top, the lower card may be "
          "discarded. Aces rank highest, so an ace is never discarded. Click "
          "the card with the left mouse button, or press the key of its pile, "
          "a to d, to discard it.",
          "When a pile is empty, you may move the top card of any other pile "
          "into it. Click the card with the right mouse button, or press the "
          "key of its pile as a capital letter, A to D. Moving an ace into an "
          "empty pile often frees the cards under it.",
          "To see a covered card, hold down the Ctrl key while you click on it.",
          "When no card can be discarded or moved, deal four more cards from "
          "the stock and play on."}},
        {"winning", "Winning the Game", "3. Winning the game",
         {"The game is over when the stock is empty and no card can be "
          "discarded or moved.",
          "You win when all 48 cards other than the four aces have been "
          "discarded, leaving one ace on each pile.",
          "Your score is the number of cards you discarded, out of 48."}},
    };
    return sections;
}

// ---------------------------------------------------------------------------
// Windows Write document.

constexpr size_t PageSize = 128;
constexpr uint32_t TextStart = 128;      // text follows the one-page header
// Bytes 0 to 3 take the page's first text position and byte 127 the entry count, which leaves 123
// for entries and records.
constexpr size_t PropertySpace = 123;    // bytes 4..126 of a property page

// Property bytes; the first byte of each record is the reserved byte.
const std::vector<uint8_t> HeadingChars = {1, 0x01, 28};   // bold, font 0, 14 pt
const std::vector<uint8_t> BodyChars = {1, 0x00, 20};      // regular, font 0, 10 pt
const std::vector<uint8_t> CentredParagraph = {60, 1};
const std::vector<uint8_t> DefaultProperties;              // 0xFFFF in the run entry

struct WriteParagraph {
    std::string text;
    bool heading;  // the title and the section headings
};

// Blank lines are paragraphs of their own in the body style. The present text gives 30 paragraphs:
// 4 before the first section, then 8, 10 and 8.
std::vector<WriteParagraph> writeParagraphs()
{
    std::vector<WriteParagraph> paragraphs;
    paragraphs.push_back({std::string(WriteTitle), true});
    paragraphs.push_back({"", false});
    paragraphs.push_back({std::string(Introduction), false});
    paragraphs.push_back({"", false});
    for (const RulesSection& section : rulesSections()) {
        paragraphs.push_back({std::string(section.writeHeading), true});
        paragraphs.push_back({"", false});
        int number = 1;
        for (std::string_view step : section.steps) {
            paragraphs.push_back({std::to_string(number++) + ". " + std::string(step), false});
            paragraphs.push_back({"", false});
        }
    }
    return paragraphs;
}

// A run of text with one set of properties: the text position just after it
// and its property bytes (empty for the defaults).
struct PropertyRun {
    uint32_t limit;
    std::vector<uint8_t> properties;
};

// Low byte first: 0xBE31 is stored as 0x31, 0xBE. Both bytes must exist already, as nothing here
// grows the vector.
void putU16(std::vector<uint8_t>& bytes, size_t at, uint16_t value)
{
    bytes[at] = uint8_t(value);
    bytes[at + 1] = uint8_t(value >> 8);
}

void putU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    putU16(bytes, at, uint16_t(value));
    putU16(bytes, at + 2, uint16_t(value >> 16));
}

// One 128-byte property page being filled: run entries grow from the front,
// records (shared by runs with equal properties) from the back.
class PropertyPage {
public:
    explicit PropertyPage(uint32_t firstPosition) : first_(firstPosition) {}

    // Returns false with the page unchanged when the run does not fit, so the caller can offer the
    // same run to a fresh page. An entry costs 6 bytes, a new record its properties and a length
    // byte. On the first paragraph page the centred record costs 3 once, so 20 runs fill it
    // exactly: 20 * 6 + 3 = 123.
    bool tryAdd(const PropertyRun& run)
    {
        size_t needed = 6;
        int record = -1;
        if (!run.properties.empty()) {
            record = findRecord(run.properties);
            if (record < 0)
                needed += 1 + run.properties.size();
        }
        if (used_ + needed > PropertySpace || entries_.size() == 255)
            return false;
        if (!run.properties.empty() && record < 0) {
            records_.push_back(run.properties);
            record = int(records_.size()) - 1;
        }
        entries_.push_back({run.limit, record});
        used_ += needed;
        return true;
    }

    bool empty() const { return entries_.empty(); }

    std::vector<uint8_t> bytes() const
    {
        std::vector<uint8_t> page(PageSize, 0);
        putU32(page, 0, first_);
        std::vector<uint16_t> offsets;
        // The records end just before the count byte, so the start is found by stepping back over
        // all of them; they are then written forwards in index order. With the 4-byte heading and
        // body records, at goes from 127 to 119. Offsets count from byte 4 of the page, so the two
        // are 115 and 119.
        size_t at = PageSize - 1;
        for (auto it = records_.rbegin(); it != records_.rend(); ++it)
            at -= 1 + it->size();
        for (const auto& record : records_) {
            offsets.push_back(uint16_t(at - 4));
            page[at] = uint8_t(record.size());
            std::copy(record.begin(), record.end(), page.begin() + std::ptrdiff_t(at + 1));
            at += 1 + record.size();
        }
        for (size_t i = 0; i < entries_.size(); ++i) {
            putU32(page, 4 + 6 * i, entries_[i].limit);
            const int record = entries_[i].record;
            putU16(page, 8 + 6 * i, record < 0 ? 0xFFFF : offsets[size_t(record)]);
        }
        page[PageSize - 1] = uint8_t(entries_.size());
        return page;
    }

private:
    struct Entry {
        uint32_t limit;
        int record;  // index into records_, -1 for the defaults
    };

    // Searches this page only: offsets cannot reach into another page, so each page carries its
    // own copy of a record.
    int findRecord(const std::vector<uint8_t>& properties) const
    {
        for (size_t i = 0; i < records_.size(); ++i)
            if (records_[i] == properties)
                return int(i);
        return -1;
    }

    uint32_t first_;
    std::vector<Entry> entries_;
    std::vector<std::vector<uint8_t>> records_;
    size_t used_ = 0;
};

// Appends as many pages as the runs need; each page starts where the last
// run of the previous one ended.
void appendPropertyPages(std::vector<uint8_t>& document, const std::vector<PropertyRun>& runs)
{
    uint32_t first = TextStart;
    size_t next = 0;
    while (next < runs.size()) {
        PropertyPage page(first);
        while (next < runs.size() && page.tryAdd(runs[next]))
            ++next;
        // A run that an empty page refuses would be refused by every later one, and the loop would
        // never end. It takes more than 116 property bytes to get here, since 6 + 1 + 116 = 123.
        if (page.empty())
            throw std::logic_error("property record larger than a page");
        const auto bytes = page.bytes();
        document.insert(document.end(), bytes.begin(), bytes.end());
        first = runs[next - 1].limit;
    }
}

// Neighbouring runs with equal properties become one.
void addRun(std::vector<PropertyRun>& runs, uint32_t limit, const std::vector<uint8_t>& properties)
{
    // Extending the last limit is enough because runs arrive in text order. The title and three
    // headings alternate with body text, so 30 paragraphs give 8 character runs.
    if (!runs.empty() && runs.back().properties == properties)
        runs.back().limit = limit;
    else
        runs.push_back({limit, properties});
}

void appendFontTable(std::vector<uint8_t>& document)
{
    std::vector<uint8_t> page(PageSize, 0);
    constexpr std::string_view name = "Arial";
    putU16(page, 0, 1);                          // one font
    // Counts the family byte, the name and its zero: 1 + 5 + 1 = 7 for Arial.
    putU16(page, 2, uint16_t(1 + name.size() + 1));
    page[4] = 0x20;                              // family: without serifs
    std::copy(name.begin(), name.end(), page.begin() + 5);
    // The zero after the name and the closing zero count are already there.
    document.insert(document.end(), page.begin(), page.end());
}

std::vector<uint8_t> buildWriteDocument()
{
    // With the header page in place from the start, the document's size is also the text position
    // of whatever is appended next.
    std::vector<uint8_t> document(PageSize, 0);
    std::vector<PropertyRun> charRuns;
    std::vector<PropertyRun> paragraphRuns;  // one per paragraph
    for (const WriteParagraph& paragraph : writeParagraphs()) {
        document.insert(document.end(), paragraph.text.begin(), paragraph.text.end());
        document.push_back('\r');
        document.push_back('\n');
        // Taken after the line end, so CR LF belongs to the paragraph's run. The 29-character
        // title ends at 128 + 29 + 2 = 159.
        const auto limit = uint32_t(document.size());
        addRun(charRuns, limit, paragraph.heading ? HeadingChars : BodyChars);
        // Added without addRun: equal neighbours must stay apart, since each limit marks the end
        // of one paragraph.
        paragraphRuns.push_back({limit, paragraph.heading ? CentredParagraph : DefaultProperties});
    }
    // Saved before the padding, so the header gets the true end of the text. The next line rounds
    // up to a whole page: 300 would become 384, and 384 would stay.
    const auto endOfText = uint32_t(document.size());
    document.resize((endOfText + PageSize - 1) / PageSize * PageSize, 0);

    appendPropertyPages(document, charRuns);
    // The size is a whole number of pages here, so the division gives the number of the page
    // appended next, with the header as page 0.
    const auto paragraphPage = uint16_t(document.size() / PageSize);
    appendPropertyPages(document, paragraphRuns);
    const auto fontPage = uint16_t(document.size() / PageSize);
    appendFontTable(document);

    putU16(document, 0, 0xBE31);  // Write, no embedded objects
    putU16(document, 4, 0xAB00);
    putU32(document, 14, endOfText);
    putU16(document, 18, paragraphPage);
    for (size_t field = 20; field <= 28; field += 2)  // no footnotes, sections or page table
        putU16(document, field, fontPage);
    putU16(document, 96, uint16_t(fontPage + 1));
    return document;
}

// ---------------------------------------------------------------------------
// HTML page.

std::vector<uint8_t> buildHtmlPage()
{
    std::string page;
    auto line = [&page](std::string_view text) {
        page += text;
        page += "\r\n";
    };
    // Parts are joined as they are, without escaping, so the shared rules text must stay free of <
    // and &. The temporary string lasts until line returns, and line has copied it into page by
    // then.
    auto joined = [](std::initializer_list<std::string_view> parts) {
        std::string s;
        for (std::string_view p : parts)
            s += p;
        return s;
    };
    line("<html>");
    line("<head>");
    line(joined({"<title>", HtmlTitle, "</title>"}));
    line("</head>");
    line("<body>");
    line("<center>");
    line(joined({"<h1>", HtmlTopHeading, "</h1>"}));
    line("</center>");
    line("<p>");
    line("<ul>");
    for (const RulesSection& section : rulesSections())
        line(joined({"<li><a href=\"#", section.anchor, "\">", section.htmlHeading, "</a></li>"}));
    line("</ul>");
    line("</p>");
    line(joined({"<p>", Introduction, "</p>"}));
    for (const RulesSection& section : rulesSections()) {
        line("<p>");
        line(joined({"<h1 id=\"", section.anchor, "\">", section.htmlHeading, "</h1>"}));
        line("<br>");
        line("<ol>");
        for (std::string_view step : section.steps)
            line(joined({"<li>", step, "</li>"}));
        line("</ol>");
        line("</p>");
    }
    line("</body>");
    line("</html>");
    return std::vector<uint8_t>(page.begin(), page.end());
}

}  // namespace

const std::vector<uint8_t>& RulesWriteDocument()
{
    // A local static is initialised once even if several threads make the first call, and the
    // reference stays valid until the program exits.
    static const std::vector<uint8_t> document = buildWriteDocument();
    return document;
}

const std::vector<uint8_t>& RulesHtmlPage()
{
    static const std::vector<uint8_t> page = buildHtmlPage();
    return page;
}

}  // namespace acesup
