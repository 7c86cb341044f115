/*
 * Supplies a text reader's tests with two constant tables: inputs that must be accepted, paired
 * with the exact cells they give, and inputs that must be refused, paired with a line number and a
 * piece of the error. Nothing here parses; a caller passes an entry's text to the reader and
 * compares the outcome. Both tables are built on first use and handed out by reference, so every
 * source file that includes them shares one copy. Many accepted entries have a near twin among the
 * refusals, the two together marking a limit, so a change to what the reader takes can touch both
 * tables.
 */
#pragma once

#include "PatternRows.h"

#include <string>
#include <vector>

// Pattern texts as people paste them, in every format the reader takes, with what each gives.
// The fuzzer's seed corpus is written from the same tables.

// A text and the pattern it gives, as rows of "." and "O" (see PatternRows.h).
struct ReadCase
{
    // Unique within the table and made of letters and digits alone, which suits googletest's rule
    // for the names of parameterised tests. The struct keeps just the pointer, so give it a string
    // literal: a name built at run time would have to outlive the table.
    const char* Name;
    // Raw bytes, line ends included. The entries are written as plain literals, so a zero byte
    // would cut the text short. A hex escape swallows every hex digit after it: "\xA0" followed by
    // "2bo" has to be split into two literals, or the compiler would read \xA02b as one escape.
    std::string Text;
    // The whole box, dead margins included, with all rows of equal length, because FromRows takes
    // the width from the first row and appends every character. Short input lines are therefore
    // written out padded: "*", ".*" and "**.*" become "O...", ".O.." and "OO.O". An empty list is
    // a box of 0 x 0, which differs from a box of dead cells such as two rows of "....".
    std::vector<std::string> Rows;
};

// A text that is refused, the line the refusal names (0: the whole text) and a part of its
// message.
struct RefusalCase
{
    const char* Name;
    // Where a text could be refused for more than one reason, Line and Message settle which one is
    // expected, so keep a new text to a single fault unless the order of the checks is what it
    // tests.
    std::string Text;
    int Line;
    // A fragment, to be searched for and not compared whole. A short one pins just the kind of
    // refusal; a longer one also pins the numbers or the quoted symbol, so rewording the reader's
    // messages means editing these too.
    std::string Message;
};

// Expected by cases in all four formats. In Life 1.06 its cells are (0,-1), (1,0), (-1,1), (0,1)
// and (1,1); taking away the smallest x and y, both -1, gives (1,0), (2,1), (0,2), (1,2) and
// (2,2), which are these rows.
inline const std::vector<std::string> Glider{".O.", "..O", "OOO"};
// Seven columns wide, though its first two rows end in dead cells that RLE leaves out:
// "bo$3bo$2o2b3o!" gives rows of 2, 4 and 7 cells, and the first two are filled up with dead ones.
inline const std::vector<std::string> Acorn{".O.....", "...O...", "OO..OOO"};
// Has no mirror symmetry, so a reader that swapped the axes or flipped a row would not give these
// rows.
inline const std::vector<std::string> RPentomino{".OO", "OO.", ".O."};

