// RTF reader. The bytes are parsed in one pass into a small model of paragraphs and tables (tables need
// all their rows before their grid is known), which is then laid into the QTextDocument. Every limit
// below exists so that hostile or broken input cannot recurse, loop or allocate without bound.
#include "platform/richtext/richtext.h"
#include "platform/richtext/rtfcommon.h"

#include <QBuffer>
#include <QColor>
#include <QImageReader>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace richtext {
namespace {

using detail::cp1252ToUnicode;

// Groups opened past this depth save no state; they are only counted in m_overflow and their
// closing braces are absorbed.
constexpr int kMaxGroupDepth = 1000;
// Nesting depth of tables; \itap is clamped to it and m_rowDefs holds one row definition per depth
// up to it.
constexpr int kMaxTableDepth = 8;
// When the rows of a table yield more distinct edges than this plus one, insertTable replaces them
// by this many equal columns.
constexpr int kMaxColumns = 63;
// A row keeps at most this many \cellx definitions; cellEnd appends the content of further cells
// to the row's last cell.
constexpr int kMaxCellsPerRow = 256;
// Once this many cells have been parsed, tables are turned off and their content continues as
// top-level paragraphs; the builder applies the same budget to the grid cells it creates.
constexpr qsizetype kMaxTableCells = 200000;
constexpr int kMaxTabs = 64;
// A longer control word is replaced by an empty word, which no keyword matches, so it is ignored
// while its parameter is still consumed.
constexpr int kMaxWordLength = 32;
// Largest width × height a picture may declare before it is dropped without decoding.
constexpr qint64 kMaxImagePixels = 40'000'000;
constexpr int kMaxTwips = 31680;  // 22 inches, the largest page Word accepts

// Clamping happens in long long before the narrowing, so a parameter beyond int's range ends at a
// bound instead of wrapping.
int clampInt(long long v, int lo, int hi) { return int(std::clamp<long long>(v, lo, hi)); }
// A 96 dpi pixel is 15 twips: 1440 twips (one inch) give 96 pixels.
double px(int twips) { return twips / kTwipsPerPixel; }

// Character state of the current group, saved and restored with the group. halfPoints 24 is 12
// points. The defaulted comparison lets emitText merge consecutive text with identical formatting
// into one run.
struct CharProps {
    int font = -1;  // -1: the default font
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool hidden = false;
    QTextCharFormat::UnderlineStyle underline = QTextCharFormat::NoUnderline;
    QFont::Capitalization caps = QFont::MixedCase;
    // Colour indexes are resolved by Builder::color, which treats 0 and any index outside the
    // table as no colour.
    int fg = 0;  // colour table index; 0 is "auto"
    int bg = 0;
    QTextCharFormat::VerticalAlignment valign = QTextCharFormat::AlignNormal;
    bool operator==(const CharProps&) const = default;
};

// Numbering of the older \pn kind (still written by rich-edit controls).
struct PnDef {
    bool on = false;
    QTextListFormat::Style style = QTextListFormat::ListDisc;
    int level = 0;
    int start = 1;
    QString before;
    QString after;
    bool operator==(const PnDef&) const = default;
};

struct TabStop {
    int pos = 0;
    QTextOption::TabType type = QTextOption::LeftTab;
};

// Indents (li, ri, fi), spacing before and after (sb, sa) and line spacing (sl) are in twips; a
// positive sl is a minimum height, a negative one an exact height, and with slmult a proportion
// where 240 is single spacing.
struct ParaProps {
    Qt::Alignment align = Qt::AlignLeft;
    int li = 0, ri = 0, fi = 0, sb = 0, sa = 0, sl = 0;
    bool slmult = false;
    std::vector<TabStop> tabs;
    bool pageBreakBefore = false;
    bool keep = false;
    // ls and ilvl pick a list override and its level; intbl marks a table paragraph at depth 1 and
    // itap gives the nesting depth, taking precedence in depth().
    int ls = 0, ilvl = 0;
    PnDef pn;
    bool intbl = false;
    int itap = 0;
};

// Where the bytes of the current group go; textByte dispatches on it. Because it is part of State,
// a destination set inside a group ends when the group closes, and Skip discards everything up to
// that point.
enum class Dest : unsigned char {
    Text,
    Skip,
    FontTable,
    ColorTable,
    ListTable,
    ListLevel,
    LevelText,
    ListOverride,
    Pict,
    FieldInst,
    Pn,
    PnBefore,
    PnAfter,
    Fallback,  // skipped until an alternative result group (\result, \shprslt, \ud) shows up
};

struct State {
    Dest dest = Dest::Text;
    CharProps chr;
    ParaProps para;
    int uc = 1;
    int field = -1;
    int href = -1;
    bool nestProps = false;
};

// A run either holds text, or, with image at 0 or above, a single object replacement character
// standing for that entry of images.
struct Run {
    QString text;
    CharProps chr;
    int href = -1;
    int image = -1;
};

struct Para {
    std::vector<Run> runs;
    ParaProps props;
    // The character format in force when the paragraph ended, used as the block's own character
    // format.
    CharProps mark;
    int listKey = 0;  // >0 list override and level, <0 a \pn run, 0 none
};

struct Table;
// Either a paragraph, or a table when table is set; the para member is left empty for table nodes.
struct Node {
    Para para;
    std::unique_ptr<Table> table;
};

// Width in twips, colour as an index into the colour table.
struct Border {
    int width = 0;
    QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_None;
    int color = 0;
};

// right is the cell's right edge in twips as given by \cellx; the merge flags mark the first and
// following cells of horizontal and vertical merges.
struct CellDef {
    int right = 0;
    bool hmergeFirst = false, hmerge = false, vmergeFirst = false, vmerge = false;
    int shade = 0;
    QTextCharFormat::VerticalAlignment valign = QTextCharFormat::AlignTop;
    Border border[4];  // top, left, bottom, right
};

// Properties given before a \cellx gather in pending until that \cellx copies them into cells.
// gaph and pad stay -1 when the row does not give them.
struct RowDef {
    std::vector<CellDef> cells;
    CellDef pending;
    int gaph = -1;
    int left = 0;
    int pad = -1;
    Qt::Alignment align = Qt::AlignLeft;
    bool header = false;
};

struct Cell {
    std::vector<Node> nodes;
};

// current is the cell being filled; cellEnd moves it into cells. In Table, open is the row being
// filled until rowEnd or closeTable moves it into rows.
struct Row {
    std::vector<Cell> cells;
    Cell current;
    RowDef def;
};

struct Table {
    std::vector<Row> rows;
    Row open;
};

// hexHigh holds a first hex digit waiting for its partner, -1 when none; picw/pich, goalw/goalh
// and the scales feed the size worked out in commitPicture.
struct Picture {
    QByteArray data;
    QByteArray format;
    int hexHigh = -1;
    int picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
};

// Width and height in pixels, already scaled and clamped.
struct Image {
    QByteArray data;
    QByteArray format;
    double width = 0, height = 0;
};

// nfc is the RTF number format code; text is the raw \leveltext content, its first character a
// length.
struct ListLevel {
    int nfc = 0;
    int start = 1;
    QString text;
};

struct ListDef {
    int id = 0;
    std::vector<ListLevel> levels;
};

struct FontEntry {
    QString name;
    // A code page from \fcharset or \cpg; symbol fonts bypass code page decoding.
    int codepage = 0;  // 0: the document's code page
    bool symbol = false;
};

enum class Kw {
    Unknown,
    Rtf,
    Ansicpg,
    Deff,
    Deftab,
    FontTable,
    ColorTable,
    SkipDest,
    ListTable,
    List,
    ListLevel,
    LevelText,
    LevelNumbers,
    LevelNfc,
    LevelStartAt,
    ListId,
    ListOverrideTable,
    ListOverride,
    Ls,
    Ilvl,
    Pict,
    Shppict,
    Nonshppict,
    Fallback,
    Result,
    Field,
    Fldinst,
    Fldrslt,
    Pn,
    PnLvlBlt,
    PnLvlBody,
    PnLvl,
    PnDec,
    PnUcLtr,
    PnLcLtr,
    PnUcRm,
    PnLcRm,
    PnStart,
    PnTxtB,
    PnTxtA,
    NestTableProps,
    Plain,
    F,
    Fs,
    B,
    I,
    Strike,
    V,
    Caps,
    Scaps,
    Ul,
    UlNone,
    UlDotted,
    UlDash,
    UlWave,
    Cf,
    Cb,
    Super,
    Sub,
    NoSuperSub,
    Up,
    Dn,
    Pard,
    Ql,
    Qr,
    Qc,
    Qj,
    Li,
    Ri,
    Fi,
    Sb,
    Sa,
    Sl,
    SlMult,
    Tx,
    Tqr,
    Tqc,
    Tqdec,
    PageBb,
    Keep,
    Intbl,
    Itap,
    Par,
    Sect,
    Page,
    Line,
    Tab,
    Char,
    U,
    Uc,
    Bin,
    Trowd,
    Trgaph,
    Trleft,
    Trqc,
    Trqr,
    Trql,
    Trhdr,
    Trpaddl,
    Cellx,
    Clmgf,
    Clmrg,
    Clvmgf,
    Clvmrg,
    Clcbpat,
    Clvertalt,
    Clvertalc,
    Clvertalb,
    ClbrdrT,
    ClbrdrL,
    ClbrdrB,
    ClbrdrR,
    OtherBorder,
    Brdr,
    Brdrnone,
    Brdrw,
    Brdrcf,
    Cell,
    Row,
    PaperW,
    PaperH,
    MargL,
    MargR,
    MargT,
    MargB,
    Landscape,
    Fcharset,
    Cpg,
    Red,
    Green,
    Blue,
    PngBlip,
    JpegBlip,
    OtherBlip,
    PicW,
    PicH,
    PicWGoal,
    PicHGoal,
    PicScaleX,
    PicScaleY,
};

// The keyword kind and, for \emdash-like words and border styles, the fixed value they stand for.
struct KwInfo {
    Kw kw;
    int value = 0;  // a fixed value: a character, a style, a destination flag
};

const std::unordered_map<std::string_view, KwInfo>& keywords()
{
    // Built once, on the first call. The string_view keys point at string literals, which live for
    // the whole program.
    static const std::unordered_map<std::string_view, KwInfo> table = [] {
        std::unordered_map<std::string_view, KwInfo> t;
        for (const char* w : {"stylesheet",
                              "info",
                              "revtbl",
                              "filetbl",
                              "header",
                              "headerl",
                              "headerr",
                              "headerf",
                              "footer",
                              "footerl",
                              "footerr",
                              "footerf",
                              "footnote",
                              "annotation",
                              "atnid",
                              "atnauthor",
                              "pntext",
                              "listtext",
                              "nonesttables",
                              "xe",
                              "tc",
                              "txe",
                              "rxe",
                              "bkmkstart",
                              "bkmkend",
                              "themedata",
                              "colorschememapping",
                              "latentstyles",
                              "datastore",
                              "pgdsctbl",
                              "objdata",
                              "objclass",
                              "template",
                              "docvar",
                              "private",
                              "rsidtbl",
                              "generator",
                              "userprops",
                              "title",
                              "subject",
                              "author",
                              "operator",
                              "keywords",
                              "doccomm",
                              "comment",
                              "company",
                              "category",
                              "manager",
                              "hlinkbase",
                              "picprop",
                              "blipuid",
                              "mmathPr",
                              "wgrffmtfilter",
                              "xmlnstbl",
                              "listpicture",
                              "ftnsep",
                              "ftnsepc",
                              "aftnsep",
                              "aftnsepc",
                              "fldtype",
                              "levelnumbers",
                              "listname",
                              "shpinst",
                              "shptxt",
                              "panose",
                              "falt",
                              "fname",
                              "pnseclvl",
                              "nextfile",
                              "creatim",
                              "revtim",
                              "printim",
                              "buptim",
                              "mhtmltag",
                              "htmltag",
                              "protusertbl",
                              "background",
                              "pgptbl",
                              "factoidname",
                              "oldcprops",
                              "oldpprops",
                              "oldsprops",
                              "oldtprops",
                              "formfield",
                              "datafield",
                              "sp",
                              "sn",
                              "sv",
                              "do"})
            t[w] = {Kw::SkipDest};
        // "levelnumbers" is also in the skip list above; this later assignment gives it its own
        // kind, which controlWord still handles as a skipped destination.
        t["levelnumbers"] = {Kw::LevelNumbers};
        const std::pair<const char*, KwInfo> list[] = {
            {"rtf", {Kw::Rtf}},
            {"ansicpg", {Kw::Ansicpg}},
            {"deff", {Kw::Deff}},
            {"deftab", {Kw::Deftab}},
            {"fonttbl", {Kw::FontTable}},
            {"colortbl", {Kw::ColorTable}},
            {"listtable", {Kw::ListTable}},
            {"list", {Kw::List}},
            {"listlevel", {Kw::ListLevel}},
            {"leveltext", {Kw::LevelText}},
            {"levelnfc", {Kw::LevelNfc}},
            {"levelnfcn", {Kw::LevelNfc}},
            {"levelstartat", {Kw::LevelStartAt}},
            {"listid", {Kw::ListId}},
            {"listoverridetable", {Kw::ListOverrideTable}},
            {"listoverride", {Kw::ListOverride}},
            {"ls", {Kw::Ls}},
            {"ilvl", {Kw::Ilvl}},
            {"pict", {Kw::Pict}},
            {"shppict", {Kw::Shppict}},
            {"nonshppict", {Kw::Nonshppict}},
            {"object", {Kw::Fallback}},
            {"shp", {Kw::Fallback}},
            {"upr", {Kw::Fallback}},
            {"result", {Kw::Result}},
            {"shprslt", {Kw::Result}},
            {"ud", {Kw::Result}},
            {"field", {Kw::Field}},
            {"fldinst", {Kw::Fldinst}},
            {"fldrslt", {Kw::Fldrslt}},
            {"pn", {Kw::Pn}},
            {"pnlvlblt", {Kw::PnLvlBlt}},
            {"pnlvlbody", {Kw::PnLvlBody}},
            {"pnlvl", {Kw::PnLvl}},
            {"pndec", {Kw::PnDec}},
            {"pnucltr", {Kw::PnUcLtr}},
            {"pnlcltr", {Kw::PnLcLtr}},
            {"pnucrm", {Kw::PnUcRm}},
            {"pnlcrm", {Kw::PnLcRm}},
            {"pnstart", {Kw::PnStart}},
            {"pntxtb", {Kw::PnTxtB}},
            {"pntxta", {Kw::PnTxtA}},
            {"nesttableprops", {Kw::NestTableProps}},
            {"plain", {Kw::Plain}},
            {"f", {Kw::F}},
            {"fs", {Kw::Fs}},
            {"b", {Kw::B}},
            {"i", {Kw::I}},
            {"strike", {Kw::Strike}},
            {"striked", {Kw::Strike}},
            {"v", {Kw::V}},
            {"caps", {Kw::Caps}},
            {"scaps", {Kw::Scaps}},
            {"ul", {Kw::Ul}},
            {"ulw", {Kw::Ul}},
            {"uldb", {Kw::Ul}},
            {"ulth", {Kw::Ul}},
            {"ulnone", {Kw::UlNone}},
            {"uld", {Kw::UlDotted}},
            {"ulthd", {Kw::UlDotted}},
            {"uldash", {Kw::UlDash}},
            {"uldashd", {Kw::UlDash}},
            {"uldashdd", {Kw::UlDash}},
            {"ulthdash", {Kw::UlDash}},
            {"ulwave", {Kw::UlWave}},
            {"ulhwave", {Kw::UlWave}},
            {"ululdbwave", {Kw::UlWave}},
            {"cf", {Kw::Cf}},
            {"cb", {Kw::Cb}},
            {"chcbpat", {Kw::Cb}},
            {"highlight", {Kw::Cb}},
            {"super", {Kw::Super}},
            {"sub", {Kw::Sub}},
            {"nosupersub", {Kw::NoSuperSub}},
            {"up", {Kw::Up}},
            {"dn", {Kw::Dn}},
            {"pard", {Kw::Pard}},
            {"ql", {Kw::Ql}},
            {"qr", {Kw::Qr}},
            {"qc", {Kw::Qc}},
            {"qj", {Kw::Qj}},
            {"qd", {Kw::Qj}},
            {"li", {Kw::Li}},
            {"lin", {Kw::Li}},
            {"ri", {Kw::Ri}},
            {"rin", {Kw::Ri}},
            {"fi", {Kw::Fi}},
            {"sb", {Kw::Sb}},
            {"sa", {Kw::Sa}},
            {"sl", {Kw::Sl}},
            {"slmult", {Kw::SlMult}},
            {"tx", {Kw::Tx}},
            {"tb", {Kw::Tx}},
            {"tqr", {Kw::Tqr}},
            {"tqc", {Kw::Tqc}},
            {"tqdec", {Kw::Tqdec}},
            {"pagebb", {Kw::PageBb}},
            {"keep", {Kw::Keep}},
            {"intbl", {Kw::Intbl}},
            {"itap", {Kw::Itap}},
            {"par", {Kw::Par}},
            {"sect", {Kw::Sect}},
            {"page", {Kw::Page}},
            {"line", {Kw::Line}},
            {"tab", {Kw::Tab}},
            {"emdash", {Kw::Char, 0x2014}},
            {"endash", {Kw::Char, 0x2013}},
            {"emspace", {Kw::Char, 0x2003}},
            {"enspace", {Kw::Char, 0x2002}},
            {"qmspace", {Kw::Char, 0x2005}},
            {"bullet", {Kw::Char, 0x2022}},
            {"lquote", {Kw::Char, 0x2018}},
            {"rquote", {Kw::Char, 0x2019}},
            {"ldblquote", {Kw::Char, 0x201C}},
            {"rdblquote", {Kw::Char, 0x201D}},
            {"zwj", {Kw::Char, 0x200D}},
            {"zwnj", {Kw::Char, 0x200C}},
            {"ltrmark", {Kw::Char, 0x200E}},
            {"rtlmark", {Kw::Char, 0x200F}},
            {"u", {Kw::U}},
            {"uc", {Kw::Uc}},
            {"bin", {Kw::Bin}},
            {"trowd", {Kw::Trowd}},
            {"trgaph", {Kw::Trgaph}},
            {"trleft", {Kw::Trleft}},
            {"trqc", {Kw::Trqc}},
            {"trqr", {Kw::Trqr}},
            {"trql", {Kw::Trql}},
            {"trhdr", {Kw::Trhdr}},
            {"trpaddl", {Kw::Trpaddl}},
            {"cellx", {Kw::Cellx}},
            {"clmgf", {Kw::Clmgf}},
            {"clmrg", {Kw::Clmrg}},
            {"clvmgf", {Kw::Clvmgf}},
            {"clvmrg", {Kw::Clvmrg}},
            {"clcbpat", {Kw::Clcbpat}},
            {"clvertalt", {Kw::Clvertalt}},
            {"clvertalc", {Kw::Clvertalc}},
            {"clvertalb", {Kw::Clvertalb}},
            {"clbrdrt", {Kw::ClbrdrT}},
            {"clbrdrl", {Kw::ClbrdrL}},
            {"clbrdrb", {Kw::ClbrdrB}},
            {"clbrdrr", {Kw::ClbrdrR}},
            {"trbrdrt", {Kw::OtherBorder}},
            {"trbrdrl", {Kw::OtherBorder}},
            {"trbrdrb", {Kw::OtherBorder}},
            {"trbrdrr", {Kw::OtherBorder}},
            {"trbrdrh", {Kw::OtherBorder}},
            {"trbrdrv", {Kw::OtherBorder}},
            {"brdrt", {Kw::OtherBorder}},
            {"brdrl", {Kw::OtherBorder}},
            {"brdrb", {Kw::OtherBorder}},
            {"brdrr", {Kw::OtherBorder}},
            {"box", {Kw::OtherBorder}},
            {"chbrdr", {Kw::OtherBorder}},
            {"brdrs", {Kw::Brdr, QTextFrameFormat::BorderStyle_Solid}},
            {"brdrth", {Kw::Brdr, QTextFrameFormat::BorderStyle_Solid}},
            {"brdrsh", {Kw::Brdr, QTextFrameFormat::BorderStyle_Solid}},
            {"brdrhair", {Kw::Brdr, QTextFrameFormat::BorderStyle_Solid}},
            {"brdrdb", {Kw::Brdr, QTextFrameFormat::BorderStyle_Double}},
            {"brdrdot", {Kw::Brdr, QTextFrameFormat::BorderStyle_Dotted}},
            {"brdrdash", {Kw::Brdr, QTextFrameFormat::BorderStyle_Dashed}},
            {"brdrdashsm", {Kw::Brdr, QTextFrameFormat::BorderStyle_Dashed}},
            {"brdrinset", {Kw::Brdr, QTextFrameFormat::BorderStyle_Inset}},
            {"brdroutset", {Kw::Brdr, QTextFrameFormat::BorderStyle_Outset}},
            {"brdrnone", {Kw::Brdrnone}},
            {"brdrnil", {Kw::Brdrnone}},
            {"brdrw", {Kw::Brdrw}},
            {"brdrcf", {Kw::Brdrcf}},
            {"cell", {Kw::Cell}},
            {"nestcell", {Kw::Cell}},
            {"row", {Kw::Row}},
            {"nestrow", {Kw::Row}},
            {"paperw", {Kw::PaperW}},
            {"pgwsxn", {Kw::PaperW}},
            {"paperh", {Kw::PaperH}},
            {"pghsxn", {Kw::PaperH}},
            {"margl", {Kw::MargL}},
            {"marglsxn", {Kw::MargL}},
            {"margr", {Kw::MargR}},
            {"margrsxn", {Kw::MargR}},
            {"margt", {Kw::MargT}},
            {"margtsxn", {Kw::MargT}},
            {"margb", {Kw::MargB}},
            {"margbsxn", {Kw::MargB}},
            {"landscape", {Kw::Landscape}},
            {"lndscpsxn", {Kw::Landscape}},
            {"fcharset", {Kw::Fcharset}},
            {"cpg", {Kw::Cpg}},
            {"red", {Kw::Red}},
            {"green", {Kw::Green}},
            {"blue", {Kw::Blue}},
            {"pngblip", {Kw::PngBlip}},
            {"jpegblip", {Kw::JpegBlip}},
            {"emfblip", {Kw::OtherBlip}},
            {"wmetafile", {Kw::OtherBlip}},
            {"macpict", {Kw::OtherBlip}},
            {"dibitmap", {Kw::OtherBlip}},
            {"wbitmap", {Kw::OtherBlip}},
            {"pmmetafile", {Kw::OtherBlip}},
            {"picw", {Kw::PicW}},
            {"pich", {Kw::PicH}},
            {"picwgoal", {Kw::PicWGoal}},
            {"pichgoal", {Kw::PicHGoal}},
            {"picscalex", {Kw::PicScaleX}},
            {"picscaley", {Kw::PicScaleY}},
        };
        // Entries of this list overwrite any skip entry of the same word.
        for (const auto& [w, info] : list)
            t[w] = info;
        return t;
    }();
    return table;
}

// Destinations written after \* that this reader understands; any other starred group is skipped.
bool knownStarred(Kw kw)
{
    // Only these destinations survive a preceding \*; any other starred word makes its whole group
    // skipped.
    switch (kw) {
    case Kw::Fldinst:
    case Kw::Shppict:
    case Kw::ListTable:
    case Kw::ListOverrideTable:
    case Kw::Pn:
    case Kw::NestTableProps:
    case Kw::Result:
        return true;
    default:
        return false;
    }
}

// Maps an \fcharset value to the code page used to decode its text; 0 for any other charset means
// the font follows the document's code page. Charset 2 is handled apart as a symbol font.
int codepageOfCharset(int charset)
{
    switch (charset) {
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 255:
        return 437;
    default:
        return 0;
    }
}

QString hyperlinkTarget(const QByteArray& instruction)
{
    const QByteArray inst = instruction.trimmed();
    if (!inst.toUpper().startsWith("HYPERLINK"))
        return {};
    const QByteArray rest = inst.mid(9);
    bool local = false;
    int i = 0;
    while (i < rest.size()) {
        const char c = rest.at(i);
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (c == '\\') {
            local = local || rest.mid(i, 2) == "\\l";
            i += 2;
        } else if (c == '"') {
            const int close = rest.indexOf('"', i + 1);
            const QByteArray target = rest.mid(i + 1, close < 0 ? -1 : close - i - 1);
            return (local ? QStringLiteral("#") : QString()) + QString::fromLatin1(target);
        } else {
            int j = i;
            while (j < rest.size() && rest.at(j) != ' ')
                ++j;
            return (local ? QStringLiteral("#") : QString()) + QString::fromLatin1(rest.mid(i, j - i));
        }
    }
    return {};
}

// RTF number formats 0 to 4 map to decimal, upper and lower Roman, upper and lower letters; every
// other code becomes a disc bullet.
QTextListFormat::Style styleOfNfc(int nfc)
{
    switch (nfc) {
    case 0:
        return QTextListFormat::ListDecimal;
    case 1:
        return QTextListFormat::ListUpperRoman;
    case 2:
        return QTextListFormat::ListLowerRoman;
    case 3:
        return QTextListFormat::ListUpperAlpha;
    case 4:
        return QTextListFormat::ListLowerAlpha;
    default:
        return QTextListFormat::ListDisc;
    }
}

// Picks the bullet shape from the first character of a bullet text; any character not listed gives
// a disc.
QTextListFormat::Style bulletStyle(QChar c)
{
    switch (c.unicode()) {
    case 'o':
    case 0x25E6:
    case 0x25CB:
        return QTextListFormat::ListCircle;
    case 0x25AA:
    case 0x25A0:
    case 0x00A7:  // Wingdings square
        return QTextListFormat::ListSquare;
    default:
        return QTextListFormat::ListDisc;
    }
}

// Single-pass parser over the bytes between m_p and m_end; it holds pointers into the caller's
// data, which must outlive it. The public members are the model and tables that Builder reads
// afterwards.
class Parser {
public:
    explicit Parser(const QByteArray& data) : m_p(data.constData()), m_end(data.constData() + data.size())
    {
        // Row definitions are kept per table nesting depth, so a nested row's \trowd does not
        // overwrite the definition of the row that contains it.
        m_rowDefs.resize(kMaxTableDepth + 1);
    }

