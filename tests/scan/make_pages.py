#!/usr/bin/python3
"""Renders single-column test pages line by line and degrades them like scans.

Every page is written as three files in the output folder:
  <name>.pgm     the degraded page, 8-bit grey (P5)
  <name>.lab.pgm the line of every ink pixel of the clean page (P5, 8-bit):
                 0 where there is no ink, k for the ink of line k (1-based)
  <name>.txt     "class <c>", "skew <degrees>" (positive: lines rise to the
                 right), "lines <n>", "leading <set|tight>"
and, with --png, <name>.png (the degraded page) beside them.

Usage: make_pages.py OUTDIR SET [--png]   where SET is "test" (a few small
pages), "bench" (every class at 640 x 480 and A4 at 150 and 300 DPI),
"tight-test" and "tight-bench" (the same classes and a curved one, named
tight-<class>-..., on pages set as tight as real leading: descenders reach
into the next line's ascenders by up to 3% of the font size, lines end in
full stops and commas, specks lie between the lines; the curved class bends
the lines towards a gutter, as a book's page curls) or "speed" (one A4
300-DPI page: grey paper, uneven light, blur, noise, skew). Deterministic:
each page has its own seed.
"""

import io
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

FONTS = "/usr/share/fonts/truetype"
REGULAR = [FONTS + "/dejavu/DejaVuSerif.ttf", FONTS + "/liberation2/LiberationSerif-Regular.ttf",
           FONTS + "/dejavu/DejaVuSans.ttf", FONTS + "/liberation2/LiberationSans-Regular.ttf"]
BOLD = [FONTS + "/dejavu/DejaVuSerif-Bold.ttf", FONTS + "/liberation2/LiberationSerif-Bold.ttf",
        FONTS + "/dejavu/DejaVuSans-Bold.ttf", FONTS + "/liberation2/LiberationSans-Bold.ttf"]

WORDS = ("the of and to in is was that for it with as his on be at by had are but from or "
         "have an they which one you were her all she there would their we him been has when "
         "who will more no if out so said what up its about into than them can only other new "
         "some could time these two may then do first any my now such like our over man me even "
         "most made after also did many before must through back years where much your way well "
         "down should because each just those people how too little state good very make world "
         "still own see men work long get here between both life being under never day same "
         "another know while last might us great old year off come since against go came right "
         "used take three quickly jumping boxes lazy dog fox glyph typography paragraph "
         "baseline descender ascender quality yellow jury gypsy happy hyphen quiz").split()
CAPITALS = "London Paris Geneva Quebec York Jupiter Kepler Gauss Hilbert Young Yates Pythagoras".split()


def page_size(kind):
    return {"vga": (640, 480), "a4-150": (1240, 1754), "a4-300": (2480, 3508)}[kind]


def font_px(kind, rng):
    base = {"vga": 15, "a4-150": 21, "a4-300": 42}[kind]
    return int(round(base * rng.uniform(0.9, 1.2)))


def random_words(rng, n):
    out = []
    for _ in range(n):
        if rng.random() < 0.08:
            out.append(CAPITALS[rng.integers(len(CAPITALS))])
        elif rng.random() < 0.04:
            out.append(str(rng.integers(1, 2000)))
        else:
            out.append(WORDS[rng.integers(len(WORDS))])
    return out


def ink_height(font):
    """From the top of the font's ascenders to the bottom of its descenders."""
    return font.getbbox("gjpqy")[3] - font.getbbox("bdfhklt")[1]


def punctuated(rng, words, last):
    """Words of a tight page's line: a comma here and there, and a full stop
    (always on a paragraph's last line) or a comma at its end."""
    words = [w + "," if rng.random() < 0.06 else w for w in words]
    if last or rng.random() < 0.35:
        words[-1] = words[-1].rstrip(",") + "."
    elif rng.random() < 0.2:
        words[-1] = words[-1].rstrip(",") + ","
    return words