// The table is a function's static, so it is built once, on the first call, even if several
// threads make it. It copies the shared shapes above, which are initialised before any later
// static object in a source file that includes this header.
inline const std::vector<ReadCase>& ReadCases()
{
    // An RLE header gives the least size: live cells enlarge the box, dead runs and row ends do
    // not. With x = 3, "3bo" puts a cell in column 3 and widens the box to 4, but a huge "b" run
    // after "o" leaves it at 3. A count may continue on the next line: "1o1", then "1o", is 1 + 11
    // = 12 cells. Life blocks are joined by position: "**" at (0,0) and "*" at (3,2) span 4 x 3.
    // Give Rows one pair of braces; doubled around two strings, they select std::string's iterator
    // constructor.
    static const std::vector<ReadCase> cases{
        // RLE
        {"RleWithComments",
         "#N Glider\n#O A. Writer\n#C The smallest ship.\n#C\nx = 3, y = 3, rule = B3/S23\n"
         "bob$2bo$3o!\n",
         Glider},
        // A position on no plane, or an unbounded one, places nothing.
        {"RleBareHashAndCxrle",
         "#\n#CXRLE Pos=-1,-1 Gen=0\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n", Glider},
        {"RleWithoutRule", "x = 3, y = 1\n3o!\n", {"OOO"}},
        {"RleCrlf", "#C\r\nx = 3, y = 3, rule = B3/S23\r\nbo$2bo$3o!\r\n", Glider},
        {"RleCr", "#N Glider\rx = 3, y = 3\rbo$2bo$3o!\r", Glider},
        {"RleByteOrderMark",
         "\xEF\xBB\xBF"
         "x = 3, y = 1, rule = b3/s23\n3o!\n",
         {"OOO"}},
        {"RleRowEndCounts",
         "x = 3, y = 5, rule = 23/3\no2$bo2$2bo!\n",
         {"O..", "...", ".O.", "...", "..O"}},
        {"RleLeadingRowEnds", "x = 2, y = 3\n2$2o$!\n", {"..", "..", "OO"}},
        {"RleSpacesEverywhere",
         "#C  spaced\n\n  x=3,y=2,rule=S23/B3\n 3o $ \n\to b o ! not read\n",
         {"OOO", "O.O"}},
        {"RleTabsInHeader", "x\t=\t2,\ty\t=\t1\n\tob!\n", {"O."}},
        {"RleRowsOverLines", "#N Acorn\nx = 7, y = 3, rule = B3/S23\nbo$3bo\n$2o2b3o!\n", Acorn},
        {"RleMissingBang", "x = 2, y = 2\n2o$2o\n", {"OO", "OO"}},
        {"RleTextAfterBang", "x = 1, y = 1\no!\nThis is no pattern: #&* x = 99\n", {"O"}},
        {"RleLowerCasePlane", "x = 3, y = 3, rule = b3/s23:p60,60\nb2o$2o$bo!\n", RPentomino},
        {"RleCounts", "x = 12, y = 2\n12o$5b2o!\n", {"OOOOOOOOOOOO", ".....OO....."}},
        {"RleEmptyBox", "x = 0, y = 0, rule = B3/S23\n!\n", {}},
        {"RleDeadBox", "x = 4, y = 2\n!\n", {"....", "...."}},
        // Plaintext
        {"PlaintextWithComments", "!Name: Glider\n!\n.O.\n..O\nOOO\n", Glider},
        {"PlaintextMethuselah",
         "!Name: Acorn\n!A methuselah of seven cells.\n!\n.O.....\n...O...\nOO..OOO\n", Acorn},
        {"PlaintextStarsAndShortLines", "*\n.*\n**.*\n", {"O...", ".O..", "OO.O"}},
        {"PlaintextCrlfBlankRow",
         "!Name: Two blocks\r\nOO\r\nOO\r\n\r\nOO\r\nOO\r\n",
         {"OO", "OO", "..", "OO", "OO"}},
        {"PlaintextByteOrderMarkTrailingSpace",
         "\xEF\xBB\xBF.O.  \n.O.\t\n.O.\n\n\n",
         {".O.", ".O.", ".O."}},
        {"PlaintextCommentBetweenRows", "\n\nOO\n!between\nOO\n", {"OO", "OO"}},
        {"PlaintextDeadOnly", "...\n", {"..."}},
        // Life 1.06
        {"Life106", "#Life 1.06\n0 -1\n1 0\n-1 1\n0 1\n1 1\n", Glider},
        {"Life106FarAway",
         "#Life 1.06\r\n-2147483648 99999999999999\r\n-2147483647 99999999999999\r\n",
         {"OO"}},
        {"Life106Comments",
         "#Life 1.06\n#D A blinker, one cell twice\n5 5\n\n6 5\n+7 5\n5 5\n",
         {"OOO"}},
        {"Life106RPentomino", "#Life 1.06\n0 -1\n1 -1\n-1 0\n0 0\n0 1\n", RPentomino},
        {"Life106Empty", "#Life 1.06\n", {}},
        // Life 1.05
        {"Life105", "#Life 1.05\n#D Glider\n#N\n#P -1 -1\n.*.\n..*\n***\n", Glider},
        {"Life105Blocks",
         "#Life 1.05\n#D Two pieces\n#R 23/3\n#P 0 0\n**\n#P 3 2\n*\n",
         {"OO..", "....", "...O"}},
        {"Life105BlankRowInBlock", "#Life 1.05\n#P 0 0\n*\n\n*\n", {"O", ".", "O"}},
        {"Life105CrlfByteOrderMark", "\xEF\xBB\xBF#Life 1.05\r\n#P 10 10\r\n*.*\r\n", {"O.O"}},

        // As they are found in the wild: written by scripts, edited by hand, carried by mail
        // and forums, kept in old collections.
        {"WildLife105BarePosition", "#Life 1.05\n#D Glider\n#P\n.*.\n..*\n***\n", Glider},
        {"WildLife105WithoutPosition", "#Life 1.05\n#D no block line\n\n.*.\n..*\n***\n", Glider},
        {"WildLife105RowsThenBlock", "#Life 1.05\n**\n#P 3 1\n*\n", {"OO..", "...O"}},
        {"WildLife105Comments",
         "#Life 1.05\n#C a still life\n#O someone\n#N\n#P -1 -1\n**\n**\n",
         {"OO", "OO"}},
        {"WildLife106Comments", "#Life 1.06\n#C a blinker\n#N Blinker\n0 0\n1 0\n2 0\n", {"OOO"}},
        {"WildRuleWithoutSlash", "x = 3, y = 3, rule = b3s23\nbo$2bo$3o!\n", Glider},
        {"WildRuleWithoutSlashUpper", "x = 3, y = 1, rule = B3S23\n3o!\n", {"OOO"}},
        {"WildRuleSurvivalFirstWithoutSlash", "x = 3, y = 1, rule = S23B3\n3o!\n", {"OOO"}},
        {"WildRuleNamed", "x = 3, y = 1, rule = Life\n3o!\n", {"OOO"}},
        {"WildCapitalisedKeys", "x = 3, y = 3, Rule = B3/S23\nbo$2bo$3o!\n", Glider},
        {"WildUpperCaseKeys", "X = 3, Y = 3, RULE = B3/S23:P60,60\nbo$2bo$3o!\n", Glider},
        {"WildOldRuleLine", "#N Glider\n#r 23/3\nx = 3, y = 3\nbo$2bo$3o!\n", Glider},
        {"WildPositionLines", "#P -1 -1\n#R -1 -1\nx = 3, y = 3\nbo$2bo$3o!\n", Glider},
        {"WildHeaderOfZeros", "x = 0, y = 0, rule = B3/S23\nbo$2bo$3o!\n", Glider},
        {"WildHeaderTooSmall", "x = 2, y = 2\nbo$2bo$3o!\n", Glider},
        {"WildHeaderTooNarrow", "x = 3, y = 1\n4o!\n", {"OOOO"}},
        {"WildRowsPastHeight", "x = 3, y = 1\n3o$o!\n", {"OOO", "O.."}},
        {"WildRowEndsPastHeight", "x = 3, y = 1\n3o2$!\n", {"OOO"}},
        {"WildDeadRunPastWidth", "x = 3, y = 2\no$3bo!\n", {"O...", "...O"}},
        {"WildDeadRunHuge", "x = 3, y = 1\no999999999999999999b!\n", {"O.."}},
        {"WildHeaderLargerKept", "x = 4, y = 3\n$bo!\n", {"....", ".O..", "...."}},
        {"WildCountWrappedBeforeTag", "x = 12, y = 1\n1o1\n1o!\n", {"OOOOOOOOOOOO"}},
        {"WildCountWrappedInsideDigits",
         "x = 12, y = 2\nbo$1\n\n2o!\n",
         {".O..........", "OOOOOOOOOOOO"}},
        {"WildRowEndCountWrapped", "x = 1, y = 3\no2\n$o!\n", {"O", ".", "O"}},
        {"WildBangOnItsOwnLine", "x = 3, y = 1\n3o\n!\n", {"OOO"}},
        {"WildWithoutHeader", "bob$2bo$3o!\n", Glider},
        {"WildWithoutHeaderAfterComments", "#N Glider\n#C posted\n\nbo$2bo$3o!\n", Glider},
        {"WildWithoutHeaderOverLines", "2o$\n2o!\n", {"OO", "OO"}},
        {"WildMultiStateLetters", "x = 3, y = 3, rule = B3/S23\n.A$2.A$3A!\n", Glider},
        {"WildMultiStateLettersMixed", "x = 3, y = 3\nbA$2.o$A2o!\n", Glider},
        {"WildIndentedPlaintext", "    !Name: Glider\n    .O.\n    ..O\n    OOO\n", Glider},
        {"WildIndentedPlaintextTab", "\t.O.\r\n\t..O\r\n\tOOO\r\n", Glider},
        {"WildIndentedPlaintextShortRow", "   OO\n   O\n", {"OO", "O."}},
        {"WildDosEndOfFileLife105", "#Life 1.05\r\n#P 0 0\r\n**\r\n\x1A", {"OO"}},
        {"WildDosEndOfFileRle", "x = 1, y = 1\r\no!\r\n\x1A", {"O"}},
        {"WildDosEndOfFilePlaintext", "!Name: Blinker\r\nOOO\r\n\x1A", {"OOO"}},
        {"WildCompactHeader", "x=3,y=3,rule=b3/s23\nbo$2bo$3o!", Glider},
        {"WildZoomHintAfterHeader", "x = 3, y = 3\n#C [[ ZOOM 8 ]]\nbo$2bo$3o!\n", Glider},
        {"WildCommentBetweenRows", "x = 3, y = 3\nbo$\n  #C between\n2bo$3o!\n", Glider},
        {"WildCountWrappedAroundComment", "x = 3, y = 1\n3\n#C x\no!\n", {"OOO"}},
        {"WildNoBreakSpaceInHeader", "x = 3, y = 1,\xC2\xA0rule\xC2\xA0= B3/S23\n3o!\n", {"OOO"}},
        {"WildNoBreakSpaceInRows",
         "x = 3, y = 3\nbo$\xC2\xA0"
         "2bo$3o!\n",
         Glider},
        {"WildBlankRowsInIndentedPlaintext", "  OO\n\n\n  OO\n", {"OO", "..", "..", "OO"}},
        {"WildBlankRowShorterThanIndent", "    OO\n  \n    OO\n", {"OO", "..", "OO"}},
        {"WildLife105BlankRowsWithoutPosition", "#Life 1.05\n*\n\n*\n", {"O", ".", "O"}},
    };
    // The table is const and never grows, so references to its entries, and views of their texts,
    // hold until static objects are destroyed at exit.
    return cases;
}

