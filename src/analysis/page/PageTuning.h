#pragma once

// Every tuning constant of the page analysis, in one place. Lengths are in
// text heights (the page's median letter height, scan::TextSize::height)
// unless they say otherwise, so that they follow the page's own type size
// whatever its resolution.

namespace page {

// The page frame (PageFrame.h).
// A cell of the reduced grey page is dark ground when it is darker than this
// fraction of the page's paper level (the grey of its light half): a dark
// surround, a scanner bed, a book's edge or a gutter's shadow. Lower keeps
// shadowed paper as page; higher takes dark type and woodcuts for ground.
constexpr double GroundDarkness = 0.55;
// Dark ground is looked for in blocks this many cells a side, so that text
// (dark cells among light ones) never reads as ground.
constexpr int GroundBlock = 8;
// Of the light areas the ground leaves, the largest is the page and so is
// any at least this fraction of its size (the other page of a double
// page); smaller ones are the edge of a facing page or a card in the frame.
constexpr double FacingPage = 0.5;
// A component is part of the frame when it comes within FrameReach of the
// plane's edge and reaches along it at least FrameSpanOfSide of that side
// (both fractions of the side across or along): a scan's black border, a
// page stack, a book's edge; never a letter cut by the edge.
constexpr double FrameReach = 0.01;
constexpr double FrameSpanOfSide = 0.2;
// ... or, as close to the edge, is a sliver along it at least FrameSliver
// times as long as it is thick: a piece of a page's edge line broken by a
// faint scan (28 on a fraktur page of the development set, where it joined
// the running header's line); a letter cut by the plane's edge is at most
// some 5.
constexpr double FrameSliver = 20.0;

// What is not text (NonText.h).
// A picture (woodcut, miniature, decorated initial) is a component at least
// this many text heights tall and wide. Lower takes large headings and drop
// capitals for pictures; higher lets small woodcuts through as "lines".
constexpr double PictureSize = 3.5;
// ... and inks at least this fraction of its box: a woodcut or an initial,
// where strokes of handwriting joined across lines ink far less.
constexpr double PictureFill = 0.3;
// A picture-sized component is lines of text chained by touching letters
// (tight leading, a descender reaching the next line's ascender) where,
// read along its sharpest slope (searched in steps of TextRowCoarseStep
// degrees over the skew's range, then of TextRowSlopeStep about the best),
// rows inked under TextRowValley of the
// fullest row within a text height above and below part it into rows of
// letters TextRowPitchLow to TextRowPitchHigh text heights apart on average
// (a woodcut's hatching is closer). On the generated skewed pages set as
// tight as real leading, paragraphs chained over three lines or more
// measure 0.59 to 1.37 text heights between valleys; with the lower bound
// 0.5 / 0.7 the skew class's FM@0.95 goes from 0.825 to 0.903 / 0.891
// (FM@0.75 0.882 to 0.951 / 0.937), but 0.5 takes a woodcut hatched every
// 0.6 text heights for text. On the development set a manuscript's chained
// lines measure 0.74 and 0.94 and become text (photographed F1 0.789 to
// 0.783, its FM@0.75 0.789 to 0.791; all F1 0.796 to 0.797), and so does
// a heading's flourished capital (0.73, its line's score unchanged); its
// other picture-sized components measure 1.8 and more (a manuscript's
// flourishes 1.8 to 2.2, woodcuts 4.5 and more) or have no valleys.
constexpr double TextRowCoarseStep = 1.0;
constexpr double TextRowSlopeStep = 0.2;
constexpr double TextRowValley = 0.5;
constexpr double TextRowPitchLow = 0.7;
constexpr double TextRowPitchHigh = 1.6;
// A rule is a component at least this many text heights long and at most
// RuleThickness as thick: column rules, lines under headers and above
// footnotes.
constexpr double RuleLength = 6.0;
constexpr double RuleThickness = 0.5;
// A long thin component is letters joined serif to serif, not a stroke,
// where more than half its columns ink further apart than RuleThickness in
// at least this many separate stretches a text height of its length (the
// letters' stems and bowls; a flourish's steep parts are few). 0.5 / 0.75
// / 1 gave the development set's handwriting FM@0.95 0.34 / 0.41 / 0.45
// (0.45 without the exception), photographed 0.64 and born-digital 1.00
// (0.62, 0.97 without) for all three.
constexpr double LetterStems = 1.0;
// A rule is straight: its box at most RuleWander text heights plus
// RuleSlant of its length across (RuleSlant 0.06, 3.4 degrees, is above
// the steepest page skew of the development set, 2.3 degrees). Other long
// thin strokes (a sheet's edge bent round its corner, a flourish) are left
// out of the text but are no separators: taken as rules, the edge of a
// letter's sheet, an L round half the page, split the page down its middle
// and took every letter within its box as the rule's pieces.
constexpr double RuleWander = 1.0;
constexpr double RuleSlant = 0.06;
// A rule with letters standing on it (their feet within UnderlineReach
// above its top) over at least UnderlineCover of its length underlines
// them and stays with their line: the lines of a ground truth hold their
// underlines. On the development set the letters of a typescript's
// underlined headings end 0.33 text heights below to 0.25 above their
// underlines' tops and stand over 0.46 to 0.75 of them (word spaces and
// letters' gaps the rest; 7 of 9 over 0.6); the rules under or above
// other text stand under at most 0.40 of it (a printed book's rule, a
// double rule under a typed title 0.02 to 0.40).
constexpr double UnderlineReach = 0.5;
constexpr double UnderlineCover = 0.6;
// A net is a component at least NetSize text heights wide and high inking
// under NetFill of its box: a manuscript's ruling grid, a page's edge and
// its shadow. It is left out of the text (it would bridge every gutter)
// but is no separator. On the development set a manuscript's ruling grid
// is 71 by 78 text heights inking 0.022 of its box, a page's edge 39 by
// 142 inking 0.037; an open woodcut (38 by 35) inks 0.29, the largest
// letters and initials are 13 by 9.
constexpr double NetSize = 20.0;
constexpr double NetFill = 0.1;

// Regions (Blocks.h): the recursive cut of the page's text along white gaps.
// A gutter (a white gap the whole height of a block) splits it into columns
// when it is at least GutterWidth wide and the block at least ColumnHeight
// tall (three lines or so: word spaces a text height wide line up over two
// lines of a typescript, seldom over three). On a lower block (a row or
// two: a running header and its page number) the gap must be RowGap times
// the block's height (faint type breaks into pieces lower than its lines,
// so the text height alone would take word spaces for gaps).
constexpr double GutterWidth = 1.2;
constexpr double ColumnHeight = 6.0;
constexpr double RowGap = 4.0;
// A gutter narrower than FewRowsGutter text heights needs text close on
// both sides of it in at least FlankRows rows: word spaces of a monospaced
// typescript line up over two or three rows, and a short line beside a
// long one leaves a gap that runs past only one.
constexpr double FewRowsGutter = 3.0;
constexpr int FlankRows = 4;
constexpr double FlankReach = 3.0;
// A gutter at least SpreadGutter text heights wide (the fold between the
// two pages of a spread, some 30 on the development set's photographed
// spread; gutters between columns are 1.5 to 3) splits a block before its
// column rules do, so that each page's rules cut only its own page.
constexpr double SpreadGutter = 8.0;
// A block split by column rules is a ruled table when it has at least
// TableRows gaps between rows (TableRowInk) and every row between its first
// and last (a heading above, a foot below) is at most TableRowHeight text
// heights high: each row is then a line read across the table's columns.
// On the development set a register's rows are 2.3 to 6.7 text heights
// high; ruled columns of running text leave rows of 13 to 25 between their
// few gaps across both columns.
constexpr int TableRows = 4;
constexpr double TableRowHeight = 8.0;
// Between a table's rows, the marks that close a gap (a flourish reaching
// into the next row, dirt or a book's edge beside the table) ink at most
// this fraction of its width.
constexpr double TableRowInk = 0.05;
// A white gap across the whole width of a block splits it into blocks above
// and below when it is at least this high.
constexpr double BlockGap = 1.0;
// A column rule standing over at least this fraction of a block's height
// splits it into the columns on either side.
constexpr double RuleSplit = 0.5;
// Components smaller than this in both directions (punctuation, dots,
// dirt) never close a gap; they go with the block holding their centre.
constexpr double GapMark = 0.5;
// A column at the left or right of a block at least ColumnHeight tall,
// narrower than this fraction of the block's widest column, is marginalia.
constexpr double MarginaliaWidth = 0.35;
// A block at least MarginTall text heights high (some ten lines) has a
// narrower gutter beside notes (Blocks.h): at least MarginGap text heights
// wide, the notes at least MarginNote wide (a short word and its point;
// narrower columns beside a body are a list's numbers or dashes, a hanging
// initial), the body beside it at least MarginBody wide
// (a column of body text, some 25 letters a line; the narrow columns of
// the development set's multi-column pages are 5 to 10), the notes inking
// at most MarginRows of the rows the block inks (notes stand beside some
// of the body's lines; a column with text in most rows beside the body is
// a column of its own, and letter gaps of a typescript line up through
// rows full on both sides). On the development set the gutters beside
// level notes are 0.46 text heights wide, the notes inking under a tenth
// of the rows.
constexpr double MarginTall = 20.0;
constexpr double MarginGap = 0.3;
constexpr double MarginNote = 3.0;
constexpr double MarginBody = 15.0;
constexpr double MarginRows = 0.5;
// Where the body's line ends cross that gutter (hyphens standing out of a
// justified column, a ragged hand's long line, a note's letter touching the
// body's), the members over its columns cover at most this fraction of the
// rows the block inks.
constexpr double MarginCrossed = 0.15;
// ... and the body's edge beside that gutter is flush: its ink ends within a
// text height of the gutter, or crosses it, in at least this fraction of
// the rows the block inks (a justified column, a column's left edge). On
// the development set such gutters beside notes have 0.50 and 0.70; the
// ragged right ends of a handwritten single column 0.28 and 0.29 at their
// longest lines, which otherwise split off as notes.
constexpr double MarginFlush = 0.4;
// ... and its notes are not the body's line ends run on: the note-side
// members reached from the body through members level with one another,
// each within MarginRunOnGap text heights of the last (a letter or word
// gap, narrower than a gutter), cover under MarginRunOn of the rows the
// notes' side inks. Beside crossed gutters the development set's notes
// run on in 0.00 to 0.27 of their rows; the cut ends of a ragged column's
// last words whose line ends lie within a text height of the cut, in all.
constexpr double MarginRunOnGap = 0.5;
constexpr double MarginRunOn = 0.5;
// A block at least MarginTall high whose gutter is crossed (by initials,
// notes, braces, marks) splits at a column's left edge (Blocks.h): where
// lines start, within TabAlign text heights of one another (a hand's
// column edge wanders by a letter or two), after white at least
// GutterWidth wide with text further left in their row, over at least
// TabRows of the rows the block inks, and text runs on to within TabReach
// of that edge and over it (word after word; letters of a line stand
// closer) in at most TabCrossed of them. On the development set such
// starts cover 0.41 to 0.81 of the rows on the multi-column pages, text
// running over the edge 0.03 to 0.11 of them; word starts lining up down
// one column (a handwritten letter, typescripts: 0.41 to 0.52) have text
// running over in 0.21 to 0.33.
constexpr double TabAlign = 2.0;
constexpr double TabRows = 0.4;
constexpr double TabReach = 0.5;
constexpr double TabCrossed = 0.15;

// Rows of pieces standing apart (RowsApart.h): a block's first or last
// line splits where the white between its pieces is at least RowApartGap
// text heights and RowApartRatio times its widest other gap (its word
// spaces). On the development set such rows' gaps are 3.7 to 17 text
// heights, 2.1 to 50 times their other gaps; gaps of 2 to 3 at ratio 2,
// ratios of 1.5 to 2 at gap 2.5 gave the same figures, early prints 0.89 /
// 0.91 / 0.60 (0.88 / 0.90 / 0.59 at gap 4 or ratio 3, as with no cut);
// with 2.5 and 2 fraktur 0.97 / 0.99 / 0.95 to 0.99 / 1.00 / 0.97 (beside
// the lines parted at wide white, LineGaps.h), other kinds unchanged.
constexpr double RowApartGap = 2.5;
constexpr double RowApartRatio = 2.0;

// A text region's outline (RegionOutline.h) steps where its lines' ends
// differ by at least this many text heights: a justified column's ends
// differ by a hyphen or a letter (under one), an indent or a short last
// line by one to several.
constexpr double RegionOutlineStep = 1.0;

// Lines within a region (RegionLines.h).
// A region at least this many text heights tall and OwnSkewWidth cells wide
// has its own skew measured; a smaller one takes the page's (its profile is
// too short to tell the angle).
constexpr double OwnSkewHeight = 6.0;
constexpr int OwnSkewWidth = 128;
// ... and when it holds at least this many lines along the page's skew (a
// row or two tell the angle badly); the block's skew is kept only where
// its lines are no more than those along the page's (a wrong angle breaks
// rows into pieces). On a handwritten register, whose rows are blocks of
// one row some 6 text heights high (its small letters' height), rows read
// along their own skews came out in two or three pieces. 0 / 2 / 3 gave
// the development set F1 / FM@0.75 / FM@0.95 pooled 0.81 / 0.83 / 0.58
// each (0.80 / 0.82 / 0.57 measuring every block), handwriting with
// marginalia F1 0.67 / 0.67 / 0.69 (0.61), multi-column 0.76 / 0.77 /
// 0.40 (0.73 / 0.76 / 0.38); the line count alone at 3, without the
// pieces' test, 0.63 and 0.75.
constexpr int OwnSkewLines = 3;

// A found line at least SliverHeight text heights tall and taller than
// SliverAspect times its width is a stroke (a page edge's fragment, a
// rule's piece), not a line.
constexpr double SliverHeight = 3.0;
constexpr double SliverAspect = 2.0;

// Bent lines (BentLines.h): a block at least three strips wide and
// OwnSkewHeight tall is also read in vertical strips this many text heights
// wide, each along its own skew, narrow enough that a bent line bends
// little within one.
constexpr double BentStrip = 10.0;
// Its lines bend when the strips' skews (the highest and lowest left out)
// spread at least this many degrees, and the lines found across the whole
// block are at least BentThicker times as thick as the strips' (a bend
// smears a line over the block's profile). On the development set's
// straight pages the spread stays under 1.2 degrees; a gutter's curl
// spreads 4.
constexpr double BentSkewSpread = 2.0;
constexpr double BentThicker = 1.1;
// Pieces of neighbouring strips join when each ends within BentReach text
// heights of the strips' edge and they overlap there by this fraction of
// the thinner.
constexpr double BentOverlap = 0.5;
constexpr double BentReach = 2.0;
// ... and the lines so joined span on average at least this fraction of the
// strips (on a bent page 0.8 to 0.9; handwriting, whose pieces tilt with
// its strokes, breaks up at every other strip, 0.35 to 0.5).
constexpr double BentChained = 0.7;

// Baselines (Baselines.h): a line's baseline is measured in pieces this many
// text heights long, each the most frequent bottom of its letters' columns.
// Longer pieces follow a bent line less closely; shorter ones hold too few
// letters to outvote their descenders.
constexpr double BaselinePiece = 4.0;
// A piece reads only the bottoms within this many text heights of the
// whole line's most frequent bottom (read along the line's band): its
// descenders lie further down.
constexpr double BaselineWindow = 0.25;
// A piece with fewer letter columns than this (in text heights) takes its
// neighbours' baseline.
constexpr double BaselinePieceInk = 0.5;
// A piece further than this from its neighbours is a stray (a run of
// descenders) and takes their baseline; the line's ends reach at most this
// far from the end pieces.
constexpr double BaselineStray = 0.25;

// Each line's ink and outline (LineInk.h, LineOutlines.h).
// A line's core (its x-height zone) is the rows of its band whose ink
// across the lines reaches this fraction of the band's highest row.
constexpr double CoreLevel = 0.5;
// A component belongs to a core when its ink crosses at least this
// fraction of the core's rows (a letter's body; a descender reaching into
// the next line's x-height zone crosses less).
constexpr double CoreCover = 0.5;
// Ink that reaches no core (i-dots, accents, specks, commas) joins the
// nearest core within JoinDistance text heights, distances below a core
// counting BelowCore times (an i-dot over a line lies nearer the core of
// the line above it than a comma under that line does).
constexpr double JoinDistance = 1.0;
constexpr double BelowCore = 2.0;
// Ink joins a line only within this many text heights of the line's ends
// as the profile found them (a full stop, a short last word).
constexpr double JoinReach = 1.0;
// The ink is read along the lines in strips of this many text heights,
// each moved by at most InkStripShift text heights against its neighbour
// to line its ink up with theirs (LineInk.cpp). Strips of 2 / 3 / 4 text
// heights gave the development set's handwriting FM@0.95 0.37 / 0.45 /
// 0.39 (other kinds alike) and the generated tight curved pages 0.921 /
// 0.923 / 0.923; a shift of 0.3 gave 0.43 and 0.921.
constexpr double InkStrip = 3.0;
constexpr double InkStripShift = 0.4;
// A line is parted at white between letters (LineGaps.h) at least
// WideGapFactor times the WideGapQuantile of the white between the ink of
// the page's lines (their letter and word spaces), or beyond its column's
// edge (the median of its lines' ends: a number or note level with the
// line, past the text) at least EdgeGapFactor times the EdgeGapQuantile,
// both at least WideGapFloor text heights; when the band there is inked in
// at most WideGapInk of its cells, and the white is WideGapFactor times the
// line's median space (not a letter-spaced heading) and WideGapRatio times
// its widest space under the threshold (not a line whose words stand far
// apart). On the development set (F1 / FM@0.75 / FM@0.95 pooled, none
// 0.818 / 0.838 / 0.600), anywhere at 4 x the 0.9 quantile gave 0.783 /
// 0.798 / 0.584 (justified handwriting's word spaces of 5 text heights, a
// register's rows across its faint leaders, parted), at 2 / 2.5 / 3 x the
// 0.99 quantile 0.810 / 0.830 / 0.603, 0.817 / 0.837 / 0.607, 0.821 /
// 0.841 / 0.608 (handwriting 0.687 / 0.708 / 0.716 against 0.716), only
// beyond the edge at 4 x the 0.9 quantile 0.818 / 0.836 / 0.598 (the
// two-column manuscript with pencilled numbers 0.582 -> 0.604), both
// together 0.820 / 0.840 / 0.606; the lines of blocks under ColumnHeight
// (cut by RowGap against their own height) are kept whole.
constexpr double WideGapFactor = 3.0;
constexpr double WideGapQuantile = 0.99;
constexpr double EdgeGapFactor = 4.0;
constexpr double EdgeGapQuantile = 0.9;
constexpr double WideGapFloor = 1.5;
constexpr double WideGapInk = 0.02;
constexpr double WideGapRatio = 2.0;
// An outline's steps along the line, in text heights (at least a cell),
// and its margin around the ink, in page pixels. On the real pages'
// development set a margin of 1 pixel scored as 0 (F1 / FM@0.75 / FM@0.95
// pooled 0.63 / 0.67 / 0.50 both, no kind apart by more than 0.01), so
// the box stays the ink's.
constexpr double OutlineStep = 0.0;
constexpr int OutlineMargin = 0;
// An outline's edges are straightened within this many text heights of
// the traced ones (never over the line's ink or into its neighbours'). On
// the development set 0.1 / 0.25 / 0.5 / 1 gave 31 / 23 / 18 / 16
// vertices a line (62 traced) and FM@0.95 pooled 0.53 / 0.54 / 0.53 /
// 0.53, handwriting 0.37 / 0.37 / 0.35 / 0.37, the generated tight skewed
// pages 0.781 / 0.781 / 0.776 / 0.762.
constexpr double OutlineTolerance = 0.25;

// Text types (TextRoles.h): a page number, catch-word or signature mark is
// at most this many text heights wide.
constexpr double ShortLineWidth = 6.0;
// A catch-word ends at most this many text heights before the text's right
// edge; a signature mark, further in, starts further than that from its
// left edge.
constexpr double CatchWordReach = 1.5;
// A heading is at most HeadingLines lines, each centred in its column:
// indented at least HeadingIndent text heights on both sides, the two
// indents differing by at most HeadingCentring of their sum (a paragraph's
// last line and an indented first line are flush on one side); or each
// HeadingSize times as high as the body's lines.
constexpr int HeadingLines = 3;
constexpr double HeadingIndent = 2.0;
constexpr double HeadingCentring = 0.25;
constexpr double HeadingSize = 1.3;
// A line at the top over an underline reaching across at least
// TitleUnderlineCover of its width is a title, no running header. On the
// development set the one such line, a typed programme's centred title,
// is underlined across all of it; roles 1061 of 1087 against 1060 with
// the underline taken for no letter alone.
constexpr double TitleUnderlineCover = 0.5;
// A footnote's lines are at most FootnoteRuled as high as the body's under
// a rule, FootnoteUnruled without (a body's paragraph of lower lines, a
// letter's close, stays a paragraph).
constexpr double FootnoteRuled = 0.95;
constexpr double FootnoteUnruled = 0.75;

} // namespace page