    void run();

    // What the builder reads.
    std::vector<Node> top;
    // Font table by RTF font index; a map because indexes need not be contiguous.
    std::map<int, FontEntry> fonts;
    // Colour table in order; an entry without components is an invalid QColor, which is how the
    // usual leading ";" yields the "auto" colour at index 0.
    std::vector<QColor> colors;
    std::vector<ListDef> lists;
    std::map<int, int> overrides;  // \ls -> \listid
    // \pn list formats by their positive id; paragraphs refer to them through the negated id in
    // listKey.
    std::map<int, QTextListFormat> pnFormats;
    std::vector<QString> hrefs;
    std::vector<Image> images;
    int deff = 0;
    // Default tab distance in twips, 720 being half an inch, unless \deftab gives another.
    int deftab = 720;
    bool hasPage = false;
    PageSetup page;
    // Cells closed so far over all tables, checked against kMaxTableCells.
    qsizetype tableCells = 0;

private:
    // Lexing
    void controlSequence();
    void controlWord(std::string_view word, bool hasParam, int param);
    void controlSymbol(char c);
    void openGroup();
    void closeGroup();
    void textByte(unsigned char b);
    void textSpan();
    void special(char16_t c);
    void flushText();
    void emitText(QString text);

    // Structure
    int depth() const;
    void completeParagraph(int depth);
    void paragraphEnd();
    void cellEnd();
    void rowEnd();
    void setDepth(int depth);
    void openTable();
    void closeTable();
    std::vector<Node>& container();
    RowDef& rowDef() { return m_rowDefs[m_rowDefDepth]; }
    Border* borderTarget();
    void commitFont();
    void commitColor();
    void commitPicture();
    int listKey(const ParaProps& props, int depth);
    QString decode(const QByteArray& bytes, int font);