def layout(rng, width, height, size, tight=False):
    """Lines of the page as (text, font, x, y): headings, indented paragraphs,
    short last lines, with the page's leading; tight: descenders reaching
    into the next line's ascenders by up to 3% of the font size, the lines
    punctuated."""
    regular = ImageFont.truetype(REGULAR[rng.integers(len(REGULAR))], size)
    heading_size = int(size * rng.uniform(1.3, 1.8))
    bold = ImageFont.truetype(BOLD[rng.integers(len(BOLD))], heading_size)
    leading = rng.choice([0.95, 1.0, 1.0, 1.05, 1.1, 1.2, 1.35])
    if tight:
        leading = (ink_height(regular) - size * rng.uniform(0.0, 0.03)) / size
    left = int(width * rng.uniform(0.08, 0.12))
    right = width - int(width * rng.uniform(0.08, 0.12))
    y = int(height * rng.uniform(0.06, 0.1))
    bottom = height - int(height * 0.07)
    lines = []
    first = True
    while True:
        if first or rng.random() < 0.25:
            text = " ".join(random_words(rng, int(rng.integers(1, 5)))).title()
            pitch = int(heading_size * 1.25)
            if y + pitch > bottom:
                return lines
            lines.append((text, bold, left, y))
            y += pitch + int(size * rng.uniform(0.2, 0.8))
            first = False
        pitch = max(1, int(round(size * leading)))
        count = int(rng.integers(2, 7))
        start = y
        for i in range(count):
            if tight:  # the pitch kept to its fraction of a pixel over the paragraph
                y = start + int(round(i * size * leading))
            if y + pitch > bottom:
                return lines
            indent = int(size * 2) if i == 0 and rng.random() < 0.7 else 0
            limit = right - left - indent
            if i == count - 1:
                limit = int(limit * rng.uniform(0.08, 0.6))
            words = []
            while True:
                word = random_words(rng, 1)[0]
                trial = " ".join(words + [word])
                if regular.getlength(trial) > limit:
                    break
                words.append(word)
            if not words:
                words = [random_words(rng, 1)[0]]
            if tight:
                words = punctuated(rng, words, i == count - 1)
            lines.append((" ".join(words), regular, left + indent, y))
            y += pitch
        y += int(size * rng.uniform(0.0, 0.6))


def specks_between(rng, page, lines, dpi_scale):
    """Specks of dirt in the gaps between lines, below one line's baseline
    and above the next one's x-height."""
    image = Image.fromarray(page)
    draw = ImageDraw.Draw(image)
    for (text, font, x, y), (_, below, _, y2) in zip(lines, lines[1:]):
        top = y + font.getmetrics()[0] + 1
        bottom = y2 + below.getbbox("x")[1] - 1
        if bottom <= top:
            continue
        right = x + int(font.getlength(text))
        for _ in range(int(rng.integers(0, 4))):
            cx, cy = rng.uniform(x, max(x + 1, right)), rng.uniform(top, bottom)
            r = rng.uniform(0.5, 1.0) * dpi_scale
            draw.ellipse((cx - r, cy - r, cx + r, cy + r), fill=int(rng.uniform(0, 80)))
    return np.asarray(image).copy()


def render(rng, kind, size, tight=False):
    width, height = page_size(kind)
    page = np.full((height, width), 255, np.uint8)
    labels = np.zeros((height, width), np.uint8)
    lines = layout(rng, width, height, size, tight)
    for index, (text, font, x, y) in enumerate(lines):
        box = font.getbbox(text)
        w, h = box[2] + 2, box[3] + 2
        layer = Image.new("L", (w, h), 0)
        ImageDraw.Draw(layer).text((0, 0), text, font=font, fill=255)
        alpha = np.asarray(layer)
        w, h = min(w, width - x), min(h, height - y)
        if w <= 0 or h <= 0:
            continue
        alpha = alpha[:h, :w]
        region = page[y:y + h, x:x + w]
        np.minimum(region, 255 - alpha, out=region)
        labels[y:y + h, x:x + w][alpha >= 128] = index + 1
    if tight:
        page = specks_between(rng, page, lines, SCALE[kind])
    return page, labels


