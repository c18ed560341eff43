/*
 * Builds a page's layout from a grey image. The ink plane is found with the page frame removed.
 * Specks and non-text parts (rules, underlines, pictures) are then split off, and the skew is
 * measured on what remains. The text components are rotated upright so they can be cut into
 * blocks, and each block's lines are found along its own skew. Blocks that hold rows standing
 * apart are cut into separate pieces. Each block that has lines becomes a region, and the regions
 * get roles, a reading order, outlines and the print space, all in page pixels.
 */
#include "analysis/page/LayoutAnalysis.h"

#include "analysis/page/Blocks.h"
#include "analysis/page/NonText.h"
#include "analysis/page/PageFrame.h"
#include "analysis/page/PageTuning.h"
#include "analysis/page/ReadingOrder.h"
#include "analysis/page/RegionLines.h"
#include "analysis/page/RegionOutline.h"
#include "analysis/page/RowsApart.h"
#include "analysis/page/TextRoles.h"
#include "analysis/scan/Components.h"
#include "analysis/scan/DirtFilter.h"
#include "analysis/scan/InkGrid.h"
#include "analysis/scan/Reduction.h"
#include "analysis/scan/Skew.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace page {

namespace {

// The page's ink with the frame left out, and its components.
scan::InkGrid ContentInk(const scan::GreyView& page, scan::Components& found)
{
    // Every later cell coordinate is in this reduced grid, so the same factor turns boxes back
    // into pixels in ToPixels.
    const int factor = scan::ReductionFor(page);
    scan::InkGrid plane;
    PageArea area;
    // With a plain background the ink is found directly and `area` keeps its default. Otherwise
    // the page area is found on the mean-reduced image, and only its cells are turned into ink.
    if (scan::TakeCensus(page).PureBackground()) {
        plane = scan::FindInk(page, factor, scan::InkRule::Exact);
    } else {
        std::vector<std::uint8_t> means = scan::MeanReduce(page, factor);
        const int width = scan::ReducedLength(page.width, factor), height = scan::ReducedLength(page.height, factor);
        area = FindPageArea(means, width, height);
        plane = scan::InkFromMeans(std::move(means), width, height, factor, area.Cells(width, height));
    }
    // The frame components are erased from the plane and dropped from the list, so `found` and the
    // returned plane agree on what ink is left.
    found = scan::FindComponents(plane);
    const std::vector<bool> frame = FrameComponents(found, area, plane.width, plane.height);
    ClearComponents(plane, found, frame);
    found = scan::WithoutComponents(found, frame);
    return plane;
}

PixelBox ToPixels(const CellBox& box, int factor, int width, int height)
{
    // A cell covers pixels factor*i through factor*(i+1)-1. For example, with factor 4, cells 2..5
    // become pixels 8..23, which are then clamped to the page.
    return {std::clamp(box.left * factor, 0, width - 1), std::clamp(box.top * factor, 0, height - 1),
            std::clamp((box.right + 1) * factor - 1, 0, width - 1),
            std::clamp((box.bottom + 1) * factor - 1, 0, height - 1)};
}

void Include(PixelBox& box, const scan::ScanLine& line)
{
    // Grows the box until it covers the line's box.
    box.left = std::min(box.left, line.left);
    box.top = std::min(box.top, line.top);
    box.right = std::max(box.right, line.right);
    box.bottom = std::max(box.bottom, line.bottom);
}

// The items the blocks are cut from: each text component's box, read along
// the lines (turned by the page's skew about its centre, so that columns
// and gutters stand upright).
std::vector<CellBox> Upright(const std::vector<scan::Component>& list, const std::vector<std::int32_t>& text, double slope)
{
    // Each item keeps the position of its entry in `text`, so a block's item numbers index `text`
    // and not `list`.
    std::vector<CellBox> items;
    items.reserve(text.size());
    for (const std::int32_t i : text) {
        const scan::Component& c = list[static_cast<std::size_t>(i)];
        // This turns the box centre (cx, cy) by the small angle whose tangent is `slope` and
        // shifts the whole box by the rounded offset. For example, with slope 0.01 and centre
        // (200, 100), dx = -1 and dy = 2.
        const double cx = (c.left + c.right + 1) * 0.5, cy = (c.top + c.bottom + 1) * 0.5;
        const auto dx = static_cast<std::int32_t>(std::lround(-cy * slope));
        const auto dy = static_cast<std::int32_t>(std::lround(cx * slope));
        items.push_back({c.left + dx, c.top + dy, c.right + dx, c.bottom + dy});
    }
    return items;
}

// The column rules (taller than wide) as Upright turns them.
std::vector<CellBox> UprightRules(const std::vector<CellBox>& rules, double slope)
{
    std::vector<CellBox> upright;
    for (const CellBox& r : rules) {
        // Only rules taller than wide can separate columns, so any other rule is skipped.
        if (r.Height() <= r.Width())
            continue;
        const double cx = (r.left + r.right + 1) * 0.5, cy = (r.top + r.bottom + 1) * 0.5;
        const auto dx = static_cast<std::int32_t>(std::lround(-cy * slope));
        const auto dy = static_cast<std::int32_t>(std::lround(cx * slope));
        // A slanting rule's box is wider than its stroke: its centre line.
        const std::int32_t middle = (r.left + r.right) / 2 + dx;
        upright.push_back({middle, r.top + dy, middle, r.bottom + dy});
    }
    return upright;
}

// Cuts the rows of pieces standing apart off their blocks (CutRowsApart):
// the blocks they leave keep their other lines, the pieces' lines are
// found on their own; a piece that holds no line (a speck in the margin)
// is left out. A block none of whose pieces holds a line (its row's
// letters taken for the next line's) stays whole.
void CutRowsApartOff(const scan::Components& found, const std::vector<scan::Component>& specks,
                     const scan::TextSize& text, int factor, double skew, std::int32_t threshold,
                     const scan::GreyView& page, std::vector<Block>& blocks, std::vector<BlockLines>& lines)
{
    // `cut.from[b]` is the source block of cut block b. `cut.kept[b]`, when set, is the range of
    // that block's lines it keeps; when unset, the cut block is a piece whose lines must be found
    // again.
    RowCut cut = CutRowsApart(blocks, lines, found, factor, text.height);
    // No block was cut, so the blocks and lines stay as they are.
    if (cut.blocks.size() == blocks.size())
        return;
    std::vector<Block> pieces;
    // Only the pieces' components are mapped to a block (their index among the pieces); every
    // other component stays at -1.
    BlockInk ink{&found, std::vector<std::int32_t>(found.list.size(), -1), &specks, factor};
    for (std::size_t b = 0; b < cut.blocks.size(); ++b)
        if (!cut.kept[b]) {
            for (const std::int32_t item : cut.blocks[b].items)
                ink.blockOf[static_cast<std::size_t>(item)] = static_cast<std::int32_t>(pieces.size());
            pieces.push_back(cut.blocks[b]);
        }
    std::vector<BlockLines> pieceLines = FindBlockLines(ink, pieces, text, skew, threshold, page.width, page.height);
    std::vector<std::optional<BlockLines>> cutLines(cut.blocks.size());
    std::vector<bool> whole(blocks.size(), true);
    for (std::size_t b = 0, next = 0; b < cut.blocks.size(); ++b) {
        if (!cut.kept[b]) {
            // A source block stays whole only while every piece cut from it has found no line.
            whole[cut.from[b]] = whole[cut.from[b]] && pieceLines[next].lines.empty();
            cutLines[b] = std::move(pieceLines[next++]);
            continue;
        }
        // A kept part takes lines first .. end-1 of its source block, along with their paths and
        // baselines.
        const auto [first, end] = *cut.kept[b];
        const BlockLines& from = lines[cut.from[b]];
        const auto range = [&](const auto& v) {
            return std::vector(v.begin() + static_cast<std::ptrdiff_t>(first), v.begin() + static_cast<std::ptrdiff_t>(end));
        };
        cutLines[b] = BlockLines{range(from.lines), range(from.paths), range(from.baselines), from.skew, from.straightened};
    }
    std::vector<Block> keptBlocks;
    std::vector<BlockLines> keptLines;
    for (std::size_t b = 0; b < cut.blocks.size(); ++b) {
        const std::size_t from = cut.from[b];
        if (!whole[from]) {
            keptBlocks.push_back(std::move(cut.blocks[b]));
            keptLines.push_back(std::move(*cutLines[b]));
        } else if (b == 0 || cut.from[b - 1] != from) {
            keptBlocks.push_back(std::move(blocks[from]));
            keptLines.push_back(std::move(lines[from]));
        }
    }
    blocks = std::move(keptBlocks);
    lines = std::move(keptLines);
}

} // namespace