    const char* m_p;
    const char* m_end;
    State m_cur;
    // Stack of saved states, one per open group; its size is the group depth.
    std::vector<State> m_saved;
    // Braces opened beyond kMaxGroupDepth; closeGroup consumes these before restoring any state,
    // so the stack stays matched.
    int m_overflow = 0;
    // The first '{' opens the document group and is never refused for depth.
    bool m_started = false;
    // Set when the outermost group closes (or an unmatched '}' appears); the loop in run stops and
    // the rest of the bytes are ignored.
    bool m_finished = false;
    // Set by \*, consumed by the next control word to decide whether its group is understood.
    bool m_star = false;
    int m_skip = 0;
    int m_ansiCodepage = 1252;
    // Text bytes not yet decoded; they are decoded with the current font's code page when flushed.
    QByteArray m_bytes;
    // One decoder per code page, created on first use.
    std::map<int, QStringDecoder> m_decoders;

    std::vector<Run> m_runs;
    // True once the paragraph in progress has content or an explicit \pard; \page and \cell use it
    // to decide whether a paragraph is to be completed.
    bool m_touched = false;
    // A \page outside tables sets this; the next completed paragraph gets a page break before it.
    bool m_pageBreak = false;
    // Type of the next \tx stop, set by \tqr, \tqc or \tqdec and reset after each \tx.
    QTextOption::TabType m_tabType = QTextOption::LeftTab;

    // Index, code page and name bytes of the font table entry being read.
    int m_fontIndex = 0;
    FontEntry m_font;
    QByteArray m_fontName;
    // Components of the colour being read; -1 means not given.
    int m_red = -1, m_green = -1, m_blue = -1;
    // Instruction bytes of each \field, indexed by State::field.
    std::vector<QByteArray> m_fieldInst;
    Picture m_pict;
    PnDef m_pn;
    // The \pn definition, list id and depth of the previous paragraph, so that consecutive
    // paragraphs with equal numbering share one list.
    PnDef m_lastPn;
    int m_lastPnId = 0;
    int m_lastPnDepth = -1;
    int m_pnCount = 0;
    int m_override = -1;  // listid being read in the override table

