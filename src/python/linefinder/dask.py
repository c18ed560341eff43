"""Pages mapped over a Dask cluster, written as linefinder-cli writes them.

    from dask.distributed import Client
    import linefinder.dask

    client = Client("tcp://scheduler:8786")
    failed = linefinder.dask.run(client, paths, "lines.jsonl", page_xml="lay")

Each file is one task, run by a worker (which must import linefinder and
read the file at the path given); the client writes one JSON line per page
in list order, byte for byte the command line's (an error line for a page
or file that fails, the others kept), and the layout files under the
folders given, named as the command line names them. A worker that dies
loses nothing: Dask runs its tasks again elsewhere.
"""

import collections
import os
import pathlib
import uuid

import linefinder

# The layout writers by keyword, with the suffix of their files.
LAYOUTS = {
    "page_xml": (".xml", lambda found, image: found.to_page_xml(image=image)),
    "alto": (".alto.xml", lambda found, image: found.to_alto(image=image)),
    "hocr": (".hocr", lambda found, image: found.to_hocr(image=image)),
}


def output_path(page_file, folder, suffix):
    """Where the command line writes a page's file: the page's path as given
    under `folder`, without a leading / or . parts, each .. as __, the file
    name's extension replaced by `suffix`."""
    parts = [("__" if part == ".." else part) for part in pathlib.PurePosixPath(page_file).parts
             if part not in ("/", ".")]
    relative = pathlib.PurePosixPath(*parts) if parts else pathlib.PurePosixPath()
    return str(pathlib.PurePosixPath(folder) / relative.with_suffix("")) + suffix


def layout_files(found, path, number, folders, image_path):
    """A page's layout files: {file: text}, each naming the page image as
    linefinder-cli --image-path `image_path` does."""
    texts = {}
    for name, folder in folders.items():
        suffix = LAYOUTS[name][0]
        target = output_path(path, folder, f"-{number}{suffix}" if number else suffix)
        texts[target] = LAYOUTS[name][1](found, linefinder.image_reference(path, target, image_path))
    return texts


def analyse_file(path, options, folders, image_path):
    """One file's pages on a worker: [(json_line, {layout file: text}, or None
    for a page that failed)], one a page in page order; a file that cannot
    be opened gives its error line."""
    try:
        pages = linefinder.PageFile(path)
    except linefinder.Error as failure:
        return [(linefinder.failure_json(path, 0, str(failure)), None)]
    results = []
    for index in range(pages.count):
        page = pages.page(index)
        try:
            found = page.find_lines(**options)
        except linefinder.Error as failure:
            results.append((linefinder.failure_json(path, page.number, str(failure)), None))
            continue
        texts = layout_files(found, path, page.number, folders, image_path)
        results.append((found.to_json(row_counts=options["row_counts"]), texts))
    return results


def _write_file(path, text):
    """Writes a layout file whole: a hidden temporary file beside it, renamed."""
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    temporary = os.path.join(os.path.dirname(path), "." + os.path.basename(path) + ".part")
    with open(temporary, "w", encoding="utf-8") as out:
        out.write(text)
    os.replace(temporary, path)


def run(client, files, output, page_xml=None, alto=None, hocr=None, image_path="relative", method="auto",
        threshold=None, whole_page=False, row_counts=False, window=None):
    """Finds the lines of every page of `files` on the cluster behind `client`
    and writes them to `output` (a path, or a text file) as JSON Lines in list
    order, and, for each folder given, the pages' PAGE XML, ALTO or hOCR files
    (a page of a multi-page file with -N before the suffix), naming the page
    image as --image-path `image_path` does. method,
    threshold, whole_page and row_counts are find_lines' (row_counts: the
    command line's --profile). At most `window` files (default: 8 a worker
    thread) are on the cluster at once; each task's key is
    "linefinder-<batch>-<index in files>". Returns the number of pages or
    files that failed."""
    files = [os.fsdecode(path) for path in files]
    options = dict(method=method, threshold=threshold, whole_page=whole_page, row_counts=row_counts)
    folders = {name: folder for name, folder in (("page_xml", page_xml), ("alto", alto), ("hocr", hocr)) if folder}
    if window is None:
        window = max(8, 8 * sum(client.nthreads().values()))
    out = open(output, "w", encoding="utf-8") if isinstance(output, (str, bytes, os.PathLike)) else output
    failed = 0
    try:
        pending = collections.deque()
        batch = uuid.uuid4().hex
        for index, path in enumerate(files):
            # Keys name the batch and the file's place in the list.
            task = client.submit(analyse_file, path, options, folders, image_path, key=f"linefinder-{batch}-{index}")
            pending.append((path, task))
            if len(pending) < window:
                continue
            failed += _write_next(pending, out)
        while pending:
            failed += _write_next(pending, out)
    finally:
        if out is not output:
            out.close()
    return failed


def _write_next(pending, out):
    """Writes the oldest file's pages once they are done; returns its failures."""
    _, future = pending.popleft()
    failed = 0
    for line, texts in future.result():
        out.write(line + "\n")
        if texts is None:
            failed += 1
            continue
        for target, text in texts.items():
            _write_file(target, text)
    return failed
