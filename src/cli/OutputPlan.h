#pragma once

// The files each page writes besides its JSON line: one table of kinds (the
// option that asks for each, its help, how refusals name it, its suffix),
// and the names each page's outputs get. An output's road: its option is
// parsed from this table (CommandLine.cpp), and OutputWriter.cpp writes it.

#include "linefinder/Pictures.h"

#include <span>
#include <string>
#include <vector>

namespace cli {

enum class OutputKind { Picture, PageXml, Alto, Hocr, LineImages };

// The file format of --crop-lines images.
using CropFormat = linefinder::ImageFileFormat;

// One kind of output: the option that asks for it (its value a folder), its
// help, how a refusal names it, its suffix (none: the line images', which
// the crop format chooses), and whether a file of several pages writes one
// of it for all its pages rather than one a page.
struct OutputKindEntry {
    OutputKind kind;
    const char* option;
    const char* help;
    const char* label;
    const char* suffix;
    bool oneForTheFile;
};

// Every kind, in the order the options are listed and the outputs written.
std::span<const OutputKindEntry> OutputKinds();

// One kind of output the options ask for, and the folder it goes under.
struct RequestedOutput {
    OutputKind kind;
    std::string dir;
};

// One output of one page: its kind and its path (for LineImages the pattern
// "<page>-NNN.<ext>" of its images).
struct PageOutput {
    OutputKind kind;
    std::string path;
};

// How a refusal names the kind: "Picture", "PAGE XML file", ...
const char* LabelOf(OutputKind kind);

// What replaces a page's extension in the name of each kind: ".png",
// ".xml", ".alto.xml", ".hocr", or "-NNN.png" / "-NNN.tif".
std::string SuffixOf(OutputKind kind, CropFormat cropFormat);

// The name of page `pageNumber` of a file of several pages: "-<N>" before
// the suffix ("out/scan.xml" -> "out/scan-2.xml", "out/scan-NNN.png" ->
// "out/scan-2-NNN.png"); `path` itself for 0, a file of one page.
std::string PathOfPage(const std::string& path, const std::string& suffix, int pageNumber);

// Whether the kind is one file for all the pages of a file (hOCR: one
// document, an ocr_page a page), named as for a file of one page.
bool IsFileOutput(OutputKind kind);

// The outputs of page `pageNumber` (0: a file of one page) of the file
// `file`, one per kind asked for, in that order; a file output (written by
// the file, not the page) has the file's name for every page.
std::vector<PageOutput> OutputsOfPage(const std::string& file, int pageNumber,
                                      const std::vector<RequestedOutput>& requested, CropFormat cropFormat);

// The name whose existence keeps an output from being written without
// --force: its path, or a line image pattern's first image.
std::string FirstFileName(const PageOutput& output);

} // namespace cli