    // Open tables, innermost last. The pointers target objects owned by unique_ptr in Node, which
    // do not move when the vectors holding the nodes grow.
    std::vector<Table*> m_open;
    std::vector<RowDef> m_rowDefs;
    int m_rowDefDepth = 1;
    int m_borderSide = -1;  // 0..3 a cell side, -1 none
    // Set when the table cell budget is exceeded; from then on depth() reports 0 and rows are no
    // longer built.
    bool m_tablesOff = false;
};

void Parser::run()
{
    while (m_p < m_end && !m_finished) {
        const char c = *m_p;
        switch (c) {
        case '{':
            ++m_p;
            openGroup();
            break;
        case '}':
            ++m_p;
            closeGroup();
            break;
        case '\\':
            ++m_p;
            controlSequence();
            break;
        // Bare line ends carry no content in RTF and are ignored.
        case '\r':
        case '\n':
            ++m_p;
            break;
        default:
            // In body text with nothing to skip, a whole span of plain bytes is taken at once;
            // elsewhere each byte goes through textByte, which counts skipped characters and feeds
            // the other destinations.
            if (m_cur.dest == Dest::Text && m_skip == 0 && m_started)
                textSpan();
            else
                textByte(static_cast<unsigned char>(*m_p++));
        }
    }
    // Text without a final \par still becomes a paragraph, and setDepth(0) closes any table left
    // open so its last row is stored.
    flushText();
    if (!m_runs.empty())
        completeParagraph(depth());
    setDepth(0);
}

void Parser::textSpan()
{
    // The span ends at any byte that has a meaning of its own; textByte's skip counting is not
    // needed here because the caller only comes here with nothing to skip.
    const char* start = m_p;
    while (m_p < m_end) {
        const char c = *m_p;
        if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n')
            break;
        ++m_p;
    }
    m_bytes.append(start, m_p - start);
}

void Parser::controlSequence()
{
    if (m_p >= m_end)
        return;
    const char c = *m_p;
    // A non-letter after the backslash is a control symbol of one character.
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
        ++m_p;
        controlSymbol(c);
        return;
    }
    const char* start = m_p;
    while (m_p < m_end && ((*m_p >= 'a' && *m_p <= 'z') || (*m_p >= 'A' && *m_p <= 'Z')))
        ++m_p;
    std::string_view word(start, size_t(m_p - start));
    bool hasParam = false;
    bool negative = false;
    long long value = 0;
    // A '-' counts as a sign only when a digit follows; otherwise it is left for the next round.
    if (m_p < m_end && *m_p == '-' && m_p + 1 < m_end && m_p[1] >= '0' && m_p[1] <= '9') {
        negative = true;
        ++m_p;
    }
    while (m_p < m_end && *m_p >= '0' && *m_p <= '9') {
        hasParam = true;
        // Digits past 100 billion are still consumed but no longer added, so the value cannot
        // overflow.
        if (value < 100'000'000'000LL)
            value = value * 10 + (*m_p - '0');
        ++m_p;
    }
    // One space after a control word is its delimiter and belongs to it, not to the text.
    if (m_p < m_end && *m_p == ' ')
        ++m_p;
    if (word.size() > size_t(kMaxWordLength))
        word = std::string_view();
    // The parameter is clamped to ±2 billion so it fits an int; for example \fs99999999999 ends at
    // 2 billion before \fs clamps it further.
    const int param = clampInt(negative ? -value : value, -2'000'000'000, 2'000'000'000);
    controlWord(word, hasParam, param);
}

void Parser::controlSymbol(char c)
{
    switch (c) {
    case '\'': {
        auto hex = [](char h) -> int {
            if (h >= '0' && h <= '9')
                return h - '0';
            if (h >= 'a' && h <= 'f')
                return h - 'a' + 10;
            if (h >= 'A' && h <= 'F')
                return h - 'A' + 10;
            return -1;
        };
        const int hi = m_p < m_end ? hex(*m_p) : -1;
        const int lo = m_p + 1 < m_end ? hex(m_p[1]) : -1;
        // An \' without two hex digits is dropped; the following characters are read as ordinary
        // input.
        if (hi < 0 || lo < 0)
            return;
        m_p += 2;
        textByte(static_cast<unsigned char>(hi * 16 + lo));
        return;
    }
    case '*':
        m_star = true;
        return;
    // Escaped braces and backslash are literal text bytes.
    case '\\':
    case '{':
    case '}':
        textByte(static_cast<unsigned char>(c));
        return;
    default:
        break;
    }
    flushText();
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    switch (c) {
    // \~ is a no-break space, \_ a non-breaking hyphen and \- an optional hyphen.
    case '~':
        special(0x00A0);
        break;
    case '_':
        special(0x2011);
        break;
    case '-':
        special(0x00AD);
        break;
    case '\t':
        special(u'\t');
        break;
    // A backslash directly before a line end is a paragraph end in body text.
    case '\r':
    case '\n':
        if (m_cur.dest == Dest::Text)
            paragraphEnd();
        break;
    default:
        break;
    }
}

void Parser::openGroup()
{
    flushText();
    m_skip = 0;
    m_star = false;
    if (!m_started) {
        m_started = true;
        // The document group's state is saved too, so its closing brace empties the stack and
        // finishes the parse.
        m_saved.push_back(m_cur);
        return;
    }
    if (int(m_saved.size()) >= kMaxGroupDepth) {
        ++m_overflow;
        return;
    }
    m_saved.push_back(m_cur);
}

void Parser::closeGroup()
{
    flushText();
    m_skip = 0;
    m_star = false;
    if (m_overflow > 0) {
        --m_overflow;
        return;
    }
    // A '}' with nothing open ends the parse.
    if (m_saved.empty()) {
        m_finished = true;
        return;
    }
    const Dest inner = m_cur.dest;
    const Dest outer = m_saved.back().dest;
    // A font entry whose name was not ended by ';' is committed when its group closes.
    if (inner == Dest::FontTable && !m_fontName.isEmpty())
        commitFont();
    // Nested groups inside \pict keep the Pict destination; the picture is committed only when the
    // outermost one closes.
    if (inner == Dest::Pict && outer != Dest::Pict)
        commitPicture();
    const bool pnDone = inner == Dest::Pn && outer != Dest::Pn;
    m_cur = std::move(m_saved.back());
    m_saved.pop_back();
    // The \pn group's numbering is copied into the paragraph properties of the restored outer
    // state, so it outlives the group that defined it.
    if (pnDone)
        m_cur.para.pn = m_pn;
    if (m_saved.empty())
        m_finished = true;
}

void Parser::textByte(unsigned char b)
{
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    switch (m_cur.dest) {
    case Dest::Text:
        m_bytes.append(char(b));
        break;
    case Dest::FontTable:
        // ';' ends a font entry; names are capped at 256 bytes.
        if (b == ';')
            commitFont();
        else if (m_fontName.size() < 256)
            m_fontName.append(char(b));
        break;
    case Dest::ColorTable:
        if (b == ';')
            commitColor();
        break;
    // Hex digits are paired into bytes and anything else, such as line ends, is ignored; an odd
    // last digit is dropped.
    case Dest::Pict: {
        int v = -1;
        if (b >= '0' && b <= '9')
            v = b - '0';
        else if (b >= 'a' && b <= 'f')
            v = b - 'a' + 10;
        else if (b >= 'A' && b <= 'F')
            v = b - 'A' + 10;
        if (v < 0)
            break;
        if (m_pict.hexHigh < 0) {
            m_pict.hexHigh = v;
        } else {
            m_pict.data.append(char(m_pict.hexHigh * 16 + v));
            m_pict.hexHigh = -1;
        }
        break;
    }
    case Dest::FieldInst:
        // Field instructions are capped at 4096 bytes each.
        if (m_cur.field >= 0 && m_fieldInst[m_cur.field].size() < 4096)
            m_fieldInst[m_cur.field].append(char(b));
        break;
    case Dest::LevelText:
        // Level texts are capped at 64 characters and decoded as Windows-1252.
        if (!lists.empty() && !lists.back().levels.empty() && lists.back().levels.back().text.size() < 64)
            lists.back().levels.back().text.append(QChar(cp1252ToUnicode(b)));
        break;
    case Dest::PnBefore:
        if (m_pn.before.size() < 32)
            m_pn.before.append(QChar(cp1252ToUnicode(b)));
        break;
    case Dest::PnAfter:
        if (m_pn.after.size() < 32)
            m_pn.after.append(QChar(cp1252ToUnicode(b)));
        break;
    default:
        break;
    }
}

// The code page is the font's own when it has one, else the document's \ansicpg; a font index of
// -1 stands for the default font.
QString Parser::decode(const QByteArray& bytes, int font)
{
    int cp = m_ansiCodepage;
    bool symbol = false;
    const auto f = fonts.find(font < 0 ? deff : font);
    if (f != fonts.end()) {
        if (f->second.codepage)
            cp = f->second.codepage;
        symbol = f->second.symbol;
    }
    // Windows-1252 and symbol fonts are mapped byte by byte; symbol fonts keep each byte as its
    // code point except 0xB7, which becomes the bullet U+2022.
    if (cp == 1252 || symbol) {
        QString s(bytes.size(), Qt::Uninitialized);
        QChar* out = s.data();
        for (const char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            *out++ = QChar(symbol ? (b == 0xB7 ? char16_t(0x2022) : char16_t(b)) : cp1252ToUnicode(b));
        }
        return s;
    }
    auto it = m_decoders.find(cp);
    // The decoder is sought as "windows-N" and then "CP-N"; it is cached even when neither name is
    // known, so the lookup is not repeated, and such pages fall back to Windows-1252.
    if (it == m_decoders.end()) {
        QStringDecoder d(QStringLiteral("windows-%1").arg(cp).toLatin1().constData(),
                         QStringConverter::Flag::Stateless);
        if (!d.isValid())
            d = QStringDecoder(QStringLiteral("CP%1").arg(cp).toLatin1().constData(),
                               QStringConverter::Flag::Stateless);
        it = m_decoders.emplace(cp, std::move(d)).first;
    }
    if (!it->second.isValid()) {
        QString s;
        s.reserve(bytes.size());
        for (const char c : bytes)
            s.append(QChar(cp1252ToUnicode(static_cast<unsigned char>(c))));
        return s;
    }
    return it->second.decode(bytes);
}

void Parser::flushText()
{
    if (m_bytes.isEmpty())
        return;
    // Bytes are decoded with the font active while they were gathered, which is why every control
    // word and group boundary flushes first. Outside body text they are discarded.
    const QByteArray bytes = std::move(m_bytes);
    m_bytes.clear();
    if (m_cur.dest == Dest::Text)
        emitText(decode(bytes, m_cur.chr.font));
}

void Parser::emitText(QString text)
{
    // Hidden (\v) text never enters the document.
    if (m_cur.chr.hidden)
        return;
    // Characters QTextDocument reserves for its own structure, and control characters, never enter a run.
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t u = text.at(i).unicode();
        // A paragraph separator would split the block, so it becomes a line separator inside the
        // paragraph.
        if (u == 0x2029)
            u = 0x2028;
        if ((u < 0x20 && u != u'\t') || u == 0xFFFC || u == 0xFDD0 || u == 0xFDD1 || u == 0xFEFF)
            continue;
        text[n++] = QChar(u);
    }
    text.truncate(n);
    // Text left empty after filtering neither makes a run nor marks the paragraph touched.
    if (text.isEmpty())
        return;
    m_touched = true;
    if (!m_runs.empty()) {
        Run& last = m_runs.back();
        // Text is appended to the previous run when its format and link match and that run is not
        // a picture.
        if (last.image < 0 && last.href == m_cur.href && last.chr == m_cur.chr) {
            last.text += text;
            return;
        }
    }
    m_runs.push_back(Run{std::move(text), m_cur.chr, m_cur.href, -1});
}

void Parser::special(char16_t c)
{
    // Special characters only count in body text.
    if (m_cur.dest == Dest::Text)
        emitText(QString(QChar(c)));
}

Border* Parser::borderTarget()
{
    // Border keywords apply only after a \clbrdr side; table and paragraph borders reset the side
    // to -1, so their settings are ignored.
    if (m_borderSide < 0)
        return nullptr;
    return &rowDef().pending.border[m_borderSide];
}

