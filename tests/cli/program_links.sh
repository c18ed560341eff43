#!/bin/sh
# A program reads pages through liblinefinder.so alone: it needs the library,
# none of the image libraries the library reads and writes with, and defines
# none of the decoders, the page-file reader or the encoders (it carries no
# copy of them). With --no-layers it also defines none of the library's other
# internal layers (the analysis, the crops, the layout writers, the drawing
# surface).
# Usage: program_links.sh [--no-layers] PROGRAM...
set -eu
layers=
if [ "${1:-}" = --no-layers ]; then
    layers='TBitmap:: ComposeAnnotation( crops:: scan:: analysis:: layout::'
    shift
fi
failed=0

check() {
    program=$1
    ok=1
    fail() { echo "$program: $1" >&2; ok=0; failed=1; }

    needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    echo "$needed" | grep -qx 'liblinefinder\.so\.[0-9]*' || fail "does not need liblinefinder.so"
    for library in libpng libtiff libturbojpeg libjpeg libwebp libopenjp2 libpoppler libz libxml2; do
        if echo "$needed" | grep -q "^${library}[0-9]*[.-]"; then
            fail "needs $library itself"
        fi
    done

    # Functions by their names as nm -C gives them: png_ and TIFF are the
    # image libraries' own, png_struct and tiff* the types of our callbacks.
    defined=$(nm -C --defined-only "$program" | sed 's/^[0-9a-f]* [A-Za-z] //')
    for name in 'DecodeBmp(' 'DecodePng(' 'DecodeJpeg(' 'DecodeJpeg2000(' 'DecodeWebp(' 'DecodeTiff' 'DecodePnm(' \
                'DecodePageImages(' 'bmp::' 'PageFile::' 'PageImages::' 'PdfPages::' 'PdfPageScans::' 'TiffPages::' \
                'FileSource::' 'EncodePngImage(' 'EncodeTiffImage(' 'png_' 'TIFF' 'tiff*' $layers; do
        if echo "$defined" | grep -qF "$name"; then
            fail "defines $name"
        fi
    done
    if [ "$ok" -eq 1 ]; then
        echo "$program: reads pages through liblinefinder.so and carries no codec"
    fi
}

for program in "$@"; do
    check "$program"
done
exit "$failed"
