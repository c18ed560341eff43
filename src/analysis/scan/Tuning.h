#pragma once

// The scan analysis's tuning constants, each with its unit, what it trades
// and the test that holds it. Where a benchmark chose the value, its
// figures are in bench/README.md ("Variants tried"): bench_scan_accuracy's
// FM@0.95 per class of generated page; the real-pages scores are the
// figures the set as a whole is judged by.

#include <cstdint>

namespace scan {

// --- Stage one: ink ---

// A page has a pure background, and the exact ink rule (every byte but 255
// is ink) applies, when at least this fraction of its pixels are exactly
// 255. Lower takes the exact rule on scans whose paper is near 255 but not
// 255; higher sends clean renderings to the normalised rule. Tests:
// PaperCensus.TellsPureBackgroundFromPaperNear255 (exactly half is pure).
constexpr double PurePaperFraction = 0.5;

// Grey levels from this one to 254 are light greys: paper near 255 as a JPEG
// or a noisy scan leaves it, or the anti-aliased edges of ink. Lower counts
// more of the ink's edges as paper. Test: PaperCensus (223 is dark, 230
// light); chosen by bench_scan_accuracy (JPEG paper against clean pages).
constexpr std::uint8_t LightGreyFrom = 224;

// A background is pure only while its light greys are fewer than this
// fraction of its dark pixels (as edges of ink are); more light greys are
// paper near 255. Higher takes the exact rule on more JPEG pages. Test:
// PaperCensus (8 dark and 12 light pixels is paper near 255; 8 and 2 is ink).
// As a ratio of integers, compared exactly: light x 10 < dark x 6. Chosen by
// bench_scan_accuracy: JPEG paper has 1.1 to 8 times as many light greys as
// dark pixels, clean pages 0.1 to 0.4.
constexpr int LightToDarkTenths = 6;

// The analysis works on the page reduced by 1 for every this many pixels of
// its shorter side (at least 1): 1 up to about 150 DPI A4, 2 at 300 DPI.
// Larger is faster and loses thin strokes. Test: the real-pages scores.
constexpr int PixelsPerReduction = 1100;

// The paper level is the brightest mean of blocks of this many cells a
// side, within this many blocks each side (the window of the search).
// Larger blocks follow uneven light less closely; smaller ones take a dense
// line for paper. Test: FindInk.NormalisedRuleFindsInkUnderUnevenLight.
constexpr int PaperBlock = 4;
constexpr int PaperReach = 4;

// --- Stage two: specks and the text size ---

// Components taller than this fraction of the plane (a woodcut, a dark
// border) are left out of the text size, which they would outweigh.
constexpr double PictureFraction = 0.25;
// Components whose width and height are both below this fraction of the text
// height are specks and are cleared. Higher clears dots and commas too.
// Test: RemoveSpecks.ClearsComponentsFarSmallerThanThePagesText;
// bench_scan_accuracy's specks class.
constexpr double SpeckFraction = 0.3;
// The text height's second estimate is a chain's of letters touching across
// lines where, taken again over the components that are no specks by it, it
// falls under this fraction of itself: on the generated skewed pages set as
// tight as real leading, a 640 x 480 page's 39 falls to 18 (then 14, its
// letters'), lifting that class's FM@0.95 from 0.891 to 0.908, and to
// 0.916 with the typical area then taken over components no taller than
// ChainHeight text heights (so that short lines are not dropped as dirt);
// on the other generated pages the estimate stays or falls to no less than
// 0.75 of itself, on the development set 0.80. (The area so taken on every
// page gives the skew class 0.943 but the development set's handwriting F1
// 0.72 to 0.67, multi-column 0.76 to 0.73, all 0.82 to 0.80.)
constexpr double ChainedHeightFall = 0.6;
// A component more than this many text heights tall is letters chained
// across lines (or an initial beside them), no one letter.
constexpr double ChainHeight = 2.0;
// Components at least this fraction of the text height tall are letters
// (their centres mark the rows of a line).
constexpr double LetterFraction = 0.6;
// A letter chain is cut between two lines at a profile row inked under this
// share of the most inked rows of the pieces above and below it (the white
// between two lines' cores, crossed only by the strokes that touch). The
// development set is unchanged from 0.2 to 0.5 with ChainWidthRatio; without
// it handwriting's F1 falls 0.818 -> 0.795 at 0.2, to 0.787 at 0.3 to 0.5.
constexpr double ChainValleyShare = 0.5;
// Only a chain at least this many times as wide as it is tall is cut: letters
// touching along two lines, where a handwritten loop or a tall initial is
// narrower. Tight-leading skew class (test set) FM@0.95 / FM@0.75 0.792 /
// 0.943 -> 0.815 / 0.963 at 2 (1.5: 0.873 / 0.982 but handwriting FM@0.95
// 0.500 -> 0.477; 3: unchanged); development set at 2: photographed 0.813 /
// 0.806 / 0.701 -> 0.834 / 0.841 / 0.731, typewritten F1 0.835 -> 0.826,
// multi-column 0.769 / 0.785 / 0.409 -> 0.768 / 0.784 / 0.408, all 0.834 /
// 0.853 / 0.614 -> 0.835 / 0.856 / 0.617, the other kinds unchanged.
constexpr double ChainWidthRatio = 2.0;

// --- Stage three: skew ---

// The skew is searched within +-MaxSkew degrees: first in steps of
// CoarseSkewStep degrees over the whole range, on a profile of half the
// plane's rows, then in FineSkewSteps steps of FineSkewStep degrees around
// the best coarse angle. Finer steps cost time in proportion. The profiles
// are of vertical strips SkewStripWidth cells wide, each shifted whole. Tests:
// EstimateSkew.FindsTheAngleOfLinesOfWordsAcrossTheRange,
// EstimateSkew.StaysWithinItsRangeAndAnswersZeroForTooSmallPlanes;
// bench_scan_accuracy: within 0.03 degrees of the truth on every page.
constexpr double MaxSkew = 5.0;
constexpr double CoarseSkewStep = 0.2;
constexpr double FineSkewStep = 0.02;
constexpr int FineSkewSteps = 31;
constexpr int SkewStripWidth = 32;

// Pages whose estimated skew is smaller than this, in degrees, are analysed
// as they are (boxes, no polygons): below it a page's lines are level
// within a pixel across a page of some 1000 cells.
constexpr double StraightenFrom = 0.05;

// --- Stage four: lines ---

// A row is a valley, and counts as blank, where its ink is at most this
// fraction of the lower of the highest rows within half a text height above
// and below it, or its ink's density over the row's span (at least three
// text heights) is at most this fraction of the lower of the densest rows
// within a text height. The density finds the valley under a short line
// that follows a full one: the full line's descenders spread over its
// width, the short line's letters do not. Deeper (lower) splits fewer
// touching lines. Test: FindScanBands.SplitsAtBlankRowsAndDeepValleys;
// chosen by bench_scan_accuracy (0.15, 0.25, 0.3 and 0.35 measured).
constexpr double ValleyDepth = 0.3;

// A line core lower than this fraction of the median core's height is a
// sliver (descender feet standing out of a valley) and joins the nearer
// line within a text height. Higher folds short lines of small type into
// their neighbours. Test: FindScanBands.SliversFoldBackIntoTheNearerLine.
constexpr double SliverFraction = 0.4;

// A line core TallCore to TallestSplit times as high as the cores' ink's
// median (the height of a line's core, where specks and strokes make many
// low cores) holds two or more lines: it is split at its rows of at most
// ValleyDepth of the lower of its highest rows above and below them, where
// both of those reach SplitPeak of its highest row. Higher cores are
// pictures' hatching (unbounded, an early print's woodcut became 15
// lines). On the development set TallCore 1.3 / 1.5 / 2
// gave handwriting F1 0.83 / 0.83 / 0.80 (0.78 unsplit), TallestSplit 3 /
// 5 / 8 and SplitPeak 0.3 / 0.5 / 0.7 all 0.83 (multi-column 0.759 /
// 0.763 / 0.763 and 0.763 / 0.763 / 0.761). Test:
// FindScanBands.SplitsCoresOfLinesWhoseStrokesMeet.
constexpr double TallCore = 1.5;
constexpr double TallestSplit = 5.0;
constexpr double SplitPeak = 0.5;

// A band touching its neighbour, inking its columns less than TailShare of
// the neighbour's ink there, whose rows letters centred outside it ink
// more than its own letters, is the neighbour's ascenders or descenders
// and joins it. On the development set 0.4 / 0.5 / 0.6 gave handwriting
// F1 0.81 / 0.83 / 0.83 (all 0.814 / 0.816 / 0.816); 0.6 folded a
// skewed tight-leading line whose letters chain across lines (its share
// 0.58). Test: AnalyseScan.ABandOfALinesDescendersJoinsTheLine.
constexpr double TailShare = 0.5;

// A band with less ink than the text area (the median letter's ink area)
// divided by this is dirt, no line (in whole cells, at least 1). Lower drops
// lines of a single short word. Test: FindScanBands.DropsDirtThatIsNoLine.
constexpr std::int64_t LeastLineInkDivisor = 2;

// A line reaches along its band over its ink's groups (split by white over
// three text heights) that hold that least ink; a group more than
// FarGroupGap text heights beyond the rest of the line needs FarGroupLetters
// times the text area (a word) or FarGroupShare of the line's largest
// group (a line broken by ink taken out as a rule): a speck of dirt at a
// page's edge, some 40 text heights beyond the last word of a table's row,
// stretched the row to it. On the real pages' development set, F1 /
// FM@0.75 / FM@0.95 pooled 0.81 / 0.83 / 0.58 without; with 2 letters and
// no share, 10 / 15 / 20 / 30 text heights gave 0.81 / 0.83 / 0.58, 0.81 /
// 0.83 / 0.59, 0.81 / 0.83 / 0.59, 0.81 / 0.83 / 0.58 (at 10 a handwritten
// page lost a line, handwriting FM@0.95 0.46 to 0.42), multi-column 0.76 /
// 0.77 / 0.40 to 0.76 / 0.78 / 0.41 from 15 on, typescripts 0.82 / 0.83 /
// 0.81 to 0.83 / 0.83 / 0.82 up to 20; at 20, 1 / 2 / 4 letters gave
// multi-column FM@0.95 0.40 / 0.41 / 0.41. Without the share the generated
// tight skewed pages' FM@0.95 fell from 0.826 to 0.821 (a line's far end,
// 0.31 of its largest group, cut off); a share of 0.25 keeps 0.826 (0.5:
// 0.821) and the development set's figures but multi-column FM@0.95 0.40.
// Test: AnalyseScan.FarDirtDoesNotStretchALineButAFarWordDoes.
constexpr double FarGroupGap = 20.0;
constexpr double FarGroupLetters = 2.0;
constexpr double FarGroupShare = 0.25;

} // namespace scan