void Parser::controlWord(std::string_view word, bool hasParam, int param)
{
    const auto& table = keywords();
    const auto found = table.find(word);
    const KwInfo info = found == table.end() ? KwInfo{Kw::Unknown} : found->second;
    const Kw kw = info.kw;

    // \bin is handled before the star and skip logic because its bytes must be stepped over in
    // every case; otherwise binary data would be parsed as RTF. The count is clamped to 0 and the
    // remaining input, and the bytes are kept only inside a picture.
    if (kw == Kw::Bin) {
        flushText();
        const qsizetype n = std::min<qsizetype>(std::max(param, 0), m_end - m_p);
        if (m_cur.dest == Dest::Pict)
            m_pict.data.append(m_p, n);
        m_p += n;
        return;
    }
    flushText();
    if (m_star) {
        m_star = false;
        // A starred word this reader does not understand makes its whole group skipped.
        if (!knownStarred(kw)) {
            m_cur.dest = Dest::Skip;
            return;
        }
    }
    if (m_cur.dest == Dest::Skip)
        return;
    // Inside an object or shape only a result group turns text back on; as it is set in that
    // nested group's state, it reverts when the group closes.
    if (m_cur.dest == Dest::Fallback) {
        if (kw == Kw::Result)
            m_cur.dest = Dest::Text;
        return;
    }
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    // Toggles without a parameter mean on: \b is bold, \b0 is not.
    const int on = hasParam ? param : 1;
    ParaProps& pp = m_cur.para;
    CharProps& cp = m_cur.chr;
    const Dest dest = m_cur.dest;

    switch (kw) {
    case Kw::Unknown:
    case Kw::Rtf:
        break;
    case Kw::Ansicpg:
        // 65001 is not taken as the document code page; the previous one stays.
        if (param > 0 && param != 65001)
            m_ansiCodepage = param;
        break;
    case Kw::Deff:
        deff = param;
        break;
    case Kw::Deftab:
        if (param > 0)
            deftab = clampInt(param, 1, kMaxTwips);
        break;
    case Kw::SkipDest:
    case Kw::LevelNumbers:
    case Kw::Nonshppict:
        m_cur.dest = Dest::Skip;
        break;
    case Kw::FontTable:
        m_cur.dest = Dest::FontTable;
        m_fontName.clear();
        m_font = FontEntry{};
        break;
    case Kw::ColorTable:
        m_cur.dest = Dest::ColorTable;
        m_red = m_green = m_blue = -1;
        break;
    case Kw::ListTable:
        m_cur.dest = Dest::ListTable;
        break;
    case Kw::List:
        // Lists are only created inside the list table, and at most 4096 of them.
        if (dest == Dest::ListTable && lists.size() < 4096)
            lists.emplace_back();
        break;
    case Kw::ListLevel:
        if (dest == Dest::ListTable && !lists.empty()) {
            // A list keeps at most 9 levels; the groups of further levels are skipped.
            if (lists.back().levels.size() < 9) {
                lists.back().levels.emplace_back();
                m_cur.dest = Dest::ListLevel;
            } else {
                m_cur.dest = Dest::Skip;
            }
        }
        break;
    case Kw::LevelText:
        if (dest == Dest::ListLevel)
            m_cur.dest = Dest::LevelText;
        break;
    case Kw::LevelNfc:
        // The ListLevel destination is only set after a list got a level, so lists.back() exists
        // here.
        if (dest == Dest::ListLevel && !lists.back().levels.empty())
            lists.back().levels.back().nfc = param;
        break;
    case Kw::LevelStartAt:
        if (dest == Dest::ListLevel && !lists.back().levels.empty())
            lists.back().levels.back().start = clampInt(param, 0, 32767);
        break;
    case Kw::ListId:
        // In the list table \listid names the current list; in the override table it names the
        // list that the next \ls maps to.
        if (dest == Dest::ListTable && !lists.empty())
            lists.back().id = param;
        else if (dest == Dest::ListOverride)
            m_override = param;
        break;
    case Kw::ListOverrideTable:
        m_cur.dest = Dest::ListOverride;
        break;
    case Kw::ListOverride:
        // Each override starts without a list id, so an \ls lacking one is not recorded.
        if (dest == Dest::ListOverride)
            m_override = -1;
        break;
    case Kw::Ls:
        // In the override table \ls records the mapping to the list id; in body text it puts the
        // paragraph into that list.
        if (dest == Dest::ListOverride) {
            if (m_override >= 0 && param > 0 && overrides.size() < 4096)
                overrides[param] = m_override;
        } else if (dest == Dest::Text) {
            // ls is clamped to 2^20 so that listKey's shift by 4 stays within int.
            pp.ls = clampInt(param, 0, 1 << 20);
        }
        break;
    case Kw::Ilvl:
        pp.ilvl = clampInt(param, 0, 8);
        break;
    case Kw::Pict:
        // A picture is only read from body text; elsewhere the word leaves the destination
        // unchanged.
        if (dest == Dest::Text) {
            m_cur.dest = Dest::Pict;
            m_pict = Picture{};
        }
        break;
    case Kw::Shppict:
        // A \shppict group is read as ordinary content while \nonshppict is skipped, so a picture
        // given both ways is taken once.
        break;
    case Kw::Fallback:
        m_cur.dest = Dest::Fallback;
        break;
    case Kw::Result:
        break;
    case Kw::Field:
        // Each field gets a new instruction slot; nested groups inherit the slot through the
        // state.
        if (m_fieldInst.size() < 100000) {
            m_cur.field = int(m_fieldInst.size());
            m_fieldInst.emplace_back();
        }
        break;
    case Kw::Fldinst:
        m_cur.dest = Dest::FieldInst;
        break;
    case Kw::Fldrslt:
        // The link target comes from the instruction gathered so far; href stays set for the
        // result group's text and reverts when that group closes.
        if (m_cur.field >= 0) {
            const QString target = hyperlinkTarget(m_fieldInst[m_cur.field]);
            if (!target.isEmpty()) {
                m_cur.href = int(hrefs.size());
                hrefs.push_back(target);
            }
        }
        break;
    case Kw::Pn:
        // Each \pn starts a fresh definition, switched on.
        m_cur.dest = Dest::Pn;
        m_pn = PnDef{};
        m_pn.on = true;
        break;
    case Kw::PnLvlBlt:
        m_pn.style = QTextListFormat::ListDisc;
        break;
    case Kw::PnLvlBody:
        m_pn.style = QTextListFormat::ListDecimal;
        break;
    case Kw::PnLvl:
        // \pnlvl counts from 1, so \pnlvl1 gives level 0; levels end at 8.
        m_pn.level = clampInt(param - 1, 0, 8);
        m_pn.style = QTextListFormat::ListDecimal;
        break;
    case Kw::PnDec:
        m_pn.style = QTextListFormat::ListDecimal;
        break;
    case Kw::PnUcLtr:
        m_pn.style = QTextListFormat::ListUpperAlpha;
        break;
    case Kw::PnLcLtr:
        m_pn.style = QTextListFormat::ListLowerAlpha;
        break;
    case Kw::PnUcRm:
        m_pn.style = QTextListFormat::ListUpperRoman;
        break;
    case Kw::PnLcRm:
        m_pn.style = QTextListFormat::ListLowerRoman;
        break;
    case Kw::PnStart:
        m_pn.start = clampInt(param, 0, 32767);
        break;
    case Kw::PnTxtB:
        if (dest == Dest::Pn)
            m_cur.dest = Dest::PnBefore;
        break;
    case Kw::PnTxtA:
        if (dest == Dest::Pn)
            m_cur.dest = Dest::PnAfter;
        break;
    case Kw::NestTableProps:
        m_cur.nestProps = true;
        break;
    case Kw::Plain:
        // \plain resets every character property, the font included.
        cp = CharProps{};
        break;
    case Kw::F:
        // In the font table \f starts a new entry, first committing the previous one if its name
        // was not ended by ';'.
        if (dest == Dest::FontTable) {
            if (!m_fontName.isEmpty())
                commitFont();
            m_fontIndex = param;
            m_font = FontEntry{};
        } else {
            cp.font = param;
        }
        break;
    case Kw::Fs:
        // A missing or non-positive size falls back to 24 half-points; \fs20 gives 10 points.
        cp.halfPoints = hasParam && param > 0 ? clampInt(param, 2, 3276) : 24;
        break;
    case Kw::B:
        cp.bold = on != 0;
        break;
    case Kw::I:
        cp.italic = on != 0;
        break;
    case Kw::Strike:
        cp.strike = on != 0;
        break;
    case Kw::V:
        cp.hidden = on != 0;
        break;
    case Kw::Caps:
        cp.caps = on ? QFont::AllUppercase : QFont::MixedCase;
        break;
    case Kw::Scaps:
        cp.caps = on ? QFont::SmallCaps : QFont::MixedCase;
        break;
    case Kw::Ul:
        cp.underline = on ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline;
        break;
    case Kw::UlNone:
        cp.underline = QTextCharFormat::NoUnderline;
        break;
    case Kw::UlDotted:
        cp.underline = on ? QTextCharFormat::DotLine : QTextCharFormat::NoUnderline;
        break;
    case Kw::UlDash:
        cp.underline = on ? QTextCharFormat::DashUnderline : QTextCharFormat::NoUnderline;
        break;
    case Kw::UlWave:
        cp.underline = on ? QTextCharFormat::WaveUnderline : QTextCharFormat::NoUnderline;
        break;
    case Kw::Cf:
        cp.fg = clampInt(param, 0, 1 << 20);
        break;
    case Kw::Cb:
        cp.bg = clampInt(param, 0, 1 << 20);
        break;
    case Kw::Super:
        cp.valign = QTextCharFormat::AlignSuperScript;
        break;
    case Kw::Sub:
        cp.valign = QTextCharFormat::AlignSubScript;
        break;
    case Kw::NoSuperSub:
        cp.valign = QTextCharFormat::AlignNormal;
        break;
    case Kw::Up:
        cp.valign = on > 0 ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal;
        break;
    case Kw::Dn:
        cp.valign = on > 0 ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal;
        break;
    case Kw::Pard:
        // \pard resets paragraph properties including table membership; in body text it marks the
        // paragraph touched so "\pard\cell" still yields an empty paragraph.
        pp = ParaProps{};
        m_tabType = QTextOption::LeftTab;
        if (dest == Dest::Text)
            m_touched = true;
        break;
    case Kw::Ql:
        pp.align = Qt::AlignLeft;
        break;
    case Kw::Qr:
        pp.align = Qt::AlignRight;
        break;
    case Kw::Qc:
        pp.align = Qt::AlignHCenter;
        break;
    case Kw::Qj:
        pp.align = Qt::AlignJustify;
        break;
    case Kw::Li:
        // Indents are taken only from body text.
        if (dest == Dest::Text)
            pp.li = clampInt(param, -kMaxTwips, kMaxTwips);
        break;
    case Kw::Ri:
        if (dest == Dest::Text)
            pp.ri = clampInt(param, -kMaxTwips, kMaxTwips);
        break;
    case Kw::Fi:
        if (dest == Dest::Text)
            pp.fi = clampInt(param, -kMaxTwips, kMaxTwips);
        break;
    case Kw::Sb:
        pp.sb = clampInt(param, 0, kMaxTwips);
        break;
    case Kw::Sa:
        pp.sa = clampInt(param, 0, kMaxTwips);
        break;
    case Kw::Sl:
        pp.sl = clampInt(param, -kMaxTwips, kMaxTwips);
        break;
    case Kw::SlMult:
        pp.slmult = param != 0;
        break;
    case Kw::Tx:
        // The tab type word precedes its \tx, so \tqr\tx5000 gives a right tab at 5000 twips;
        // further stops past 64 are dropped.
        if (int(pp.tabs.size()) < kMaxTabs)
            pp.tabs.push_back(TabStop{clampInt(param, 0, kMaxTwips), m_tabType});
        m_tabType = QTextOption::LeftTab;
        break;
    case Kw::Tqr:
        m_tabType = QTextOption::RightTab;
        break;
    case Kw::Tqc:
        m_tabType = QTextOption::CenterTab;
        break;
    case Kw::Tqdec:
        m_tabType = QTextOption::DelimiterTab;
        break;
    case Kw::PageBb:
        pp.pageBreakBefore = on != 0;
        break;
    case Kw::Keep:
        pp.keep = on != 0;
        break;
    case Kw::Intbl:
        pp.intbl = true;
        break;
    case Kw::Itap:
        pp.itap = clampInt(param, 0, kMaxTableDepth);
        break;
    case Kw::Par:
    case Kw::Sect:
        if (dest == Dest::Text)
            paragraphEnd();
        break;
    case Kw::Page:
        // Page breaks apply only outside tables; a paragraph in progress is ended first so the
        // break falls before the next one.
        if (dest == Dest::Text) {
            if (depth() == 0) {
                if (m_touched || !m_runs.empty())
                    paragraphEnd();
                m_pageBreak = true;
            }
        }
        break;
    case Kw::Line:
        special(0x2028);
        break;
    case Kw::Tab:
        special(u'\t');
        break;
    case Kw::Char:
        special(char16_t(info.value));
        break;
    case Kw::U:
        if (dest == Dest::Text) {
            int v = param;
            if (v < 0)
                v += 65536;
            if (v >= 0 && v <= 0xFFFF)
                special(char16_t(v));
        } else if (dest == Dest::LevelText && !lists.empty() && !lists.back().levels.empty()) {
            const int v = param < 0 ? param + 65536 : param;
            // Zero is not added to a level text, since characters 0 to 8 there stand for level
            // numbers.
            if (v > 0 && v <= 0xFFFF && lists.back().levels.back().text.size() < 64)
                lists.back().levels.back().text.append(QChar(char16_t(v)));
        }
        m_skip = m_cur.uc;
        break;
    case Kw::Uc:
        m_cur.uc = clampInt(param, 0, 8);
        break;
    case Kw::Bin:
        break;
    case Kw::Trowd:
        // Inside \nesttableprops the row definition goes to its nesting depth (the paragraph's
        // \itap, at least 2); otherwise to depth 1. The definition then starts empty.
        m_rowDefDepth = m_cur.nestProps ? std::clamp(pp.itap, 2, kMaxTableDepth) : 1;
        rowDef() = RowDef{};
        m_borderSide = -1;
        break;
    case Kw::Trgaph:
        rowDef().gaph = clampInt(param, 0, kMaxTwips);
        break;
    case Kw::Trleft:
        rowDef().left = clampInt(param, -kMaxTwips, kMaxTwips);
        break;
    case Kw::Trqc:
        rowDef().align = Qt::AlignHCenter;
        break;
    case Kw::Trqr:
        rowDef().align = Qt::AlignRight;
        break;
    case Kw::Trql:
        rowDef().align = Qt::AlignLeft;
        break;
    case Kw::Trhdr:
        rowDef().header = true;
        break;
    case Kw::Trpaddl:
        rowDef().pad = clampInt(param, 0, kMaxTwips);
        break;
    case Kw::Cellx: {
        RowDef& rd = rowDef();
        // The pending cell properties, given before their \cellx, become this cell's definition;
        // right edges may reach four times the page limit.
        rd.pending.right = clampInt(param, -kMaxTwips, 4 * kMaxTwips);
        if (int(rd.cells.size()) < kMaxCellsPerRow)
            rd.cells.push_back(rd.pending);
        rd.pending = CellDef{};
        m_borderSide = -1;
        break;
    }
    case Kw::Clmgf:
        rowDef().pending.hmergeFirst = true;
        break;
    case Kw::Clmrg:
        rowDef().pending.hmerge = true;
        break;
    case Kw::Clvmgf:
        rowDef().pending.vmergeFirst = true;
        break;
    case Kw::Clvmrg:
        rowDef().pending.vmerge = true;
        break;
    case Kw::Clcbpat:
        rowDef().pending.shade = clampInt(param, 0, 1 << 20);
        break;
    case Kw::Clvertalt:
        rowDef().pending.valign = QTextCharFormat::AlignTop;
        break;
    case Kw::Clvertalc:
        rowDef().pending.valign = QTextCharFormat::AlignMiddle;
        break;
    case Kw::Clvertalb:
        rowDef().pending.valign = QTextCharFormat::AlignBottom;
        break;
    case Kw::ClbrdrT:
        m_borderSide = 0;
        break;
    case Kw::ClbrdrL:
        m_borderSide = 1;
        break;
    case Kw::ClbrdrB:
        m_borderSide = 2;
        break;
    case Kw::ClbrdrR:
        m_borderSide = 3;
        break;
    case Kw::OtherBorder:
        m_borderSide = -1;
        break;
    case Kw::Brdr:
        if (Border* b = borderTarget()) {
            // The style comes from the keyword's fixed value; a border without an earlier \brdrw
            // gets 15 twips (one pixel).
            b->style = QTextFrameFormat::BorderStyle(info.value);
            if (b->width == 0)
                b->width = 15;
        }
        break;
    case Kw::Brdrnone:
        if (Border* b = borderTarget())
            *b = Border{};
        break;
    case Kw::Brdrw:
        if (Border* b = borderTarget())
            b->width = clampInt(param, 0, 1440);
        break;
    case Kw::Brdrcf:
        if (Border* b = borderTarget())
            b->color = clampInt(param, 0, 1 << 20);
        break;
    case Kw::Cell:
        // Cell and row ends only count in body text.
        if (dest == Dest::Text)
            cellEnd();
        break;
    case Kw::Row:
        if (dest == Dest::Text)
            rowEnd();
        break;
    case Kw::PaperW:
        // Any page keyword marks the document as carrying a page setup; paper sides are clamped
        // between 720 twips and four times the page limit.
        hasPage = true;
        page.paper.setWidth(clampInt(param, 720, 4 * kMaxTwips));
        break;
    case Kw::PaperH:
        hasPage = true;
        page.paper.setHeight(clampInt(param, 720, 4 * kMaxTwips));
        break;
    case Kw::MargL:
        hasPage = true;
        page.margins.setLeft(clampInt(param, 0, kMaxTwips));
        break;
    case Kw::MargR:
        hasPage = true;
        page.margins.setRight(clampInt(param, 0, kMaxTwips));
        break;
    case Kw::MargT:
        hasPage = true;
        page.margins.setTop(clampInt(param, 0, kMaxTwips));
        break;
    case Kw::MargB:
        hasPage = true;
        page.margins.setBottom(clampInt(param, 0, kMaxTwips));
        break;
    case Kw::Landscape:
        hasPage = true;
        page.landscape = true;
        break;
    case Kw::Fcharset:
        if (dest == Dest::FontTable) {
            m_font.codepage = codepageOfCharset(param);
            // Charset 2 marks a symbol font, whose bytes are not decoded through a code page.
            m_font.symbol = param == 2;
        }
        break;
    case Kw::Cpg:
        // An explicit \cpg overrides the charset's page, except 65001.
        if (dest == Dest::FontTable && param > 0 && param != 65001)
            m_font.codepage = param;
        break;
    case Kw::Red:
        // Components gather until the ';' that commits the colour.
        m_red = clampInt(param, 0, 255);
        break;
    case Kw::Green:
        m_green = clampInt(param, 0, 255);
        break;
    case Kw::Blue:
        m_blue = clampInt(param, 0, 255);
        break;
    case Kw::PngBlip:
        m_pict.format = "png";
        break;
    case Kw::JpegBlip:
        m_pict.format = "jpeg";
        break;
    case Kw::OtherBlip:
        m_pict.format = "other";
        break;
    case Kw::PicW:
        m_pict.picw = clampInt(param, 0, 100000);
        break;
    case Kw::PicH:
        m_pict.pich = clampInt(param, 0, 100000);
        break;
    case Kw::PicWGoal:
        m_pict.goalw = clampInt(param, 0, 4 * kMaxTwips);
        break;
    case Kw::PicHGoal:
        m_pict.goalh = clampInt(param, 0, 4 * kMaxTwips);
        break;
    case Kw::PicScaleX:
        m_pict.scalex = clampInt(param, 1, 1000);
        break;
    case Kw::PicScaleY:
        m_pict.scaley = clampInt(param, 1, 1000);
        break;
    }
}