def rotate(page, labels, degrees):
    grey = Image.fromarray(page).rotate(degrees, resample=Image.BICUBIC, fillcolor=255)
    lab = Image.fromarray(labels).rotate(degrees, resample=Image.NEAREST, fillcolor=0)
    return np.asarray(grey).copy(), np.asarray(lab).copy()


def grey_paper(rng, page):
    h, w = page.shape
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
    cx, cy = rng.uniform(0, w), rng.uniform(0, h)
    radial = ((xx - cx) ** 2 + (yy - cy) ** 2) / float(w * w + h * h)
    gx, gy = rng.uniform(-0.25, 0.25), rng.uniform(-0.25, 0.25)
    light = 1.0 - rng.uniform(0.3, 0.6) * radial + gx * (xx / w - 0.5) + gy * (yy / h - 0.5)
    paper = rng.uniform(175, 225) * light
    ink = rng.uniform(20, 70)
    value = ink + (paper - ink) * (page.astype(np.float32) / 255.0)
    return np.clip(value, 0, 255).astype(np.uint8)


def blur_and_noise(rng, page, dpi_scale, paper_level=None):
    if paper_level is not None:
        page = (page.astype(np.float32) * (paper_level / 255.0)).astype(np.uint8)
    radius = rng.uniform(0.6, 1.3) * dpi_scale
    page = np.asarray(Image.fromarray(page).filter(ImageFilter.GaussianBlur(radius)))
    sigma = rng.uniform(8, 18)
    noisy = page.astype(np.float32) + rng.normal(0, sigma, page.shape).astype(np.float32)
    return np.clip(noisy, 0, 255).astype(np.uint8)


def specks(rng, page, dpi_scale):
    h, w = page.shape
    image = Image.fromarray(page)
    draw = ImageDraw.Draw(image)
    count = int(w * h / 4000 / dpi_scale ** 2)
    for _ in range(count):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        r = rng.uniform(0.5, 1.6) * dpi_scale
        draw.ellipse((x - r, y - r, x + r, y + r), fill=int(rng.uniform(0, 90)))
    for _ in range(int(rng.integers(8, 25))):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        rx, ry = rng.uniform(1.5, 3.5) * dpi_scale, rng.uniform(1.0, 3.0) * dpi_scale
        draw.ellipse((x - rx, y - ry, x + rx, y + ry), fill=int(rng.uniform(30, 120)))
    return np.asarray(image).copy()


def jpeg(rng, page):
    buffer = io.BytesIO()
    Image.fromarray(page).save(buffer, "JPEG", quality=int(rng.integers(10, 40)))
    buffer.seek(0)
    return np.asarray(Image.open(buffer).convert("L")).copy()


def curl(rng, page, labels, size):
    """The page's lines bent towards a gutter at one side, as a book's page
    curls into its binding: each column moved down (or up) by up to one to
    two font sizes, most at the gutter, none past a quarter to a half of the
    page's width from it, a little more at the top and bottom of the page."""
    h, w = page.shape
    reach = w * rng.uniform(0.25, 0.5)
    depth = size * rng.uniform(1.0, 2.0) * rng.choice([-1, 1])
    xx = np.arange(w, dtype=np.float32)
    distance = xx if rng.random() < 0.5 else (w - 1 - xx)
    profile = np.clip(1 - distance / reach, 0, 1) ** 2
    yy = np.arange(h, dtype=np.float32)[:, None]
    shift = depth * profile[None, :] * (1 + 0.4 * np.abs(yy / h - 0.5))
    source = yy - shift
    y0 = np.floor(source).astype(np.int64)
    fraction = source - y0
    cols = np.broadcast_to(np.arange(w), (h, w))
    def at(image, rows, fill):
        inside = (rows >= 0) & (rows < h)
        return np.where(inside, image[np.clip(rows, 0, h - 1), cols], fill)
    grey = page.astype(np.float32)
    bent = at(grey, y0, 255) * (1 - fraction) + at(grey, y0 + 1, 255) * fraction
    nearest = at(labels, np.floor(source + 0.5).astype(np.int64), 0)
    return np.clip(np.round(bent), 0, 255).astype(np.uint8), nearest.astype(np.uint8)


