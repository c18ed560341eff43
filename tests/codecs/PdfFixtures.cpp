// PDF files for the tests, written out by hand with their cross-reference
// table.
#include "CodecFixtures.h"

#include <cstdio>
#include <string>

namespace fixtures {

// MakePdf numbers its objects in a fixed way. Object 1 is the catalog and object 2 is the page
// tree. Page i takes object 3+2i for its dictionary and 4+2i for its content stream. Entries of
// objectsExtra are numbered from 1000, so they stay clear of page objects only while there are
// fewer than 499 pages. trailerExtra goes inside the trailer dictionary, and a non-empty
// pageResources becomes every page's /Resources.
Bytes MakePdf(const std::vector<PdfPage>& pages, const std::string& trailerExtra,
              const std::vector<std::string>& objectsExtra, const std::string& pageResources)
{
    std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::pair<int, std::size_t>> offsets; // object number, offset
    // Records the object number and the byte offset before the object is appended, so the offset
    // points at its "N 0 obj" line; the cross-reference table is built from these pairs in write
    // order.
    const auto object = [&](int number, const std::string& body) {
        offsets.emplace_back(number, pdf.size());
        pdf += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
    };
    std::string kids;
    // The Kids array names each page dictionary, so two pages give "3 0 R 5 0 R ".
    for (std::size_t i = 0; i < pages.size(); ++i)
        kids += std::to_string(3 + 2 * i) + " 0 R ";
    object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    object(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>");
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const PdfPage& p = pages[i];
        const int number = 3 + 2 * static_cast<int>(i);
        char box[96];
        // %g drops trailing zeros, so a 612 by 792.5 page gives "[0 0 612 792.5]".
        std::snprintf(box, sizeof box, "[0 0 %g %g]", p.width, p.height);
        const std::string resources = pageResources.empty() ? "" : " /Resources " + pageResources;
        object(number, "<< /Type /Page /Parent 2 0 R /MediaBox " + std::string(box) + " /Rotate " +
                           std::to_string(p.rotate) + resources + " /Contents " + std::to_string(number + 1) +
                           " 0 R >>");
        // /Length counts only the content bytes, not the newlines that frame them inside stream
        // and endstream.
        object(number + 1, "<< /Length " + std::to_string(p.content.size()) + " >>\nstream\n" + p.content +
                               "\nendstream");
    }
    for (std::size_t i = 0; i < objectsExtra.size(); ++i)
        object(1000 + static_cast<int>(i), objectsExtra[i]);
    // One subsection per run of consecutive numbers.
    const std::size_t xref = pdf.size();
    // Every table opens with the free entry for object 0; each entry line, this one included, is
    // 20 bytes.
    pdf += "xref\n0 1\n0000000000 65535 f \n";
    // Splits the offsets into runs of consecutive numbers. One page and two extra objects give 1,
    // 2, 3, 4, 1000, 1001, which become the subsections "1 4" and "1000 2".
    for (std::size_t i = 0; i < offsets.size();) {
        std::size_t j = i;
        while (j + 1 < offsets.size() && offsets[j + 1].first == offsets[j].first + 1)
            ++j;
        pdf += std::to_string(offsets[i].first) + " " + std::to_string(j - i + 1) + "\n";
        for (std::size_t k = i; k <= j; ++k) {
            char entry[24];
            // A 10-digit zero-padded offset, generation 0, and n for an object in use.
            std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offsets[k].second);
            pdf += entry;
        }
        i = j + 1;
    }
    // Numbers only grow in write order, so the last pair holds the highest number, and /Size is
    // one past it. Objects 1 and 2 are always written, so offsets is never empty here.
    const int size = offsets.back().first + 1;
    // startxref gives the offset of the "xref" keyword, which was taken before the table was
    // appended.
    pdf += "trailer\n<< /Size " + std::to_string(size) + " /Root 1 0 R " + trailerExtra + " >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return Bytes(pdf.begin(), pdf.end());
}

std::uint8_t PdfImagePixel(int x, int y) { return static_cast<std::uint8_t>((x * 7 + y * 13) % 256); }

std::string PdfGreyImage(int width, int height, const std::string& extra, std::string pixels)
{
    if (pixels.empty())
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels += static_cast<char>(PdfImagePixel(x, y));
    return "<< /Type /XObject /Subtype /Image /Width " + std::to_string(width) + " /Height " +
           std::to_string(height) + " /ColorSpace /DeviceGray /BitsPerComponent 8 /Length " +
           std::to_string(pixels.size()) + " " + extra + " >>\nstream\n" + pixels + "\nendstream";
}

} // namespace fixtures