void Parser::commitFont()
{
    // At most 4096 fonts are kept; a repeated index replaces the earlier entry. Names containing
    // "Symbol" count as symbol fonts as well.
    if (fonts.size() < 4096) {
        FontEntry entry = m_font;
        QString name;
        for (const char c : std::as_const(m_fontName))
            name.append(QChar(cp1252ToUnicode(static_cast<unsigned char>(c))));
        entry.name = name.trimmed();
        if (entry.name.contains(QLatin1String("Symbol"), Qt::CaseInsensitive))
            entry.symbol = true;
        fonts[m_fontIndex] = entry;
    }
    m_fontName.clear();
}

void Parser::commitColor()
{
    if (colors.size() < 4096) {
        // An entry without any component is an invalid colour, the "auto" of the table; missing
        // components count as 0, so "\red255;" gives (255, 0, 0).
        if (m_red < 0 && m_green < 0 && m_blue < 0)
            colors.emplace_back();
        else
            colors.emplace_back(std::max(m_red, 0), std::max(m_green, 0), std::max(m_blue, 0));
    }
    m_red = m_green = m_blue = -1;
}

void Parser::commitPicture()
{
    // m_pict is reset so the next picture starts clean even when this one is dropped.
    Picture pic = std::move(m_pict);
    m_pict = Picture{};
    // Pictures in hidden text are dropped like hidden text.
    if (m_cur.chr.hidden)
        return;
    // A header check first spares the image decoders (and their warnings) obvious garbage.
    const bool png = pic.format == "png" && pic.data.size() >= 45 && pic.data.startsWith("\x89PNG\r\n\x1a\n") &&
                     pic.data.mid(12, 4) == "IHDR";
    const bool jpeg = pic.format == "jpeg" && pic.data.size() >= 125 && pic.data.startsWith("\xFF\xD8\xFF");
    // Only PNG and JPEG data with a plausible header become images; metafiles and bitmaps are left
    // out.
    if (!png && !jpeg)
        return;
    QBuffer buffer(&pic.data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, pic.format);
    // QImageReader reports the size from the header without decoding the image, so the pixel limit
    // is checked before any decoding.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || qint64(size.width()) * size.height() > kMaxImagePixels)
        return;
    Image image;
    image.format = pic.format;
    // The desired size in twips wins, then \picw/\pich taken as pixels, then the image's own size;
    // the scale percentages then apply. With \picwgoal2880 and \picscalex50 the width is 192 × 0.5
    // = 96 pixels. Results are clamped between 1 and 8448 pixels.
    const double w = pic.goalw > 0 ? px(pic.goalw) : (pic.picw > 0 ? pic.picw : size.width());
    const double h = pic.goalh > 0 ? px(pic.goalh) : (pic.pich > 0 ? pic.pich : size.height());
    image.width = std::clamp(w * pic.scalex / 100.0, 1.0, 4.0 * px(kMaxTwips));
    image.height = std::clamp(h * pic.scaley / 100.0, 1.0, 4.0 * px(kMaxTwips));
    image.data = std::move(pic.data);
    m_touched = true;
    m_runs.push_back(Run{QString(QChar::ObjectReplacementCharacter), m_cur.chr, m_cur.href, int(images.size())});
    images.push_back(std::move(image));
}

int Parser::depth() const
{
    // Once tables are off every paragraph lands at the top level.
    if (m_tablesOff)
        return 0;
    const ParaProps& pp = m_cur.para;
    // \itap takes precedence; \intbl alone means depth 1; the result never passes kMaxTableDepth.
    return std::min(pp.itap > 0 ? pp.itap : (pp.intbl ? 1 : 0), kMaxTableDepth);
}

// New nodes go into the current cell of the innermost open table, or to the top level when none is
// open.
std::vector<Node>& Parser::container() { return m_open.empty() ? top : m_open.back()->open.current.nodes; }

void Parser::openTable()
{
    std::vector<Node>& nodes = container();
    // The table is added as a node of the current container, so a nested table sits inside its
    // outer table's current cell.
    nodes.push_back(Node{Para{}, std::make_unique<Table>()});
    m_open.push_back(nodes.back().table.get());
}

void Parser::closeTable()
{
    // Content of an unfinished cell and row is kept as a final row, using the row definition of
    // this table's depth.
    Table* t = m_open.back();
    if (!t->open.current.nodes.empty())
        t->open.cells.push_back(std::move(t->open.current));
    if (!t->open.cells.empty()) {
        t->open.def = m_rowDefs[m_open.size()];
        t->rows.push_back(std::move(t->open));
    }
    t->open = Row{};
    m_open.pop_back();
}

void Parser::setDepth(int d)
{
    // Tables are closed or opened until the open count equals d; going from 0 to 2 opens an outer
    // table and then an inner one inside the outer table's current cell.
    while (int(m_open.size()) > d)
        closeTable();
    while (int(m_open.size()) < d)
        openTable();
}

// Gives the list key of a paragraph: positive for an \ls list, negative for a \pn list, 0 for
// none.
int Parser::listKey(const ParaProps& props, int d)
{
    if (props.ls > 0) {
        m_lastPnId = 0;
        // The override and level share one key: \ls3 with \ilvl1 gives (3 << 4) | 1 = 49.
        return (props.ls << 4) | props.ilvl;
    }
    if (!props.pn.on) {
        m_lastPnId = 0;
        return 0;
    }
    // Consecutive paragraphs with the same \pn numbering make up one list.
    if (m_lastPnId == 0 || !(m_lastPn == props.pn) || m_lastPnDepth != d) {
        m_lastPnId = ++m_pnCount;
        QTextListFormat f;
        f.setStyle(props.pn.style);
        f.setIndent(props.pn.level + 1);
        // Numbered lists keep the before and after texts and the start number; bullets take their
        // shape from the first character of the before text.
        if (props.pn.style != QTextListFormat::ListDisc) {
            f.setNumberPrefix(props.pn.before);
            f.setNumberSuffix(props.pn.after);
            f.setProperty(detail::kListStartProperty, props.pn.start);
        } else if (!props.pn.before.isEmpty()) {
            f.setStyle(bulletStyle(props.pn.before.at(0)));
        }
        pnFormats[m_lastPnId] = f;
    }
    m_lastPn = props.pn;
    m_lastPnDepth = d;
    return -m_lastPnId;
}

void Parser::completeParagraph(int d)
{
    // Tables are opened or closed first so the paragraph lands in the right cell.
    setDepth(d);
    Para para;
    para.runs = std::move(m_runs);
    m_runs.clear();
    para.props = m_cur.para;
    // A pending \page break is consumed by this paragraph.
    para.props.pageBreakBefore = para.props.pageBreakBefore || m_pageBreak;
    m_pageBreak = false;
    // The character format in force at the paragraph end becomes its mark.
    para.mark = m_cur.chr;
    para.listKey = listKey(para.props, d);
    container().push_back(Node{std::move(para), nullptr});
    m_touched = false;
}

void Parser::paragraphEnd() { completeParagraph(depth()); }

void Parser::cellEnd()
{
    // A \cell is treated as being in a table at least one level deep, even without \intbl.
    const int d = std::max(depth(), 1);
    if (m_tablesOff) {
        // With tables off, cell content continues as top-level paragraphs.
        if (m_touched || !m_runs.empty())
            completeParagraph(0);
        return;
    }
    setDepth(d);
    // "text\par\cell" closes the cell without an extra empty paragraph; "\pard\cell" is an empty one.
    if (m_touched || !m_runs.empty() || m_open.back()->open.current.nodes.empty())
        completeParagraph(d);
    Row& row = m_open.back()->open;
    // Past the cell limit, the content is appended to the row's last cell instead of making a new
    // one.
    if (int(row.cells.size()) < kMaxCellsPerRow) {
        row.cells.push_back(std::move(row.current));
    } else {
        auto& last = row.cells.back().nodes;
        for (Node& n : row.current.nodes)
            last.push_back(std::move(n));
    }
    row.current = Cell{};
    // Exceeding the cell budget turns tables off for the rest of the document.
    if (++tableCells > kMaxTableCells)
        m_tablesOff = true;
}