SCALE = {"vga": 0.5, "a4-150": 1.0, "a4-300": 2.0}


def degrade(rng, kind, cls, page, labels):
    scale = SCALE[kind]
    skew = 0.0
    if cls in ("skew", "all", "speed"):
        skew = float(rng.uniform(0.5, 3.0) * rng.choice([-1, 1]))
        page, labels = rotate(page, labels, skew)
    if cls in ("grey", "all", "speed"):
        page = grey_paper(rng, page)
    if cls == "noise":
        page = blur_and_noise(rng, page, scale, paper_level=float(rng.uniform(215, 240)))
    if cls in ("all", "speed"):
        page = blur_and_noise(rng, page, scale)
    if cls in ("specks", "all"):
        page = specks(rng, page, scale)
    if cls in ("jpeg", "all"):
        page = jpeg(rng, page)
    return page, labels, skew


def write_pgm(path, array):
    h, w = array.shape
    with open(path, "wb") as f:
        f.write(b"P5\n%d %d\n255\n" % (w, h))
        f.write(np.ascontiguousarray(array, np.uint8).tobytes())


# Appended only: a class's index seeds its pages.
CLASSES = ["clean", "grey", "noise", "specks", "skew", "jpeg", "all", "speed", "curved"]
SCORED = CLASSES[:7]  # "speed" is the timing page only; "curved" is on tight pages only
KINDS = ["vga", "a4-150", "a4-300"]


def page_list(which):
    """The pages of a set as (class, kind, seed)."""
    if which == "speed":
        return [("speed", "a4-300", 0)]
    if which == "test":
        return [(cls, "vga", 0) for cls in SCORED] + [("all", "a4-150", 0), ("jpeg", "a4-150", 0)]
    if which == "tight-test":
        return [(cls, "vga", 0) for cls in SCORED + ["curved"]] + [("all", "a4-150", 0), ("curved", "a4-150", 0)]
    pages = []
    if which == "tight-bench":
        for cls in SCORED + ["curved"]:
            pages += [(cls, "vga", s) for s in range(5)]
            pages += [(cls, "a4-150", s) for s in range(3)]
            pages += [(cls, "a4-300", s) for s in range(2)]
        return pages
    for cls in SCORED:
        pages += [(cls, "vga", s) for s in range(3)]
        pages += [(cls, "a4-150", s) for s in range(2)]
        pages += [(cls, "a4-300", 0)]
    return pages


def main():
    outdir, which = sys.argv[1], sys.argv[2]
    png = "--png" in sys.argv
    os.makedirs(outdir, exist_ok=True)
    tight = which.startswith("tight-")
    for cls, kind, seed in page_list(which):
        key = [CLASSES.index(cls), KINDS.index(kind), seed] + ([1] if tight else [])
        rng = np.random.default_rng(key)
        size = font_px(kind, rng)
        page, labels = render(rng, kind, size, tight)
        if cls == "curved":
            page, labels = curl(rng, page, labels, size)
        page, labels, skew = degrade(rng, kind, cls, page, labels)
        name = os.path.join(outdir, ("tight-" if tight else "") + "%s-%s-%d" % (cls, kind, seed))
        write_pgm(name + ".pgm", page)
        write_pgm(name + ".lab.pgm", labels)
        if png:
            Image.fromarray(page).save(name + ".png")
        with open(name + ".txt", "w") as f:
            f.write("class %s\nskew %.4f\nlines %d\nleading %s\n" % (cls, skew, int(labels.max()),
                                                                  "tight" if tight else "set"))


if __name__ == "__main__":
    main()
