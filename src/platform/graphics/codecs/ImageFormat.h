#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The page formats the system reads, told apart by their first bytes.
enum class ImageFormat : std::uint8_t { Unknown, Bmp, Png, Tiff, Jpeg, WebP, Pnm, Jpeg2000, Pdf };

// The format of a file by its content alone (its name plays no part):
// "BM" for BMP, the PNG signature, "II*\0" / "MM\0*" for TIFF (or "+" for
// BigTIFF), FF D8 FF for JPEG, "RIFF" ... "WEBP" for WebP, "P1".."P6" and a
// white-space byte for PNM, the JP2 signature box or a codestream's SOC and
// SIZ markers (FF 4F FF 51) for JPEG 2000, "%PDF-" for PDF.
ImageFormat SniffImageFormat(std::span<const std::uint8_t> file);

std::string_view ImageFormatName(ImageFormat format);

// Why a file of no known format is not read, from its first bytes: the
// formats that are known by name and not read ("PAM (P7) files are not
// read"), else "not a known image format".
std::string UnknownFormatReason(std::span<const std::uint8_t> head);