void Parser::rowEnd()
{
    if (m_tablesOff)
        return;
    const int d = std::max(depth(), 1);
    setDepth(d);
    // A paragraph left open before \row is completed so its text is not lost.
    if (!m_runs.empty())
        completeParagraph(d);
    Table* t = m_open.back();
    if (!t->open.current.nodes.empty()) {
        t->open.cells.push_back(std::move(t->open.current));
        t->open.current = Cell{};
    }
    // A row without cells is not stored.
    if (t->open.cells.empty())
        return;
    // The row definition is copied, so a later \trowd does not change rows already stored.
    t->open.def = m_rowDefs[d];
    t->rows.push_back(std::move(t->open));
    t->open = Row{};
    m_touched = false;
}

// Lays the parsed model into the document.
class Builder {
public:
    // Holds a reference to the parser, whose model must stay alive while the document is built.
    Builder(Parser& parser, QTextDocument& doc) : m_ps(parser), m_doc(doc) {}

    void build()
    {
        // Each picture becomes a document resource named by its one-based index; runs refer to it
        // through m_imageNames.
        for (size_t i = 0; i < m_ps.images.size(); ++i) {
            const Image& img = m_ps.images[i];
            const QString name = QStringLiteral("rtf-image-%1.%2")
                                     .arg(i + 1)
                                     .arg(img.format == "png" ? QStringLiteral("png") : QStringLiteral("jpg"));
            m_doc.addResource(QTextDocument::ImageResource, QUrl(name), img.data);
            m_imageNames.push_back(name);
        }
        QTextCursor cursor(&m_doc);
        // The document starts with one empty block, which the first paragraph fills instead of
        // adding a new one.
        bool useCurrent = true;
        insertNodes(cursor, m_ps.top, useCurrent);
    }

private:
    // A Slot is a cell's horizontal extent in twips within its row, with the contents merged into
    // it; a Placed is a cell placed on the grid with its spans.
    struct Slot {
        int left = 0, right = 0;
        const CellDef* def = nullptr;
        std::vector<const Cell*> contents;
    };
    struct Placed {
        int row = 0, col = 0, rowSpan = 1, colSpan = 1;
        const CellDef* def = nullptr;
        std::vector<const Cell*> contents;
    };

    // A merged-away cell normally holds just an empty paragraph, which is not worth keeping.
    static bool blank(const Cell& cell)
    {
        return cell.nodes.empty() ||
               (cell.nodes.size() == 1 && !cell.nodes[0].table && cell.nodes[0].para.runs.empty());
    }

    QColor color(int index) const
    {
        // Index 0 and any index outside the table mean no colour.
        return index > 0 && index < int(m_ps.colors.size()) ? m_ps.colors[index] : QColor();
    }

    QTextCharFormat charFormat(const CharProps& c, int href) const
    {
        QTextCharFormat f;
        // An unknown font index falls back to the default font; an empty name leaves the family
        // unset. Only properties that differ from the defaults are set.
        auto font = m_ps.fonts.find(c.font < 0 ? m_ps.deff : c.font);
        if (font == m_ps.fonts.end())
            font = m_ps.fonts.find(m_ps.deff);
        if (font != m_ps.fonts.end() && !font->second.name.isEmpty())
            f.setFontFamilies({font->second.name});
        f.setFontPointSize(c.halfPoints / 2.0);
        if (c.bold)
            f.setFontWeight(QFont::Bold);
        if (c.italic)
            f.setFontItalic(true);
        if (c.strike)
            f.setFontStrikeOut(true);
        if (c.underline != QTextCharFormat::NoUnderline)
            f.setUnderlineStyle(c.underline);
        if (c.caps != QFont::MixedCase)
            f.setFontCapitalization(c.caps);
        if (const QColor fg = color(c.fg); fg.isValid())
            f.setForeground(fg);
        if (const QColor bg = color(c.bg); bg.isValid())
            f.setBackground(bg);
        if (c.valign != QTextCharFormat::AlignNormal)
            f.setVerticalAlignment(c.valign);
        if (href >= 0) {
            f.setAnchor(true);
            f.setAnchorHref(m_ps.hrefs[href]);
        }
        return f;
    }

    const QTextListFormat& listFormat(int key)
    {
        // Formats are made once per key, so every paragraph with that key shares the same format.
        auto cached = m_listFormats.find(key);
        if (cached == m_listFormats.end())
            cached = m_listFormats.emplace(key, makeListFormat(key)).first;
        return cached->second;
    }

    QTextListFormat makeListFormat(int key) const
    {
        if (key < 0) {
            const auto it = m_ps.pnFormats.find(-key);
            return it == m_ps.pnFormats.end() ? QTextListFormat() : it->second;
        }
        // Splits the key built in listKey back into the override and level.
        const int ls = key >> 4;
        const int level = key & 15;
        QTextListFormat f;
        f.setIndent(level + 1);
        f.setStyle(QTextListFormat::ListDisc);
        const auto ov = m_ps.overrides.find(ls);
        // An \ls without an override entry is taken as a list id directly.
        const int id = ov == m_ps.overrides.end() ? ls : ov->second;
        for (const ListDef& def : m_ps.lists) {
            if (def.id != id || def.levels.empty())
                continue;
            // A level beyond those defined uses the list's last level.
            const ListLevel& lv = def.levels[std::min<size_t>(level, def.levels.size() - 1)];
            // \leveltext: a length, then the text with level placeholders written as characters 0..8.
            const int length = lv.text.isEmpty() ? 0 : lv.text.at(0).unicode();
            // The length counts the characters after it; when it is zero or too large the whole
            // rest is used. "\'02\'00." gives length 2 and the text "\0.".
            const QString text = lv.text.mid(1, length > 0 && length < lv.text.size() ? length : -1);
            // Format codes 23 and 255 take a bullet shape from the first visible character of the
            // level text; every other code gets a number style.
            if (lv.nfc == 23 || lv.nfc == 255) {
                QString visible;
                for (QChar c : text)
                    if (c.unicode() >= 0x20)
                        visible.append(c);
                f.setStyle(visible.isEmpty() ? QTextListFormat::ListDisc : bulletStyle(visible.at(0)));
            } else {
                f.setStyle(styleOfNfc(lv.nfc));
                // Qt shows only the item's own number: keep what stands before the first placeholder
                // and after the last one.
                qsizetype first = -1, last = -1;
                for (qsizetype i = 0; i < text.size(); ++i)
                    if (text.at(i).unicode() <= 8) {
                        if (first < 0)
                            first = i;
                        last = i;
                    }
                if (first >= 0) {
                    QString suffix = text.mid(last + 1);
                    // Without a usable length, the suffix is cut at the ';' that ends the level
                    // text. Prefix and suffix keep at most 8 characters, so "\'02\'00." gives an
                    // empty prefix and the suffix ".".
                    if (length <= 0 || length >= lv.text.size())
                        suffix.truncate(suffix.indexOf(QChar(u';')) < 0 ? suffix.size() : suffix.indexOf(QChar(u';')));
                    f.setNumberPrefix(text.left(std::min<qsizetype>(first, 8)));
                    f.setNumberSuffix(suffix.left(8));
                }
                f.setProperty(detail::kListStartProperty, lv.start);
            }
            break;
        }
        return f;
    }

