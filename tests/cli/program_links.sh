#!/bin/sh
# A program reaches the codecs, the analysis, the drawing and the writers
# through liblinefinder.so alone: it needs the library, none of the image
# libraries the library reads and writes with, and defines none of the
# library's internal functions (it carries no copy of them).
# Usage: program_links.sh PROGRAM
set -eu
program=$1
failed=0
fail() { echo "$program: $1" >&2; failed=1; }

needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
echo "$needed" | grep -qx 'liblinefinder\.so\.[0-9]*' || fail "does not need liblinefinder.so"
for library in libpng libtiff libturbojpeg libjpeg libwebp libopenjp2 libpoppler libz libxml2; do
    if echo "$needed" | grep -q "^${library}[0-9]*[.-]"; then
        fail "needs $library itself"
    fi
done

# The internal functions of each layer of the library, by their names as
# nm -C gives them.
defined=$(nm -C --defined-only "$program" | sed 's/^[0-9a-f]* [A-Za-z] //')
for name in 'DecodeBmp(' 'DecodePng(' 'DecodeJpeg(' 'DecodeWebp(' 'DecodeTiff' 'PageImages::' 'PdfPages::' \
            'TiffPages::' 'FileSource::' 'EncodePngImage(' 'EncodeTiffImage(' 'TBitmap::' 'ComposeAnnotation(' \
            'crops::' 'scan::' 'analysis::' 'layout::' 'bmp::' 'CopyInto('; do
    if echo "$defined" | grep -qF "$name"; then
        fail "defines $name"
    fi
done
[ "$failed" -eq 0 ] && echo "$program: links liblinefinder.so and carries none of its layers"
exit "$failed"