// Several entries sit at the edges of integer types. Eighteen nines still read as a number and are
// refused as a width, while nineteen exceed a signed 64-bit value and are refused as a number. Ten
// dead runs of eighteen nines each fit singly, but their sum, 9999999999999999990, does not, so
// the column must be guarded while adding. Coordinates of minus and plus eighteen nines span twice
// that plus one, 1999999999999999999, which still fits.
inline const std::vector<RefusalCase>& RefusalCases()
{
    // Positions on the 60 x 60 plane run from -30 to 29: three cells from x = 28 would reach 30
    // and are refused. Sizes count from zero, so "60$o" puts a cell in row 60 and makes the height
    // 61. A rule without letters has survival first, hence 23/3 is read and 3/23 refused.
    // Indentation is removed only as far as the rows share it: under a first row indented by two
    // spaces, a third space is an unknown character, and a space and a tab share nothing.
    static const std::vector<RefusalCase> cases{
        // The text as a whole
        {"Empty", "", 0, "パターンがありません"},
        {"WhiteSpaceOnly", " \n\t\r\n", 0, "パターンがありません"},
        {"ByteOrderMarkOnly", "\xEF\xBB\xBF\n", 0, "パターンがありません"},
        {"UnknownFormat", "hello\n", 1, "パターンの形式がわかりません"},
        {"OtherLifeVersion", "#Life 1.07\n", 1, "対応していない Life 形式です: #Life 1.07"},
        // RLE header
        {"HashLinesThenRows", "#N Glider\n.O.\n", 2,
         "RLE のヘッダー「x = 幅, y = 高さ」が必要です"},
        {"HashLinesOnly", "#N Glider\n#C nothing more\n", 0, "RLE のヘッダー"},
        {"HeaderWithoutY", "x = 3\n3o!\n", 1, "ヘッダーが読めません"},
        {"HeaderOtherKey", "x = 3, y = 3, z = 1\n", 1, "ヘッダーが読めません"},
        {"HeaderNegative", "x = -3, y = 3\n", 1, "ヘッダーが読めません"},
        {"RleTooWide", "x = 70, y = 10\n", 1,
         "パターンが大きすぎます: 幅 70、高さ 10 (盤面は 60 × 60)"},
        {"RleTooHigh", "x = 1, y = 61\n", 1, "パターンが大きすぎます: 幅 1、高さ 61"},
        {"RleHugeWidth", "x = 2147483648, y = 1\n", 1, "幅 2147483648、高さ 1"},
        {"HeaderNumberTooLong", "x = 99999999999999999999, y = 1\n", 1, "数が大きすぎます"},
        // Rules
        {"OtherRule", "x = 3, y = 3, rule = B36/S23\n", 1, "対応していない規則です: B36/S23"},
        {"RuleHalvesSwapped", "x = 3, y = 3, rule = 3/23\n", 1, "対応していない規則です: 3/23"},
        {"RuleMixedLetters", "x = 3, y = 3, rule = B3/23\n", 1, "対応していない規則です"},
        {"MultiStateRule", "x = 3, y = 3, rule = LifeHistory\n", 1, "対応していない規則です"},
        {"Torus", "x = 3, y = 3, rule = B3/S23:T60,60\n", 1,
         "対応していない盤面です: T60,60 (有界な盤面 P60,60 だけです)"},
        {"PlaneTooLarge", "x = 3, y = 3, rule = B3/S23:P61,60\n", 1,
         "このパターンは 61 × 60 の有界な盤面 (P61,60) のものです"},
        {"PlaneUnbounded", "x = 3, y = 3, rule = B3/S23:P0,0\n", 1, "対応していない盤面です"},
        {"PlaneOneNumber", "x = 3, y = 3, rule = B3/S23:P60\n", 1, "対応していない盤面です"},
        {"SmallerPlane", "x = 3, y = 3, rule = B3/S23:P40,40\nbo$2bo$3o!\n", 1,
         "このパターンは 40 × 40 の有界な盤面 (P40,40) のものです (この盤面は 60 × 60 です)"},
        {"SmallerPlaneLowerCase", "x = 3, y = 3, rule = b3/s23:p10,10\nbo$2bo$3o!\n", 1,
         "10 × 10 の有界な盤面 (P10,10)"},
        // RLE rows
        {"HugeCount", "x = 60, y = 60\n2147483648o!\n", 2,
         "パターンが大きすぎます: 幅 2147483648、高さ 60"},
        {"CountTooLong", "x = 60, y = 60\n99999999999999999999o!\n", 2, "数が大きすぎます"},
        {"CountWithoutTag", "x = 3, y = 3\n3 o!\n", 2, "数 3 の後に b、o、$ のどれかが必要です"},
        {"CountBeforeBang", "x = 3, y = 3\no3!\n", 2, "数 3 の後に"},
        {"CountZero", "x = 3, y = 3\n0o!\n", 2, "数 0 は使えません"},
        {"OtherRuleLineAmongRows", "x = 3, y = 3\nbo$\n#r 23/36\n", 3,
         "対応していない規則です: 23/36"},
        {"HashInsideARow", "x = 3, y = 3\nbo#$\n", 2, "知らない記号です: '#'"},
        {"JapaneseInRle", "x = 3, y = 3\nbo$2b\xE3\x81\x82!\n", 2, "知らない記号です: 'あ'"},
        {"ByteNotUtf8", "x = 3, y = 3\nbo\xFF!\n", 2, "知らない記号です: 0xFF"},
        {"ControlCharacter", "x = 3, y = 3\r\nbo\x01!\n", 2, "知らない記号です: U+0001"},
        // Plaintext
        {"PlaintextOtherLetter", ".O.\n.X.\n", 2, "知らない文字です: 'X' (.、O、* だけです)"},
        {"PlaintextLowerCase", "!Name: x\n.o.\n", 2, "知らない文字です: 'o'"},
        {"PlaintextTooWide", std::string(70, 'O') + "\n" + Repeated(".\n", 9), 0,
         "パターンが大きすぎます: 幅 70、高さ 10 (盤面は 60 × 60)"},
        {"PlaintextTooHigh", Repeated("O\n", 61), 0, "パターンが大きすぎます: 幅 1、高さ 61"},
        // Life 1.06
        {"Life106OneNumber", "#Life 1.06\n0 0\n1\n", 3, "「x y」の形の座標が必要です"},
        {"Life106ThreeNumbers", "#Life 1.06\n0 0 0\n", 2, "「x y」の形の座標が必要です"},
        {"Life106Letters", "#Life 1.06\nx y\n", 2, "「x y」の形の座標が必要です"},
        {"Life106TooWide", "#Life 1.06\n0 0\n61 0\n", 0, "パターンが大きすぎます: 幅 62、高さ 1"},
        {"Life106FarApart", "#Life 1.06\n-2147483648 0\n2147483647 0\n", 0,
         "幅 4294967296、高さ 1"},
        {"Life106ExtremeApart", "#Life 1.06\n-999999999999999999 0\n999999999999999999 0\n", 0,
         "幅 1999999999999999999、高さ 1"},
        {"Life106CoordinateTooLong", "#Life 1.06\n1234567890123456789012 0\n", 2,
         "数が大きすぎます"},
        {"Life106UnknownHashLine", "#Life 1.06\n#X what\n", 2, "知らない行です: #X what"},
        // Life 1.05
        {"Life105OtherLetter", "#Life 1.05\n#P 0 0\n.o\n", 3,
         "知らない文字です: 'o' (.、* だけです)"},
        {"Life105UnknownHashLine", "#Life 1.05\n#X what\n", 2, "知らない行です"},
        {"Life105BlockOneNumber", "#Life 1.05\n#P 0\n", 2, "「#P x y」の形が必要です"},
        {"Life105OtherRule", "#Life 1.05\n#R 34/34\n#P 0 0\n*\n", 2,
         "対応していない規則です: 34/34"},
        {"Life106OtherRuleWithoutSlash", "#Life 1.06\n#R B36S23\n0 0\n", 2,
         "対応していない規則です: B36S23"},
        {"Life105TooHigh", "#Life 1.05\n#P 0 0\n*\n#P 0 60\n*\n", 0, "幅 1、高さ 61"},
        {"Life105SmallerPlane", "#Life 1.05\n#R B3/S23:P2,2\n#P 0 0\n***\n", 2,
         "2 × 2 の有界な盤面 (P2,2)"},

        // As they are found in the wild, and still refused
        {"WildOldRuleLineOtherRule", "#r 23/36\nx = 3, y = 3\nbo$2bo$3o!\n", 1,
         "対応していない規則です: 23/36"},
        {"WildOldRuleLineThenOtherHeaderRule", "#r 23/3\nx = 3, y = 3, rule = B36/S23\n", 2,
         "対応していない規則です: B36/S23"},
        {"WildRuleWithoutSlashOther", "x = 3, y = 3, rule = b36s23\n", 1,
         "対応していない規則です: b36s23"},
        {"WildRuleLettersTwice", "x = 3, y = 3, rule = B3B23\n", 1, "対応していない規則です"},
        {"WildGenerationsRule", "x = 3, y = 3, rule = 23/3/3\n", 1, "対応していない規則です"},
        {"WildCountSpaceTag", "x = 3, y = 1\n2 o!\n", 2, "数 2 の後に b、o、$ のどれかが必要です"},
        {"WildCountWrappedThenSpace", "x = 3, y = 1\n3\n o!\n", 3, "数 3 の後に"},
        {"WildCountAtTheEnd", "x = 3, y = 1\no2\n", 2, "数 2 の後に"},
        {"WildCountNineteenDigits", "x = 60, y = 60\n9999999999999999999o!\n", 2,
         "数が大きすぎます: 9999999999999999999"},
        {"WildCountNineteenDigitsWrapped", "x = 60, y = 60\n999999999\n9999999999b!\n", 3,
         "数が大きすぎます"},
        {"WildHeaderNineteenDigits", "x = 9999999999999999999, y = 1\n", 1, "数が大きすぎます"},
        {"WildLife106NineteenDigits", "#Life 1.06\n9999999999999999999 0\n", 2, "数が大きすぎます"},
        {"WildGrownPastWidth", "x = 0, y = 0\n61o!\n", 2,
         "パターンが大きすぎます: 幅 61、高さ 1 (盤面は 60 × 60)"},
        {"WildGrownPastHeight", "x = 1, y = 1\n60$o!\n", 2,
         "パターンが大きすぎます: 幅 1、高さ 61"},
        {"WildLiveRunHuge", "x = 3, y = 1\n999999999999999999o!\n", 2,
         "幅 999999999999999999、高さ 1"},
        {"WildMoreStates", "x = 3, y = 1\n.AB!\n", 2, "知らない記号です: 'B'"},
        {"WildWithoutHeaderOrEnd", "bob$2bo$3o\n", 0,
         "ヘッダーのない RLE に終わりの「!」がありません"},
        {"WildWord", "boo\n", 0, "終わりの「!」がありません"},
        {"WildPlaintextRowIndentedDeeper", "  O.\n   O\n", 2, "知らない文字です: ' '"},
        {"WildPlaintextIndentedUnlike", "  .O\n\t.O\n", 1, "知らない文字です: ' '"},
        {"WildLife105OtherRule", "#Life 1.05\n#R 23/36\n#P 0 0\n*\n", 2,
         "対応していない規則です: 23/36"},
        {"WildDosEndOfFileOnly", "\x1A", 0, "パターンがありません"},
        // Positions on this plane that put a cell off it.
        {"PositionOffTheRight", "#CXRLE Pos=28,0\nx = 3, y = 3, rule = B3/S23:P60,60\n3o!\n", 1,
         "位置 (28, 0) ではパターンが盤面からはみ出します (盤面の座標は -30 から 29 までです)"},
        {"PositionOffTheTop", "#CXRLE Pos=0,-31\nx = 1, y = 1, rule = B3/S23:P60,60\no!\n", 1,
         "位置 (0, -31) ではパターンが盤面からはみ出します"},
        {"PositionUnreadable", "#CXRLE Pos=a,b\nx = 1, y = 1, rule = B3/S23:P60,60\no!\n", 1,
         "位置が読めません"},
        {"Life106OffThePlane", "#Life 1.06\n#R B3/S23:P60,60\n29 0\n30 0\n", 0,
         "位置 (29, 0) ではパターンが盤面からはみ出します"},
        {"WildZeroWidthSpace", "x = 3, y = 1\n3o\xE2\x80\x8B!\n", 2, "知らない記号です: U+200B"},
        {"WildIdeographicSpace", "x = 3, y = 1\n3o\xE3\x80\x80!\n", 2, "知らない記号です: U+3000"},
        {"WildNoBreakSpaceAfterCount", "x = 3, y = 1\n3\xC2\xA0o!\n", 2, "数 3 の後に"},
        {"WildDeadRunsSummed", "x = 60, y = 1\n" + Repeated("999999999999999999b", 10) + "o!\n", 2,
         "パターンが大きすぎます"},
        {"WildLife105RowIndented", "#Life 1.05\n#P 0 0\n .*\n", 3, "知らない文字です: ' '"},
    };
    // Lives as long as the table of ReadCases, but is built separately, so calling one function
    // does not build the other's table.
    return cases;
}