    QTextBlockFormat blockFormat(const Para& para)
    {
        const ParaProps& p = para.props;
        QTextBlockFormat f;
        if (p.align != Qt::AlignLeft)
            f.setAlignment(p.align);
        double left = px(p.li);
        double indent = px(p.fi);
        if (para.listKey != 0) {
            // Qt draws the marker inside the list's own indentation; the text stays where RTF puts it.
            const int level = listFormat(para.listKey).indent();
            // The marker sits in the list's indentation, so that indentation is taken off the left
            // margin: \li720 (48 px) at list indent 1 with an indent width of 40 leaves 8 px. The
            // first-line indent is dropped.
            left = std::max(0.0, left - level * m_doc.indentWidth());
            indent = 0;
        }
        if (left != 0)
            f.setLeftMargin(left);
        if (indent != 0)
            f.setTextIndent(indent);
        if (p.ri != 0)
            f.setRightMargin(px(p.ri));
        if (p.sb != 0)
            f.setTopMargin(px(p.sb));
        if (p.sa != 0)
            f.setBottomMargin(px(p.sa));
        // Proportional spacing treats 240 as single: \sl360\slmult1 gives 150 %.
        if (p.sl > 0 && p.slmult)
            f.setLineHeight(p.sl * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (p.sl > 0)
            f.setLineHeight(px(p.sl), QTextBlockFormat::MinimumHeight);
        else if (p.sl < 0)
            f.setLineHeight(px(-p.sl), QTextBlockFormat::FixedHeight);
        if (!p.tabs.empty()) {
            QList<QTextOption::Tab> tabs;
            for (const TabStop& t : p.tabs) {
                QTextOption::Tab tab(px(t.pos), t.type);
                if (t.type == QTextOption::DelimiterTab)
                    tab.delimiter = QLocale().decimalPoint().at(0);
                tabs.append(tab);
            }
            // Stops are handed over in ascending order of position, whatever order the RTF gave
            // them.
            std::sort(tabs.begin(), tabs.end(),
                      [](const QTextOption::Tab& a, const QTextOption::Tab& b) { return a.position < b.position; });
            f.setTabPositions(tabs);
        }
        if (p.pageBreakBefore)
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        if (p.keep)
            f.setNonBreakableLines(true);
        return f;
    }

    void insertNodes(QTextCursor& cursor, const std::vector<Node>& nodes, bool& useCurrent)
    {
        for (const Node& node : nodes) {
            if (node.table) {
                insertTable(cursor, *node.table, useCurrent);
            } else {
                insertPara(cursor, node.para, useCurrent);
                // After a paragraph the next one needs a new block; insertTable sets the flag back
                // to true because the cursor ends in the block after the table.
                useCurrent = false;
            }
        }
    }

    void insertPara(QTextCursor& cursor, const Para& para, bool useCurrent)
    {
        const QTextBlockFormat bf = blockFormat(para);
        const QTextCharFormat mark = charFormat(para.mark, -1);
        if (useCurrent) {
            // Merged, not set: the first block of a table cell keeps the cell's own properties (spans) there.
            cursor.setBlockFormat(bf);
            cursor.mergeBlockCharFormat(mark);
        } else {
            cursor.insertBlock(bf, mark);
        }
        for (const Run& run : para.runs) {
            if (run.image >= 0) {
                QTextImageFormat img;
                img.merge(charFormat(run.chr, run.href));
                img.setName(m_imageNames[run.image]);
                img.setWidth(m_ps.images[run.image].width);
                img.setHeight(m_ps.images[run.image].height);
                cursor.insertImage(img);
            } else {
                cursor.insertText(run.text, charFormat(run.chr, run.href));
            }
        }
        if (para.listKey != 0) {
            // The first paragraph with a key creates the list and later ones join it, so
            // paragraphs with the same key form one list even with other text between them.
            QTextList*& list = m_lists[para.listKey];
            if (list)
                list->add(cursor.block());
            else
                list = cursor.createList(listFormat(para.listKey));
        }
    }

    // Collects the paragraphs of cells that cannot become a table (over the size budget).
    void insertFlat(QTextCursor& cursor, const Table& table, bool& useCurrent)
    {
        for (const Row& row : table.rows)
            for (const Cell& cell : row.cells)
                for (const Node& node : cell.nodes) {
                    if (node.table) {
                        insertFlat(cursor, *node.table, useCurrent);
                    } else {
                        insertPara(cursor, node.para, useCurrent);
                        useCurrent = false;
                    }
                }
    }

    void insertTable(QTextCursor& cursor, const Table& table, bool& useCurrent)
    {
        if (table.rows.empty())
            return;
        // Each row's cells with their edges in twips; \clmrg cells widen the cell before them.
        std::vector<std::vector<Slot>> rows;
        std::vector<int> edges;
        for (const Row& row : table.rows) {
            std::vector<Slot> rowSlots;
            // A row gets as many slots as it has cells or definitions, whichever is more, up to
            // the row limit.
            const size_t n = std::min<size_t>(std::max(row.cells.size(), row.def.cells.size()), kMaxCellsPerRow);
            int prev = row.def.left;
            // Cells without a definition take the previous cell's width, one inch for the first.
            int fallback = 1440;
            for (size_t i = 0; i < n; ++i) {
                const CellDef* def = i < row.def.cells.size() ? &row.def.cells[i] : nullptr;
                int right = def ? def->right : prev + fallback;
                // Each cell is at least 15 twips wide, so edges strictly increase within a row.
                right = std::max(right, prev + 15);
                fallback = std::max(right - prev, 15);
                const Cell* content = i < row.cells.size() ? &row.cells[i] : nullptr;
                // A \clmrg cell widens the slot before it, and its content joins that slot unless
                // it is blank.
                if (def && def->hmerge && !rowSlots.empty()) {
                    rowSlots.back().right = right;
                    if (content && !blank(*content))
                        rowSlots.back().contents.push_back(content);
                } else {
                    Slot s{prev, right, def, {}};
                    if (content)
                        s.contents.push_back(content);
                    rowSlots.push_back(std::move(s));
                }
                prev = right;
            }
            for (const Slot& s : rowSlots) {
                edges.push_back(s.left);
                edges.push_back(s.right);
            }
            rows.push_back(std::move(rowSlots));
        }
        // The sorted, de-duplicated edges of all rows form the column boundaries shared by the
        // whole table.
        std::sort(edges.begin(), edges.end());
        edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
        // Without at least two edges no column can be formed and the content is inserted flat.
        if (edges.size() < 2) {
            insertFlat(cursor, table, useCurrent);
            return;
        }
        // Too many edges are replaced by evenly spaced ones: a table from 0 to 6300 twips gets 63
        // columns of 100 twips.
        if (int(edges.size()) > kMaxColumns + 1) {
            const int lo = edges.front();
            const int hi = edges.back();
            edges.clear();
            for (int k = 0; k <= kMaxColumns; ++k)
                edges.push_back(lo + int((qint64(hi) - lo) * k / kMaxColumns));
            edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
        }
        const int cols = int(edges.size()) - 1;
        // Maps an edge in twips to the nearest column boundary; a tie goes to the later one. With
        // edges {0, 1000, 2000}, 1400 maps to 1 and 1500 to 2.
        auto snap = [&](int x) {
            const auto it = std::lower_bound(edges.begin(), edges.end(), x);
            if (it == edges.end())
                return cols;
            if (it == edges.begin())
                return 0;
            const int i = int(it - edges.begin());
            return (x - edges[i - 1] < edges[i] - x) ? i - 1 : i;
        };

        // Place the cells on the grid; \clvmgf / \clvmrg make vertical spans.
        std::vector<Placed> placed;
        // A vertical span still open: its width in columns and where its owner sits in placed.
        struct Open {
            int span;
            size_t index;
        };
        std::map<int, Open> vopen;
        for (size_t r = 0; r < rows.size(); ++r) {
            std::map<int, Open> next;
            int free = 0;
            const size_t rowStart = placed.size();
            for (Slot& s : rows[r]) {
                // A cell starts no earlier than where the previous one in its row ended, so cells
                // of a row never overlap.
                int a = std::max(snap(s.left), free);
                int b = snap(s.right);
                // A cell beyond the last column adds its content to the previous cell of the same
                // row; when the row has none, the content is dropped.
                if (a >= cols) {
                    if (placed.size() > rowStart)
                        for (const Cell* c : s.contents)
                            placed.back().contents.push_back(c);
                    continue;
                }
                // Every cell keeps at least one column.
                b = std::clamp(b, a + 1, cols);
                free = b;
                // A continuation cell joins the span open at its column only when both have the
                // same width; otherwise it is placed as a cell of its own.
                if (s.def && s.def->vmerge) {
                    const auto it = vopen.find(a);
                    if (it != vopen.end() && it->second.span == b - a) {
                        Placed& owner = placed[it->second.index];
                        ++owner.rowSpan;
                        for (const Cell* c : s.contents)
                            if (!blank(*c))
                                owner.contents.push_back(c);
                        next[a] = it->second;
                        continue;
                    }
                }
                placed.push_back(Placed{int(r), a, 1, b - a, s.def, std::move(s.contents)});
                if (s.def && s.def->vmergeFirst)
                    next[a] = Open{b - a, placed.size() - 1};
            }
            // Spans carry over only from the row directly above; a row without a continuation
            // closes them.
            vopen = std::move(next);
        }
        const qsizetype cells = qsizetype(rows.size()) * cols;
        // The budget covers every table of the document; a table that would pass it is inserted
        // flat.
        if (m_cells + cells > kMaxTableCells) {
            insertFlat(cursor, table, useCurrent);
            return;
        }
        m_cells += cells;

        QTextTableFormat tf;
        QList<QTextLength> widths;
        for (int c = 0; c < cols; ++c)
            widths.append(QTextLength(QTextLength::FixedLength, px(edges[c + 1] - edges[c])));
        tf.setColumnWidthConstraints(widths);
        const RowDef& first = table.rows.front().def;
        // Padding comes from the first row only: \trpaddl, else \trgaph, else none.
        tf.setCellPadding(px(first.pad >= 0 ? first.pad : std::max(first.gaph, 0)));
        tf.setCellSpacing(0);
        tf.setBorder(0);
        tf.setBorderCollapse(true);
        if (first.align != Qt::AlignLeft)
            tf.setAlignment(first.align);
        int header = 0;
        // Only leading rows marked \trhdr count as header rows.
        while (header < int(table.rows.size()) && table.rows[header].def.header)
            ++header;
        if (header > 0)
            tf.setHeaderRowCount(header);

        QTextTable* t = cursor.insertTable(int(rows.size()), cols, tf);
        // Cells are merged before any content goes in, so each placed cell is addressed by its
        // top-left grid position.
        for (const Placed& p : placed)
            if (p.rowSpan > 1 || p.colSpan > 1)
                t->mergeCells(p.row, p.col, p.rowSpan, p.colSpan);
        for (const Placed& p : placed) {
            QTextTableCell cell = t->cellAt(p.row, p.col);
            if (!cell.isValid())
                continue;
            QTextCursor cc = cell.firstCursorPosition();
            // The cell's first block is filled by its first paragraph instead of adding a new one.
            bool fresh = true;
            for (const Cell* content : p.contents)
                insertNodes(cc, content->nodes, fresh);
            // The cell's format shares its place with the character format of the cell's first block, so it
            // goes in after the content.
            if (p.def) {
                QTextTableCellFormat cf = t->cellAt(p.row, p.col).format().toTableCellFormat();
                if (const QColor bg = color(p.def->shade); bg.isValid())
                    cf.setBackground(bg);
                if (p.def->valign != QTextCharFormat::AlignTop)
                    cf.setVerticalAlignment(p.def->valign);
                const Border* b = p.def->border;
                auto brush = [&](const Border& x) {
                    const QColor c = color(x.color);
                    // A border without a known colour is drawn black.
                    return QBrush(c.isValid() ? c : QColor(Qt::black));
                };
                if (b[0].style != QTextFrameFormat::BorderStyle_None) {
                    cf.setTopBorder(px(b[0].width));
                    cf.setTopBorderStyle(b[0].style);
                    cf.setTopBorderBrush(brush(b[0]));
                }
                if (b[1].style != QTextFrameFormat::BorderStyle_None) {
                    cf.setLeftBorder(px(b[1].width));
                    cf.setLeftBorderStyle(b[1].style);
                    cf.setLeftBorderBrush(brush(b[1]));
                }
                if (b[2].style != QTextFrameFormat::BorderStyle_None) {
                    cf.setBottomBorder(px(b[2].width));
                    cf.setBottomBorderStyle(b[2].style);
                    cf.setBottomBorderBrush(brush(b[2]));
                }
                if (b[3].style != QTextFrameFormat::BorderStyle_None) {
                    cf.setRightBorder(px(b[3].width));
                    cf.setRightBorderStyle(b[3].style);
                    cf.setRightBorderBrush(brush(b[3]));
                }
                t->cellAt(p.row, p.col).setFormat(cf);
            }
        }
        // The cursor moves to the block QTextDocument keeps after the table, and the next
        // paragraph fills it.
        cursor.setPosition(t->lastPosition() + 1);
        useCurrent = true;
    }

    Parser& m_ps;
    QTextDocument& m_doc;
    std::vector<QString> m_imageNames;
    std::map<int, QTextList*> m_lists;
    std::map<int, QTextListFormat> m_listFormats;
    qsizetype m_cells = 0;
};

QString decodePlain(const QByteArray& data)
{
    // A UTF-8 byte order mark is removed; if the rest is not valid UTF-8, every byte is reread as
    // Windows-1252.
    QByteArray bytes = data;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        text.resize(bytes.size());
        for (qsizetype i = 0; i < bytes.size(); ++i)
            text[i] = QChar(cp1252ToUnicode(static_cast<unsigned char>(bytes.at(i))));
    }
    // Control characters have no place in a text box (and RTF could not carry them back).
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // Unlike emitText, line ends are kept here, since setPlainText turns them into paragraphs.
        if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFC || c == 0xFDD0 || c == 0xFDD1)
            continue;
        text[n++] = QChar(c);
    }
    text.truncate(n);
    return text;
}

}  // namespace

bool looksLikeRtf(const QByteArray& data)
{
    qsizetype i = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < data.size() && (data.at(i) == ' ' || data.at(i) == '\t' || data.at(i) == '\r' || data.at(i) == '\n'))
        ++i;
    // mid returns a shorter array near the end, so short input simply does not match.
    return data.mid(i, 5) == "{\\rtf";
}

void read(const QByteArray& data, QTextDocument& doc)
{
    // Loading is not recorded as undoable steps; the earlier setting comes back at the end.
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    // Clearing the page setup also drops the bytes of any earlier read.
    clearPageSetup(doc);
    if (!looksLikeRtf(data)) {
        doc.setPlainText(decodePlain(data));
    } else {
        // Anything before the first '{' (a mark or blanks) is cut so the parser starts at the
        // document group.
        const qsizetype start = data.indexOf('{');
        const QByteArray body = start > 0 ? data.mid(start) : data;  // the parser points into it
        Parser parser(body);
        parser.run();
        QTextOption option = doc.defaultTextOption();
        // The document's default tab distance comes from \deftab, half an inch unless given.
        option.setTabStopDistance(px(parser.deftab));
        doc.setDefaultTextOption(option);
        // A page setup is stored only when a page keyword appeared; otherwise the document carries
        // none.
        if (parser.hasPage)
            setPageSetup(doc, parser.page);
        QTextCursor edit(&doc);
        // The whole build is one edit block, so the layout is updated once.
        edit.beginEditBlock();
        Builder(parser, doc).build();
        edit.endEditBlock();
    }
    doc.setUndoRedoEnabled(undo);
    doc.setModified(false);
    // The read bytes are recorded only after building and after setPageSetup, which clears them;
    // the raw text and revision taken now are what writeStored compares against. Plain-text input
    // records nothing.
    if (looksLikeRtf(data)) {
        doc.setProperty(detail::kReadProperty, data);
        doc.setProperty(detail::kReadTextProperty, doc.toRawText());
        doc.setProperty(detail::kReadRevisionProperty, doc.revision());
    }
}

std::unique_ptr<QTextDocument> read(const QByteArray& data)
{
    auto doc = std::make_unique<QTextDocument>();
    read(data, *doc);
    return doc;
}

}  // namespace richtext