PageResult AnalysePage(const scan::GreyView& page, std::int32_t threshold)
{
    PageResult result;
    // An empty image gives an empty result.
    if (page.width <= 0 || page.height <= 0)
        return result;
    scan::Components found;
    scan::InkGrid plane = ContentInk(page, found);
    result.ink = plane.rule;
    std::vector<scan::Component> specks;
    const scan::TextSize text = scan::RemoveSpecks(plane, found, &specks);
    const NonText nonText = FindNonText(found, text.height);
    // Non-text ink is erased from the plane, so the skew below is measured on text and specks
    // only.
    ClearComponents(plane, found, nonText.marked);

    const double skew = scan::EstimateSkew(plane);
    // A skew under StraightenFrom is treated as zero for cutting blocks and finding lines.
    result.straightened = std::abs(skew) >= scan::StraightenFrom;
    result.skew = result.straightened ? skew : 0.0;
    std::vector<std::int32_t> textComponents;
    for (std::size_t i = 0; i < found.list.size(); ++i)
        if (!nonText.marked[i])
            textComponents.push_back(static_cast<std::int32_t>(i));
    // The skew is in degrees, so this gives its tangent, which Upright and UprightRules need.
    const double slope = std::tan(result.skew * std::numbers::pi / 180.0);
    std::vector<Block> blocks = CutBlocks(Upright(found.list, textComponents, slope), text.height,
                                          UprightRules(nonText.rules, slope));

    // The blocks' boxes in the plane, as the page lies.
    BlockInk ink{&found, std::vector<std::int32_t>(found.list.size(), -1), &specks, plane.factor, &nonText.underlines};
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        // The box is rebuilt from the unturned components, which places it as the page lies rather
        // than as Upright turned it.
        blocks[b].box = {};
        for (std::int32_t& item : blocks[b].items) {
            // CutBlocks numbers items by their place in textComponents, so this maps them back to
            // component indices.
            item = textComponents[static_cast<std::size_t>(item)];
            const scan::Component& c = found.list[static_cast<std::size_t>(item)];
            blocks[b].box.Add({c.left, c.top, c.right, c.bottom});
            ink.blockOf[static_cast<std::size_t>(item)] = static_cast<std::int32_t>(b);
        }
    }
    // `ink.blockOf` tells FindBlockLines which block owns each component; -1 marks components
    // outside every block.
    std::vector<BlockLines> lines = FindBlockLines(ink, blocks, text, result.skew, threshold, page.width, page.height);
    CutRowsApartOff(found, specks, text, plane.factor, result.skew, threshold, page, blocks, lines);

    const int f = plane.factor;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        // A block whose ink formed no line gives no region.
        if (lines[b].lines.empty())
            continue;
        PageRegion region;
        region.role = blocks[b].marginalia ? TextRole::Marginalia : TextRole::Unknown;
        // The region box starts from the block's cell box and then grows to cover each line's
        // pixel box.
        region.box = ToPixels(blocks[b].box, f, page.width, page.height);
        for (std::size_t l = 0; l < lines[b].lines.size(); ++l) {
            const scan::ScanLine& line = lines[b].lines[l];
            Include(region.box, line);
            region.lines.push_back(result.lines.size());
            // Each line stores the index its region will get when it is pushed below.
            result.lines.push_back({line, lines[b].baselines[l], result.regions.size()});
        }
        // The result counts as straightened if the page or any block was straightened.
        result.straightened = result.straightened || lines[b].straightened;
        result.regions.push_back(std::move(region));
    }
    std::vector<PixelBox> rules;
    for (const CellBox& rule : nonText.rules)
        rules.push_back(ToPixels(rule, f, page.width, page.height));
    std::vector<PixelBox> underlines;
    for (std::size_t i = 0; i < found.list.size(); ++i)
        if (nonText.underlines[i]) {
            const scan::Component& c = found.list[i];
            underlines.push_back(ToPixels({c.left, c.top, c.right, c.bottom}, f, page.width, page.height));
        }
    // SetTextRoles takes the text height in pixels, which is the cell height times the factor.
    SetTextRoles(result, rules, underlines, text.height * f);
    std::vector<PageRegion> others;
    // Pictures and column rules are passed to the reading order as image and separator regions
    // with no lines.
    for (const CellBox& box : nonText.pictures)
        others.push_back({RegionKind::Image, TextRole::Unknown, ToPixels(box, f, page.width, page.height), {}});
    for (const PixelBox& box : rules)
        others.push_back({RegionKind::Separator, TextRole::Unknown, box, {}});
    PlaceInReadingOrder(result, std::move(others));
    // The outline step scales with the text height. For example, a step of 0.5 with a 10-cell text
    // height and factor 4 gives 20 pixels.
    const auto step = static_cast<std::int32_t>(std::lround(RegionOutlineStep * text.height * f));
    for (PageRegion& region : result.regions) {
        std::vector<PixelBox> boxes;
        for (const std::size_t i : region.lines) {
            const scan::ScanLine& line = result.lines[i].line;
            boxes.push_back({line.left, line.top, line.right, line.bottom});
        }
        // The outline follows the region's line boxes, not its overall box.
        region.outline = LinesOutline(boxes, step);
    }

    if (!result.regions.empty()) {
        // The print space is the union of every region's box; a page without regions leaves it
        // unset.
        PixelBox space = result.regions.front().box;
        for (const PageRegion& r : result.regions) {
            space.left = std::min(space.left, r.box.left);
            space.top = std::min(space.top, r.box.top);
            space.right = std::max(space.right, r.box.right);
            space.bottom = std::max(space.bottom, r.box.bottom);
        }
        result.printSpace = space;
    }
    return result;
}

} // namespace page
